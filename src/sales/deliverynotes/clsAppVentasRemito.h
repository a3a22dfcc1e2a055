#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <set>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;
class QTableView;
class QTreeWidget;

namespace qv {

class clsAppVentasFactura;
class DocumentGridModel;

// A printable line of a loaded delivery note (the fiscal printer reads them).
struct RenglonRemitoFiscal {
    QString prdNombre;
    Currency rrvCantidad;
};
// The lines of the note loaded last; element 0 is never used.
std::vector<RenglonRemitoFiscal>& renglonesRemitoFiscal();

// An item of the orders' or the fixed charges' list counts as chosen when ticked (a list with
// check boxes) or selected (a plain list).
bool elegido(const QListWidgetItem* it);

// The delivery note made from a customer's pending sales orders. The lines hold, per invoice
// letter of the customer, a quantity column named by the letter and a price column named "precio"
// followed by the letter; saving issues, per invoice type, invoices of at most "CANT_RENG_FACTURA"
// lines through the sales invoice object, all in one transaction. The object also loads a stored
// note's header for printing, deletes notes and stores their numbers.
//
// Each window or object that works on a note makes its own instance; the tables belong to it
// and are replaced by the operation that lays each one out.
class clsAppVentasRemito {
public:
    clsAppVentasRemito();
    ~clsAppVentasRemito();
    clsAppVentasRemito(const clsAppVentasRemito&) = delete;
    clsAppVentasRemito& operator=(const clsAppVentasRemito&) = delete;

    // --- Header of a loaded note (load).
    QString NombreCliProv;
    QString DirCliProv;
    QString CuitCliProv;
    int icoIndentConpradorId = 0;
    int civCondIvaId = 0;
    int tpfTipoFacturaId = 0;
    qint64 rmvNroFactura = 0;
    QString strFacturas;
    int vintDepositoId = 0;
    QString rmvNota;
    QString motDescrip;
    Currency curMontoAcopioSinIva;
    Currency curMontoAcopioConIva;

    // --- The four tables.
    RecordsetPtr DeliveryLinesTable;
    RecordsetPtr DeliveryNoteListTable;
    RecordsetPtr PackageLinesTable;
    RecordsetPtr InvoiceTypeTotalsTable;
    // The grid models of the bound tables (null when the table is not bound).
    DocumentGridModel* linesModel() const { return m_lines; }
    DocumentGridModel* packagesModel() const { return m_packages; }
    DocumentGridModel* totalsModel() const { return m_totals; }

    // --- Loading a stored note for printing.
    void load(int RemitoId);

    // --- Lines, letters and packages.
    void IniciaGrillaProductosPrevia(QTableView* grd);
    void IniciaGrillaProductos(QTableView* grd, int intCli, QListWidget* lst, int pSelecTipe);
    // Appends to the lines one currency field per invoice type of the customer, named by its
    // letter as the server writes it; the rows keep their values. The grid is not used.
    void setGrillaTipoDoc(QTableView* grd, int intCli);
    void setPreciosPorcent(int inttipodoc);
    void setCantidades(int inttipodoc, double Cant);
    Currency getPreciosByLista(int ProducID, int IdLista);
    void IniciaGrillaDetalleRemito(QTableView* grd);
    void addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId, int intUnidadId = 0,
                          double dblCantUnidad = 0, const QString& strDescripUnidad = QString());
    void deleteDescrip();
    void setGrillaDescripcion(int intId);
    QString getRengDescpXML() const;
    int getQttyRengDesc(int intRemId);

    // --- Loading orders (the ticked items of lstPedidos carry the order id as item data).
    // setTrans is accepted and not used.
    void setPedido(int intClienteId, QListWidget* lstPedidos, int& intListaId, int inttipodoc, bool setTrans = false);
    int getListaByNotaPedidoId(int intPedidoId);
    int getVendedorByNotasVentas(QListWidget* lstPedidos);
    Currency getBonificacionByPedidoID(int intPedidoId);

