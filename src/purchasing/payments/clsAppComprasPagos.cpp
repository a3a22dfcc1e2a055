/*
 * Prepares supplier payments in memory and passes them to stored procedures. Payment lines,
 * documents to pay and the generated receipt live in shared recordsets that the grids display,
 * while running totals of what was entered are kept beside them. Normally the documents are loaded
 * first, lines are then added or removed, setMontosGrillaFacturas spreads the entered money over
 * the documents, and addCobroLote checks the funds and sends three XML texts in one call. Deleting
 * a stored payment works the other way round: its rows are read back, written as XML and handed to
 * the delete procedure. The single-document methods reuse the documents recordset with a different
 * set of columns.
 */
#include "purchasing/payments/clsAppComprasPagos.h"

#include "cash/clsAppCajaBancos.h"
#include "core/FormControls.h"
#include "core/DocumentGridModel.h"
#include "core/FondosCaja.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <map>

namespace qv {

namespace {

// Cells are addressed by position through the d constants of the class, so the order here, those
// constants and the type list in IniciaGrillaDetalle have to change together. The columns after
// "Monto" are hidden in the grid and exist for saving.
const QStringList kDetalle = {QStringLiteral("Forma de Pago"), QStringLiteral("Descripción"), QStringLiteral("Monto"),
                              QStringLiteral("cboTipoCobId"), QStringLiteral("intRecCheNCId"), QStringLiteral("FechaEmision"),
                              QStringLiteral("FechaCobro"), QStringLiteral("NroCheque"), QStringLiteral("idCaja"),
                              QStringLiteral("MontoMoneda"), QStringLiteral("idTipoCheque")};

// Positions match the f constants, and setGrillaLoteFactura appends its thirteen values in this
// same order. A column inserted in the middle shifts the values unless both are changed too.
const QStringList kFacturas = {QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Doc"), QStringLiteral("Tipo"),
                               QStringLiteral("Nro."), QStringLiteral("Total"), QStringLiteral("Cuota"),
                               QStringLiteral("Fecha Vto."), QStringLiteral("Monto"), QStringLiteral("Pagado"),
                               QStringLiteral("Deuda"), QStringLiteral("Pago"), QStringLiteral("Observación")};

QMetaType tInt() { return QMetaType::fromType<int>(); }
// A default-constructed QMetaType names no type. Columns declared with it here receive Currency
// values, texts or nothing at all.
QMetaType tVar() { return QMetaType(); }

// The table is returned as a shared pointer because the class and the grid's model work on the
// same rows.
RecordsetPtr nuevaTabla(const QStringList& names, std::vector<QMetaType> types)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(names, std::move(types));
    return rs;
}

int decimales() { return SessionSettings().CANT_DECIMALES; }

// Turns a cell into an amount whatever it holds: unset or NULL gives 0, and so does text that
// parseAmount rejects. The text branch matters because setMontosGrillaFacturas stores "Pago" as
// formatted text, which sumaPagos and DocumentsToPayXml read back through here.
Currency importe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return CCur(v);
}

// A number as the lists write it: "." as the decimal separator, no grouping, no trailing zeros.
QString numeroXml(Currency c)
{
    QString t = c.toString();
    // The test for a point protects whole numbers: without it "100" would be cut to "1". With it
    // "1250.5000" becomes "1250.5", and "100.00" first becomes "100." and then "100".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // Rounding a tiny negative amount can leave a zero with a sign, which is written as a plain
    // zero.
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

// One value of the payment-line lists: numbers as numberXml; texts lose their points and write
// their commas as points; unset values are empty; then escaped.
QString valorXml(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    // Currency is tested before the switch because it is not one of the built-in type ids listed
    // there; it would otherwise fall through to the text rules and lose its decimal point.
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>()) return numeroXml(v.value<Currency>());
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        // Doubles go through Currency first, so binary noise and exponent notation do not reach
        // the XML.
        return numeroXml(Currency::fromDouble(v.toDouble()));
    default:
        break;
    }
    QString t = v.toString();
    // The points have to go before the commas are turned into points; in the opposite order the
    // new decimal point would be removed as well. "1.250,50" becomes "1250.50". Descriptions pass
    // through the same rule, so "Dr. Paz, 3" is stored as "Dr Paz. 3".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return xmlEscape(t);
}

// Writes one File element per row under ROOT, taking each attribute from the column number paired
// with its name. Rows refused by incluir are left out, and an empty table gives "<ROOT></ROOT>".
// blancoAlCerrar affects just the space before the closing slash. The filter is a plain function
// pointer, so a lambda passed here cannot capture anything.
QString elementos(const Recordset& rs, const QList<std::pair<QString, int>>& attrs, bool blancoAlCerrar,
                  bool (*incluir)(const Recordset&, int) = nullptr)
{
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (incluir && !incluir(rs, r)) continue;
        out += QStringLiteral("<File ");
        for (const auto& [name, col] : attrs)
            out += QLatin1Char(' ') + name + QStringLiteral("=\"") + valorXml(rs.at(r, col)) + QLatin1Char('"');
        out += blancoAlCerrar ? QStringLiteral(" />") : QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}

// Returns an invalid QVariant when there is no row or the named column does not exist, and a null
// one may come from the data itself. That is why callers test both isValid and isNull before
// converting.
QVariant primerValor(const QString& proc, const QVariantList& args, const QString& column = QString())
{
    Recordset rs = CallProcedureRecordset(proc, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    if (column.isEmpty()) return rs.value(0);
    const int c = rs.fieldIndex(column);
    return c < 0 ? QVariant() : rs.value(c);
}

void appendRow(Recordset& rs, std::vector<QVariant> row)
{
    // Short rows are padded with unset cells and long ones are cut, so the row has exactly as many
    // cells as the table has fields.
    row.resize(size_t(rs.fieldCount()));
    rs.appendRow(std::move(row));
}

// Shows a table through a RecordsetModel owned by the grid and hides the columns not listed in
// visibles. A null grid is accepted: the table then works without a view.
void enlazar(QTableView* grd, const RecordsetPtr& rs, const QList<int>& visibles, int anchoBoton = 0)
{
    if (!grd) return;
    grd->setModel(new RecordsetModel(rs, grd));
    for (int c = 0; c < rs->fieldCount(); ++c) grd->setColumnHidden(c, !visibles.contains(c));
    (void)anchoBoton;
}

// Handles both kinds of model used here. A RecordsetModel is given the recordset again, whereas a
// DocumentGridModel is refreshed only if it still shows this same recordset, compared by pointer.
// A null grid or a different model is left alone.
void refrescarGrilla(QTableView* grd, const RecordsetPtr& rs)
{
    if (!grd) return;
    if (auto* m = qobject_cast<RecordsetModel*>(grd->model())) m->setRecordset(rs);
    else if (auto* d = qobject_cast<DocumentGridModel*>(grd->model()); d && d->recordset() == rs) refreshPaymentLinesGrid(grd);
}

double redondeo(double v, int dec) { return Currency::fromDouble(v).rounded(dec).toDouble(); }

} // namespace

