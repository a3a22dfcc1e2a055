#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

class DocumentGridModel;

// The purchase delivery-note object: incoming notes. It keeps one lines table while a stock
// in-note is entered (bound to the window's grid), the note list of the stock in-note search,
// and the header of a loaded note; it stores new and edited stock in-notes and deletes any
// incoming note (stock in-notes and goods received). The server does the checks: results are
// handed back as they come; mensajeGuardar and mensajeEliminar give the Spanish text of a refusal.
//
// Each window makes its own instance; a table belongs to the object until the operation that
// lays it out replaces it.
class clsAppComprasRemito {
public:
    clsAppComprasRemito();
    ~clsAppComprasRemito();
    clsAppComprasRemito(const clsAppComprasRemito&) = delete;
    clsAppComprasRemito& operator=(const clsAppComprasRemito&) = delete;

    // --- Header of a loaded note (load).
    int rmcRemitoCompraId = 0;
    QDate rmcFecha;
    QString rmcNota;
    int rmcTipo = 0;
    int proProveedorId = 0;
    int rmcDepositoId = 0;
    QString rmcNro;
    int cliClienteId = 0;
    Currency rmcValor;
    QDate rmcFechaImgreso;
    int rmcNotaCreditoId = 0;

    // --- Tables: the lines of the note being entered ("ID", "Codigo", "Descripcion",
    // "Cantidad") and the search's note list ("Remito", "ID").
    RecordsetPtr rsProductos;
    RecordsetPtr rsRemitos;
    DocumentGridModel* linesModel() const { return m_lines; }

    // --- Lines of a stock in-note.
    void deleteProducto();
    int getProductosCount() const;
    // Fills the window's boxes from a stored note and appends its lines to the lines table;
    // a note the server does not know leaves the window as it was.
    void setFormToEditOtros(int intRemitoId, QLineEdit* txtCliCod, QLineEdit* txtPrvCod, QLineEdit* txtNomCli,
                            QLineEdit* txtNomPrv, QLineEdit* txtFecha, QLineEdit* strNota, QLineEdit* NroRem,
                            QLineEdit* txtValor, QComboBox* cboDeposito, QComboBox* cboMotivo);
    void setGrillaArticulosRemito(int intId);
    // A new empty lines table bound to grd (nullptr: no grid), caption "PRODUCTOS", then the
    // delete button column "B".
    void IniciaGrillaProductosOtros(QTableView* grd);
    // True when a line holds the product; that line is then the current one.
    bool getExistProducById(int intProductid);
    void addProducto(int intId, const QString& strCod, const QString& strDescrip, double dblCant);

    // --- Storing. addOtrosRemitos stores a new note ("addComprasOtrosRemitos"); an empty
    // pstrXML sends the lines table. It joins a transaction the caller holds. Returns the new
    // note's id or the server's code (0 or less).
    int addOtrosRemitos(const QDate& strFecha, const QString& strNota, int TipoID, int ProveedorId, int DepositoId,
                        const QString& NroRem, int ClienteID, Currency ValorDecla, int motMotivoOtrosRemitoId,
                        const QString& pstrXML = QString());
    // Replaces a stored note's lines with the table's ("updateComprasOtrosRemitos"); the window
    // carries nothing to the server. Returns "intOutId".
    int updOtrosRemitos(QWidget* frm, int intId);
    // The lines text: <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>.
    static QString getRenglonesOtrosXML(Recordset& rs);

    // --- Stored notes.
    int getQttyRows() const;
    // Deletes a stored incoming note ("deleteComprasRemito" with the note's stored lines);
    // shows the message of -1, -2 and -4 and returns the server's code in every case.
    int deleteRemito(int intRemitoId);
    QString getRenglonesRemitosXML(int RemId);
    // The pre-order lines behind a received line: <Renglones><Renglon .../></Renglones>.
    QString getRengRemPreNotaXMLById(int intId);
    void load(int intId);
    // Kind 1 lists the latest notes ("getComprasRemitosUltimos"); kinds 2 (created between the
    // dates), 3 (entered into stock between them), 4 (stored by this login) and 6 (note numbers
    // in a range) ask "getComprasRemitosBuscar".
    void setGrillaBuscar(int intId, int vTipoBusqueda, bool vIsCliente, int vNroDesde, int vNroHasta,
                         const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vrmvTipo);
    void IniciaGrillaRemitos(QTableView* grd);

