#pragma once
#include <QHash>
#include "core/Currency.h"
#include "core/RenglonFactura.h"
#include "core/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QListWidget;
class QTableView;
class QTreeWidget;

namespace qv {

class clsAppVentasFactura;
class DocumentGridModel;

// A delivery note to be invoiced (reason 4): goods leave on a note priced like a sales order and
// are invoiced later. One object per window that works on such notes:
// - the entry side: the lines table `rsProductos` (entry layout) with its running totals,
//   repricing, taxes and profitability test, and the note's storage (add, update, load, delete);
// - the invoicing side: `rsProductos` rebuilt in the invoicing layout with the pending lines of
//   the customer's chosen notes and a quantity column named by the invoice letter, the totals per
//   type `rsTotales` with the ticked fixed charges, and `addRemito`, which stores one sales
//   invoice of the chosen type whose lines point back to the note lines.
//
// Money is qv::Currency (four decimals). Stored-procedure failures throw qv::Error to the caller;
// the saves show their own refusals and return the server's code.
class clsAppVentasRemitoFacturar {
public:
    clsAppVentasRemitoFacturar();
    ~clsAppVentasRemitoFacturar();
    clsAppVentasRemitoFacturar(const clsAppVentasRemitoFacturar&) = delete;
    clsAppVentasRemitoFacturar& operator=(const clsAppVentasRemitoFacturar&) = delete;

    // --- Running totals.
    Currency odvSubTotal;
    Currency odvMonto;
    Currency dblMontoCompra;
    Currency dblSumaRent;
    Currency dblPorcRent;
    Currency odvBonif;

    // --- Header of a loaded note (load). venVendedorId, rmvListaPreciosId and rmvBonif are kept
    // too, so that a modified note keeps its salesman, list and bonus.
    int rmvRemitoVentaId = 0;
    int cliClienteId = 0;
    QDate rmvFecha;
    QString rmvNroAcopio;
    int rmvTipo = 0;
    QString rmvNota;
    int rmvCantidadBultos = 0;
    Currency rmvValor;
    int depDepositoId = 0;
    QString rmvNroFactura;
    QDateTime rmvFechaImpresion;
    int rmvTransporteId = 0;
    int sucSucursalId = 0;
    int tpfTipoFacturaId = 0;
    QString cliNombre;
    int venVendedorId = 0;
    int rmvListaPreciosId = 0;
    Currency rmvBonif;

    // --- Tables: the lines (entry or invoicing layout) and the totals per invoice type.
    RecordsetPtr rsProductos;
    RecordsetPtr rsTotales;
    RecordsetPtr rsImpuestos() const { return rsTotales; }
    DocumentGridModel* productosModel() const { return m_productos; }
    DocumentGridModel* totalesModel() const { return m_totales; }

