#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

class QComboBox;
class QTreeWidget;
class QLineEdit;
class QTableView;

namespace qv {

class CobrosGridModel;

// The payment lines of a customer collection, of a sales receipt or of a collection at issue, as
// the one text the saving procedures take: "<ROOT>", one "<File  a=\"...\" .../>" per line in table
// order (two blanks before the first attribute, none before "/>"), "</ROOT>". Each value is the
// field's text (integers in digits, amounts in the Argentine form, dates "yyyymmdd" as held),
// with every "." dropped and every "," written as "."; then escaped. A table without lines gives
// "<ROOT></ROOT>".
QString CollectionPaymentLinesXml(const Recordset& rsDetalle);

// Answers of "addVentaCobro" and "addVentaRecibo" as the user reads them. The collection and the
// receipt differ on -13 and on codes below -15 only.
QString cobroResultMessage(int code);
QString reciboResultMessage(int code);

// A customer collection while it is entered, and the payment-line engine that the collection
// window, the receipt window and the issuing dialog share (each makes one object per document).
//
// Tables (in-memory recordsets, each replaced by its Inicia... operation and bound to the grid
// given): rsDetalle the payment lines, rsProductos the instalments being collected, rsRecibos the
// surplus receipt (at most one row), rsCheques and rsDepositos side tables nothing fills.
//
// Amounts: each line's amount is rounded once, when it is entered, to CANT_DECIMALES decimals;
// dblMontoDetalle is the exact fixed-point sum of the lines' amounts (as a double for the
// screens), so what is shown, what is sent and what the server stores agree.
//
// The stores (addCobro, addReciboVenta) and the deletions show their own messages; database
// failures reach the caller as qv::Error.
class clsAppVentasCobros {
public:
    clsAppVentasCobros();
    ~clsAppVentasCobros();
    clsAppVentasCobros(const clsAppVentasCobros&) = delete;
    clsAppVentasCobros& operator=(const clsAppVentasCobros&) = delete;

    RecordsetPtr rsDetalle;
    RecordsetPtr rsProductos;
    RecordsetPtr rsRecibos;
    RecordsetPtr rsCheques;
    RecordsetPtr rsDepositos;

    double dblMontoDetalle = 0;
    double dblMontoTotalACancelar = 0;
    double dblMontoTotalDeuda = 0;

    // --- Payment lines.
    void IniciaGrillaDetalle(QTableView* grd);
    void IniciaGrillaRecibos(QTableView* grd);
    void IniciaGrillaCheques();
    void IniciaGrillaDepositos();
    // Adds a line, or for a plain amount (kinds 0 and 7) of a form already present and for a
    // credit note or receipt (kind 2, same form and document) already present replaces its
    // amount. Kind 8 and unknown forms add nothing. The line added or changed becomes current.
    QVariant addDetalleCobro(int cboTipoCobId, Currency dblMonto, int intBancoId, const QString& NroCheque,
                             const QString& strLocalidad, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                             const QString& titular, int IdTarjeta, const QString& strSucursal,
                             const QString& strNroCta, int intCiudadId, const QString& strCuitTitular,
                             int intTipoCheque);
    // Removes the current line (nothing when there is none) and keeps the surplus receipt.
    void delProducto();
    int getDetallesCount() const;
    int getQttyDetalleRow() const { return getDetallesCount(); } // the number of payment lines
    RecordsetPtr getRsPagos() const { return rsDetalle; }
    QString getXMLDetalles() const;

    // --- Documents being collected.
    void IniciaGrillaFacturas(QTableView* grd);
    void setGrillaFacturas(int intClienteId, int intTipoDocId);
    void movenext();
    // Apportions the payment total over the instalments in table order.
    void setMontosGrillaFacturas();
    // Keeps the surplus-receipt row: the payment total over dblMontoTotalACancelar, or no row.
    void setRecibos();
    // Sum of the "Pago" cells, fixed-point.
    Currency sumaPagos() const;

    // --- Balances of the customer's documents.
    double getReciboMonto(int intReciboId);
    double getNotaCreditoMonto(int intNotaCreditoId);
    // What the customer has left on credit notes and receipts of the cost centre; with an
    // invoice type, only on those of that letter (what a collection of that letter can use).
    Currency getMontoNotaCreditoByCliIdCentroId(int intClienteId, int intCentroId, int intTipoDocId = 0);
    Currency getMontoReciboByCliIdCentroId(int intClienteId, int intCentroId, int intTipoDocId = 0);

    // --- Storage of a collection.
    QString getXMLCuotas() const;
    QString getXMLRecibos() const;
    // Stores the collection: its id (> 0), a negative code (message shown) or 0.
    int addCobro(int intClienteId, int intCajaId, int inttipodoc, const QDate& dtmFecha);
    // Post-save check: -1 when the server finds the stored collection wrong, which is then
    // deleted (after its deletion checks); the user is told to enter it again only when it was.
    int checkVerificarCorbro(int pCobroID);

    // --- A stored collection (shown in delete mode) and its deletion.
    void setCobroToEdit(int intCobroId, QLineEdit* txtCodigo, QLineEdit* txtCliente, QComboBox* cboTipoDoc,
                        QLineEdit* txt1 = nullptr, QLineEdit* txt2 = nullptr, QLineEdit* txt3 = nullptr,
                        QLineEdit* txt4 = nullptr);
    void setGrdDetalle(QTableView* grd, int intCobroId);
    // The deletion (the name "delete" is a C++ keyword): checks, then "deleteVentasCobro".
    int Delete(int intCobroId);
    QString checkCobroEnLiquidacion(int intCobroId);
    QString chekRecibosEnCobro(int intCobroId);
    QString chekChequesTransferidos(int intCobroId);
    QString checkChequeEnPagos(int intCobroId);
    QString checkFondosDisponibles(int intCobroId);
    // The deletion's funds refusal in words (empty when the centre holds the money).
    QString faltanFondos(int intCobroId, int intReciboId);

    // --- Sales receipts.
    int addReciboVenta(int intClienteId, int intCajaId, int inttipodoc, const QDate& dtmFecha, const QString& strConcepto);
    void setReciboToEdit(int intReciboId, QLineEdit* txtCodigo, QLineEdit* txtCliente, QComboBox* cboTipoDoc,
                         QLineEdit* txtTotal);
    int deleteRecibo(int intReciboId);
    QString chekChequesTransferidosByRecibo(int intReciboId);
    QString checkChequeEnPagosByRecibo(int intReciboId);
    QString checkFondosDisponiblesByRecibo(int intReciboId);

    // --- Collection search (list keys "CO-" + id; branch 0 searches every branch).
    void IniciaListaCobros(QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarByUser(int intClienteId, const QString& txtUser, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vSucursal, QTreeWidget* lst);
    void setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vSucursal, QTreeWidget* lst);

    // Grid models of the bound tables (refreshed after every change of their table).
    void refrescarGrillas();
    CobrosGridModel* modelDetalle() const;
    CobrosGridModel* modelFacturas() const;

private:
    QVariant agregarLinea(int cboTipoCobId, Currency dblMonto, int intBancoId, const QString& NroCheque,
                          const QString& strLocalidad, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                          const QString& titular, int IdTarjeta, const QString& strSucursal,
                          const QString& strNroCta, int intCiudadId, const QString& strCuitTitular,
                          int intTipoCheque, bool fusionar);
    void recalcularTotal();
    std::map<const RecordsetPtr*, CobrosGridModel*> m_models;
};

} // namespace qv
