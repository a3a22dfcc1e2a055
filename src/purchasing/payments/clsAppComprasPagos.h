#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QLineEdit;
class QTableView;

namespace qv {

// The text of a payment-line table as "addCompraPagoLote" and "addCompraRecibo" take it: "<ROOT>",
// one "<File  FormaPago=\"..\" ... idTipoCheque=\"..\"/>" per line in table order (two blanks before
// the first attribute, none before "/>"), "</ROOT>". Numbers are written with "." and without
// trailing zeros; texts lose their points and write their commas as points; every value escaped.
QString SupplierPaymentLinesXml(const Recordset& rsDetalle);
// The documents paid: one "<File  IDFac=.. Pago=.. Doc=.. />" per row whose "Pago" is not 0.
QString DocumentsToPayXml(const Recordset& rsProductos);
// The generated receipt: "<File  Descripcion=.. Monto=../>" per row.
QString GeneratedReceiptsXml(const Recordset& rsRecibos);
// The deletion texts: one element per row with every column as an attribute, "," written as ".",
// Null as 0; an empty text (not "<ROOT></ROOT>") when there is no row.
QString StoredRowsXml(const Recordset& rs, const QStringList& attributes);

// Withholding of a payment: `montoPagado` times the rate over 100, rounded to two decimals, when
// the amount exceeds `umbral` (an equal amount withholds nothing). Kinds 1 and 3 take the
// supplier's rate, or the default one when it is 0; kind 5 the default rate; any other kind, and
// no kind (0), withhold nothing.
Currency retencionPago(Currency montoPagado, Currency umbral, int tipoRetencion, Currency alicProveedor,
                       Currency alicDefecto);

// Shows the payment-line table bound by IniciaGrillaDetalle again after its rows changed: the
// form of payment, description and amount, and the "B" column whose button deletes a line.
void refreshPaymentLinesGrid(QTableView* grd);

// Answers of "addCompraPagoLote", "deleteComprasPago", "addCompraRecibo" and "deleteComprasRecibo"
// as the user reads them.
QString pagoResultMessage(int code);

// The supplier payment business object: the documents being paid, the payment lines, the
// generated receipt and the running amounts that the payment forms show (one per form).
class clsAppComprasPagos {
public:
    enum Det { dForma, dDescripcion, dMonto, dTipoCob, dRecCheNC, dFechaEmision, dFechaCobro, dNroCheque, dCaja,
               dMontoMoneda, dTipoCheque };
    enum Fac { fID, fFecha, fDoc, fTipo, fNro, fTotal, fCuota, fFechaVto, fMonto, fPagado, fDeuda, fPago, fObservacion };

    RecordsetPtr rsProductos;
    RecordsetPtr rsDetalle;
    RecordsetPtr rsCheques;
    RecordsetPtr rsRecibos;
    RecordsetPtr rsCobros;

    double dblDeudaTotal = 0;
    double dblDeudaaCancelar = 0;
    double dblMontoCancelado = 0;
    double dblMontoaCancelar = 0;
    Currency dblMontoDetalle;
    // A later withholding line replaces the amount of the first (a purchase receipt adds every line).
    bool fusionarRetencion = true;

    // --- Payment lines.
    void IniciaGrillaDetalle(QTableView* grd = nullptr);
    void IniciaGrillaCheques(QTableView* grd = nullptr);
    void IniciaGrillaRecibos(QTableView* grd = nullptr);
    void addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId, int intOrigen,
                         int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                         Currency curMontoMoneda, int pTipoChequeId, const QString& pTipoChequeDesc);
    // Deletes the current line (nothing when there is none).
    void delProducto();
    int getDetallesCount() const;
    int chekDocEnGrilla(int intcheid, int tipo) const;
    QString getDescripChequeByChequera(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                                       const QDate& dtmFechaHasta);
    int getTipoBancoByFormaCobro(int inttipodoc);
    bool getImpactaCaja(int intFormaCobro);
    void setRecibos(Currency curImporteRecibo);
    void delRecibos();

    // --- Documents to pay.
    void IniciaGrillaLoteFacturas(QTableView* grd = nullptr);
    void setGrillaLoteFactura(int intId, int inttipodoc);
    void movenext();
    void setMontosGrillaFacturas();
    void quitaDetalleRetencion();
    // Recomputes the withholding line on the amount applied (removed when none applies).
    Currency calculaRetencion(Currency umbral, int tipoRetencion, Currency alicProveedor, Currency alicDefecto);
    // Sum of the "Pago" cells, fixed point.
    Currency sumaPagos() const;
    double getNotaCreditoMonto(int intId);
    double getReciboMonto(int intId);
    Currency getMontoDisponibleNCByProvId(int vPrv, int TipoDoc);
    Currency getMontoDisponibleReciboByProvId(int vPrv, int TipoDoc);

