/*
 * Builds a supplier receipt out of payment lines, stores it, deletes it and lists stored ones. The
 * lines live in rsDetalle, whose layout and adding rules are borrowed from short-lived
 * clsAppComprasPagos objects pointed at the same table, while rccMonto is kept here as the running
 * sum. Adding or deleting a line changes both together and then redraws the bound grid. Add turns
 * the table into XML for the server and reports a refusal to the user. The searches each run one
 * procedure and share one routine that fills the tree, which IniciaListaRecibos must have given
 * its five columns.
 */
#include "purchasing/payments/clsAppComprasRecibo.h"
#include "purchasing/ListasBusqueda.h"

#include "cash/clsAppCajaBancos.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/payments/clsAppComprasPagos.h"

#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {
using D = clsAppComprasPagos;

// Reads a cell as an amount: an invalid or Null cell, or text that parseAmount rejects, counts as
// zero, so subtracting it leaves the sum unchanged.
Currency importe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return CCur(v);
}
} // namespace

void clsAppComprasRecibo::IniciaGrillaDetalle(QTableView* grd)
{
    // The line table and its layout are the supplier payment's.
    clsAppComprasPagos forma;
    forma.IniciaGrillaDetalle(grd);
    // The table outlives the temporary object through this pointer; the grid is kept as well so
    // that later line changes can redraw it.
    rsDetalle = forma.rsDetalle;
    m_grd = grd;
}

void clsAppComprasRecibo::addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId,
                                          int, int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision,
                                          const QDate& dtmFechaCobro, Currency curMontoMoneda, int pTipoChequeId, const QString&)
{
    // A line may be added before the table was set up; it is then created on the grid last given,
    // if there was one.
    if (!rsDetalle) IniciaGrillaDetalle(m_grd);
    // The payment object adds exactly one line here (origin 1: no surplus receipt; no merge).
    clsAppComprasPagos linea;
    linea.rsDetalle = rsDetalle;
    // With merging on, a second withholding would overwrite the first. Here withholdings of 100
    // and 50 stay as two rows, which agrees with the 150 added to rccMonto.
    linea.fusionarRetencion = false;
    linea.addDetalleCobro(cboTipoCobId, dblMonto, strDescrip, intRecCheNCId, 1, intCtaBco, NroCheque, dtmFechaEmision,
                          dtmFechaCobro, curMontoMoneda, pTipoChequeId, QString());
    // The running amount of the temporary object is lost with it, so the sum is kept here.
    rccMonto += dblMonto;
    refreshPaymentLinesGrid(m_grd);
}

void clsAppComprasRecibo::delProducto()
{
    if (!rsDetalle || rsDetalle->RecordCount() == 0) return;
    int r = rsDetalle->AbsolutePosition();
    // With no valid current row, the last one is deleted.
    if (r < 0 || r >= rsDetalle->RecordCount()) r = rsDetalle->RecordCount() - 1;
    // The amount must be taken off before the row goes, since its cell can't be read afterwards.
    rccMonto -= importe(rsDetalle->at(r, D::dMonto));
    rsDetalle->removeRow(r);
    // The index is capped at the last remaining row: deleting index 2 of three rows gives min(2,
    // 1) = 1.
    if (rsDetalle->RecordCount() > 0) rsDetalle->Move(std::min(r, rsDetalle->RecordCount() - 1));
    refreshPaymentLinesGrid(m_grd);
}

int clsAppComprasRecibo::chekDocEnGrilla(int intcheid, int tipo) const
{
    clsAppComprasPagos p;
    p.rsDetalle = rsDetalle;
    return p.chekDocEnGrilla(intcheid, tipo);
}

// The lookup needs no lines, so a fresh payment object with no tables is enough.
int clsAppComprasRecibo::getTipoBancoByFormaCobro(int inttipodoc) { return clsAppComprasPagos().getTipoBancoByFormaCobro(inttipodoc); }

QString clsAppComprasRecibo::getDescripChequeByChequera(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                                                        const QDate& dtmFechaHasta)
{
    return clsAppComprasPagos().getDescripChequeByChequera(intCtaId, txtNroCheque, dtmFechaEmision, dtmFechaHasta);
}

// Returns the server's code, or -1 when it answers Null; any negative code has already been shown
// to the user here. The total stored is `odvMonto` as the caller passes it, not rccMonto, and the
// lines stay in the table afterwards.
int clsAppComprasRecibo::Add(int proProveedorId, const QString& Concepto, Currency odvMonto, int intTipoDocId, int intCaja)
{
    if (!rsDetalle) IniciaGrillaDetalle(m_grd);
    // The lines go as long text: the declared 4000 characters would cut a receipt of many lines.
    Command cmd(MainConnection(), QStringLiteral("addCompraRecibo"));
    cmd.addParameter(QStringLiteral("pproProveedorId"), adInteger, adParamInput, 0, proProveedorId);
    cmd.addParameter(QStringLiteral("pConcepto"), adVarChar, adParamInput, 4000, Concepto.left(4000));
    cmd.addParameter(QStringLiteral("ptpfTipoFacturaId"), adInteger, adParamInput, 0, intTipoDocId);
    cmd.addParameter(QStringLiteral("podvMonto"), adCurrency, adParamInput, 0, QVariant::fromValue(odvMonto));
    cmd.addParameter(QStringLiteral("pintCajaId"), adInteger, adParamInput, 0, intCaja);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, SupplierPaymentLinesXml(*rsDetalle));
    const QVariant rta = MainFunctions().GetStoreProcedureRta(cmd);
    const int res = rta.isNull() ? -1 : CLng(rta);
    int forma = 0;
    if (res == -21) {
        // Cash short in the centre the receipt draws from: name the centre and what it holds.
        clsAppComprasPagos pagos;
        // The message needs a form of payment, so the first line whose bank type is 0 supplies it.
        // If no line qualifies, forma stays 0 and the plain message for the code is shown instead.
        for (int r = 0; forma == 0 && r < rsDetalle->RecordCount(); ++r) {
            const int f = rsDetalle->at(r, clsAppComprasPagos::dTipoCob).toInt();
            if (pagos.getTipoBancoByFormaCobro(f) == 0) forma = f;
        }
    }
    if (forma != 0) {
        MsgBox(clsAppComprasPagos::mensajeSinFondos(pagoResultMessage(res), intCaja, clsAppComprasPagos::centroDelTipo(intTipoDocId),
                                                    forma),
               vbCritical);
    } else if (res < 0) {
        MsgBox(pagoResultMessage(res), vbCritical);
    }
    return res;
}