// The lines as addCompraPagoLote receives them. Cheque attributes are present on every line, but
// are empty where addDetalleCobro left the cells unset, that is for kinds other than 3 and 5.
QString SupplierPaymentLinesXml(const Recordset& rs)
{
    using D = clsAppComprasPagos;
    return elementos(rs, {{QStringLiteral("FormaPago"), D::dTipoCob}, {QStringLiteral("Monto"), D::dMonto},
                          {QStringLiteral("intRecCheNCId"), D::dRecCheNC}, {QStringLiteral("FechaEmision"), D::dFechaEmision},
                          {QStringLiteral("FechaCobro"), D::dFechaCobro}, {QStringLiteral("NroCheque"), D::dNroCheque},
                          {QStringLiteral("idCaja"), D::dCaja}, {QStringLiteral("pDescripcion"), D::dDescripcion},
                          {QStringLiteral("vMontoMoneda"), D::dMontoMoneda}, {QStringLiteral("idTipoCheque"), D::dTipoCheque}},
                     false);
}

// Sends just the documents that receive money. With 100 entered against debts of 100 and 50, the
// second row has a "Pago" of 0 and is skipped. Since a freshly loaded document starts at 0,
// setMontosGrillaFacturas has to run before this.
QString DocumentsToPayXml(const Recordset& rs)
{
    using D = clsAppComprasPagos;
    return elementos(rs, {{QStringLiteral("IDFac"), D::fID}, {QStringLiteral("Pago"), D::fPago}, {QStringLiteral("Doc"), D::fDoc}},
                     true, [](const Recordset& r, int row) { return !importe(r.at(row, D::fPago)).isZero(); });
}

// Reads the table by position: column 0 is the description and column 1 the amount, as
// IniciaGrillaRecibos creates them.
QString GeneratedReceiptsXml(const Recordset& rs)
{
    return elementos(rs, {{QStringLiteral("Descripcion"), 0}, {QStringLiteral("Monto"), 1}}, false);
}

// Writes rows read back from the database, finding the columns by name. It differs from the other
// lists in two ways: no rows gives an empty text instead of an empty ROOT, and a NULL value or an
// absent column is written as "0" instead of an empty attribute.
QString StoredRowsXml(const Recordset& rs, const QStringList& attributes)
{
    if (rs.RecordCount() == 0) return {};
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File ");
        for (const QString& a : attributes) {
            const int c = rs.fieldIndex(a);
            const QVariant v = c < 0 ? QVariant() : rs.at(r, c);
            QString t = !v.isValid() || v.isNull() ? QStringLiteral("0") : v.toString();
            // Only commas are converted and existing points stay, because these values come from
            // the database without grouping: "1250,5" and "1250.5" both end as "1250.5".
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            out += QLatin1Char(' ') + a + QStringLiteral("=\"") + xmlEscape(t) + QLatin1Char('"');
        }
        out += QStringLiteral(" />");
    }
    return out + QStringLiteral("</ROOT>");
}

// Computes the withholding on the whole amount once it passes the threshold, not on the excess. An
// amount equal to the threshold withholds nothing. Types 1 and 3 use the supplier's rate, or the
// default when that is 0; type 5 uses the default; other types give 0. With 100000 paid, a
// threshold of 50000, type 1 and a rate of 2, the result is 2000.00.
Currency retencionPago(Currency montoPagado, Currency umbral, int tipoRetencion, Currency alicProveedor, Currency alicDefecto)
{
    if (tipoRetencion == 0 || montoPagado <= umbral) return {};
    Currency alic;
    if (tipoRetencion == 1 || tipoRetencion == 3)
        alic = alicProveedor.isZero() ? alicDefecto : alicProveedor;
    else if (tipoRetencion == 5)
        alic = alicDefecto;
    else
        return {};
    return (montoPagado * alic / Currency(100)).rounded(2);
}

// Meant for negative results: zero, positive and unlisted codes all fall to the general error
// text, so the caller must test the sign first. addCobroLote replaces the text of -21 with a more
// detailed one when it can tell which form of payment fell short.
QString pagoResultMessage(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL CARGAR EL PAGO");
    case -2: return QStringLiteral("Una cuota a pagar cambió o no corresponde al proveedor: cargue el pago nuevamente");
    case -3: return QStringLiteral("El recibo utilizado no tiene saldo suficiente");
    case -4: return QStringLiteral("Hay un renglón de pago inválido");
    case -5: return QStringLiteral("No se pudo registrar el movimiento de caja");
    case -6: return QStringLiteral("La nota de crédito utilizada no tiene saldo suficiente");
    case -7: return QStringLiteral("Un cheque de cartera ya no está disponible en la caja");
    case -8: return QStringLiteral("No se pudo registrar el recibo por el saldo acreedor");
    case -9: return QStringLiteral("El recibo utilizado ya no existe");
    case -10: return QStringLiteral("La nota de crédito utilizada ya no existe o está anulada");
    case -11: return QStringLiteral("NO PUEDE ALIMINAR EL RECIBO, EL RECIBO FUE UTILIZADO EN UN PAGO");
    case -12: return QStringLiteral("NO PUEDE ALIMINAR EL RECIBO, EL RECIBO FUE GENERADO POR UN PAGO");
    case -14: return QStringLiteral("El total del pago no coincide con sus renglones");
    case -15: return QStringLiteral("Una cuota ya fue pagada desde otra terminal: cargue el pago nuevamente");
    case -16: return QStringLiteral("La caja no está asignada al usuario");
    case -17: return QStringLiteral("El número de cheque ya fue emitido en la chequera");
    case -18: return QStringLiteral("La cuenta o chequera no está asignada al usuario");
    case -20: return QStringLiteral("El usuario no tiene permiso para esta operación");
    case -21: return QStringLiteral("No posee fondos suficientes para hacer el pago");
    default: return QStringLiteral("ERROR AL CARGAR EL PAGO");
    }
}

// ---------------------------------------------------------------------------------------------
// Payment lines.

void clsAppComprasPagos::IniciaGrillaDetalle(QTableView* grd)
{
    // Starts a new, empty table and leaves the running totals as they are. The grid is optional;
    // without one the lines are still collected and can be saved.
    rsDetalle = nuevaTabla(kDetalle, {tVar(), tVar(), tVar(), tInt(), tInt(), tVar(), tVar(), tVar(), tInt(), tVar(), tInt()});
    m_grdDetalle = grd;
    if (!grd) return;
    // Read-only lines with a last "B" column whose button deletes the line (buttonClicked).
    auto* m = new DocumentGridModel(rsDetalle);
    // Locking is by column name, so a column added to kDetalle becomes read-only without further
    // work.
    for (const QString& n : kDetalle) m->setLocked(n);
    m->setAmountFormat(QStringLiteral("Monto"));
    m->setRightAligned(QStringLiteral("Monto"));
    m->setButtonColumns({QStringLiteral("B")});
    // The old model has to be fetched before bind replaces it. It is destroyed only when the grid
    // is its parent, since another owner may still need it, and through deleteLater so that
    // pending events can finish first.
    QAbstractItemModel* anterior = grd->model();
    m->bind(grd);
    if (anterior && anterior != m && anterior->parent() == grd) anterior->deleteLater();
    refreshPaymentLinesGrid(grd);
}

