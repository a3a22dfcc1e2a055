#pragma once
#include "stock/movements/clsAppComprasRemitoOtros.h"

class QTableView;
class QTreeWidget;

namespace qv {

// The purchase delivery-note object: incoming notes. Stock in-notes, their search and the delete
// of any incoming note are its incoming-note operations (clsAppComprasRemitoOtros, in the stock
// module); here are the goods received against purchase orders, their batches and labels, the
// reception files, and the received lines offered to a purchase invoice.
//
// Each window makes its own instance; a table belongs to the object until the operation that
// lays it out replaces it.
class clsAppComprasRemito : public clsAppComprasRemitoOtros {
public:
    clsAppComprasRemito();
    ~clsAppComprasRemito() override;

    // --- Received lines offered to a purchase invoice's import. Each fill clears the list and
    // rebuilds its columns, then adds one ticked item per row the server offers (branch 0: every
    // branch). Receipts are keyed "RC-<receipt id>"; received lines "<product>-<line>-<receipt>".
    void IniciaListViewImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId);
    void IniciaListViewProductosImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId);
    // The same received lines as a grid: the supplier's lines of every branch into rsImportar,
    // bound to grd when one is given (nothing opens this form of the list).
    void IniciaGrillaProductosImportarRemito(QTableView* grd, int proveedorId);
    // A copy of rsImportar (an empty table before the grid was filled).
    RecordsetPtr setRsImportar() const;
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

private:
    RecordsetPtr rsImportar;
    DocumentGridModel* m_lote = nullptr;
    DocumentGridModel* m_etiquetas = nullptr;
    void llenarLegajos(QTreeWidget* lst, Recordset& rs, bool filtrar);
};

} // namespace qv