// The stored cash and cheque lines are read first, because the delete procedure takes them as XML
// along with the id.
int clsAppComprasRecibo::Delete(int intId)
{
    const QString efectivo = StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasReciboDetalleEfectivoByReciboId"), {intId}),
                                           {QStringLiteral("drcDetalleRecCompraId"), QStringLiteral("fcoFormaCobroId"),
                                            QStringLiteral("drcMonto")})
                                 .replace(QStringLiteral("drcDetalleRecCompraId="), QStringLiteral("dpgDetallePagoId="))
                                 .replace(QStringLiteral("drcMonto="), QStringLiteral("dpgMonto="));
    const QString cheques = StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasReciboDetalleChequesByReciboId"), {intId}),
                                          {QStringLiteral("cheChequeId"), QStringLiteral("fcoFormaCobroId")});
    Command cmd(MainConnection(), QStringLiteral("deleteComprasRecibo"));
    cmd.addParameter(QStringLiteral("pPagoId"), adInteger, adParamInput, 0, intId);
    cmd.addParameter(QStringLiteral("XMLEfectivo"), adLongVarWChar, adParamInput, 1073741823, efectivo);
    cmd.addParameter(QStringLiteral("XMLXMLCheques"), adLongVarWChar, adParamInput, 1073741823, cheques);
    // No credit notes are read for a receipt, so a root without rows is sent.
    cmd.addParameter(QStringLiteral("XMLNotaCredito"), adLongVarWChar, adParamInput, 1073741823, QStringLiteral("<ROOT></ROOT>"));
    const int res = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (res < 0) MsgBox(pagoResultMessage(res), vbCritical);
    return res;
}

namespace {
// Replaces the rows of the previous search; an empty result leaves the list empty with nothing
// selected.
void llenarLista(QTreeWidget* lst, Recordset rs)
{
    lst->clear();
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        const QString id = rs.value(QStringLiteral("rccReciboCompraId")).toString();
        // The item data carries a prefixed key while the cell shows the bare number: receipt 57
        // holds "CO-57" and displays 57.
        it->setData(0, Qt::UserRole, QStringLiteral("CO-") + id);
        it->setText(0, id);
        it->setText(1, rs.value(QStringLiteral("rccFecha")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        it->setText(2, formatNumber(Currency::fromVariant(rs.value(QStringLiteral("rccMonto"))), 2));
        it->setText(3, rs.value(QStringLiteral("audUser")).toString());
        it->setText(4, rs.value(QStringLiteral("rccConcepto")).toString());
        for (int c = 1; c < 5; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    purchasing::ensancharColumnas(lst);
    // The last row returned becomes the current one, so the procedure's order decides which
    // receipt is selected.
    if (lst->topLevelItemCount() > 0) lst->setCurrentItem(lst->topLevelItem(lst->topLevelItemCount() - 1));
}
} // namespace

void clsAppComprasRecibo::IniciaListaRecibos(QTreeWidget* lst)
{
    lst->clear();
    lst->setColumnCount(5);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Importe"), QStringLiteral("Usuario"),
                          QStringLiteral("Motivo")});
    lst->setRootIsDecorated(false);
    const int twips[] = {1400, 1400, 1400, 1400, 3000};
    // Widths are in twips, 15 to a pixel at 96 dpi; integer division makes 1400 into 93 pixels and
    // 3000 into 200.
    for (int c = 0; c < 5; ++c) lst->setColumnWidth(c, twips[c] / 15);
}

void clsAppComprasRecibo::setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, QTreeWidget* lst)
{
    llenarLista(lst, CallProcedureRecordset(QStringLiteral("getComprasRecibosUltimos"), {intClienteId, txtUltimas, vAccion}));
}

void clsAppComprasRecibo::setGrillaBuscarByUser(int intClienteId, const QString& User, QTreeWidget* lst)
{
    llenarLista(lst, CallProcedureRecordset(QStringLiteral("getComprasRecibosByUser"), {intClienteId, User}));
}

void clsAppComprasRecibo::setGrillaBuscarByNroDesdeHasta(int intClienteId, int NroDesde, int NroHasta, QTreeWidget* lst)
{
    llenarLista(lst, CallProcedureRecordset(QStringLiteral("getComprasRecibosByNro"), {intClienteId, NroDesde, NroHasta}));
}

void clsAppComprasRecibo::setGrillaBuscarByFechaDesdeHasta(int intClienteId, const QDate& FecDesde, const QDate& FecHasta, QTreeWidget* lst)
{
    // Dates travel as year, month, day digits without separators, so day and month can't be
    // swapped; an invalid QDate becomes an empty text.
    llenarLista(lst, CallProcedureRecordset(QStringLiteral("getComprasRecibosByDate"),
                                            {intClienteId, FecDesde.toString(QStringLiteral("yyyyMMdd")),
                                             FecHasta.toString(QStringLiteral("yyyyMMdd"))}));
}

} // namespace qv
