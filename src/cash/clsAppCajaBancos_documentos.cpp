/*
 * Gathers the lines of a cash or bank document, turns them into one XML text and hands it to a
 * stored procedure through cashResultOf, whose int goes back to the caller. Income lines live in
 * rsIngresos, with m_ingresoActual as the current row and dblImporteIngresosCaja as their sum;
 * IniciaGrillaIngresosCajas has to run before a line is added. Expense and deposit lines live in
 * the tree widget itself, where a dash-separated key on column 0 carries the ids that the XML
 * builders split out again. The deposit sum is kept in dblMonto. The search methods fill a tree
 * directly from a query.
 */
#include "cash/clsAppCajaBancos.h"
#include "cash/CashForms.h"
#include "core/FormControls.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QHeaderView>
#include <algorithm>
#include <QTableView>
#include <QTreeWidget>

// The cash income, the cash expense, the bank extraction and deposit, and the search of stored
// documents for a reprint.

namespace qv {

namespace {

// The key sits under Qt::UserRole on column 0, so the user never sees it; an item without one
// gives an empty string.
QString key(const QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toString(); }

// A list view laid out in report view: captions, widths in twips, the right-aligned columns.
void layoutList(QTreeWidget* lst, const QStringList& captions, const QList<int>& twips, const QList<int>& right)
{
    lst->setColumnCount(captions.size());
    lst->setHeaderLabels(captions);
    // 15 twips make one pixel at 96 dpi, so a width of 1200 becomes 80 pixels.
    for (int c = 0; c < twips.size(); ++c) lst->setColumnWidth(c, twips[c] / 15);
    // Only the header caption is aligned here; the code that adds a row has to align its own cell.
    for (int c : right) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
}

QString trimmed(const Recordset& rs, const char* col) { return CStr(rs[QString::fromLatin1(col)]).trimmed(); }

} // namespace

// Returns -1 when the query finds no row for the form of payment, so callers have to test for it
// before using the result as a type.
int clsAppCajaBancos::getTipoCobro(int formaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoCobro"), {formaId});
    return rs.RecordCount() == 0 ? -1 : CLng(rs.at(0, rs.fieldIndex(QStringLiteral("fcoTipoBanco"))));
}

// --- Cash income --------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaGrillaIngresosCajas(QTableView* grd)
{
    // The sum is reset together with the recordset, because addIngresosCaja and delIngreso only
    // adjust it by one line's amount and never add it up afresh.
    dblImporteIngresosCaja = Currency();
    rsIngresos = std::make_shared<Recordset>();
    // The column order is a contract: addIngresosCaja fills rows by position, while
    // CashIncomeLinesXml looks the columns up by these names. A column moved or renamed here has
    // to be changed in both places.
    rsIngresos->open({QStringLiteral("Motivo"), QStringLiteral("MotivoId"), QStringLiteral("Tipo de Valor"), QStringLiteral("TipodeValorId"),
                      QStringLiteral("Monto"), QStringLiteral("Nro. Comprobante"), QStringLiteral("Descripción"), QStringLiteral("Banco"),
                      QStringLiteral("BancoId"), QStringLiteral("Nro. Cheque"), QStringLiteral("Localidad"), QStringLiteral("Fecha Emi."),
                      QStringLiteral("FechaEmiSave"), QStringLiteral("Fecha Cob."), QStringLiteral("FechaCobSave"), QStringLiteral("Titular"),
                      QStringLiteral("Tipo de Cheque"), QStringLiteral("Tipo Doc."), QStringLiteral("TipoDocId"), QStringLiteral("CiudadId"),
                      QStringLiteral("CUIT"), QStringLiteral("Suc"), QStringLiteral("NroCta"), QStringLiteral("TipoChequeId")},
                     {});
    // -1 means that there is no current row; delIngreso does nothing in that state.
    m_ingresoActual = -1;
    // deleteLater postpones the deletion to the event loop, so a view still bound to the old model
    // does not lose it in the middle of this call.
    if (m_ingresosModel) m_ingresosModel->deleteLater();
    m_ingresosModel = nullptr;
    // Without a grid the lines can still be added, removed and saved; m_ingresosModel stays null
    // and the other methods skip the refresh.
    if (!grd) return;
    m_ingresosModel = new CashTableModel(rsIngresos, grd);
    m_ingresosModel->setRightAligned({0, 2, 4, 5, 6, 7, 9, 10, 11, 13, 15, 17});
    m_ingresosModel->setButtonColumn(QStringLiteral("B"));
    cashBindGrid(grd, m_ingresosModel);
    grd->setToolTip(QStringLiteral("INGRESOS"));
    // Twips per column: 0 hides the column, -1 leaves its width alone, and a positive value is
    // converted to pixels, so 1000 gives 66. The hidden ones are ids and the dates kept for
    // saving.
    const int anchos[] = {1000, 0, 1000, 0, 1000, 800, 1000, 1000, 0, 1000, 1000, 500, 0, 800, 0, 800, -1, 1000};
    for (int c = 0; c < 18; ++c) {
        if (anchos[c] == 0) grd->setColumnHidden(c, true);
        else if (anchos[c] > 0) fitColumnWidth(grd, c, anchos[c] / 15);
    }
    // Columns 18 to 23 hold data that is needed only for the save, such as TipoDocId, CUIT and
    // NroCta.
    for (int c = 18; c < 24; ++c) grd->setColumnHidden(c, true);
    // Column 24 comes after the 24 data columns and is the button column; 245 / 15 + 10 makes it
    // 26 pixels wide.
    grd->setColumnWidth(24, 245 / 15 + 10);
}

void clsAppCajaBancos::addIngresosCaja(int pMotivoId, const QString& strMotivo, int pTipoVAlor, const QString& strTipoValor,
                                       Currency pMonto, const QString& pNroComprobante, const QString& pDescripcion,
                                       const QString& pTpoDoc, int pTipoDocId, int pMonedaId, int pTarjetaId, int pBancoId,
                                       const QString& pBanco, const QString& pSuc, const QString& pNroCta, int pCiudadId,
                                       const QString& pLocalidad, const QString& pNroCheque, const QDate& pFechaEmision,
                                       const QDate& pFechaCobro, const QString& pTitular, const QString& pcuit, int pTipoChequeId,
                                       const QString& pstrTipoCheque)
{
    // IniciaGrillaIngresosCajas creates the recordset, so adding a line before it has run ends in
    // this error and not in a null pointer access.
    if (!rsIngresos) throw Error(91, QStringLiteral("La tabla de ingresos no fue creada."));
    // An unfilled column is an empty text: it reaches the server as an empty value.
    QVariantList r;
    // One placeholder for each of the 24 columns, so the assignments below can go by index in any
    // order.
    for (int c = 0; c < 24; ++c) r << QStringLiteral("");
    r[0] = strMotivo;
    r[1] = pMotivoId;
    r[2] = strTipoValor;
    r[3] = pTipoVAlor;
    r[4] = QVariant::fromValue(pMonto);
    r[5] = pNroComprobante;
    r[6] = pDescripcion;
    r[17] = pTpoDoc;
    r[18] = pTipoDocId;
    // Both save dates start as today, so a plain cash line is stored with valid dates while its
    // visible date columns stay empty. A card replaces the issue date only, and a bank value
    // replaces both.
    const QString hoy = toYmd(QDate::currentDate());
    r[12] = hoy;
    r[14] = hoy;
    // Column 8, BancoId, is shared by currency, card and bank. The three tests run in that order
    // and the last non-zero id wins: with pMonedaId 2 and pBancoId 5 the row ends up with 5.
    if (pMonedaId != 0) r[8] = pMonedaId;
    if (pTarjetaId != 0) {
        r[8] = pTarjetaId;
        r[9] = pNroCheque;
        // Dates are held twice: the QDate in column 11 is for display, and the toYmd text in
        // column 12 is the one that CashIncomeLinesXml sends.
        r[12] = toYmd(pFechaEmision);
        r[11] = pFechaEmision;
    }
    if (pBancoId != 0) {
        r[19] = pCiudadId;
        r[20] = pcuit;
        r[21] = pSuc;
        r[22] = pNroCta;
        r[7] = pBanco;
        r[8] = pBancoId;
        r[9] = pNroCheque;
        r[10] = pLocalidad;
        r[11] = pFechaEmision;
        r[13] = pFechaCobro;
        r[12] = toYmd(pFechaEmision);
        r[14] = toYmd(pFechaCobro);
        r[15] = pTitular;
        r[23] = pTipoChequeId;
        r[16] = pstrTipoCheque;
    }
    rsIngresos->appendRow(r);
    // The new line becomes the current one, so a delIngreso called right after this removes it.
    m_ingresoActual = rsIngresos->RecordCount() - 1;
    dblImporteIngresosCaja += pMonto;
    if (m_ingresosModel) m_ingresosModel->refresh();
}

void clsAppCajaBancos::delIngreso()
{
    // Covers a missing recordset, the -1 state and an index past the end, so a delete with nothing
    // selected has no effect.
    if (!rsIngresos || m_ingresoActual < 0 || m_ingresoActual >= rsIngresos->RecordCount()) return;
    // The amount has to be read before removeRow, since afterwards the same index holds the next
    // line or none.
    dblImporteIngresosCaja -= Currency::fromVariant(rsIngresos->at(m_ingresoActual, 4));
    rsIngresos->removeRow(m_ingresoActual);
    if (rsIngresos->RecordCount() == 0) dblImporteIngresosCaja = Currency();
    // Keeps the current row inside the table. With three rows and row 2 deleted, min(2, 1) selects
    // row 1; after the last remaining row goes, min(0, -1) gives -1, the "no row" state.
    m_ingresoActual = std::min(m_ingresoActual, rsIngresos->RecordCount() - 1);
    if (m_ingresosModel) m_ingresosModel->refresh();
}

// Gives 0 before the grid has been initialised, so callers can use it as a test for "nothing
// entered yet".
int clsAppCajaBancos::getQttyRenglonesIngresos() const { return rsIngresos ? rsIngresos->RecordCount() : 0; }

QString clsAppCajaBancos::CashIncomeLinesXml()
{
    // An empty root keeps the argument well-formed XML when no recordset exists.
    if (!rsIngresos) return QStringLiteral("<ROOT></ROOT>");
    // The first list names the XML attributes and the second the source columns, matched by
    // position: vFechaEmi, for instance, takes FechaEmiSave and not the displayed "Fecha Emi.". An
    // entry added to one list needs its partner at the same place in the other.
    return MainFunctions().GeneraXML(
        *rsIngresos,
        {QStringLiteral("vMotivoId"), QStringLiteral("vTipodeValorId"), QStringLiteral("vMonto"), QStringLiteral("vNroComprobante"),
         QStringLiteral("vDescripcion"), QStringLiteral("vBancoId"), QStringLiteral("vNroCheque"), QStringLiteral("vLocalidad"),
         QStringLiteral("vFechaEmi"), QStringLiteral("vFechaCob"), QStringLiteral("vTitular"), QStringLiteral("vTipoDocId"),
         QStringLiteral("vCiudadId"), QStringLiteral("vCUIT"), QStringLiteral("vSuc"), QStringLiteral("vNroCta"), QStringLiteral("TipoChequeId")},
        {QStringLiteral("MotivoId"), QStringLiteral("TipodeValorId"), QStringLiteral("Monto"), QStringLiteral("Nro. Comprobante"),
         QStringLiteral("Descripción"), QStringLiteral("BancoId"), QStringLiteral("Nro. Cheque"), QStringLiteral("Localidad"),
         QStringLiteral("FechaEmiSave"), QStringLiteral("FechaCobSave"), QStringLiteral("Titular"), QStringLiteral("TipoDocId"),
         QStringLiteral("CiudadId"), QStringLiteral("CUIT"), QStringLiteral("Suc"), QStringLiteral("NroCta"), QStringLiteral("TipoChequeId")});
}

int clsAppCajaBancos::addCajaBancoIngresosCaja(int CajaId)
{
    return cashResultOf(QStringLiteral("addCajaBancoAddIngresos"), {CashIncomeLinesXml(), CajaId});
}

// --- Cash expense -------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaListaCheques(QTreeWidget* ListView1)
{
    // Only the layout is set and existing rows are kept; column 4, the amount, is right-aligned
    // because CashExpenseLinesXml reads its text as a number.
    layoutList(ListView1,
               {QStringLiteral("Forma de Pago"), QStringLiteral("Localidad"), QStringLiteral("Fec. Emisión"), QStringLiteral("Fec. Cobro"),
                QStringLiteral("Monto"), QStringLiteral("Nro. Cheque"), QStringLiteral("Titular"), QStringLiteral("Caja"),
                QStringLiteral("Tipo Doc.")},
               {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}, {4});
}

// Builds one File element per list row from the hidden key and three visible cells. The key is a
// prefix followed by cheque, form of payment, movement type and centre, so "X-12-3-7-1" gives
// ChequeId 12, pfcoFormaCobroId 3, ptmoTipoMovimientoId 7 and pCentroId 1. An empty list yields a
// bare ROOT element.
QString clsAppCajaBancos::CashExpenseLinesXml(const QTreeWidget* lst)
{
    QString rows;
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        const QStringList partes = key(it).split(QLatin1Char('-'));
        QString monto = it->text(4);
        // The cell shows a decimal comma while the XML carries a point: "12,50" is sent as
        // "12.50".
        monto.replace(QLatin1Char(','), QLatin1Char('.'));
        // The multi-argument form of arg fills all the places in one pass, so a "%1" typed inside
        // a description is not taken for a placeholder. QStringList::value returns an empty text
        // for a part the key does not have, where operator[] would be out of range.
        rows += QStringLiteral("<File ChequeId=\"%1\" pfcoFormaCobroId=\"%2\" ptmoTipoMovimientoId=\"%3\" pCentroId=\"%4\" MontoCheque=\"%5\" "
                               "pmovNroComprobante=\"%6\" pmovDescripcion=\"%7\"  />")
                    .arg(xmlEscape(partes.value(1).trimmed()), xmlEscape(partes.value(2).trimmed()), xmlEscape(partes.value(3).trimmed()),
                         xmlEscape(partes.value(4).trimmed()), xmlEscape(monto), xmlEscape(it->text(5)), xmlEscape(it->text(6)));
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

int clsAppCajaBancos::addCajaBancoEgresosCaja(int pcajCajaId, const QTreeWidget* lst)
{
    // The second argument is a default Currency and carries no total; the amounts of the expense
    // travel in the lines' XML.
    return cashResultOf(QStringLiteral("addCajaBancoAddEgresos"), {pcajCajaId, QVariant::fromValue(Currency()), CashExpenseLinesXml(lst)});
}

// Returns 0 both when the cheque is not found and when its amount is null, so a caller cannot tell
// these cases from a real zero.
double clsAppCajaBancos::getMontoByChequeId(int intChequeId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoMontoByChequeId"), {intChequeId});
    return rs.RecordCount() == 0 || rs.at(0, 0).isNull() ? 0.0 : CDbl(rs.at(0, 0));
}

int clsAppCajaBancos::addCajaBancoEgresoCaja(int ptmoTipoMovimientoId, int pcajCajaId, double pmovHaber, const QString& pmovDescripcion,
                                             const QString& pmovNroComprobante, int pfcoFormaCobroId, int pintCheque)
{
    // The amount is turned from double into Currency before it is sent, and the voucher number is
    // cut to 10 characters, shorter than the 20 that the bank methods allow.
    return cashResultOf(QStringLiteral("addCajaBancoDelMovimiento"),
                        {ptmoTipoMovimientoId, pcajCajaId, QVariant::fromValue(Currency::fromDouble(pmovHaber)), pmovDescripcion,
                         pmovNroComprobante.left(10), pfcoFormaCobroId, pintCheque});
}

// A missing row or a null amount counts as nothing available and gives 0.
double clsAppCajaBancos::getMontoDisponibleCajaByCajaID(int intCajId, int intTipoCobroId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoMontoDisponibleByCajaId"), {intCajId, intTipoCobroId});
    return rs.RecordCount() == 0 || rs.at(0, 0).isNull() ? 0.0 : CDbl(rs.at(0, 0));
}

// --- Search and reprint ---------------------------------------------------------------------------

void clsAppCajaBancos::IniciaListaMovimientos(QTreeWidget* ListView1)
{
    // The columns match the five cells that fillMovimientos writes, so both searches below can
    // share this layout.
    layoutList(ListView1, {QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Caja"), QStringLiteral("Usuario"), QStringLiteral("Monto")},
               {1200, 1200, 1200, 1200, 1200}, {4});
}

namespace {

// Common loader for the four searches. The procedure gets the number of rows wanted and the id of
// the session's user, and the caller names the columns that hold id, date, box and amount because
// they differ per document. The prefix tells the kinds apart in the key: id 15 with "DEP-" is
// stored as "DEP-15".
void fillMovimientos(QTreeWidget* lst, const QString& proc, int cantidad, const QString& prefijo, const char* id, const char* fecha,
                     const char* caja, const char* monto, bool montoCero)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, {cantidad, CurrentSession().usuUsuarioId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        it->setData(0, Qt::UserRole, prefijo + trimmed(rs, id));
        it->setText(0, trimmed(rs, id));
        it->setText(1, trimmed(rs, fecha));
        it->setText(2, trimmed(rs, caja));
        it->setText(3, trimmed(rs, "audUser"));
        const QString m = trimmed(rs, monto);
        // An empty amount is shown as "0" only if the caller asks for it; the cash expense search
        // is the one that does.
        it->setText(4, m.isEmpty() && montoCero ? QStringLiteral("0") : m);
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace

// Income and expense rows both get the "TRA-" prefix, so the key alone does not tell them apart:
// the reader has to know which search filled the list.
void clsAppCajaBancos::setGrillaBuscarMovimientosUltimas(int txtUltimas, int, bool boolIngreso, QTreeWidget* lst)
{
    if (boolIngreso)
        fillMovimientos(lst, QStringLiteral("getCajaBancoIngresoUltimos"), txtUltimas, QStringLiteral("TRA-"), "cinCajaIngresoId", "cinFecha",
                        "cajDescripcion", "cinMonto", false);
    else
        fillMovimientos(lst, QStringLiteral("getCajaBancoEgresosUltimos"), txtUltimas, QStringLiteral("TRA-"), "cegCajaEgresoId", "cegFecha",
                        "cegDesc", "cegMonto", true);
}

// Here the prefix does tell the document: "DEP-" for a deposit and "EXT-" for an extraction.
void clsAppCajaBancos::setGrillaBuscarMovimientosUltimasBanco(int txtUltimas, int, bool boolIngreso, QTreeWidget* lst)
{
    if (boolIngreso)
        fillMovimientos(lst, QStringLiteral("getCajaBancoIngresoUltimosBanco"), txtUltimas, QStringLiteral("DEP-"), "bdpBancoDepositoId",
                        "bdpFecha", "cajDescripcion", "bdpImporte", false);
    else
        fillMovimientos(lst, QStringLiteral("getCajaBancoEgresosUltimosBancos"), txtUltimas, QStringLiteral("EXT-"), "bexBancoExtraccionId",
                        "bexFecha", "cajDescripcion", "movHaber", false);
}

// --- Bank extraction ----------------------------------------------------------------------------------

int clsAppCajaBancos::addCajaBancoEgresoCuenta(int ptmoTipoMovimientoId, int pcajCajaId, double pmovHaber, const QString& pmovDescripcion,
                                               const QString& pmovNroComprobante, const QDate& dtmFecha, int intCajaDestino,
                                               int intTipoValor, int intTipoCta, int ChequeraId, const QString& vNroCheque,
                                               const QDate& vFechaEmision, const QDate& vFechaCobro, int vIntTipoCheque)
{
    // Free texts are cut before the call, the description to 4000 characters and the voucher and
    // cheque numbers to 20, and the dates go as toYmd text. The arguments are positional, so their
    // order has to follow the procedure's.
    return cashResultOf(QStringLiteral("addCajaBancoBcoMovimiento"),
                        {ptmoTipoMovimientoId, pcajCajaId, QVariant::fromValue(Currency::fromDouble(pmovHaber)), pmovDescripcion.left(4000),
                         pmovNroComprobante.left(20), toYmd(dtmFecha), intCajaDestino, intTipoValor, intTipoCta, ChequeraId,
                         vNroCheque.left(20), toYmd(vFechaEmision), toYmd(vFechaCobro), vIntTipoCheque});
}

// --- Bank deposit ----------------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaListaDepositos(QTreeWidget* ListView1)
{
    // layoutList touches only columns and captions, so the old rows have to be removed here.
    ListView1->clear();
    layoutList(ListView1, {QStringLiteral("Tipo de Valor"), QStringLiteral("Descripción"), QStringLiteral("Importe")}, {2000, 2000, 800}, {2});
}

// Adds a cheque or a cash amount to the deposit list; ChequeID 0 stands for cash. The list is the
// only store of the lines, and checkChequeCargadoDeposito and BankDepositLinesXml read it back
// through the key.
void clsAppCajaBancos::addCajaBancoRenglonDepositoCuenta(int pintTipoVAlor, const QString& pTipoVAlor, const QString& vDescrip,
                                                         Currency vImporte, QTreeWidget* ListView1, int ChequeID, int CajaOrigenId,
                                                         int CentroId)
{
    const auto append = [&](const QString& descripcion) {
        const int n = ListView1->topLevelItemCount();
        auto* it = new QTreeWidgetItem(ListView1);
        // Key parts by position: prefix, row count at insertion, cheque, source box, centre and
        // kind of value. Cheque 45 from box 3, centre 2, kind 1, added to an empty list, becomes
        // "DEP-0-45-3-2-1". The readers rely on this order.
        it->setData(0, Qt::UserRole, QStringLiteral("DEP-%1-%2-%3-%4-%5").arg(n).arg(ChequeID).arg(CajaOrigenId).arg(CentroId).arg(pintTipoVAlor));
        it->setText(0, pTipoVAlor);
        it->setText(1, descripcion);
        it->setText(2, cashLineAmount(vImporte));
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // dblMonto is a double, so it is rounded to two decimals after each step to keep binary
        // residue from building up.
        dblMonto = roundAmount(dblMonto + vImporte.toDouble(), 2);
        // The value's kind and the bank show whole; the amount column is as wide as its amounts.
        fitListColumns(ListView1, 800 / 15, 2);
    };
    if (ChequeID == 0) {
        // One cash line per deposit: a new amount replaces the earlier one, wherever it came from.
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = ListView1->topLevelItem(i);
            // Part 2 of the key is the cheque id; anything but 0 is a cheque line and stays.
            if (key(it).section(QLatin1Char('-'), 2, 2).toInt() != 0) continue;
            double anterior = 0;
            parseNumber(it->text(2), &anterior);
            // The old amount leaves the total before append adds the new one. With a 50 cheque and
            // 100 in cash, a new cash amount of 80 goes 150 - 100 = 50, then 50 + 80 = 130.
            dblMonto = roundAmount(dblMonto - anterior, 2);
            // takeTopLevelItem hands ownership to the caller, so the item has to be deleted here.
            // The loop must not go on after this, because the rows behind it have moved up; the
            // return below sees to that.
            delete ListView1->takeTopLevelItem(i);
            append(QString());
            return;
        }
    }
    append(vDescrip);
}

bool clsAppCajaBancos::checkChequeCargadoDeposito(int ChequeID, const QTreeWidget* ListView1)
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const int id = key(ListView1->topLevelItem(i)).section(QLatin1Char('-'), 2, 2).toInt();
        // Cash lines carry id 0 and are skipped, so asking for cheque 0 gives false even when cash
        // is in the list.
        if (id != 0 && id == ChequeID) return true;
    }
    return false;
}

// Reads the key parts in the order in which the deposit line wrote them. "DEP-0-45-3-2-1" gives
// ChequeId 45, CajaOrigenId 3, CentroID 2 and TipoValorID 1; part 1, the row count, is not sent.
QString clsAppCajaBancos::BankDepositLinesXml(const QTreeWidget* ListView1)
{
    QString rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ListView1->topLevelItem(i);
        const QStringList p = key(it).split(QLatin1Char('-'));
        QString importe = it->text(2);
        importe.replace(QLatin1Char(','), QLatin1Char('.'));
        rows += QStringLiteral("<File  CajaOrigenId=\"%1\" ChequeId=\"%2\" CentroID=\"%3\" TipoValorID=\"%4\" Importe=\"%5\"/>")
                    .arg(xmlEscape(p.value(3)), xmlEscape(p.value(2)), xmlEscape(p.value(4)), xmlEscape(p.value(5)), xmlEscape(importe));
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

int clsAppCajaBancos::addCajaBancoDepositoCuenta(int pCajaBancoId, int pMotivoId, const QString& pmovNroComprobante, const QDate& dtmFecha,
                                                 const QTreeWidget* ListView1, const QString& descripcion)
{
    // Number and description are cut to 20 and 256 characters. The list is read at the moment of
    // the call, so it has to be complete and still filled by then.
    return cashResultOf(QStringLiteral("addCajaBancoBcoDepositoMovimiento"),
                        {pCajaBancoId, pMotivoId, pmovNroComprobante.left(20), toYmd(dtmFecha), BankDepositLinesXml(ListView1),
                         descripcion.left(256)});
}

} // namespace qv