    // --- Received lines offered to a purchase invoice's import. Each fill clears the list and
    // rebuilds its columns, then adds one ticked item per row the server offers (branch 0: every
    // branch). Receipts are keyed "RC-<receipt id>"; received lines "<product>-<line>-<receipt>".
    void IniciaListViewImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId);
    void IniciaListViewProductosImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId);
    // Ticks or unticks every item of the list.
    static void seleccionarTodos(QTreeWidget* lst, bool ticked);
    // The receipt's note ("" when there is none).
    QString getComprasNotasRemitosByRemito(int remitoId);

    // --- Goods received against purchase orders (receipts/clsAppComprasRemitoRecepcion.cpp).
    // The received-lines table (rsProductos): "ID", "Nro.Nota", "Cod.Prov", "Codigo",
    // "Descripcion", "Cantidad" (pending), "Cant. Recibida", "Despacho", "idRegNotaPedido",
    // "isFraccionado"; at most one line per purchase order line.
    void IniciaGrillaProductos(QTableView* grd);
    RecordsetPtr getRSProductos() const { return rsProductos; }
    void IniciaListViewNotasCompra(QTreeWidget* lst);
    // The supplier's open orders, unticked, keyed "LJ-<order>"; empties the received-lines table.
    void setListaNotaCompraRemito(QTreeWidget* lst, int proveedorId, int sucursalId, int grupo);
    // Adds the pending lines of an order (those not already in the table); delPedido removes them.
    void setPedido(int ordenId);
    void delPedido(int ordenId);
    void setTotalesRenglon() {}
    void movenext();

    // Storing a goods receipt ("addCompraRemito"). Shows the message of -1 to -4 and returns the
    // server's answer: the new receipt's id or a code of 0 or less.
    int addRemito(int intId, const QDate& dtmFecha, int intDepositoId, const QString& nroremito, int inttipoRemito,
                  const QString& strnroguia, const QDate& dtmFechaGuia, int inttrasnsporteid, const QString& strnrofactura,
                  int intOrdenCompra, const QString& pvrmcNota);
    // The received lines as the server reads them (values in CDATA sections).
    QString getXMLRenglonesGuardar(Recordset& rst);
    // The pre-order lines an order line gathers: <Renglones><Renglon .../></Renglones>.
    QString getRengPreNotaXMLById(int rengid);
    // The batches text: <ROOT><File ProductoID="" Cantidad="" NroLote="" />...</ROOT>.
    QString getXMLLotesGuardar();
    // True when a line received something; that line is then the current one.
    bool getProductosCountCargar();
    int checkPreNotaEnRemito(int pRemId);
    static QString mensajeAddRemito(int codigo);

    // Batches of reel products: "ID", "Codigo", "Descripcion", "Unidad", "Depósito",
    // "Fecha Ingreso", "Letra", "Nro Lote", "Cantidad". The numbers shown are the server's next
    // ones, counted on per product within the receipt; the server gives the final ones.
    RecordsetPtr rsLote;
    void IniciaGrillaProductosLote(QTableView* grd);
    bool getProductosFraccionadoQtty(const QString& pDeposito);
    int getLoteNroSerieByProd(int ProdID);
    int getQttyProductosLote() const;
    void nextProductosLote();

    // A stored receipt shown for deletion: its header into the boxes and its lines into the table.
    struct RemitoGuardado {
        int proveedorId = 0, depositoId = 0;
        QDate fechaIngreso;
        QString nroRemito;
        bool encontrado = false;
    };
    RemitoGuardado setFormToEdit(int remitoId);
    void setRenglonesRemito(int intId);

    // --- The goods-received search: list columns "Nro", "Fecha Ingreso", "Fecha Remito",
    // "Usuario", "Sucursal"; lines keyed "NP-<receipt>" (the product search puts the row's
    // position in front: "0NP-15"). Each filler empties the list before asking the server.
    static void IniciaListaRemitos(QTreeWidget* lst);
    void setGrillaBuscarUltimos(int proveedorId, int cant, int modo, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarPorUsuario(int proveedorId, const QString& usuario, int modo, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int proveedorId, const QString& nro, int modo, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarPorProducto(int proveedorId, int productoId, int modo, int sucursal, QTreeWidget* lst);
    void setGrillaBuscarPorFecha(int proveedorId, const QDate& desde, const QDate& hasta, int modo, int porIngreso,
                                 int sucursal, QTreeWidget* lst);

    // --- Product labels of a receipt: "ID", "Cod.Prov", "Codigo", "Descripcion", "Cantidad" and
    // "Cant. Imprimir" (the labels, preset to the received quantity; the one editable column).
    RecordsetPtr rsEtiquetas;
    void IniciaGrillaProductosEtiquetas(QTableView* grd);
    void setRenglonesEtiquetas(int remitoId);
    // The labels text of the table (each row's count rounded halves to even, below 1 none, at
    // most 32767) handed to "RptEtiquetasProductos"; returns the text sent.
    QString setInformeCodigosBarras(int remitoId);

    // --- Reception files. The lists are keyed "LJ-<file>"; rows in transit (a destination user)
    // are listed only when enTransito is 1 (and always by the print mode's latest files).
    void IniciaListViewLegajoTraspaso(QTreeWidget* lst);
    void IniciaListViewLegajoConfirmar(QTreeWidget* lst);
    void setListaLegajosBuscarUltimos(QTreeWidget* lst, int usuarioId, int cantidad, int modo, int sucursalId, int enTransito);
    void setListaLegajosBuscarNumeros(QTreeWidget* lst, int usuarioId, int desde, int hasta, int modo, int sucursalId,
                                      int enTransito);
    void setListaLegajosBuscarFechas(QTreeWidget* lst, int usuarioId, const QDate& desde, const QDate& hasta, int modo,
                                     int sucursalId, int enTransito);
    void setListaLegajosBuscarNroGuia(QTreeWidget* lst, int usuarioId, const QString& nroGuia, int modo, int sucursalId,
                                      int enTransito);
    void setListaLegajosBuscarNumerosNota(QTreeWidget* lst, int usuarioId, int desde, int hasta, int modo, int sucursalId,
                                          int enTransito);
    void setListaLegajosBuscarProveedor(QTreeWidget* lst, int usuarioId, int proveedorId, int modo, int sucursalId,
                                        int enTransito);
    // The list mode the latest-files search sends for a window mode.
    static int modoListaUltimos(int vAccion);
    // File actions: the server's answer (the file number, or a code below 0).
    int traspasarLegajo(int legajoId, int usuarioDestinoId);
    int confirmarTraspasoLegajo(int legajoId);
    int setfinalizarLegajo(int legajoId);
    static QString mensajeLegajo(int codigo);
    int getRemitoIdByLegajoId(int legajoId);

    // The Spanish text of a delete, or of a store or change, that the server refused (a code of
    // 0 or less).
    static QString mensajeEliminar(int codigo);
    static QString mensajeGuardar(int codigo);

private:
    DocumentGridModel* m_lines = nullptr;
    DocumentGridModel* m_lote = nullptr;
    DocumentGridModel* m_etiquetas = nullptr;
    void llenarLegajos(QTreeWidget* lst, Recordset& rs, bool filtrar);
    RecordsetModel* m_remitos = nullptr;
};

} // namespace qv