void refreshPaymentLinesGrid(QTableView* grd)
{
    if (!grd) return;
    auto* m = qobject_cast<DocumentGridModel*>(grd->model());
    if (!m) return;
    m->refresh();
    // The button column comes right after the data columns, so its index equals the field count:
    // fields 0 to 10 put the button at 11. The loop hides the fields after "Monto" and does not
    // reach the button.
    const int campos = m->recordset()->fieldCount();
    for (int c = 0; c < campos; ++c) grd->setColumnHidden(c, c > clsAppComprasPagos::dMonto);
    fitColumnWidth(grd, clsAppComprasPagos::dForma, twipsToPixels(2000));
    fitColumnWidth(grd, clsAppComprasPagos::dDescripcion, twipsToPixels(6000));
    fitColumnWidth(grd, clsAppComprasPagos::dMonto, twipsToPixels(1000));
    grd->setColumnWidth(campos, twipsToPixels(245));
}

// Only the first five columns are shown. The ids, the locality and the dates in their saving form
// stay in the row, hidden.
void clsAppComprasPagos::IniciaGrillaCheques(QTableView* grd)
{
    rsCheques = nuevaTabla({QStringLiteral("Banco"), QStringLiteral("Nro Cheque"), QStringLiteral("Fecha Emision"),
                            QStringLiteral("Fecha de Cobro"), QStringLiteral("Monto"), QStringLiteral("idFormaPago"),
                            QStringLiteral("intBancoId"), QStringLiteral("Localidad"), QStringLiteral("FechadeCobroSave"),
                            QStringLiteral("FechaEmisionSave")},
                           {tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tVar(), tVar(), tVar()});
    enlazar(grd, rsCheques, {0, 1, 2, 3, 4});
}

// The table behind the receipt generated from a credit balance; setRecibos and delRecibos work on
// its row 0.
void clsAppComprasPagos::IniciaGrillaRecibos(QTableView* grd)
{
    rsRecibos = nuevaTabla({QStringLiteral("Descripcion"), QStringLiteral("Monto")}, {tVar(), tVar()});
    enlazar(grd, rsRecibos, {0, 1});
}

// Adds one payment line, moves the running totals with it and refreshes the grids. The form's
// description and kind are looked up in the database. The totals change here and in delProducto,
// so rows put into rsDetalle by another route would leave them out of step. The last parameter is
// not used.
void clsAppComprasPagos::addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId,
                                         int intOrigen, int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision,
                                         const QDate& dtmFechaCobro, Currency curMontoMoneda, int pTipoChequeId,
                                         const QString&)
{
    if (!rsDetalle) IniciaGrillaDetalle();
    const QString forma = primerValor(QStringLiteral("getFormaCobroDesc"), {cboTipoCobId}, QStringLiteral("fcoDescripcion")).toString();
    // The withholding is one line: a later one replaces its amount.
    if (cboTipoCobId == 6 && fusionarRetencion) {
        for (int r = 0; r < rsDetalle->RecordCount(); ++r) {
            if (rsDetalle->at(r, dTipoCob).toInt() != 6) continue;
            // The old amount is needed to move the totals by the difference: replacing 200 with
            // 250 raises both by 50. The row itself keeps its position and its description.
            const Currency viejo = importe(rsDetalle->at(r, dMonto));
            dblMontoDetalle = dblMontoDetalle - viejo + dblMonto;
            dblMontoCancelado = (Currency::fromDouble(dblMontoCancelado) - viejo + dblMonto).toDouble();
            rsDetalle->setAt(r, dMonto, QVariant::fromValue(dblMonto));
            refrescar();
            return;
        }
    }
    // Starts with every cell unset. What is not filled below stays that way and is written to the
    // XML as an empty attribute.
    std::vector<QVariant> row(kDetalle.size());
    row[dForma] = forma;
    row[dDescripcion] = strDescrip;
    row[dMonto] = QVariant::fromValue(dblMonto);
    row[dTipoCob] = cboTipoCobId;
    row[dRecCheNC] = intRecCheNCId;
    row[dMontoMoneda] = QVariant::fromValue(curMontoMoneda);
    // The kind decides which cells apply and comes from the database, because the form id alone
    // does not tell it.
    const int kind = getTipoBancoByFormaCobro(cboTipoCobId);
    if (kind == 5 || kind == 3) {
        // 30 December 1899 is day zero of OLE Automation dates. A missing date is therefore sent
        // as "18991230" instead of an empty text.
        const QDate cero(1899, 12, 30);
        row[dFechaEmision] = (dtmFechaEmision.isValid() ? dtmFechaEmision : cero).toString(QStringLiteral("yyyyMMdd"));
        row[dFechaCobro] = (dtmFechaCobro.isValid() ? dtmFechaCobro : cero).toString(QStringLiteral("yyyyMMdd"));
        row[dNroCheque] = NroCheque;
        row[dCaja] = intCtaBco;
        row[dTipoCheque] = pTipoChequeId;
    }
    rsDetalle->appendRow(std::move(row));
    // The cursor is left on the new line, so delProducto would remove this one unless the cursor
    // is moved first.
    rsDetalle->MoveLast();
    // This total is kept in Currency, which stays exact over many additions; addCobroLote sends it
    // as the payment's total next to the lines.
    dblMontoDetalle += dblMonto;
    dblMontoCancelado = (Currency::fromDouble(dblMontoCancelado) + dblMonto).toDouble();
    dblMontoaCancelar = redondeo(dblDeudaaCancelar - dblMontoCancelado, 2);
    // A new line changes the balance, so the generated receipt goes back to 0 until it is set
    // again. Origin 1 marks a line that must leave the receipt alone. setRecibos also creates the
    // receipt row if there is none.
    if (intOrigen != 1) setRecibos(Currency());
    refrescar();
}