    // --- Storage.
    // Cash lines summed per form of payment and currency against the funds of the box's cost
    // centre that the payment draws from (what the server checks; centre 0: the whole box): the
    // first form short, or 0 when every sum is covered.
    int formaSinFondos(int intCajaId, int intCentroId = 0);
    // The cash of a form of payment that a box holds in a cost centre (0: every centre), read
    // from the balance rows the server's save checks.
    static Currency disponibleEnCentro(int intCajaId, int intCentroId, int intFormaId);
    // The cost centre whose cash a payment or receipt of a document type spends, read from the
    // server's rule its save books by ("getCentroCostoByTipoDoc": the type's centre, centre 1
    // when the type has none). The window's "Disponibilidad", its line checks, the cheque picker and the save's
    // check all use it, so what the window lets through the save does not refuse.
    static int centroDelTipo(int tipoDocId);
    // A cost centre's name ("FISCAL"); empty for 0 or an unknown centre.
    static QString nombreCentro(int intCentroId);
    // The refusal for cash beyond the centre's funds, naming the centre and what it holds:
    // `inicio` + ": el centro FISCAL de la caja tiene $ 0,00 en EFECTIVO".
    static QString mensajeSinFondos(const QString& inicio, int intCajaId, int intCentroId, int intFormaId);
    // Stores the lot payment; its cash is checked against the centre of the invoice type.
    int addCobroLote(int intCajaId, int inttipodoc, int intProvee, const QString& strNota, Currency vAlicRet);
    double getMontoDisponibleCajaByCajaID(int intCajId, int intTipoCobroId);

    // --- Single-document payment (one invoice "FC" or debit note "ND").
    enum Prd { pID, pCodigo, pDescripcion, pCant, pPrecioU, pPrecio };
    // Products table ("ID", "Codigo", "Descripcion", "Cant.", "Precio U", "Precio"), in rsProductos.
    void IniciaGrillaProductos(QTableView* grd = nullptr);
    // An invoice's lines, its observation into `txtObserva` (when given) and its amount owed.
    void setFactura(int intFacturaId, QLineEdit* txtObserva = nullptr);
    // A debit note: no lines, its amount owed.
    void setNotaDebito(int intNotaDebitoId);
    // Total and paid of the document last loaded (beside dblDeudaTotal, its amount owed).
    Currency curTotalDocumento;
    Currency curPagadoDocumento;
    // The document's invoice type; 0 for another kind or no row.
    QVariant getTipoDoc(int intDocId, const QString& strDoc);
    QString getDescripCheque(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                             const QDate& dtmFechaCobro);
    // Funds check of the single-document save: false (after the message) when the cash lines of a
    // form of payment, summed, exceed what the box holds. Stores nothing.
    bool addCobro(int intDocId, int intCajaId, const QDate& dtmFecha);
    bool addCobroND(int intDocId, int intCajaId, const QDate& dtmFecha);
    // The single payment search: "getComprasPago" into rsCobros ("Tipo" is "FC" or "ND").
    void setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta);

    // --- A stored payment.
    // Supplier and invoice type of a stored payment (0 when null or gone), and its lines loaded.
    bool setCobroToEdit(int intCobroId, int* proveedorId, int* tipoFacturaId);
    void setGrdDetalle(int intCobroId);
    int chekRecibosEnCobro(int intCobroId);
    QString XMLCuotasByPago(int PagoId);
    QString XMLPagosDetalleEfectivoByPago(int PagoId);
    QString XMLPagosDetalleChequeByPago(int PagoId);
    QString XMLPagosDetalleNotaCreditoByPago(int PagoId);
    QString XMLPagosDetalleReciboByPago(int PagoId);
    // "delete" of the payment (a C++ keyword): the server's answer.
    int Delete(int intCobroId);

    // --- Payment searches ("Tipo", "Nro", "Fecha", "Monto", "ID").
    void IniciaGrillaCobros(QTableView* grd = nullptr);
    void setGrillaBuscarLote(int intProveedorId, const QDate& desde, const QDate& hasta);
    void setGrillaBuscarRetencion(int intProveedorId);
    int getQttyRows() const { return rsCobros ? rsCobros->RecordCount() : 0; }

private:
    void refrescar();
    QTableView* m_grdFacturas = nullptr;
    QTableView* m_grdDetalle = nullptr;
    QTableView* m_grdCobros = nullptr;
};

} // namespace qv
