/*
 * Keeps the lines of a transfer in rsTransferencia and those of a box closing in rsLiquidacion,
 * and sends either set as XML to the same stored procedure. Transfer lines are edited through
 * m_transferenciaActual, which the two check methods move as well, while dblMonto follows the sum.
 * A closing is not typed in: setDisponibilidadCaja loads it from the database, and
 * addLiquidacionCaja saves what was loaded. Confirming a stored transfer reads its movements and
 * sends them back; rejecting one sends the rows checked in a tree, whose keys tell movements from
 * rejected cheques.
 */
#include "cash/clsAppCajaBancos.h"
#include "cash/CashForms.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QLineEdit>
#include <algorithm>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

// Transfers between boxes: the lines and their save, the search, confirmation and rejection of
// stored transfers, and the closing of a box.

namespace qv {

namespace {

// Takes a single right-aligned column; the widths are in twips, 15 to the pixel at 96 dpi, so 1200
// becomes 80 pixels.
void layoutList(QTreeWidget* lst, const QStringList& captions, const QList<int>& twips, int right)
{
    lst->setColumnCount(captions.size());
    lst->setHeaderLabels(captions);
    for (int c = 0; c < twips.size(); ++c) lst->setColumnWidth(c, twips[c] / 15);
    lst->headerItem()->setTextAlignment(right, Qt::AlignRight | Qt::AlignVCenter);
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
}

QString trimmed(const Recordset& rs, const char* col) { return CStr(rs[QString::fromLatin1(col)]).trimmed(); }

// Positions of amount, form of payment and cheque in rsTransferencia. They have to follow the
// column order opened in IniciaGrillaTransferencia.
const int kMonto = 2, kForma = 3, kCheque = 4;

} // namespace

// --- Transfer lines ---------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaGrillaTransferencia(QTableView* grid)
{
    rsTransferencia = std::make_shared<Recordset>();
    // The last two columns are ids, hidden in the grid but needed by the check methods and
    // TransferLinesXml, which finds its columns by these names.
    rsTransferencia->open({QStringLiteral("Tipo de Valor"), QStringLiteral("Detalle"), QStringLiteral("Monto"), QStringLiteral("fcoFormaCobroId"),
                           QStringLiteral("cheChequeId")},
                          {});
    m_transferenciaActual = -1;
    // The old model is deleted from the event loop and not at once, since the grid may still be
    // using it here.
    if (m_transferenciaModel) m_transferenciaModel->deleteLater();
    m_transferenciaModel = nullptr;
    // With no grid the recordset works alone, and the line methods skip the refresh because the
    // model is null.
    if (!grid) return;
    m_transferenciaModel = new CashTableModel(rsTransferencia, grid);
    m_transferenciaModel->setRightAligned({kMonto});
    m_transferenciaModel->setButtonColumn(QString());
    cashBindGrid(grid, m_transferenciaModel);
    grid->setToolTip(QStringLiteral("Detalle"));
    setColumnWidthsTwips(grid, {2000, 6100, 1100});
    grid->setColumnHidden(kForma, true);
    grid->setColumnHidden(kCheque, true);
    // Column 5 follows the five data columns and is the button column, 26 pixels wide.
    grid->setColumnWidth(5, 245 / 15 + 10);
}

void clsAppCajaBancos::addRenglonTransferencia(int pFormaCobroId, const QString& strFormaCobro, const QString& strDetalle, Currency pMonto,
                                               int pChequeId)
{
    // The recordset must exist first; IniciaGrillaTransferencia creates it.
    if (!rsTransferencia) throw Error(91, QStringLiteral("La tabla de la transferencia no fue creada."));
    // Values go in column order. Form of payment and detail are cut to 50 and 512 characters, the
    // same limits that updateRenglonTransferencia applies.
    rsTransferencia->appendRow(QVariantList{strFormaCobro.left(50), strDetalle.left(512), QVariant::fromValue(pMonto), pFormaCobroId, pChequeId});
    m_transferenciaActual = rsTransferencia->RecordCount() - 1;
    // The sum is worked out in Currency, and dblMonto only stores the result, which keeps double
    // rounding out of the addition.
    dblMonto = (Currency::fromDouble(dblMonto) + pMonto).toDouble();
    if (m_transferenciaModel) m_transferenciaModel->refresh();
}

// Overwrites the current line, usually the one that a check method has just found. If that check
// found nothing, the index equals the row count and the guard makes this call do nothing.
void clsAppCajaBancos::updateRenglonTransferencia(int pFormaCobroId, const QString& strFormaCobro, const QString& strDetalle, Currency pMonto,
                                                  int pChequeId)
{
    if (!rsTransferencia || m_transferenciaActual < 0 || m_transferenciaActual >= rsTransferencia->RecordCount()) return;
    const int r = m_transferenciaActual;
    // The old amount has to come off before setAt overwrites it. With a total of 500, changing a
    // line from 200 to 150 gives 300 and then 450.
    dblMonto = (Currency::fromDouble(dblMonto) - Currency::fromVariant(rsTransferencia->at(r, kMonto))).toDouble();
    rsTransferencia->setAt(r, 0, strFormaCobro.left(50));
    rsTransferencia->setAt(r, 1, strDetalle.left(512));
    rsTransferencia->setAt(r, kMonto, QVariant::fromValue(pMonto));
    rsTransferencia->setAt(r, kForma, pFormaCobroId);
    rsTransferencia->setAt(r, kCheque, pChequeId);
    dblMonto = (Currency::fromDouble(dblMonto) + pMonto).toDouble();
    if (m_transferenciaModel) m_transferenciaModel->refresh();
}

void clsAppCajaBancos::delRenglonTransferencia()
{
    if (!rsTransferencia || m_transferenciaActual < 0 || m_transferenciaActual >= rsTransferencia->RecordCount()) return;
    // Read the amount before the row is removed; afterwards the index points to another line or to
    // none.
    dblMonto = (Currency::fromDouble(dblMonto) - Currency::fromVariant(rsTransferencia->at(m_transferenciaActual, kMonto))).toDouble();
    rsTransferencia->removeRow(m_transferenciaActual);
    // An empty table forces the sum to exactly 0, whatever had been added to it before.
    if (rsTransferencia->RecordCount() == 0) dblMonto = 0;
    // Stays on the same position or moves to the new last row; when no rows are left it becomes
    // -1, which the guards treat as no current row.
    m_transferenciaActual = std::min(m_transferenciaActual, rsTransferencia->RecordCount() - 1);
    if (m_transferenciaModel) m_transferenciaModel->refresh();
}

int clsAppCajaBancos::getQttyRenglonTransferencias() const { return rsTransferencia ? rsTransferencia->RecordCount() : 0; }

// More than a query: it also moves the current row. On a match the line found becomes current,
// ready for update or delete.
bool clsAppCajaBancos::checkChequeCargadoTransferencia(int ChequeID)
{
    if (!rsTransferencia) return false;
    for (int r = 0; r < rsTransferencia->RecordCount(); ++r) {
        const QVariant v = rsTransferencia->at(r, kCheque);
        // The null test comes first, so a line without a cheque id is skipped and never converted
        // to a number.
        if (!v.isNull() && CLng(v) == ChequeID) {
            m_transferenciaActual = r;
            return true;
        }
    }
    // One past the last row, an index that update and delete refuse, so a failed search cannot
    // lead to a change in the line that was current before.
    m_transferenciaActual = rsTransferencia->RecordCount();
    return false;
}

// Looks for a line with the same form of payment and moves the current row as
// checkChequeCargadoTransferencia does. With MonedaId 0 the form alone decides.
bool clsAppCajaBancos::checkFormaCobroCargadoTransferencia(int FormaCobroID, int MonedaId)
{
    if (!rsTransferencia) return false;
    for (int r = 0; r < rsTransferencia->RecordCount(); ++r) {
        if (CLng(rsTransferencia->at(r, kForma)) != FormaCobroID) continue;
        // A currency id is compared with the cheque column, so a currency line is recognised only
        // if its id was passed as pChequeId when it was added.
        if (MonedaId != 0 && CLng(rsTransferencia->at(r, kCheque)) != MonedaId) continue;
        m_transferenciaActual = r;
        return true;
    }
    m_transferenciaActual = rsTransferencia->RecordCount();
    return false;
}

QString clsAppCajaBancos::TransferLinesXml()
{
    if (!rsTransferencia) return QStringLiteral("<ROOT></ROOT>");
    // Attribute names and source columns pair up by position, pDetalle with "Detalle" for example,
    // so the two lists have to change together.
    return MainFunctions().GeneraXMLValores(
        *rsTransferencia, {QStringLiteral("pfcoFormaCobroId"), QStringLiteral("pcheChequeId"), QStringLiteral("pDetalle"), QStringLiteral("pMonto")},
        {QStringLiteral("fcoFormaCobroId"), QStringLiteral("cheChequeId"), QStringLiteral("Detalle"), QStringLiteral("Monto")});
}

int clsAppCajaBancos::addTransferencia(int cajCajaId, int cajCajaDestinoId, Currency movMonto, int cenCentroCostoId, const QString& ptfeDesc)
{
    // The total comes from the caller and travels beside the lines' XML, which is built at this
    // moment from rsTransferencia. The description is cut to 300 characters.
    return cashResultOf(QStringLiteral("addCajaBancoTranferenciaCaja"), {cajCajaId, cajCajaDestinoId, QVariant::fromValue(movMonto),
                                                                         cenCentroCostoId, TransferLinesXml(), ptfeDesc.left(300)});
}

// Each list item has to carry its cheque id under Qt::UserRole; the visible text is not used. An
// empty list gives a ROOT element with nothing in it.
QString clsAppCajaBancos::GeneraXMLCheques(const QListWidget* lst)
{
    QString rows;
    for (int i = 0; i < lst->count(); ++i)
        rows += QStringLiteral("<File intChequeID=\"%1\"/>").arg(xmlEscape(lst->item(i)->data(Qt::UserRole).toString()));
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// --- Transfer search and confirmation ----------------------------------------------------------------

void clsAppCajaBancos::IniciaListaTransferencias(QTreeWidget* lst)
{
    layoutList(lst, {QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Origen"), QStringLiteral("Destino"), QStringLiteral("Monto"),
                     QStringLiteral("Usuario")},
               {1200, 1200, 1200, 1200, 1200, 1200}, 4);
}

void clsAppCajaBancos::setGrillaBuscarTransferenciasUltimas(int cantidad, int accion, QTreeWidget* lst)
{
    lst->clear();
    // cantidad and accion go to the procedure as they come, along with the session's user; no
    // filtering is done on this side.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasTransferenciasUltimas"), {cantidad, accion, CurrentSession().usuUsuarioId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        // The id is stored as "TRA-" plus the number and is also shown in column 0, so transfer 88
        // has the key "TRA-88".
        it->setData(0, Qt::UserRole, QStringLiteral("TRA-") + trimmed(rs, "tfeTransferenciaId"));
        it->setText(0, trimmed(rs, "tfeTransferenciaId"));
        it->setText(1, trimmed(rs, "tfeFecha"));
        it->setText(2, trimmed(rs, "Origen"));
        it->setText(3, trimmed(rs, "Destino"));
        // The amount as every amount shows ("6.653,46").
        it->setText(4, formatNumber(CCur(rs[QStringLiteral("tfeMonto")]), 2));
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(5, trimmed(rs, "audUser"));
    }
    // Dates and box names whole.
    fitListColumns(lst, 1200 / 15);
}

// Writes the movements out under their own column names, so the one list of fields serves as both
// attributes and columns. The recordset is taken by non-const reference because its cursor is
// moved.
QString clsAppCajaBancos::MovementRecordsXml(Recordset& rs)
{
    static const QStringList campos = {
        QStringLiteral("movMovimientosId"), QStringLiteral("tmoTipoMovimientoId"), QStringLiteral("cajCajaId"), QStringLiteral("movDebe"),
        QStringLiteral("movHaber"), QStringLiteral("movFecha"), QStringLiteral("dtcDetalleCobroId"), QStringLiteral("dpgDetallePagoId"),
        QStringLiteral("movDescripcion"), QStringLiteral("movNroComprobante"), QStringLiteral("fcoFormaCobroId"), QStringLiteral("cheChequeId"),
        QStringLiteral("recReciboId"), QStringLiteral("tjcTarjetaId"), QStringLiteral("tpfTipoFacturaId"), QStringLiteral("movConfirmado"),
        QStringLiteral("tfeTransferenciaId"), QStringLiteral("monMonedasId"), QStringLiteral("dpbDepositoBancoID")};
    QVariantList columnas;
    for (const QString& c : campos) columnas << c;
    // Rewinds first, so the result does not depend on where the caller left the cursor.
    rs.MoveFirst();
    return MainFunctions().GeneraXMLRS(rs, campos, columnas);
}

int clsAppCajaBancos::setCajaBancoConfirmarTransferencia(int transferenciaId, const QString& nota)
{
    // The movements are read just before the confirmation and returned to the server as XML with
    // the transfer's id. The read has to come first, as its rows are the content of the second
    // call.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoConfirmMovimientosByTranferenciaId"), {transferenciaId});
    const QString xml = MovementRecordsXml(rs);
    return cashResultOf(QStringLiteral("setCajaBancoTransferenciaConfirmar"), {transferenciaId, xml, nota.left(256)});
}

// --- Transfer rejection ------------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaListaMovimientosTransferencias(QTreeWidget* lst)
{
    layoutList(lst, {QStringLiteral("Tipo Valor"), QStringLiteral("Descripción"), QStringLiteral("Importe")}, {1200, 6500, 1200}, 2);
}

namespace {

// Appends movement rows without clearing the list, which is left to the callers; that lets
// setListaMovimientosTransferencias put rejected cheques below them.
void addMovimientos(Recordset& rs, QTreeWidget* lst)
{
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        it->setData(0, Qt::UserRole, QStringLiteral("TRA-") + trimmed(rs, "movMovimientosId"));
        it->setText(0, trimmed(rs, "fcoDescripcion"));
        it->setText(1, trimmed(rs, "movDescripcion"));
        it->setText(2, trimmed(rs, "movHaber"));
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Rows start unchecked, so nothing is rejected unless the user marks it. Setting a state
        // is also what makes the check box appear.
        it->setCheckState(0, Qt::Unchecked);
    }
}

} // namespace