// Removes the line under the cursor and takes its amount out of the totals. With no table or no
// lines it does nothing.
void clsAppComprasPagos::delProducto()
{
    if (!rsDetalle || rsDetalle->RecordCount() == 0) return;
    int r = rsDetalle->AbsolutePosition();
    // A cursor before the first row or past the last one selects the last line.
    if (r < 0 || r >= rsDetalle->RecordCount()) r = rsDetalle->RecordCount() - 1;
    // The amount is read before the row goes, because afterwards the same index would point to the
    // following line.
    const Currency monto = importe(rsDetalle->at(r, dMonto));
    dblMontoDetalle -= monto;
    dblMontoCancelado = redondeo(dblMontoCancelado - monto.toDouble(), decimales());
    dblMontoaCancelar = redondeo(dblDeudaaCancelar - dblMontoCancelado, decimales());
    rsDetalle->removeRow(r);
    // The cursor stays at the same position, or moves to the new last line: after deleting index 2
    // of three lines it is at 1, so repeated calls keep deleting.
    if (rsDetalle->RecordCount() > 0) rsDetalle->Move(std::min(r, rsDetalle->RecordCount() - 1));
    refrescar();
}

int clsAppComprasPagos::getDetallesCount() const { return rsDetalle ? rsDetalle->RecordCount() : 0; }

// Returns 1 when the document is already among the lines, otherwise 0. Id and form must both
// match, since a credit note and a receipt can have the same number.
int clsAppComprasPagos::chekDocEnGrilla(int intcheid, int tipo) const
{
    int found = 0;
    if (!rsDetalle) return 0;
    for (int r = 0; r < rsDetalle->RecordCount(); ++r)
        if (rsDetalle->at(r, dRecCheNC).toInt() == intcheid && rsDetalle->at(r, dTipoCob).toInt() == tipo) found = 1;
    return found;
}

// Here intCtaId goes to the lookup by chequebook; getDescripCheque builds the same text from the
// lookup by account. The dates use the default locale's short format, so the result is for
// reading, not for parsing.
QString clsAppComprasPagos::getDescripChequeByChequera(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                                                       const QDate& dtmFechaHasta)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCuentaBancoByChequeraId"), {intCtaId});
    if (rs.RecordCount() == 0) return QStringLiteral("Sin datos de la cuenta");
    rs.MoveFirst();
    const QLocale loc;
    const QString sep = QStringLiteral(" - ");
    return rs.value(QStringLiteral("cajDescripcion")).toString().trimmed() + sep +
           rs.value(QStringLiteral("cajTitular")).toString().trimmed() + sep + txtNroCheque.trimmed() + sep +
           loc.toString(dtmFechaEmision, QLocale::ShortFormat) + sep + loc.toString(dtmFechaHasta, QLocale::ShortFormat);
}

// A form that is not found, or whose kind is NULL, counts as kind 0. formaSinFondos then treats it
// as cash and checks it against the box.
int clsAppComprasPagos::getTipoBancoByFormaCobro(int inttipodoc)
{
    const QVariant v = primerValor(QStringLiteral("getTipoCobro"), {inttipodoc});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// In doubt the answer is yes: a missing form or a NULL flag counts as affecting the box, so its
// funds are checked.
bool clsAppComprasPagos::getImpactaCaja(int intFormaCobro)
{
    const QVariant v = primerValor(QStringLiteral("getFormaCobroDesc"), {intFormaCobro}, QStringLiteral("fcoImpactaCaja"));
    return !v.isValid() || v.isNull() || v.toInt() != 0;
}

// Keeps a single receipt row, created on first use and overwritten afterwards. An amount of 0 does
// not remove it: the row is still written by GeneratedReceiptsXml. Use delRecibos to have no row
// at all.
void clsAppComprasPagos::setRecibos(Currency curImporteRecibo)
{
    if (!rsRecibos) IniciaGrillaRecibos();
    if (rsRecibos->RecordCount() == 0)
        rsRecibos->appendRow(std::vector<QVariant>{QStringLiteral("POR SALDO ACREEDOR EN COBRO"), QVariant()});
    rsRecibos->setAt(0, 1, QVariant::fromValue(curImporteRecibo));
}

void clsAppComprasPagos::delRecibos()
{
    if (rsRecibos && rsRecibos->RecordCount() > 0) rsRecibos->removeRow(0);
}

// ---------------------------------------------------------------------------------------------
// Documents to pay.

void clsAppComprasPagos::IniciaGrillaLoteFacturas(QTableView* grd)
{
    // The vector holds default QMetaType entries, one per name, so no column has a fixed type.
    // "Pago" depends on this, as it starts as the number 0 and later holds text. Only the id
    // column is hidden.
    rsProductos = nuevaTabla(kFacturas, std::vector<QMetaType>(kFacturas.size()));
    enlazar(grd, rsProductos, {fFecha, fDoc, fTipo, fNro, fTotal, fCuota, fFechaVto, fMonto, fPagado, fDeuda, fPago, fObservacion});
    m_grdFacturas = grd;
}

// Loads the instalments the supplier is owed for and adds up their debt. An instalment of 1000
// with 400 paid enters with a debt of 600. "Pago" starts at 0, so money already entered has to be
// spread again with setMontosGrillaFacturas.
void clsAppComprasPagos::setGrillaLoteFactura(int intId, int inttipodoc)
{
    // The rows are removed one by one instead of creating a new table, so the grid's model keeps
    // pointing at the same recordset.
    if (!rsProductos) IniciaGrillaLoteFacturas();
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    Currency deuda;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasFacturasAPagarByProv"), {intId, inttipodoc});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString doc = rs.value(QStringLiteral("Documento")).toString();
        // Documents other than "FC" and "ND" are dropped before the sum, so they count neither in
        // the grid nor in dblDeudaTotal.
        if (doc != QStringLiteral("FC") && doc != QStringLiteral("ND")) continue;
        const Currency monto = importe(rs.value(QStringLiteral("cucMonto")));
        const Currency pagado = importe(rs.value(QStringLiteral("cucPagado")));
        const QVariant concepto = rs.value(QStringLiteral("concepto"));
        appendRow(*rsProductos, {rs.value(QStringLiteral("cucCuotasCompra")), rs.value(QStringLiteral("fcoFecha")), doc,
                                 rs.value(QStringLiteral("tptLetra")), rs.value(QStringLiteral("fcoNro")),
                                 QVariant::fromValue(importe(rs.value(QStringLiteral("fcoTotal")))),
                                 rs.value(QStringLiteral("cucNroCuota")), rs.value(QStringLiteral("cucFechaVto")),
                                 QVariant::fromValue(monto), QVariant::fromValue(pagado), QVariant::fromValue(monto - pagado), 0,
                                 concepto.isNull() ? QString() : concepto.toString()});
        deuda += monto - pagado;
    }
    dblDeudaTotal = deuda.toDouble();
    rsProductos->MoveFirst();
    refrescar();
}

