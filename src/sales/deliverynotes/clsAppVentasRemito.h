#pragma once
#include "stock/movements/clsAppVentasRemitoOtros.h"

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
// note's header for printing and stores notes' numbers; the notes without an order, the package
// lines, the delete of a note and the latest-notes lists are its base's (clsAppVentasRemitoOtros,
// in the stock module, whose windows use that part alone).
//
// Each window or object that works on a note makes its own instance; the tables belong to it
// and are replaced by the operation that lays each one out.
class clsAppVentasRemito : public clsAppVentasRemitoOtros {
public:
    clsAppVentasRemito();
    ~clsAppVentasRemito() override;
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

    // --- The tables (the lines and package lines are the base's).
    RecordsetPtr DeliveryNoteListTable;
    RecordsetPtr InvoiceTypeTotalsTable;
    // The grid model of the bound totals table (null when the table is not bound).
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
    // The current line's quantity under its letter (inttipodoc), or with 0 ("MIXTO") under every
    // letter that takes a share of its price, 0 under one that takes none.
    void setCantidades(int inttipodoc, double Cant);
    Currency getPreciosByLista(int ProducID, int IdLista);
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
    // The ids of the invoices the last addRemito stored, in order (each with its delivery note);
    // empty when it stored nothing.
    std::vector<int> facturasGuardadas;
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
    // The total the stockpile invoice of one type stores for the stockpile amount: its taxes,
    // the ticked fixed charges and the customer's IIBB perception, built as addFacturaAcopio builds it.
    Currency totalFacturaAcopio(int ptpfTipoFacturaId, int pintClienteId, QListWidget* lstCargos, int pListaId);
    void addProductoFactura(int intCliId, int pProdId, const QString& strCod, const QString& pDescrip, double pCant,
                            int ptpfTipoFacturaId, Currency provPrecio, Currency dto, Currency bon, Currency total,
                            Currency rovPRECIOUIVA);
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio);
    Currency getPrecioCostoProducto(int intProId, Currency precio, int inttipodoc);
    Currency getStockByProdIdDepId(int intProId, int intDepId);
    Currency getAlicByImpId(int ImpId);
    Currency getTotalByTipo(const QString& pTipo);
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
    // prices them, with their taxes, the ticked fixed charges and the customer's IIBB perception
    // (each invoice built as the save builds it, on a copy of the lines).
    QList<std::pair<QString, Currency>> totalesAFacturar(int intClienteId, QListWidget* lstCargosFijos);
    void movenext();
    QString getXMLOtrosCargos(const QListWidget* lst) const;

    // --- Stored notes: deletion and numbering.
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

    // --- Search (the delivery-note search; its latest-notes lists are the base's).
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
    // Letters other than A, B and X: the taxes the type carries, and its VAT-per-line flag.
    QList<double> tasasDelTipo(int prod, int tipo);
    bool netosDelTipo(int tipo);

    void llenarTablaRemitos(const QString& proc, const QVariantList& args);

    Recordset m_buscados;                   // the rows of the last table search
    DocumentGridModel* m_totals = nullptr;
    QMap<int, double> m_cargos;             // selected fixed charges: id -> customer's rate
    QHash<qint64, QList<double>> m_tasas;   // taxes per product and invoice type, within one save
    QHash<qint64, QList<double>> m_tasasTipo; // the same, only those the type carries
    QHash<int, bool> m_netos;               // VAT-per-line flag per type, within one save
    void armarFacturaAcopio(clsAppVentasFactura& fac, int ptpfTipoFacturaId, int pintClienteId, QListWidget* lstCargos,
                            int pListaId);
    bool m_acopioFallido = false;           // the last addFacturaAcopio failed to store its invoice
    // Under several letters the same note line is sold once per letter: the first invoice that
    // takes it delivers the goods, the others only charge their share ("SinEntrega").
    int renglonesPorFactura() const; // CANT_RENG_FACTURA, at least 1
    // Builds the next invoice of a letter as the save stores it; the number of lines it took.
    int armarFacturaNota(Recordset& lines, const QString& letra, int intLimite, clsAppVentasFactura& fac, int intClienteId,
                         int intTipo, QListWidget* lstCargosFijos);
    std::vector<int> m_filasTomadas;        // note lines taken by the last getRenglonesQTTy, in order
    std::set<int> m_filasEntregadas;        // note lines delivered by an invoice of this save
    QString lineasConEntrega(const QString& xml);
};

} // namespace qv