// Joins two queries in one list: the movements of the transfer, then its rejected cheques. Their
// ids come from different columns and may coincide, so the key prefix keeps them apart.
void clsAppCajaBancos::setListaMovimientosTransferencias(int transferenciaId, QTreeWidget* lst)
{
    lst->clear();
    Recordset movs = CallProcedureRecordset(QStringLiteral("getCajaBancoMovimientosByTranferenciaId"), {transferenciaId});
    addMovimientos(movs, lst);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoChequesRechazadosByTranferenciaId"), {transferenciaId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        // "CHE-" marks a rejected cheque where addMovimientos writes "TRA-"; TransferRejectionXml
        // sends this prefix as Tipo.
        it->setData(0, Qt::UserRole, QStringLiteral("CHE-") + trimmed(rs, "crhChequeRechazadoId"));
        it->setText(0, QStringLiteral("CHEQUE RECHAZADO"));
        it->setText(1, (QStringLiteral("NRO: ") + CStr(rs[QStringLiteral("cheNroCheque")]) + QStringLiteral(" | TITULAR: ")
                        + CStr(rs[QStringLiteral("cheTitular")]) + QStringLiteral(" | LOCALIDAD: ") + CStr(rs[QStringLiteral("cheLocalidad")]))
                           .trimmed());
        it->setText(2, trimmed(rs, "cheMonto"));
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        it->setCheckState(0, Qt::Unchecked);
    }
}