void clsAppComprasPagos::movenext()
{
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

// Spreads the entered money over the documents in grid order, filling each debt before going on to
// the next. With 150 entered and debts of 100 and 80, they receive 100 and 50. It recalculates
// from the beginning, so it can be repeated after each change to the lines.
void clsAppComprasPagos::setMontosGrillaFacturas()
{
    const int dec = decimales();
    Currency resto = Currency::fromDouble(dblMontoCancelado).rounded(dec);
    Currency aplicado;
    if (rsProductos) {
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            const Currency deuda = importe(rsProductos->at(r, fDeuda));
            const Currency pago = (resto > deuda ? deuda : resto).rounded(dec);
            // Stored as text in the display format; readers have to go through importe to get the
            // amount back.
            rsProductos->setAt(r, fPago, formatNumber(pago, dec));
            aplicado += pago;
            resto = (resto - pago).rounded(dec);
        }
    }
    // This is the part of the money the documents could take, not their whole debt. If 200 is
    // entered against a debt of 180, it is 180 and the remaining amount below becomes -20: a
    // negative value means money left over.
    dblDeudaaCancelar = aplicado.toDouble();
    dblMontoaCancelar = redondeo(dblDeudaaCancelar - dblMontoCancelado, dec);
    refrescar();
}

void clsAppComprasPagos::quitaDetalleRetencion()
{
    if (!rsDetalle) return;
    for (int r = 0; r < rsDetalle->RecordCount(); ++r) {
        if (rsDetalle->at(r, dTipoCob).toInt() != 6) continue;
        // delProducto works on the cursor, so it is placed on the withholding line first. Going
        // through that method, instead of removing the row here, keeps the totals right.
        rsDetalle->Move(r);
        delProducto();
        return;
    }
}

// Brings the withholding line into step with the documents: it is added or updated when there is
// something to withhold and removed otherwise. The base is the "Pago" column, so
// setMontosGrillaFacturas must have run. Replacing an earlier line, instead of adding a second
// one, relies on fusionarRetencion being on.
Currency clsAppComprasPagos::calculaRetencion(Currency umbral, int tipoRetencion, Currency alicProveedor, Currency alicDefecto)
{
    // The base is what the documents take; a withholding line already imputed does not count twice.
    const Currency ret = retencionPago(sumaPagos(), umbral, tipoRetencion, alicProveedor, alicDefecto);
    if (ret > Currency())
        addDetalleCobro(6, ret, QStringLiteral("RETENCION"), 0, 0, 0, QStringLiteral("0"), QDate(), QDate(), Currency(), 0, QString());
    else
        quitaDetalleRetencion();
    return ret;
}

// Without a documents table the sum is 0. The cells hold formatted text after the money is spread,
// hence importe.
Currency clsAppComprasPagos::sumaPagos() const
{
    Currency s;
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r) s += importe(rsProductos->at(r, fPago));
    return s;
}

// An unknown id and a NULL amount both read as 0, so the caller cannot tell them from a credit
// note with nothing left.
double clsAppComprasPagos::getNotaCreditoMonto(int intId)
{
    const QVariant v = primerValor(QStringLiteral("getComprasNotaCreditoMontoById"), {intId});
    return v.isValid() && !v.isNull() ? CDbl(v) : 0.0;
}

double clsAppComprasPagos::getReciboMonto(int intId)
{
    const QVariant v = primerValor(QStringLiteral("getComprasRecibosMontoById"), {intId});
    return v.isValid() && !v.isNull() ? CDbl(v) : 0.0;
}

// importe covers the case of no row as well, giving 0 available.
Currency clsAppComprasPagos::getMontoDisponibleNCByProvId(int vPrv, int TipoDoc)
{
    return importe(primerValor(QStringLiteral("getComprasSaldiDisponibleNCByProvDocID"), {vPrv, TipoDoc}));
}

Currency clsAppComprasPagos::getMontoDisponibleReciboByProvId(int vPrv, int TipoDoc)
{
    return importe(primerValor(QStringLiteral("getComprasSaldiDisponibleReciboByProvDocID"), {vPrv, TipoDoc}));
}

// ---------------------------------------------------------------------------------------------
// Storage.

double clsAppComprasPagos::getMontoDisponibleCajaByCajaID(int intCajId, int intTipoCobroId)
{
    const QVariant v = primerValor(QStringLiteral("getCajaBancoMontoDisponibleByCajaId"), {intCajId, intTipoCobroId});
    return v.isValid() && !v.isNull() ? CDbl(v) : 0.0;
}

// What remains of one form of payment in a box within one cost centre. formaSinFondos compares
// against it and mensajeSinFondos reports it, so the check and the message agree on the source of
// the figure.
Currency clsAppComprasPagos::disponibleEnCentro(int intCajaId, int intCentroId, int intFormaId)
{
    return clsAppCajaBancos().getCajaBancoSaldo(intCajaId, intCentroId, intFormaId, 0);
}

int clsAppComprasPagos::centroDelTipo(int tipoDocId)
{
    return clsAppCajaBancos().getCentroCostoByTipoDocId(tipoDocId);
}

// The list is searched for the id in its first column, and the name is taken from the second.
// Centre 0 and an unknown centre give an empty name.
QString clsAppComprasPagos::nombreCentro(int intCentroId)
{
    if (intCentroId == 0) return {};
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCentrosCostos"), {});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (rs.value(0).toInt() == intCentroId) return rs.value(1).toString().trimmed();
    return {};
}

QString clsAppComprasPagos::mensajeSinFondos(const QString& inicio, int intCajaId, int intCentroId, int intFormaId)
{
    QString forma;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getFormaDeCobro"), {});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (rs.value(0).toInt() == intFormaId) forma = rs.value(1).toString().trimmed();
    // The qv:: prefix is required: inside the class the method of the same name hides the free
    // function, and an unqualified call would look no further than the method.
    return qv::mensajeSinFondos(inicio, nombreCentro(intCentroId), disponibleEnCentro(intCajaId, intCentroId, intFormaId), forma);
}

// Returns the first form of payment whose lines add up to more than the box has, or 0 when the
// funds are enough. The sum matters: two cash lines of 60 and 50 each fit in a balance of 100, but
// together they do not. The map is ordered, so the lowest form id is reported first.
int clsAppComprasPagos::formaSinFondos(int intCajaId, int intCentroId)
{
    if (!rsDetalle) return 0;
    // Summed per form of payment (the currency lines of kind 4 are not cash of kind 0).
    std::map<int, Currency> sumas;
    for (int r = 0; r < rsDetalle->RecordCount(); ++r) {
        // A line that points to an existing document or cheque is left out of the sum, as it does
        // not take new money from the box.
        if (rsDetalle->at(r, dRecCheNC).toInt() != 0) continue;
        const int forma = rsDetalle->at(r, dTipoCob).toInt();
        sumas[forma] += importe(rsDetalle->at(r, dMonto));
    }
    for (const auto& [forma, suma] : sumas) {
        // Only forms of kind 0 that affect the box are compared. The cheaper tests come before the
        // balance, which is then requested just for the forms that need it.
        if (!getImpactaCaja(forma) || getTipoBancoByFormaCobro(forma) != 0) continue;
        if (suma > disponibleEnCentro(intCajaId, intCentroId, forma)) return forma;
    }
    return 0;
}