    // --- Entry side: lines and pricing.
    void IniciaGrillaProductos(QTableView* grd);
    bool getRentabilidadSuperada() const;
    // The tolerance added to the subtotal for a minimum amount (2, 3, 5 or 10).
    static Currency toleranciaRentabilidad(Currency minimo);
    // intTipo: the note's invoice type, whose taxes the prices with taxes carry (see tipoDeImpuestos).
    void cambiarLista(int intLista, int intTipo = 1);
    // A price with or without the taxes of a document type: the product's taxes of type 1 for A, B
    // and X (as the note stores them), only those the type carries for any other letter (none on
    // a C or E).
    Currency getPrecioConImpProducto(int inttipodoc, int intProId, Currency precio);
    Currency getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio);
    // The type whose taxes a note of type intTipo is priced with: 1 for A, B, X and none chosen.
    static int tipoDeImpuestos(int intTipo);
    // The rates of a product's taxes for a line priced with the type's taxes (tipoDeImpuestos).
    static QList<Currency> alicuotasLinea(int tipoImpuestos, int intProId);
    int getProductosCount() const;
    bool getExistProducById(int intProductid);
    void addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO, Currency TXTBON,
                     Currency txtRec, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA, Currency COMISION,
                     double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL, int pofpOfertaProductoId,
                     int IdRengNP = 0, Currency pPrecioCompra = {}, Currency pRentDeseada = {});
    void updateRenglon(int intRengId, int intNewId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                       Currency TXTBON, Currency txtRec, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA,
                       Currency COMISION, double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL, int ListaId,
                       int pofpOfertaProductoId);
    void getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras, Currency& pRecargo);
    Currency getPreciosByLista(int ProducID, int IdLista);
    // Takes the current line out of the running totals; the grid removes the row.
    void delProducto();

    // --- Entry side: storage. Both saves return the server's result (the note's id, or a
    // negative code after the message for -1 to -3 or -20).
    int addRemitoFacturar(int intVendedorId, int intClienteId, const QDate& dtmFecha, Currency dblBonif, int intTransId,
                          const QString& txtNota, int intListaId, int intEstado, const QString& pstrLog,
                          int podvPasoAutorizacion, int intSucursaId, int pDepositoId, int pptpfTipoFacturaId);
    int updRemitoFacturar(int pRemitoVentaId, int intVendedorId, int intClienteId, const QDate& dtmFecha, Currency dblBonif,
                          int intTransId, const QString& txtNota, int intListaId, int intEstado, const QString& pstrLog,
                          int podvPasoAutorizacion, int intSucursaId, int pDepositoId, int pptpfTipoFacturaId);
    QString getRenglonesToXML();
    QString getRengDelToXML();
    QString getRengDelToXMLBase(int pRemId);
    // False when the note was not found (nothing changes then).
    bool load(int pRemId, bool boolProd = false);
    // Deletes the stored note (named so because `delete` is a reserved word in C++).
    int deleteRemito(int pRemId);
    // The message of a storage result code ("" for success).
    static QString mensajeResultado(int code);

    // --- Invoicing side.
    void IniciaGrillaProductosPrevia(QTableView* grd);
    void IniciaGrillaDetalleRemito(QTableView* grd);
    void IniciaGrillaTotales(QTableView* grd);
    void IniciaListViewCuotas(QTreeWidget* lst);
    // Returns the letter of the type (the name of the quantity column), "" when the customer
    // has no such type.
    QString IniciaGrillaProductosFacturar(QTableView* grd, int intCliId, QListWidget* lstCargos, int intTipo);
    void setPedido(int intCliId, QListWidget* lstPedidos, int intTipo);
    int getVendedorByNotasVentas(QListWidget* lstPedidos);
    void updateCargosFijos(int intCargoId, bool boolSel, int intCliId);
    void updateTotalesRemito();
    void updateTotales();
    // updateTotalesRemito, updateCargosFijos for every charge of the list, updateTotales.
    void refrescarTotales(QListWidget* lstCargos, int intCliId);
    void movenext();
    QString getXMLOtrosCargos(const QListWidget* lst) const;
    // The letter of the quantity column of the loaded worksheet.
    QString letra() const { return m_letra; }
    // Recomputes an invoicing line from its price, discount, bonus, the note line's surcharge and
    // the quantity to invoice, as its invoice line will store it (cifrasFila).
    void recalcularRenglonFacturar(int row);

    // Stores one sales invoice of type ptpfTipoFacturaId from the rows with a quantity to
    // invoice; strXMLOtros comes back as the stored FixedChargesXml. Returns the invoice id, or
    // 0 after the refusal's message. A type that does not exist is refused before saving.
    int addRemito(int intClienteId, const QDate& dtmFecha, Currency dblBonif, int intDepositoId, int intTransporteId,
                  int intCantBultos, Currency dblValorDeclarado, int intVendedorId, QString& strXMLOtros,
                  const QString& strNota, int isCopio, int ListaId, int ptpfTipoFacturaId, const QString& letra,
                  QTreeWidget* lstviewcuotas, QListWidget* lstCargosFijos);
    // Adds one invoice line per row with a quantity to invoice above 0; returns that count.
    int getRenglonesQTTy(Recordset& rs, clsAppVentasFactura& objfac, int intCliId, int intTipo, const QString& letra);
    // Every invoice type of the firm can be invoiced here (each priced by its VAT-per-line flag).
    static bool tipoFacturable(int intTipo);

    // The invoice the worksheet would store now, built as addRemito builds it (lines, taxes,
    // the ticked fixed charges and the customer's perception): its total and perception, which
    // the window shows before saving. Both 0 with nothing to invoice.
    void calcularFactura(int intClienteId, QListWidget* lstCargosFijos);
    Currency totalFactura;
    Currency percepcionFactura;

    // The total and IIBB perception of the invoice the last addRemito stored (0 when it stored none).
    Currency totalGuardado;
    Currency percepcionGuardada;

private:
    // Fills a fresh invoice object from the worksheet, computed once (the one build of both).
    void armarFactura(clsAppVentasFactura& fac, int intClienteId, int ptpfTipoFacturaId, const QString& letra,
                      QListWidget* lstCargosFijos);
    void bindProductos(QTableView* grd);
    int guardar(const QString& procedure, int remitoId, int intVendedorId, int intClienteId, const QDate& dtmFecha,
                Currency dblBonif, int intTransId, const QString& txtNota, int intListaId, int intEstado,
                const QString& pstrLog, int podvPasoAutorizacion, int intSucursaId, int pDepositoId,
                int pptpfTipoFacturaId);
    // A worksheet row's invoice line under type `tipo`: the invoice line's rule for the letter and
    // the taxes its type carries, its net price the note's chain with the row's surcharge ("Rec.").
    bool cifrasFila(const Recordset& rs, int row, int tipo, Currency cantidad, RenglonFacturaCifras* out);
    void calcularFila(int row);
    QHash<qint64, QList<double>> m_tasasTipo; // a product's rates by type, read once per load
    QHash<int, bool> m_netosTipo;              // a type's VAT-per-line flag, read once per load
    DocumentGridModel* m_productos = nullptr;
    DocumentGridModel* m_totales = nullptr;
    QString m_letra;
    int m_tipo = 0; // the invoice type of the worksheet
};

} // namespace qv
