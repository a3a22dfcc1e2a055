#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>

class QTableView;
class QTreeWidget;

namespace qv {

// The purchase receipt business object: the payment lines of the receipt being entered (the
// same table as a supplier payment's) and their total; stores and deletes receipts.
class clsAppComprasRecibo {
public:
    RecordsetPtr rsDetalle;
    Currency rccMonto;

    void IniciaGrillaDetalle(QTableView* grd = nullptr);
    // Appends one line (nothing is merged) and adds its amount to rccMonto.
    void addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip = {}, int intRecCheNCId = 0,
                         int intOrigen = 0, int intCtaBco = 0, const QString& NroCheque = {}, const QDate& dtmFechaEmision = {},
                         const QDate& dtmFechaCobro = {}, Currency curMontoMoneda = {}, int pTipoChequeId = 0,
                         const QString& pTipoChequeDesc = {});
    void delProducto();
    int chekDocEnGrilla(int intcheid, int tipo) const;
    int getTipoBancoByFormaCobro(int inttipodoc);
    QString getDescripChequeByChequera(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                                       const QDate& dtmFechaHasta);
    // Stores the receipt: its id, or the server's code (its message shown).
    int Add(int proProveedorId, const QString& Concepto, Currency odvMonto, int intTipoDocId, int intCaja);
    // Deletes a stored receipt: the id, or the server's code (-11, -12 and the others shown).
    int Delete(int intId);

    // --- Receipt search list (keys "CO-" + receipt id).
    static void IniciaListaRecibos(QTreeWidget* lst);
    void setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, QTreeWidget* lst);
    void setGrillaBuscarByUser(int intClienteId, const QString& User, QTreeWidget* lst);
    void setGrillaBuscarByNroDesdeHasta(int intClienteId, int NroDesde, int NroHasta, QTreeWidget* lst);
    void setGrillaBuscarByFechaDesdeHasta(int intClienteId, const QDate& FecDesde, const QDate& FecHasta, QTreeWidget* lst);

private:
    QTableView* m_grd = nullptr;
};

} // namespace qv