    // --- Invoicing.
    // Issues the note's invoices in one transaction; returns the id of the last invoice, or "0"
    // when nothing was stored (a refusal, or that no line carries a quantity, has been shown once).
    QString addRemito(int intClienteId, const QDate& dtmFecha, Currency dblBonif, int intDepositoId, int intTransporteId,
                      int intCantBultos, Currency dblValorDeclarado, int intVendedorId, QString& strXMLOtros,
                      const QString& strNota, int isCopio, int ListaId, QTreeWidget* lstviewcuotas, int Autorizado,
                      QListWidget* lstCargosFijos);
    // Told the number of invoices stored so far after each one (the window's progress dialog); a
    // retried transaction counts from 1 again.
    std::function<void(int facturas)> onFacturaGuardada;
    // Fills objfac with the next lines that carry a quantity under letra (at most intCantProd, a
    // limit of 0 counting as 1); -1 after a stock shortage.
    int getRenglonesQTTy(Recordset& rsreng, const QString& letra, int intCantProd, clsAppVentasFactura& objfac,
                         int intCliId, int intTipoFac, int pisAcopio);
    // The stockpile invoice of one invoice type (modes 3 and 4): its only line is the stockpile
    // amount (curMontoAcopioSinIva, curMontoAcopioConIva) and the type's goods are stored as the
    // stockpile's lines, without a stock check; mode 4 then marks it as a stockpile without
    // invoice. Returns the invoice id, or 0 when the type has no goods or the save failed (its
    // message has been shown).
    int addFacturaAcopio(const QString& ptptLetra, int ptpfTipoFacturaId, int pintClienteId, QListWidget* lstCargos,
                         int pListaId, const QDate& pdtmFecha, int pintVendedorId, int pintDepositoId,
                         int pintTransporteId, int pintCondVta, const QString& pstrNota, int pTipoCopio);
    void addProductoFactura(int intCliId, int pProdId, const QString& strCod, const QString& pDescrip, double pCant,
                            int ptpfTipoFacturaId, Currency provPrecio, Currency dto, Currency bon, Currency total,
                            Currency rovPRECIOUIVA);
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio);
    Currency getPrecioCostoProducto(int intProId, Currency precio, int inttipodoc);
    Currency getStockByProdIdDepId(int intProId, int intDepId);
    Currency getAlicByImpId(int ImpId);
    Currency getTotalByTipo(const QString& pTipo);
    int getProductosCount() const;
    // Kept for the callers of the note's interface: a note is changed through its invoices.
    QVariant updRemito(int intClienteId, int intRemitoId, int intCantBultos, const QDate& dtmFecha, Currency dblBonif,
                       Currency dblValor);

    // --- Totals per invoice type and fixed charges.
    void IniciaGrillaTotales(QTableView* grd);
    void updateTotalesRemito();
    void updateTotales();
    void setCeroCargoFijo();
    void updateCargosFijos(int dblCargoID, bool boolSel, int CliID);
    // What each letter's invoices will store, in the totals' order: the lines priced as the save
    // prices them, with their taxes and the ticked fixed charges (a dry run on a copy of the lines).
    QList<std::pair<QString, Currency>> totalesAFacturar(int intClienteId, QListWidget* lstCargosFijos);
    void movenext();
    QString getXMLOtrosCargos(const QListWidget* lst) const;

    // --- Stored notes: deletion and numbering.
    int deleteRemito(int intRemitoId, int pNoValidaFactura);
    QString getRenglonesRemitosXML(int intRemitoId);
    void setRengRemToEdit(int intRemitoId);
    // Shows a stored note's header (customer, order, date, bonus, declared value, warehouse)
    // and its package lines, and disables the customer frame.
    void setFormToEdit(int intRemitoId, QListWidget* cboCliente, QListWidget* lstPedidos, QLineEdit* txtFecha, QWidget* frame,
                       QLineEdit* txtBoni, QLineEdit* txtValorDeclarado, QComboBox* cboDeposito);
    QVariant getNroFactura(int intTipoDoc, int intPtoVta, int intRemitoId);
    int setNroFactura(int intRemitoId, int intPtoVta, double dblNro);
    // The lines of a recordset with "Cant. Disponible" and "Cant. Cta B" split between two
    // invoices of at most the lines per invoice each, as "<ROOT><File .../>...</ROOT>": rows
    // whose column `seleccion` is 0 or empty are passed over; a row over the limit keeps only
    // what fits (the rest stays for a later note, which a message tells). Changes the rows.
    QString GeneraXML(Recordset& rs, const QStringList& atributos, const QStringList& columnas, const QString& seleccion);
    // Records the quantity delivered of an order line.
    void updateRenglonNotaPedido(int intRenglonId, Currency valor);

    // --- Search (the delivery-note search and the stock-out note search).
    // The list's item keys are "NP-<note id>-<invoice type id>".
    void IniciaListaRemitos(QTreeWidget* lst);
    void setGrillaBuscarClienteUltimo(int intClienteId, int intCant, int intMotivo, int intAccion, int intSucursal,
                                      QTreeWidget* lst);
    void setGrillaBuscarProveedorUltimo(int intProveedorId, int intCant, int intMotivo, int intFlag, QTreeWidget* lst);
    void IniciaGrillaRemitos(QTableView* grd);
    void setGrillaBuscarClienteByUser(int intClienteId, const QString& strUsuario, int intMotivo, int intFlag);
    void setGrillaBuscarClienteByNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int intMotivo, int intFlag);
    void setGrillaBuscarClienteByFecha(int intClienteId, const QDate& dtmDesde, const QDate& dtmHasta, int intMotivo,
                                       int intFlag, bool bolCreacion);
    void setGrillaBuscar(int intClienteId, const QDate& dtmDesde, const QDate& dtmHasta, int intAccion, int intMotivo,
                         bool bolCliente);
    // Fills the search list with the rows of the last table search (the same columns and keys
    // as the "last notes" search).
    void setListaBuscada(QTreeWidget* lst) const;
    QVariant getQttyRows() const;
    // The rows of a recordset shaped like GeneraXML's whose "Cant. Disponible" is not 0.
    int getCountDisponible(const Recordset& rs) const;
    QString checkFacturaImpresaByRemitoId(int intRemitoId);
    QString checkFacturaAnuladaByRemitoId(int intRemitoId);
    bool validateEliminarEditar(int intRemitoId);

    // --- Other delivery notes: outgoing notes without an order (stock-out notes, the outgoing
    // part of a stock adjustment, stockpile deliveries). Their lines use a short layout of
    // DeliveryLinesTable: "ID" (product), "Codigo", "Descripcion", "Cant.".
    void IniciaGrillaProductosOtrosRemitos(QTableView* grd);
    // True when a line has that product; the current row is then that line (past the last row
    // otherwise).
    bool getExistProducById(int intProductoId);
    void addProducto(int intProductoId, const QString& strCodigo, const QString& strDescripcion, double dblCantidad);
    void deleteProducto();
    // Stores a new note dated today; with a lines text of its own the caller sends no package
    // lines. Returns what "addVentasOtrosRemitos" answers (the note's id, or its negative code).
    int addOtrosRemitos(int intClienteId, int intMotivo, const QString& strNota, Currency curCantBultos,
                        Currency curValorDeclarado, int intDepositoId, int intTransporteId, int intProveedorId,
                        int intTipoFacturaId, const QString& strRenglonesXML = QString());
    // Shows a stored note in its window: customer or supplier (the customer-or-supplier list
    // carries 1 for a supplier and 2 for a customer), warehouse, reason, carrier, declared value,
    // date, lines and package lines; then disables the header frame. The lines are appended to
    // a table already laid out by IniciaGrillaProductosOtrosRemitos.
    void setFormToEditOtros(int intRemitoId, QLineEdit* txtCliente, QLineEdit* txtProveedor, QLineEdit* txtFecha,
                            QWidget* frame, QLineEdit* txtValorDeclarado, QComboBox* cboDeposito, QComboBox* cboMotivo,
                            QComboBox* cboTransporte, QComboBox* cboCliProv);
    void setGrillaArticulosRemito(int intRemitoId);
    // Stores the edited note from the window's fields, the lines and the package lines; returns
    // "intOutId". A text longer than the procedure takes is refused here (0, nothing sent).
    int updOtrosRemitos(QWidget* frm, int intRemitoId);
    // The lines text of a note without order: <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>.
    static QString getRenglonesOtrosRemitosXML(const Recordset& rs);
    // The most each text of "updateVentasOtrosRemitos" may hold.
    static constexpr int kMaxTextoOtrosRemitos = 10000;

    // The letter texts of the order layout's quantity and price columns.
    static QString precioCol(const QString& letra) { return QStringLiteral("precio") + letra; }