// Narrows the movements to one form of payment in the query itself. Rejected cheques are not
// loaded here, so all keys in the list begin with "TRA-".
void clsAppCajaBancos::setListaMovimientosTransferenciasByTipoCobro(int transferenciaId, QTreeWidget* lst, int formaCobroId)
{
    lst->clear();
    Recordset movs = CallProcedureRecordset(QStringLiteral("getCajaBancoMovimientosByTranferenciaIdTipoCobroId"), {transferenciaId, formaCobroId});
    addMovimientos(movs, lst);
}

void clsAppCajaBancos::loadTransf(int transferenciaId, QLineEdit* txtCajaOrigen, QLineEdit* txtCajaDestino, QLineEdit* txtNro,
                                  QLineEdit* txtUser, QLineEdit* txtFecha)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoTransferenciaById"), {transferenciaId});
    // If the transfer is not found the text fields keep what they showed before, so a caller that
    // reuses the form has to clear them itself.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    txtCajaOrigen->setText(CStr(rs[QStringLiteral("origen")]));
    txtCajaDestino->setText(CStr(rs[QStringLiteral("destino")]));
    txtNro->setText(QString::number(transferenciaId));
    txtUser->setText(CStr(rs[QStringLiteral("audUser")]));
    txtFecha->setText(CStr(rs[QStringLiteral("tfeFecha")]));
}