// Saves the payment and returns the procedure's answer. 0 is returned when the check here finds
// the funds short and nothing has been sent; a negative value is a refusal, already shown to the
// user. The lines stay in memory in both cases, so the user can correct them and try again.
int clsAppComprasPagos::addCobroLote(int intCajaId, int inttipodoc, int intProvee, const QString& strNota, Currency vAlicRet)
{
    // The XML functions below take the tables by reference, so all three must exist even when a
    // payment has no lines or receipt.
    if (!rsDetalle) IniciaGrillaDetalle();
    if (!rsRecibos) IniciaGrillaRecibos();
    if (!rsProductos) IniciaGrillaLoteFacturas();
    const int centro = centroDelTipo(inttipodoc);
    const QString sinFondos = QStringLiteral("No posee fondos suficientes para hacer el pago");
    // Checked before anything is sent, so that the message can name the form and the balance. The
    // procedure can still answer -21 afterwards if the money has gone in the meantime.
    if (const int forma = formaSinFondos(intCajaId, centro); forma != 0) {
        MsgBox(mensajeSinFondos(sinFondos, intCajaId, centro, forma), vbInformation);
        return 0;
    }
    const QString detalle = SupplierPaymentLinesXml(*rsDetalle);
    const QString recibos = GeneratedReceiptsXml(*rsRecibos);
    const QString facturas = DocumentsToPayXml(*rsProductos);
    Command cmd(MainConnection(), QStringLiteral("addCompraPagoLote"));
    cmd.addParameter(QStringLiteral("intProveeid"), adInteger, adParamInput, 0, intProvee);
    cmd.addParameter(QStringLiteral("RenglonesFacturaXML"), adLongVarWChar, adParamInput, 1073741823, facturas);
    cmd.addParameter(QStringLiteral("RenglonesDetalleXML"), adLongVarWChar, adParamInput, 1073741823, detalle);
    cmd.addParameter(QStringLiteral("RenglonesRecibosXML"), adLongVarWChar, adParamInput, 1073741823, recibos);
    cmd.addParameter(QStringLiteral("intCajaId"), adInteger, adParamInput, 0, intCajaId);
    cmd.addParameter(QStringLiteral("intTipoDocId"), adInteger, adParamInput, 0, inttipodoc);
    // The note is cut to the 500 characters declared for the parameter, so a longer one is
    // shortened without a message.
    cmd.addParameter(QStringLiteral("Observacion"), adLongVarWChar, adParamInput, 500, strNota.left(500));
    // The running total, not a new sum of the lines. The procedure has its own answer, -14, for a
    // total that differs from the lines, so anything that edits the lines must keep
    // dblMontoDetalle up to date.
    cmd.addParameter(QStringLiteral("ppagTotal"), adCurrency, adParamInput, 0, QVariant::fromValue(dblMontoDetalle));
    cmd.addParameter(QStringLiteral("pAlicRet"), adCurrency, adParamInput, 0, QVariant::fromValue(vAlicRet));
    const QVariant rta = MainFunctions().GetStoreProcedureRta(cmd);
    // No answer at all is treated as the general error, so it is not mistaken for a 0 or a
    // success.
    const int res = rta.isNull() ? -1 : CLng(rta);
    // Every refusal is reported, not only -1: the user keeps the payment and can correct it. Money
    // short in the centre (taken by another workstation meanwhile) names the centre and what is left.
    if (res == -21) {
        // The balance is read again to find the form that fell short. If it looks sufficient by
        // now, the first line of kind 0 is named instead; with no such line the general text for
        // -21 is shown.
        int forma = formaSinFondos(intCajaId, centro);
        for (int r = 0; forma == 0 && r < rsDetalle->RecordCount(); ++r)
            if (getTipoBancoByFormaCobro(rsDetalle->at(r, dTipoCob).toInt()) == 0) forma = rsDetalle->at(r, dTipoCob).toInt();
        MsgBox(forma == 0 ? pagoResultMessage(res) : mensajeSinFondos(sinFondos, intCajaId, centro, forma), vbCritical);
    } else if (res < 0) {
        MsgBox(pagoResultMessage(res), vbCritical);
    }
    return res;
}

// ---------------------------------------------------------------------------------------------
// A stored payment.

bool clsAppComprasPagos::setCobroToEdit(int intCobroId, int* proveedorId, int* tipoFacturaId)
{
    // Returns false, leaving the output values untouched, when the payment does not exist. Either
    // pointer may be null, and a NULL supplier or type comes back as 0.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasPagosById"), {intCobroId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    const QVariant p = rs.value(QStringLiteral("proProveedorId"));
    const QVariant t = rs.value(QStringLiteral("tpfTipoFacturaId"));
    if (proveedorId) *proveedorId = p.isNull() ? 0 : p.toInt();
    if (tipoFacturaId) *tipoFacturaId = t.isNull() ? 0 : t.toInt();
    setGrdDetalle(intCobroId);
    return true;
}

void clsAppComprasPagos::setGrdDetalle(int intCobroId)
{
    // The stored lines are added to whatever the table already holds, so it should be empty
    // beforehand. With fusionarRetencion on, several stored lines of form 6 would end up as one
    // with the last amount.
    if (!rsDetalle) IniciaGrillaDetalle();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getDetallePagoById"), {intCobroId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int kind = rs.value(QStringLiteral("fcoTipoBanco")).toInt();
        const int forma = rs.value(QStringLiteral("fcoFormaCobroId")).toInt();
        const Currency monto = importe(rs.value(QStringLiteral("dpgMonto")));
        // Every kind is shown (the view of a payment about to be deleted); the cheque line names
        // its cheque, the others keep their stored description.
        QString desc = rs.value(QStringLiteral("dpgDescripcion")).toString();
        if (kind == 2 && forma == 2) desc = rs.value(QStringLiteral("cheChequeId")).toString();
        if (kind == 1) desc = rs.value(QStringLiteral("cheChequeId")).toString();
        // The lines go in without document id, cheque number or dates. They are good for showing
        // the payment, but do not hold enough to save it again.
        addDetalleCobro(forma, monto, desc, 0, 0, 0, QString(), QDate(), QDate(), Currency(), 0, QString());
    }
}

int clsAppComprasPagos::chekRecibosEnCobro(int intCobroId)
{
    // With no row the invalid QVariant converts to 0, which reads as no receipts in use.
    return primerValor(QStringLiteral("getComprasRecibosEnCobros"), {intCobroId}, QStringLiteral("Qtty")).toInt();
}

// This method and the four after it read back one part of a stored payment for Delete. Where the
// payment has no rows of that sort the text is empty, not an empty ROOT. The attribute names are
// the column names of the procedures' results.
QString clsAppComprasPagos::XMLCuotasByPago(int PagoId)
{
    return StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasCuotasByPagoId"), {PagoId}),
                         {QStringLiteral("cucCuotasCompra"), QStringLiteral("pfaMonto")});
}