private:
    struct Tipo {
        int id = 0;
        QString letra;
    };
    std::vector<Tipo> tiposCliente(int intCli) const;
    void refrescar();
    void recalcularCargos();
    QList<double> tasas(int prod, int tipo);

    void llenarTablaRemitos(const QString& proc, const QVariantList& args);

    Recordset m_buscados;                   // the rows of the last table search
    DocumentGridModel* m_lines = nullptr;
    DocumentGridModel* m_packages = nullptr;
    DocumentGridModel* m_totals = nullptr;
    QMap<int, double> m_cargos;             // selected fixed charges: id -> customer's rate
    QHash<qint64, QList<double>> m_tasas;   // taxes per product and invoice type, within one save
    bool m_acopioFallido = false;           // the last addFacturaAcopio failed to store its invoice
    // Under several letters the same note line is sold once per letter: the first invoice that
    // takes it delivers the goods, the others only charge their share ("SinEntrega").
    int renglonesPorFactura() const; // CANT_RENG_FACTURA, at least 1
    std::vector<int> m_filasTomadas;        // note lines taken by the last getRenglonesQTTy, in order
    std::set<int> m_filasEntregadas;        // note lines delivered by an invoice of this save
    QString lineasConEntrega(const QString& xml);
};

} // namespace qv