// Sends only the checked rows, whichever of the two loaders filled the list. With none checked the
// result is an empty ROOT element.
QString clsAppCajaBancos::TransferRejectionXml(const QTreeWidget* lst)
{
    QString rows;
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        const QString k = it->data(0, Qt::UserRole).toString();
        // The key is split at its first dash: section 1 onwards is the id and section 0 the kind,
        // so "CHE-31" gives movMovimientosId 31 and Tipo CHE.
        rows += QStringLiteral("<File  movMovimientosId=\"%1\" Tipo=\"%2\"/>")
                    .arg(xmlEscape(k.section(QLatin1Char('-'), 1)), xmlEscape(k.section(QLatin1Char('-'), 0, 0)));
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

int clsAppCajaBancos::addRechazoTransferencia(const QTreeWidget* lst, int transferenciaId, const QString& nota)
{
    QString xml;
    {
        // The inner block limits the life of espera to the building of the XML, so it is destroyed
        // before the save is called.
        const WaitCursor espera;
        xml = TransferRejectionXml(lst);
    }
    return cashResultOf(QStringLiteral("addCajaBancoTranferenciaCajaRechazo"), {xml, transferenciaId, nota.left(256)});
}

// --- Closing of a box --------------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaGrillaLiquidacionCaja(QTableView* grid)
{
    rsLiquidacion = std::make_shared<Recordset>();
    // setDisponibilidadCaja appends its rows in this order, and ClosingLinesXml looks up
    // idFormaCobro, idChequeId, Descrip and Monto by name.
    rsLiquidacion->open({QStringLiteral("idFormaCobro"), QStringLiteral("idChequeId"), QStringLiteral("Tipo"), QStringLiteral("Banco"),
                         QStringLiteral("Nro. Cheque"), QStringLiteral("Localidad"), QStringLiteral("Fec. Emision"), QStringLiteral("Fec. Cobro"),
                         QStringLiteral("Titular"), QStringLiteral("Monto"), QStringLiteral("Descrip")},
                        {});
    if (m_liquidacionModel) m_liquidacionModel->deleteLater();
    m_liquidacionModel = nullptr;
    // A null grid is a normal case: setDisponibilidadCaja passes one when it only needs the
    // recordset.
    if (!grid) return;
    m_liquidacionModel = new CashTableModel(rsLiquidacion, grid);
    m_liquidacionModel->setRightAligned({4, 9});
    cashBindGrid(grid, m_liquidacionModel);
    grid->setToolTip(QStringLiteral("CAJA"));
    setColumnWidthsTwips(grid, {0, 0, 1000, 1500, 1500, 1500, 1000, 1000, 1500, 1000});
    // Both ids and the composed description are hidden from the user but remain in the recordset,
    // from which they are sent.
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(1, true);
    grid->setColumnHidden(10, true);
}

void clsAppCajaBancos::setDisponibilidadCaja(int cajaId, QLineEdit* txtTotal, int centroId)
{
    // Rows are removed from the existing recordset instead of opening a new one, because
    // m_liquidacionModel was built on that object and would go on showing the old one.
    if (!rsLiquidacion) IniciaGrillaLiquidacionCaja(nullptr);
    while (rsLiquidacion->RecordCount() > 0) rsLiquidacion->removeRow(0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoLiquidacionByCajaID"), {cajaId, centroId});
    Currency total;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant forma = rs[QStringLiteral("formaCobid")];
        const Currency monto = Currency::fromVariant(rs[QStringLiteral("Monto")]);
        // A row without a form of payment or with a zero amount is dropped here, so it appears
        // neither in the grid nor in the total nor in the XML of the closing.
        if (forma.isNull() || monto.isZero()) continue;
        const auto valor = [&](const char* c) { return rs[QString::fromLatin1(c)]; };
        // Turns a null column into an empty text, so that a value with no bank or cheque can still
        // be joined into the description.
        const auto parte = [](const QVariant& v) { return v.isNull() ? QString() : CStr(v); };
        // The order is type, amount, bank, cheque number and locality. The separators stay even
        // when a part is empty, so a part keeps its place in the text.
        const QString descrip = parte(valor("Tipo")).trimmed() + QStringLiteral(" - ") + CStr(QVariant::fromValue(monto)) + QStringLiteral(" - ")
                                + parte(valor("Banco")) + QStringLiteral(" - ") + parte(valor("NroCheque")).trimmed() + QStringLiteral(" - ")
                                + parte(valor("Localidad"));
        rsLiquidacion->appendRow(QVariantList{CLng(forma), valor("cheChequeId"), valor("Tipo"), valor("Banco"), parte(valor("NroCheque")).trimmed(),
                                              valor("Localidad"), valor("FecEmision"), valor("FecCobro"), valor("Titular"),
                                              QVariant::fromValue(monto), descrip});
        total += monto;
    }
    // Assigned and not added: each load replaces the total, so calling this again for another box
    // starts afresh.
    dblMonto = total.toDouble();
    // The field is optional; the total is in dblMonto either way.
    if (txtTotal) txtTotal->setText(CStr(QVariant::fromValue(total)));
    if (m_liquidacionModel) m_liquidacionModel->refresh();
}

QString clsAppCajaBancos::ClosingLinesXml()
{
    if (!rsLiquidacion) return QStringLiteral("<ROOT></ROOT>");
    // The hidden Descrip column is sent as pDetalle. The attribute names are those of
    // TransferLinesXml, since both texts go to the same procedure.
    return MainFunctions().GeneraXML(
        *rsLiquidacion, {QStringLiteral("pfcoFormaCobroId"), QStringLiteral("pcheChequeId"), QStringLiteral("pDetalle"), QStringLiteral("pMonto")},
        {QStringLiteral("idFormaCobro"), QStringLiteral("idChequeId"), QStringLiteral("Descrip"), QStringLiteral("Monto")});
}

int clsAppCajaBancos::addLiquidacionCaja(int cajaOrigenId, int cajaDestinoId, Currency monto, int centroId)
{
    // A closing is saved as a transfer to the destination box, through the procedure that
    // addTransferencia uses, with an empty description. The lines are those of the last
    // setDisponibilidadCaja, so that has to have run for this box and centre first.
    return cashResultOf(QStringLiteral("addCajaBancoTranferenciaCaja"),
                        {cajaOrigenId, cajaDestinoId, QVariant::fromValue(monto), centroId, ClosingLinesXml(), QString()});
}

} // namespace qv