QString clsAppComprasPagos::XMLPagosDetalleEfectivoByPago(int PagoId)
{
    return StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasPagosDetalleEfectivoByPagoId"), {PagoId}),
                         {QStringLiteral("dpgDetallePagoId"), QStringLiteral("fcoFormaCobroId"), QStringLiteral("dpgMonto")});
}

QString clsAppComprasPagos::XMLPagosDetalleChequeByPago(int PagoId)
{
    return StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasPagosDetalleChequesByPagoId"), {PagoId}),
                         {QStringLiteral("cheChequeId"), QStringLiteral("fcoFormaCobroId")});
}

QString clsAppComprasPagos::XMLPagosDetalleNotaCreditoByPago(int PagoId)
{
    return StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasPagosDetalleNotaCreditoByPagoId"), {PagoId}),
                         {QStringLiteral("nccNotaCreditoCompraId"), QStringLiteral("dpgMonto")});
}

QString clsAppComprasPagos::XMLPagosDetalleReciboByPago(int PagoId)
{
    return StoredRowsXml(CallProcedureRecordset(QStringLiteral("getComprasPagosDetalleReciboByPagoId"), {PagoId}),
                         {QStringLiteral("rccReciboCompraId"), QStringLiteral("dpgMonto")});
}

// The five lists are collected first and then sent in a single call, while the payment's rows
// still exist. The result is returned without a message; pagoResultMessage has texts for refusals
// such as -11 and -12, which the caller has to show.
int clsAppComprasPagos::Delete(int intCobroId)
{
    const QString cuotas = XMLCuotasByPago(intCobroId);
    const QString efectivo = XMLPagosDetalleEfectivoByPago(intCobroId);
    const QString cheques = XMLPagosDetalleChequeByPago(intCobroId);
    const QString notas = XMLPagosDetalleNotaCreditoByPago(intCobroId);
    const QString recibos = XMLPagosDetalleReciboByPago(intCobroId);
    Command cmd(MainConnection(), QStringLiteral("deleteComprasPago"));
    cmd.addParameter(QStringLiteral("pPagoId"), adInteger, adParamInput, 0, intCobroId);
    cmd.addParameter(QStringLiteral("XMLCuotas"), adLongVarWChar, adParamInput, 1073741823, cuotas);
    cmd.addParameter(QStringLiteral("XMLEfectivo"), adLongVarWChar, adParamInput, 1073741823, efectivo);
    cmd.addParameter(QStringLiteral("XMLXMLCheques"), adLongVarWChar, adParamInput, 1073741823, cheques);
    cmd.addParameter(QStringLiteral("XMLNotaCredito"), adLongVarWChar, adParamInput, 1073741823, notas);
    cmd.addParameter(QStringLiteral("XMLRecibos"), adLongVarWChar, adParamInput, 1073741823, recibos);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

void clsAppComprasPagos::IniciaGrillaCobros(QTableView* grd)
{
    // The order is shared with llenarCobros and setGrillaBuscar, which append by position. The id
    // comes last so that the visible columns are 0 to 3.
    rsCobros = nuevaTabla({QStringLiteral("Tipo"), QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Monto"),
                           QStringLiteral("ID")},
                          std::vector<QMetaType>(5));
    m_grdCobros = grd;
    if (!grd) return;
    // Read-only; "Monto" right-aligned in the amount format; the id hidden.
    auto* m = new DocumentGridModel(rsCobros);
    for (int c = 0; c < rsCobros->fieldCount(); ++c) m->setLocked(rsCobros->fieldName(c));
    m->setAmountFormat(QStringLiteral("Monto"));
    m->setRightAligned(QStringLiteral("Monto"));
    // As with the payment lines, the previous model is fetched before bind and deleted only if the
    // grid owns it.
    QAbstractItemModel* anterior = grd->model();
    m->bind(grd);
    if (anterior && anterior != m && anterior->parent() == grd) anterior->deleteLater();
    grd->setColumnHidden(4, true);
    // Widths in twips for the four visible columns; the hidden id has none.
    const int twips[] = {500, 1500, 1000, 1500};
    for (int c = 0; c < 4; ++c) grd->setColumnWidth(c, twipsToPixels(twips[c]));
}

namespace {
// Replaces the rows of the search list. The source is taken by value because callers pass the
// temporary result of a procedure call, and walking through it moves its cursor. The destination's
// cursor ends on the last payment.
void llenarCobros(Recordset& destino, Recordset rs)
{
    while (destino.RecordCount() > 0) destino.removeRow(0);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        appendRow(destino, {rs.value(QStringLiteral("tptLetra")), rs.value(QStringLiteral("pagNro")), rs.value(QStringLiteral("pagFecha")),
                            QVariant::fromValue(importe(rs.value(QStringLiteral("pagTotal")))), rs.value(QStringLiteral("pagPagoId"))});
    destino.MoveLast();
}
} // namespace

// Dates are passed as yyyyMMdd text, which does not depend on the regional date format. If no grid
// was set up, the results are still left in rsCobros.
void clsAppComprasPagos::setGrillaBuscarLote(int intProveedorId, const QDate& desde, const QDate& hasta)
{
    if (!rsCobros) IniciaGrillaCobros();
    llenarCobros(*rsCobros, CallProcedureRecordset(QStringLiteral("getComprasPagoLoteFacturas"),
                                                   {intProveedorId, desde.toString(QStringLiteral("yyyyMMdd")),
                                                    hasta.toString(QStringLiteral("yyyyMMdd"))}));
    if (m_grdCobros)
        if (auto* m = qobject_cast<DocumentGridModel*>(m_grdCobros->model())) m->refresh();
}

void clsAppComprasPagos::setGrillaBuscarRetencion(int intProveedorId)
{
    if (!rsCobros) IniciaGrillaCobros();
    llenarCobros(*rsCobros, CallProcedureRecordset(QStringLiteral("getComprasPagoRetencion"), {intProveedorId}));
    // The rows were changed behind the model's back, so it has to be told to read them again.
    if (m_grdCobros)
        if (auto* m = qobject_cast<DocumentGridModel*>(m_grdCobros->model())) m->refresh();
}

// --- Single-document payment.

void clsAppComprasPagos::IniciaGrillaProductos(QTableView* grd)
{
    // Puts a table of six columns in the same member that holds the documents to pay. From here on
    // the f constants do not describe rsProductos, so the methods that spread money over documents
    // must not be used until IniciaGrillaLoteFacturas has run again.
    rsProductos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant."),
                              QStringLiteral("Precio U"), QStringLiteral("Precio")},
                             {tVar(), tVar(), tVar(), QMetaType::fromType<double>(), tVar(), tVar()});
    enlazar(grd, rsProductos, {1, 2, 3, 4, 5});
    if (grd) grd->setToolTip(QStringLiteral("PRODUCTOS"));
    m_grdFacturas = grd;
}

namespace {
// First column of a "sum owed" row (NULL -> 0) and the document's total and paid beside it.
void leerDeuda(const QString& proc, int id, double* deuda, Currency* total, Currency* pagado)
{
    Recordset rs = CallProcedureRecordset(proc, {id});
    *deuda = 0;
    *total = Currency();
    *pagado = Currency();
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    const QVariant v = rs.value(0);
    *deuda = v.isNull() ? 0.0 : CDbl(v);
    // The total and the paid amount are taken only when the procedure returns at least three
    // columns; otherwise they stay at 0. The outputs were cleared beforehand, so figures of the
    // previous document do not survive a query without rows.
    if (rs.fieldCount() > 2) {
        *total = importe(rs.value(1));
        *pagado = importe(rs.value(2));
    }
}
} // namespace

// Loads one invoice: its lines into the grid, its note into the text field if one is given, and
// its debt, total and paid amount into the members.
void clsAppComprasPagos::setFactura(int intFacturaId, QLineEdit* txtObserva)
{
    // The field count tells which layout the shared table has now: six for document lines,
    // thirteen for documents to pay. The table is rebuilt only when it is the other one.
    if (!rsProductos || rsProductos->fieldCount() != 6) IniciaGrillaProductos(m_grdFacturas);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaCompraByFacturaId"), {intFacturaId});
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const Currency cant = importe(rs.value(QStringLiteral("rfcCantidad")));
        const Currency precio = importe(rs.value(QStringLiteral("rfcPrecioU")));
        // The price of the line is calculated here, not read: a quantity of 2.5 at 10.40 gives
        // 26.00. The product is made in double and then brought back to Currency.
        appendRow(*rsProductos, {rs.value(QStringLiteral("rfcRenglonFacCompraId")),
                                 QStringLiteral("HE") + QString::number(rs.value(QStringLiteral("prdProductoId")).toLongLong()),
                                 rs.value(QStringLiteral("prdNombre")), cant.toDouble(), QVariant::fromValue(precio),
                                 QVariant::fromValue(Currency::fromDouble(cant.toDouble() * precio.toDouble()))});
    }
    if (txtObserva) {
        const QVariant obs = primerValor(QStringLiteral("getComprasFacturasById"), {intFacturaId}, QStringLiteral("fcoObservacion"));
        // An invoice without a note clears the field, so the text of the previous invoice does not
        // remain.
        txtObserva->setText(obs.isValid() && !obs.isNull() ? obs.toString() : QString());
    }
    leerDeuda(QStringLiteral("getCreateGetSumPagoFactura"), intFacturaId, &dblDeudaTotal, &curTotalDocumento, &curPagadoDocumento);
    refrescarGrilla(m_grdFacturas, rsProductos);
}

// A debit note is shown without lines: the grid is emptied and only its debt, total and paid
// amount are read.
void clsAppComprasPagos::setNotaDebito(int intNotaDebitoId)
{
    if (!rsProductos || rsProductos->fieldCount() != 6) IniciaGrillaProductos(m_grdFacturas);
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    leerDeuda(QStringLiteral("getCompraGetSumPagoNd"), intNotaDebitoId, &dblDeudaTotal, &curTotalDocumento, &curPagadoDocumento);
    refrescarGrilla(m_grdFacturas, rsProductos);
}

// The result is a number in a QVariant and not an unset value: an unknown document, a NULL type
// and any code other than "FC" or "ND" give 0.
QVariant clsAppComprasPagos::getTipoDoc(int intDocId, const QString& strDoc)
{
    QString proc;
    if (strDoc == QLatin1String("FC")) proc = QStringLiteral("getComprasTipoFacturaById");
    else if (strDoc == QLatin1String("ND")) proc = QStringLiteral("getComprasTipoNotaDebitoById");
    else return 0;
    const QVariant v = primerValor(proc, {intDocId});
    return v.isValid() && !v.isNull() ? v : QVariant(0);
}

// The same text as getDescripChequeByChequera, with the bank account looked up by its own id.
QString clsAppComprasPagos::getDescripCheque(int intCtaId, const QString& txtNroCheque, const QDate& dtmFechaEmision,
                                             const QDate& dtmFechaCobro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCuentaBancoByCtaId"), {intCtaId});
    if (rs.RecordCount() == 0) return QStringLiteral("Sin datos de la cuenta");
    rs.MoveFirst();
    const QLocale loc;
    const QString sep = QStringLiteral(" - ");
    return rs.value(QStringLiteral("cajDescripcion")).toString().trimmed() + sep +
           rs.value(QStringLiteral("cajTitular")).toString().trimmed() + sep + txtNroCheque.trimmed() + sep +
           loc.toString(dtmFechaEmision, QLocale::ShortFormat) + sep + loc.toString(dtmFechaCobro, QLocale::ShortFormat);
}

// True means that the box covers the payment lines, not that something was written. On false the
// user has already been told. No cost centre is passed, so formaSinFondos uses its default.
bool clsAppComprasPagos::addCobro(int intDocId, int intCajaId, const QDate& dtmFecha)
{
    // Nothing stores a single-document payment: the save is the funds check alone.
    (void)intDocId;
    (void)dtmFecha;
    if (formaSinFondos(intCajaId) == 0) return true;
    MsgBox(QStringLiteral("No posee fondos suficientes para hacer el pago"), vbInformation);
    return false;
}

// Debit notes go through the same check, as the document id plays no part in it.
bool clsAppComprasPagos::addCobroND(int intDocId, int intCajaId, const QDate& dtmFecha)
{
    return addCobro(intDocId, intCajaId, dtmFecha);
}

// Fills the same list as llenarCobros from a result with other column names. This one has no
// separate number, so the payment id serves both as the visible "Nro" and as the hidden id.
void clsAppComprasPagos::setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta)
{
    if (!rsCobros) IniciaGrillaCobros();
    while (rsCobros->RecordCount() > 0) rsCobros->removeRow(0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasPago"),
                                          {intClienteId, dtmFecDesde.toString(QStringLiteral("yyyyMMdd")),
                                           dtmFecHasta.toString(QStringLiteral("yyyyMMdd"))});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        appendRow(*rsCobros, {rs.value(QStringLiteral("tipo")), rs.value(QStringLiteral("pagPagoId")), rs.value(QStringLiteral("pagFecha")),
                              QVariant::fromValue(importe(rs.value(QStringLiteral("pagTotal")))), rs.value(QStringLiteral("pagPagoId"))});
    rsCobros->MoveLast();
    if (m_grdCobros)
        if (auto* m = qobject_cast<DocumentGridModel*>(m_grdCobros->model())) m->refresh();
}

// Updates the two grids that depend on the running totals. The search list is not included, since
// the methods that fill it refresh it themselves.
void clsAppComprasPagos::refrescar()
{
    refrescarGrilla(m_grdFacturas, rsProductos);
    refrescarGrilla(m_grdDetalle, rsDetalle);
}

} // namespace qv
