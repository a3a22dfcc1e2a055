/*
 * Holds one switchboard job in memory and moves it between the grids and the server's stored
 * procedures. The table rsProductos serves several tasks: job lines, profitability, material
 * requests and held lines each build it with their own columns, so a method works only on the
 * table its task has built. Adding, editing and deleting lines adjust running totals kept beside
 * the table instead of summing it again. Saving sends the tables as XML with the totals and reads
 * back a number, where zero or less is a refusal. The confirmation stores an invoice and marks the
 * job in one transaction.
 */
#include "switchboards/clsAppVentasTablero.h"
#include "products/ProductCode.h"
#include "products/clsCalculoPrecios.h"

#include "core/InputBoxes.h"
#include "core/RenglonConIva.h"
#include "core/FormControls.h"
#include "core/TablasDocumento.h"
#include "core/GridSort.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include "core/DocumentGridModel.h"
#include "stock/StockGrid.h"
#include "switchboards/SwitchboardMath.h"

#include <QFontMetrics>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

namespace qv {

namespace {

using tablas::nuevaTabla;

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
QVariant cur(Currency c) { return QVariant::fromValue(c); }
// Read from the session at each call and not kept, so a changed setting reaches the next total
// that is rounded.
int decimales() { return SessionSettings().CANT_DECIMALES; }
// Rounds a running total to the session's number of decimals, which is a separate setting from the
// cent to which the line amounts are computed.
Currency dec(Currency c) { return roundAmount(c, decimales()); }

// Gives an invalid QVariant when the column or the row does not exist, and intOf, curAt and dblAt
// turn that into 0. A table that lacks a column can therefore be read without a check, but a
// misspelt column name shows up as zeros and blanks and not as an error.
QVariant val(const Recordset& rs, int row, const QString& field)
{
    const int c = rs.fieldIndex(field);
    return c < 0 || row < 0 || row >= rs.RecordCount() ? QVariant() : rs.at(row, c);
}
// Unlike val, this has no check: the column must exist in the table at hand and the row must be in
// range.
void put(Recordset& rs, int row, const QString& field, const QVariant& v) { rs.setAt(row, rs.fieldIndex(field), v); }
// A cell as an amount: typed texts in the Argentine form, anything else as a number; Null is 0.
Currency curAt(const Recordset& rs, int row, const QString& field)
{
    const QVariant v = val(rs, row, field);
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        // A text that cannot be read as an amount counts as 0, so one bad cell does not stop a
        // total.
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
// Reads a cell as curAt does, but into a double, for quantities. Currency is a registered type and
// not one of QVariant's built-in ones, so it is recognised by its meta type and converted by its
// own method before CDbl gets the rest.
double dblAt(const Recordset& rs, int row, const QString& field)
{
    const QVariant v = val(rs, row, field);
    if (v.isNull() || !v.isValid()) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : 0.0;
    }
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDouble() : CDbl(v);
}
// Null gives 0, which the callers take as "none" for an id and as "not given" for a line number.
int intOf(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }

// Names that the table lacks are skipped, so a list of columns may be longer than the table at
// hand.
void hideColumns(QTableView* g, const Recordset& rs, const QStringList& fields)
{
    for (const QString& f : fields)
        if (const int c = rs.fieldIndex(f); c >= 0) g->setColumnHidden(c, true);
}
// Widths are given in twips and converted to pixels here. A width of 0 or less, or an unknown
// column, leaves the grid's own width.
void setWidths(QTableView* g, const Recordset& rs, const QList<QPair<QString, int>>& widths)
{
    for (const auto& [f, w] : widths)
        if (const int c = rs.fieldIndex(f); c >= 0 && w > 0) fitColumnWidth(g, c, twipsToPixels(w));
}

// The lines table, in this order (the save and the windows read it by name).
const QStringList kLineas = {
    QStringLiteral("ID"),           QStringLiteral("Nro."),           QStringLiteral("Codigo"),
    QStringLiteral("Cod.Prv"),      QStringLiteral("Descripcion"),    QStringLiteral("PU"),
    QStringLiteral("Dto."),         QStringLiteral("Rec."),           QStringLiteral("PU Con Dto."),
    QStringLiteral("IVA"),          QStringLiteral("Imp. IVA"),       QStringLiteral("PU Con IVA."),
    QStringLiteral("Cant."),        QStringLiteral("STotal Sin IVA."), QStringLiteral("Total Iva"),
    QStringLiteral("TOTAL"),        QStringLiteral("Index"),          QStringLiteral("PrecioCompra"),
    QStringLiteral("RentDeseada"),  QStringLiteral("PrecioCompraUnitario"), QStringLiteral("ofpOfertaProductoId")};

// Walks kLineas so that the types come out in the order of the names, since nuevaTabla pairs the
// two by position. Columns not named here are QVariant: such a cell can hold a Currency written by
// the code or a text typed by the user, and curAt and dblAt read both.
std::vector<QMetaType> tiposLineas()
{
    std::vector<QMetaType> t;
    for (const QString& n : kLineas) {
        if (n == QLatin1String("ID") || n == QLatin1String("Nro.") || n == QLatin1String("ofpOfertaProductoId"))
            t.push_back(tInt());
        else if (n == QLatin1String("Codigo"))
            t.push_back(tTxt());
        else if (n == QLatin1String("PrecioCompra") || n == QLatin1String("RentDeseada")
                 || n == QLatin1String("PrecioCompraUnitario"))
            t.push_back(tCur());
        else
            t.push_back(tVar());
    }
    return t;
}

// The profitability table.
const QStringList kRent = {
    QStringLiteral("ID"),          QStringLiteral("Nro."),        QStringLiteral("Codigo"),   QStringLiteral("Cod.Prv"),
    QStringLiteral("Descripcion"), QStringLiteral("PU"),          QStringLiteral("Dto."),     QStringLiteral("Rec."),
    QStringLiteral("PU Con Dto."), QStringLiteral("IVA"),         QStringLiteral("Imp. IVA"), QStringLiteral("PU Con IVA."),
    QStringLiteral("Cant."),       QStringLiteral("Cant.Usada"),  QStringLiteral("STotal Sin IVA."),
    QStringLiteral("Total Iva"),   QStringLiteral("TOTAL"),       QStringLiteral("Costo U."), QStringLiteral("Costo T."),
    QStringLiteral("Rent."),       QStringLiteral("Index"),       QStringLiteral("PrecioCompra"),
    QStringLiteral("RentDeseada"), QStringLiteral("PrecioCompraUnitario"), QStringLiteral("ofpOfertaProductoId")};

// SwitchboardLinesXml: attribute and column.
const std::pair<const char*, const char*> kXml[] = {
    {"ProductoID", "ID"},       {"Cantidad", "Cant."},          {"PrecioU", "PU"},
    {"Dto", "Dto."},            {"PrecioConDto", "PU Con Dto."}, {"IVA", "IVA"},
    {"ImpIva", "Imp. IVA"},     {"PrecioUConIva", "PU Con IVA."}, {"STotalSinIVA", "STotal Sin IVA."},
    {"TotalIva", "Total Iva"},  {"TOTAL", "TOTAL"},              {"PrecioCompra", "PrecioCompraUnitario"},
    {"RentDeseada", "RentDeseada"}, {"Rec", "Rec."},             {"NroRec", "Nro."},
    {"ofpOfertaProductoId", "ofpOfertaProductoId"}};

// A value as the lists carry it: the regional text, every point dropped, the comma as the point.
QString valorXml(const QVariant& v)
{
    QString t = CStr(v);
    // The points must go before the comma is changed, or the new decimal point would be removed
    // too: "1.234,50" becomes "1234,50" and then "1234.50". The value has to arrive in regional
    // form, because a text "12.5" would leave as "125".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return xmlEscape(t);
}

// Writes one File element per row with the attributes in the order of `attrs`, each a pair of
// attribute name and column name. A null table gives an empty ROOT, so the procedure still
// receives a well formed document.
QString filasXml(const Recordset* rs, const std::vector<std::pair<QString, QString>>& attrs)
{
    QString out = QStringLiteral("<ROOT>");
    if (rs)
        for (int r = 0; r < rs->RecordCount(); ++r) {
            out += QStringLiteral("<File ");
            for (const auto& [nombre, columna] : attrs)
                out += QLatin1Char(' ') + nombre + QStringLiteral("=\"") + valorXml(val(*rs, r, columna)) + QLatin1Char('"');
            out += QStringLiteral("/>");
        }
    return out + QStringLiteral("</ROOT>");
}

// The percentage texts of the profitability table: two decimals, regional form.
QString textoRent(Currency c) { return formatNumber(c, 2, false); }

// Shown for the answer -20, which the saves, the confirmation and the material requests share.
const QString kSinPermiso = QStringLiteral("No tiene permiso para realizar esta operación");
// Its code depends on the procedure: -5 when a job is updated, -4 when it is confirmed. The
// answers therefore cannot be translated by one common table.
const QString kOtraSucursal = QStringLiteral("El tablero es de otra sucursal: solo su sucursal puede modificarlo, eliminarlo o confirmarlo");
// bonificacionInvalida also uses this sentence as the tail of a longer one, with its first letter
// lowered, so it has to keep reading as a clause.
const QString kBonificacion = QStringLiteral("La bonificación debe ser mayor o igual que 0 y menor que 100");
// The server's answers to amounts that do not add up (-35 a line, -36 the totals); nothing was stored.
const QString kRenglonNoCuadra = QStringLiteral("No se puede guardar el tablero: un renglón tiene un importe negativo, un "
                                                "descuento del 100 % o más, o importes que no son la cantidad por el precio con "
                                                "descuento y recargo más su IVA.");
const QString kTotalesNoCuadran = QStringLiteral("No se puede guardar el tablero: los totales no son la suma de sus renglones "
                                                 "y otros gastos, el IVA y el total con la bonificación.");

} // namespace

clsAppVentasTablero::clsAppVentasTablero() = default;

// The program's own rule is the server's: it finds the refused line and says why.
void clsAppVentasTablero::avisarRenglonRechazado() const
{
    const QString renglon = rsProductos ? renglonConIvaRechazado(*rsProductos) : QString();
    MsgBox(renglon.isEmpty() ? kRenglonNoCuadra : QStringLiteral("No se puede guardar el tablero: %1.").arg(renglon), vbCritical);
}
clsAppVentasTablero::~clsAppVentasTablero() = default;

// --- Lines --------------------------------------------------------------------------------------

void clsAppVentasTablero::IniciaGrillaProductos(QTableView* grd)
{
    // Starts from a new table, so lines held before are dropped. `grd` may be null for work
    // without a window: the table and its model exist all the same, and only the binding, the
    // widths and the hidden columns are skipped.
    rsProductos = nuevaTabla(kLineas, tiposLineas());
    auto* m = new stock::LineGridModel(rsProductos);
    m_productosModel = m;
    // Locks what the code computes or looks up. Nro., PU, Dto., Rec. and Cant. remain open to
    // typing, and after such an edit recalcularRenglon has to bring the locked cells back in step.
    for (const char* f : {"ID", "Codigo", "Descripcion", "Cod.Prv", "PU Con Dto.", "IVA", "Imp. IVA", "PU Con IVA.",
                          "STotal Sin IVA.", "Total Iva", "TOTAL", "Index", "PrecioCompra", "RentDeseada",
                          "PrecioCompraUnitario", "ofpOfertaProductoId"})
        m->setLocked(QLatin1String(f));
    for (const char* f : {"PU", "Dto.", "PU Con Dto.", "IVA", "Imp. IVA", "PU Con IVA.", "Cant.", "STotal Sin IVA.",
                          "Total Iva", "TOTAL"})
        m->setRightAligned(QLatin1String(f));
    m->setProductQuantity(QStringLiteral("Cant."), QStringLiteral("ID")); // whole units unless sold by length
    // The typed cells take what their entry boxes take: a number, never below zero; the discount
    // cell refuses 100 or more at once, as the entry row's box does.
    for (const char* f : {"PU", "Dto.", "Rec."}) m->setNumberRule(QLatin1String(f), NumberDecimals);
    m->setPercentLimit(QStringLiteral("Dto."), QStringLiteral("El descuento debe ser menor que 100"));
    // The supplier's code and the name are texts: a code "0012" is shown as it is, not as 12,00.
    for (const char* f : {"Rec.", "PU", "PU Con Dto.", "Imp. IVA", "PU Con IVA.", "STotal Sin IVA.", "Total Iva", "TOTAL"})
        m->setAmountFormat(QLatin1String(f));
    m->setQuantityFormat(QStringLiteral("Cant."));
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        const QString layout = settings.value(QStringLiteral("ConfigGrillas/ProductosPresupuesto")).toString();
        bool applied = false;
        // The layout is a convenience: when it is refused or its reading throws, the grid opens
        // with the widths below instead of failing.
        try {
            applied = MainFunctions().setDataGridConfig(grd, layout);
        } catch (const Error&) {
            applied = false;
        }
        if (!applied)
            setWidths(grd, *rsProductos,
                      {{QStringLiteral("ID"), 100}, {QStringLiteral("Nro."), 350}, {QStringLiteral("Codigo"), 800},
                       {QStringLiteral("Cod.Prv"), 800}, {QStringLiteral("Descripcion"), 4100}, {QStringLiteral("PU"), 800},
                       {QStringLiteral("Dto."), 500}, {QStringLiteral("PU Con Dto."), 800}, {QStringLiteral("IVA"), 500},
                       {QStringLiteral("Imp. IVA"), 800}, {QStringLiteral("PU Con IVA."), 1000},
                       {QStringLiteral("Cant."), 500}, {QStringLiteral("STotal Sin IVA."), 1000},
                       {QStringLiteral("Total Iva"), 800}, {QStringLiteral("TOTAL"), 1000}});
        // A stored layout may have left columns hidden, so all are shown first and the internal
        // ones hidden afterwards. In the opposite order the ids and purchase costs would appear on
        // screen.
        for (int c = 0; c < rsProductos->fieldCount(); ++c) grd->setColumnHidden(c, false);
        hideColumns(grd, *rsProductos,
                    {QStringLiteral("ID"), QStringLiteral("Rec."), QStringLiteral("Index"), QStringLiteral("PrecioCompra"),
                     QStringLiteral("RentDeseada"), QStringLiteral("PrecioCompraUnitario"),
                     QStringLiteral("ofpOfertaProductoId")});
    }
    // This also clears the sum of the other costs, which belongs to another table. The products
    // grid therefore has to be started before load, or the costs that load has summed would be
    // lost from talImporteManoObra.
    talImporteManoObra = talImporteSinIva = talImporteIva = talImporteTotal = Currency();
    dblMontoCompra = dblSumaRent = dblPorcRent = Currency();
}

// Appends a line whose amounts the caller has already worked out and adds them to the running
// totals. Price, discount and VAT are not computed again here, so the arguments must agree with
// each other, either as SwitchboardMath::linea returns them or as the server stored them.
void clsAppVentasTablero::addProducto(int intProductoId, double dblCantidad, const QString& strCod, Currency curPU,
                                      Currency curDto, Currency curRec, Currency curPUConDto, Currency /*curTotal*/,
                                      Currency curAlicIva, Currency curImpIva, Currency curPUConIva, Currency curSTotalSinIva,
                                      Currency curTotalIva, Currency curTotalConIva, int intListaId, Currency pPrecioCompra,
                                      Currency pRentDeseada, int pOrden, int pofpOfertaProductoId, int /*vTVenta*/)
{
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    Recordset& rs = *rsProductos;
    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProductoId});
    // An unknown product adds no line and leaves the totals alone, and the caller gets no signal
    // of it.
    if (prod.RecordCount() == 0) return;
    int nro = pOrden;
    if (nro == 0) nro = rs.RecordCount() > 0 ? intOf(val(rs, rs.RecordCount() - 1, QStringLiteral("Nro."))) + 1 : 1;
    Currency precio, costoU, rentLista;
    // These stay at zero when the product has no row in the list, because getRentProductoByLista
    // then returns without writing them.
    getRentProductoByLista(intProductoId, intListaId, precio, costoU, rentLista);
    for (int p = 0; p < prod.RecordCount(); ++p) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << QVariant();
        rs.appendRow(row);
        const int r = rs.RecordCount() - 1;
        put(rs, r, QStringLiteral("Nro."), nro);
        put(rs, r, QStringLiteral("ID"), intOf(val(prod, p, QStringLiteral("prdProductoId"))));
        // Pads or cuts the code to exactly 20 characters, which is why cambiarLista trims it
        // before showing it in a message.
        put(rs, r, QStringLiteral("Codigo"), strCod.leftJustified(20, QLatin1Char(' '), true));
        const QVariant prv = val(prod, p, QStringLiteral("prpCodigoProveedor"));
        if (!prv.isNull() && prv.isValid()) put(rs, r, QStringLiteral("Cod.Prv"), prv.toString());
        put(rs, r, QStringLiteral("Descripcion"), val(prod, p, QStringLiteral("prdNombre")).toString().trimmed());
        put(rs, r, QStringLiteral("Cant."), dblCantidad);
        put(rs, r, QStringLiteral("PU"), cur(curPU));
        put(rs, r, QStringLiteral("Dto."), cur(curDto));
        put(rs, r, QStringLiteral("Rec."), cur(curRec));
        put(rs, r, QStringLiteral("PU Con Dto."), cur(curPUConDto));
        put(rs, r, QStringLiteral("IVA"), cur(curAlicIva));
        put(rs, r, QStringLiteral("Imp. IVA"), cur(curImpIva));
        put(rs, r, QStringLiteral("PU Con IVA."), cur(curPUConIva));
        put(rs, r, QStringLiteral("STotal Sin IVA."), cur(curSTotalSinIva));
        put(rs, r, QStringLiteral("Total Iva"), cur(curTotalIva));
        put(rs, r, QStringLiteral("TOTAL"), cur(curTotalConIva));
        put(rs, r, QStringLiteral("Index"), r + 1);
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), pofpOfertaProductoId);
        // The cost received is that of the whole line, so the unit cost is derived from it: 300
        // for 4 units gives 75. With a quantity of 0 the division is skipped and the cost is kept
        // as it came.
        if (!pPrecioCompra.isZero()) {
            put(rs, r, QStringLiteral("PrecioCompra"), cur(pPrecioCompra));
            put(rs, r, QStringLiteral("PrecioCompraUnitario"),
                cur(dblCantidad != 0 ? Currency::fromDouble(pPrecioCompra.toDouble() / dblCantidad) : pPrecioCompra));
            dblMontoCompra += pPrecioCompra;
        } else {
            // A cost of zero means "not given", and the list supplies it: a unit cost of 75 with a
            // quantity of 4 gives 300 for the line.
            const Currency total = Currency::fromDouble(costoU.toDouble() * dblCantidad);
            put(rs, r, QStringLiteral("PrecioCompraUnitario"), cur(costoU));
            put(rs, r, QStringLiteral("PrecioCompra"), cur(total));
            dblMontoCompra += total;
        }
        // The caller's wanted profit wins over the list's, and zero is read as "not given".
        const Currency rent = !pRentDeseada.isZero() ? pRentDeseada : rentLista;
        put(rs, r, QStringLiteral("RentDeseada"), cur(rent));
        dblSumaRent += rent;
        // The new row is already in the table, so the count includes it: wanted profits of 30 and
        // 40 give an average of 35.
        dblPorcRent = dblSumaRent / Currency(rs.RecordCount());
        talImporteSinIva = dec(talImporteSinIva + curSTotalSinIva);
        talImporteIva = dec(talImporteIva + curTotalIva);
        talImporteTotal = dec(talImporteTotal + curTotalConIva);
        // Leaves the cursor on the new line, because delProducto works on the current row and
        // takes no row number.
        rs.Move(r);
    }
    if (m_productosModel) m_productosModel->refresh();
}

// Takes the current line out of the totals but leaves the row in the table; the caller removes the
// row right after, as importarPresupuesto does. A second call before that removal would subtract
// the same line twice. Without a current row nothing happens.
void clsAppVentasTablero::delProducto()
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    talImporteIva -= curAt(rs, r, QStringLiteral("Total Iva"));
    talImporteTotal -= curAt(rs, r, QStringLiteral("TOTAL"));
    talImporteSinIva = dec(talImporteSinIva - curAt(rs, r, QStringLiteral("STotal Sin IVA.")));
    dblMontoCompra -= curAt(rs, r, QStringLiteral("PrecioCompra"));
    dblSumaRent -= curAt(rs, r, QStringLiteral("RentDeseada"));
    // The row is still in the table at this point, so the average is taken over one row fewer.
    // Deleting the last line leaves none, and the average becomes 0 instead of a division by zero.
    const int quedan = rs.RecordCount() - 1;
    dblPorcRent = quedan > 0 ? dblSumaRent / Currency(quedan) : Currency();
}

// Finds the line by its Nro. and not by its position, then replaces its product and amounts. Each
// total is corrected by subtracting the cell's old amount and adding the new one, so the old cell
// must be read before it is overwritten. A number that is not found changes no line.
void clsAppVentasTablero::updateRenglon(int pNroId, int ProductoId, double txtCant, Currency TXTPRECIOU, Currency TXTDTO,
                                        Currency curRec, Currency curPUConDto, Currency curAlicIva, Currency curImpIva,
                                        Currency curPUConIva, Currency curSTotalSinIva, Currency curTotalIva,
                                        Currency curTotalConIva, int intListaId, int pofpOfertaProductoId)
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    Currency precio, costoU, rentLista;
    getRentProductoByLista(ProductoId, intListaId, precio, costoU, rentLista);
    // The search stops at the first match, so the numbers must be unique for the right line to be
    // changed.
    int r = -1;
    for (int i = 0; i < rs.RecordCount() && r < 0; ++i)
        if (intOf(val(rs, i, QStringLiteral("Nro."))) == pNroId) r = i;
    if (r >= 0) {
        const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {ProductoId});
        // When the product is not found, the line keeps its code and name and just the quantities
        // and amounts change.
        if (prod.RecordCount() > 0) {
            put(rs, r, QStringLiteral("ID"), intOf(val(prod, 0, QStringLiteral("prdProductoId"))));
            put(rs, r, QStringLiteral("Codigo"), val(prod, 0, QStringLiteral("codigo")).toString());
            const QVariant prv = val(prod, 0, QStringLiteral("prpCodigoProveedor"));
            if (!prv.isNull() && prv.isValid()) put(rs, r, QStringLiteral("Cod.Prv"), prv.toString());
            put(rs, r, QStringLiteral("Descripcion"), val(prod, 0, QStringLiteral("prdNombre")).toString().trimmed());
        }
        put(rs, r, QStringLiteral("Cant."), txtCant);
        put(rs, r, QStringLiteral("PU"), cur(TXTPRECIOU));
        put(rs, r, QStringLiteral("Dto."), cur(TXTDTO));
        put(rs, r, QStringLiteral("Rec."), cur(curRec));
        put(rs, r, QStringLiteral("PU Con Dto."), cur(curPUConDto));
        put(rs, r, QStringLiteral("IVA"), cur(curAlicIva));
        put(rs, r, QStringLiteral("Imp. IVA"), cur(curImpIva));
        put(rs, r, QStringLiteral("PU Con IVA."), cur(curPUConIva));
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), pofpOfertaProductoId);
        // The wanted profit comes from the list again, so a different one that was given to
        // addProducto does not survive an edit of the line.
        dblSumaRent = dblSumaRent - curAt(rs, r, QStringLiteral("RentDeseada")) + rentLista;
        put(rs, r, QStringLiteral("RentDeseada"), cur(rentLista));
        // The cost is worked out again from the list too. Going from 3 to 5 units at 75 takes 225
        // out of dblMontoCompra and puts 375 in, a rise of 150.
        const Currency compra = Currency::fromDouble(costoU.toDouble() * txtCant);
        dblMontoCompra = dblMontoCompra - curAt(rs, r, QStringLiteral("PrecioCompra")) + compra;
        put(rs, r, QStringLiteral("PrecioCompra"), cur(compra));
        put(rs, r, QStringLiteral("PrecioCompraUnitario"), cur(costoU));
        talImporteIva = talImporteIva - curAt(rs, r, QStringLiteral("Total Iva")) + curTotalIva;
        put(rs, r, QStringLiteral("Total Iva"), cur(curTotalIva));
        talImporteTotal = talImporteTotal - curAt(rs, r, QStringLiteral("TOTAL")) + curTotalConIva;
        put(rs, r, QStringLiteral("TOTAL"), cur(curTotalConIva));
        talImporteSinIva = dec(talImporteSinIva - curAt(rs, r, QStringLiteral("STotal Sin IVA.")));
        put(rs, r, QStringLiteral("STotal Sin IVA."), cur(curSTotalSinIva));
        talImporteSinIva = dec(curSTotalSinIva + talImporteSinIva);
        rs.Move(r);
    }
    // The number of lines has not changed, so the sum is divided by the full count, and an empty
    // table gives 0.
    dblPorcRent = rs.RecordCount() > 0 ? Currency::fromDouble(dblSumaRent.toDouble() / rs.RecordCount()) : Currency();
    if (m_productosModel) m_productosModel->refresh();
}

// Brings a line back in step after one of its cells was typed. It computes the amounts from price,
// discount, surcharge, VAT rate and quantity, then hands them to updateRenglon. The typed cells
// are in none of the totals, so the derived cells still hold the old amounts that updateRenglon
// has to subtract. A row out of range is ignored.
void clsAppVentasTablero::recalcularRenglon(int row, int intListaId)
{
    if (!rsProductos || row < 0 || row >= rsProductos->RecordCount()) return;
    const Recordset& rs = *rsProductos;
    const Currency alic = curAt(rs, row, QStringLiteral("IVA"));
    const double cant = dblAt(rs, row, QStringLiteral("Cant."));
    const SwitchboardMath::Linea l =
        SwitchboardMath::linea(curAt(rs, row, QStringLiteral("PU")), curAt(rs, row, QStringLiteral("Dto.")),
                               curAt(rs, row, QStringLiteral("Rec.")), alic, cant);
    updateRenglon(intOf(val(rs, row, QStringLiteral("Nro."))), intOf(val(rs, row, QStringLiteral("ID"))), cant,
                  curAt(rs, row, QStringLiteral("PU")), curAt(rs, row, QStringLiteral("Dto.")),
                  curAt(rs, row, QStringLiteral("Rec.")), l.puConDto, alic, l.impIva, l.puConIva, l.sTotalSinIva,
                  l.totalIva, l.total, intListaId, intOf(val(rs, row, QStringLiteral("ofpOfertaProductoId"))));
}

// Sorts the lines by Nro., then by ID among equal numbers, and writes them back into the same
// table, so a grid bound to it stays valid. With `boolReenumerar` the gaps close: 2, 5, 9 becomes
// 1, 2, 3. The totals need no change, as sums do not depend on the order.
void clsAppVentasTablero::reenumerarRenglones(bool boolReenumerar)
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int n = rs.RecordCount();
    // The rows are copied out before the first write, because writing the sorted order straight
    // into the table would overwrite rows still to be read.
    std::vector<QVariantList> filas(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) filas[r] << rs.at(r, c);
    const int cNro = rs.fieldIndex(QStringLiteral("Nro."));
    const int cId = rs.fieldIndex(QStringLiteral("ID"));
    // The sort is stable, so lines with the same number and the same product keep their relative
    // order.
    std::stable_sort(filas.begin(), filas.end(), [&](const QVariantList& a, const QVariantList& b) {
        const int na = intOf(a[cNro]), nb = intOf(b[cNro]);
        return na != nb ? na < nb : intOf(a[cId]) < intOf(b[cId]);
    });
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < rs.fieldCount(); ++c) rs.setAt(r, c, filas[r][c]);
        if (boolReenumerar) rs.setAt(r, cNro, r + 1);
    }
    // Leaves the cursor on the last line. Once the lines are sorted, that row also has the highest
    // number, which is the one addProducto reads to number the next line.
    if (boolReenumerar && n > 0) rs.Move(n - 1);
    if (m_productosModel) m_productosModel->refresh();
}

int clsAppVentasTablero::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

// Uses the first row alone as the product's rate; a product without tax rows counts as 0 %.
Currency clsAppVentasTablero::getImpuestoByProdID(int ProdID)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {ProdID});
    return rs.RecordCount() == 0 ? Currency() : curAt(rs, 0, QStringLiteral("impAlicuota"));
}

// Returns three values through its references and leaves them untouched when the list has no row
// for the product. Callers therefore pass variables that are still zero, so that a missing row
// reads as no cost and no margin.
void clsAppVentasTablero::getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras,
                                                 Currency& pRecargo)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {CataID, ProdID});
    if (rs.RecordCount() == 0) return;
    // The unit cost of a switchboard line is the list price itself.
    pPrecio = curAt(rs, 0, QStringLiteral("prdPrecio"));
    pPrecioCompras = pPrecio;
    pRecargo = SwitchboardMath::rentDeseada(curAt(rs, 0, QStringLiteral("cprRecargo")), SessionSettings().MinimumProfit);
}

// `precio` is both input and output: it goes in net and comes back with the taxes that this
// document type puts on the product. The return value is the same amount. A second call on the
// same variable would add the taxes again.
Currency clsAppVentasTablero::getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio)
{
    // The invoice's rule: each rate on the net, each tax to the cent.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {intProId, inttipodoc});
    QList<Currency> alicuotas;
    for (int r = 0; r < rs.RecordCount(); ++r) alicuotas << curAt(rs, r, QStringLiteral("impAlicuota"));
    precio = clsCalculoPrecios::precioConImpuestos(precio, alicuotas);
    return precio;
}

void clsAppVentasTablero::IniciaGrillaProdPend(QTableView* grd)
{
    // The table is created before the check for a grid, so setProdPend finds one even without a
    // window.
    rsProdPendientes = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                   QStringLiteral("Cantidad")},
                                  {tInt(), tVar(), tVar(), tVar()});
    if (!grd) return;
    auto* m = new stock::LineGridModel(rsProdPendientes);
    for (const char* f : {"ID", "Codigo", "Descripcion", "Cantidad"}) m->setLocked(QLatin1String(f));
    m->setQuantityFormat(QStringLiteral("Cantidad"));
    m->setRightAligned(QStringLiteral("Cantidad"));
    m->bind(grd);
    grd->setWindowTitle(QStringLiteral("PENDIENTE"));
    setWidths(grd, *rsProdPendientes,
              {{QStringLiteral("ID"), 100}, {QStringLiteral("Codigo"), 1000}, {QStringLiteral("Descripcion"), 4100},
               {QStringLiteral("Cantidad"), 1000}});
    hideColumns(grd, *rsProdPendientes, {QStringLiteral("ID")});
}

// The search also moves the cursor: to the line found, or past the last row when the product is
// absent. A caller has to look at the answer before it works on the current line. With several
// lines of the same product the first one is taken.
bool clsAppVentasTablero::getExistProducById(int intProductid)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    Recordset& rs = *rsProductos;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (intOf(val(rs, r, QStringLiteral("ID"))) == intProductid) {
            rs.Move(r);
            return true;
        }
    rs.Move(rs.RecordCount());
    return false;
}

// --- Prices by list -----------------------------------------------------------------------------

Currency clsAppVentasTablero::getPreciosByLista(int ProducID, int IdLista)
{
    Command cmd(MainConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

// Asks the same question as getPreciosByLista over the lookup connection instead of the main one;
// importarPresupuesto prices its lines this way.
Currency clsAppVentasTablero::getPreciosByListaConn2(int ProducID, int IdLista)
{
    Command cmd(LookupConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

// Reprices the job from another list in two passes: the first reads and checks the prices, the
// second rewrites the lines and builds the totals up from zero. Quantity, discount and VAT rate
// are kept, while price, cost, wanted profit and the derived amounts are replaced.
void clsAppVentasTablero::cambiarLista(int intLista)
{
    // With no lines there is nothing to reprice, but the totals are still set to zero so that they
    // match the empty table.
    if (!rsProductos || rsProductos->RecordCount() == 0) {
        dblMontoCompra = dblSumaRent = talImporteSinIva = talImporteIva = talImporteTotal = dblPorcRent = Currency();
        return;
    }
    Recordset& rs = *rsProductos;
    const int n = rs.RecordCount();
    // Every price is read before any line changes: a product without a price in the new list
    // stops the change with the lines and totals as they were.
    std::vector<Currency> precios;
    for (int r = 0; r < n; ++r) {
        const Currency p = getPreciosByLista(intOf(val(rs, r, QStringLiteral("ID"))), intLista);
        if (p <= Currency(0))
            throw Error(3021, QStringLiteral("El producto %1 no tiene precio en la lista elegida")
                                  .arg(val(rs, r, QStringLiteral("Codigo")).toString().trimmed()));
        precios.push_back(p);
    }
    dblMontoCompra = dblSumaRent = talImporteSinIva = talImporteIva = talImporteTotal = dblPorcRent = Currency();
    for (int r = 0; r < n; ++r) {
        const int prod = intOf(val(rs, r, QStringLiteral("ID")));
        // Declared inside the loop so that they start at zero for each line: a product without a
        // row in the list then gets no cost and no margin, and not those of the line before.
        Currency precio, c, w;
        getRentProductoByLista(prod, intLista, precio, c, w);
        const Currency p = precios[size_t(r)];
        const double cant = dblAt(rs, r, QStringLiteral("Cant."));
        const auto l = SwitchboardMath::lineaRepreciada(p, curAt(rs, r, QStringLiteral("Dto.")),
                                                        curAt(rs, r, QStringLiteral("IVA")), cant);
        put(rs, r, QStringLiteral("PU"), cur(p));
        // The surcharge is dropped with the old price, and the line shows it so.
        put(rs, r, QStringLiteral("Rec."), cur(Currency()));
        ponerRenglonConIva(rs, r, {l.puConDto, l.impIva, l.puConIva, l.sTotalSinIva, l.totalIva, l.total});
        const Currency costo = Currency::fromDouble(cant * c.toDouble());
        put(rs, r, QStringLiteral("PrecioCompra"), cur(costo));
        // The unit cost follows the new list too, so that a later save stores the list's cost.
        put(rs, r, QStringLiteral("PrecioCompraUnitario"), cur(c));
        dblMontoCompra += costo;
        put(rs, r, QStringLiteral("RentDeseada"), cur(w));
        dblSumaRent += w;
        talImporteSinIva = dec(talImporteSinIva + l.sTotalSinIva);
        talImporteIva = dec(talImporteIva + l.totalIva);
        talImporteTotal = dec(talImporteTotal + l.total);
        // Divides by the full number of lines from the first pass on, so the value is the average
        // only once the last line has been added.
        dblPorcRent = dblSumaRent / Currency(n);
    }
    rs.Move(n);
    if (m_productosModel) m_productosModel->refresh();
}

// --- Header, other costs, storage ---------------------------------------------------------------

void clsAppVentasTablero::IniciaGrillaOtrosGastos(QTableView* grd)
{
    // Builds an empty table but does not touch talImporteManoObra. Whoever replaces or empties the
    // costs has to reset that sum, as load does.
    rsOtrosGastos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Descrip"), QStringLiteral("Importe")},
                               {tInt(), tTxt(), tCur()});
    auto* m = new DocumentGridModel(rsOtrosGastos);
    m_otrosModel = m;
    m->setLocked(QStringLiteral("ID"));
    m->setLocked(QStringLiteral("Importe"));
    m->setRightAligned(QStringLiteral("Importe"));
    m->setAmountFormat(QStringLiteral("Importe"));
    if (!grd) return;
    m->bind(grd);
    setWidths(grd, *rsOtrosGastos, {{QStringLiteral("Descrip"), 2000}, {QStringLiteral("Importe"), 1000}});
    hideColumns(grd, *rsOtrosGastos, {QStringLiteral("ID")});
}

// The amount joins talImporteManoObra as typed, without the list's surcharge, which is applied
// only when the confirmation's prices are computed. The description is cut at 120 characters.
void clsAppVentasTablero::addOtrosGastos(const QString& strdesc, Currency pimporte)
{
    if (!rsOtrosGastos) IniciaGrillaOtrosGastos(nullptr);
    rsOtrosGastos->appendRow(QVariantList{QVariant(), strdesc.left(120), cur(pimporte)});
    rsOtrosGastos->Move(rsOtrosGastos->RecordCount() - 1);
    talImporteManoObra += pimporte;
    if (m_otrosModel) m_otrosModel->refresh();
}

// Like delProducto, this takes the current cost out of the sum and leaves its row in the table for
// the caller to remove.
void clsAppVentasTablero::deleteOtrosGastos()
{
    if (!rsOtrosGastos) return;
    const int r = rsOtrosGastos->AbsolutePosition();
    if (r < 0 || r >= rsOtrosGastos->RecordCount()) return;
    talImporteManoObra -= curAt(*rsOtrosGastos, r, QStringLiteral("Importe"));
}

// Fills the header fields and the other costs; the lines come from setPedido in a separate call.
// When the job is not found the answer is false and the header keeps its former values, yet the
// other costs are emptied and read again either way.
bool clsAppVentasTablero::load(int pPresId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasTableroById"), {pPresId});
    const bool found = rs.RecordCount() > 0;
    if (found) {
        auto v = [&](const char* f) { return val(rs, 0, QLatin1String(f)); };
        cliClienteId = intOf(v("cliClienteId"));
        cloCatalogoId = intOf(v("cloCatalogoId"));
        cliNombre = v("cliNombre").toString();
        talTableroId = intOf(v("talTableroId"));
        talFecha = v("talFecha").toDate();
        talFechaEntrega = v("talFechaEntrega").toDate();
        // These stored totals hold until setPedido runs, which sets them to zero and sums them
        // again from the lines.
        talImporteIva = curAt(rs, 0, QStringLiteral("talImporteIva"));
        talImporteSinIva = curAt(rs, 0, QStringLiteral("talImporteSinIva"));
        talImporteTotal = curAt(rs, 0, QStringLiteral("talImporteTotal"));
        talNombre = v("talNombre").toString();
        talNota = v("talNota").toString();
        tesTableroEstadoId = intOf(v("tesTableroEstadoId"));
        cloNombre = v("cloNombre").toString();
        cloRecargo = curAt(rs, 0, QStringLiteral("cloRecargo"));
        venVendedorId = intOf(v("venVendedorId"));
        talBonif = curAt(rs, 0, QStringLiteral("talBonif"));
    }
    // The stored costs replace what the table held: a second load must not count them twice. The
    // table is emptied in place, so that a grid already bound to it shows the costs loaded.
    if (rsOtrosGastos) {
        while (rsOtrosGastos->RecordCount() > 0) rsOtrosGastos->removeRow(0);
        if (m_otrosModel) m_otrosModel->refresh();
    } else {
        IniciaGrillaOtrosGastos(nullptr);
    }
    // Must be cleared before the loop, because addOtrosGastos adds each amount to it: stored costs
    // of 200 and 300 leave 500 here, on a first load and on a repeated one.
    talImporteManoObra = Currency();
    const Recordset otros = CallProcedureRecordset(QStringLiteral("getVentasTablerosOtrosGastos"), {pPresId});
    for (int r = 0; r < otros.RecordCount(); ++r)
        addOtrosGastos(val(otros, r, QStringLiteral("torDesc")).toString(), curAt(otros, r, QStringLiteral("torImporte")));
    return found;
}

// Writes the job's lines under the attribute names of kXml. The attribute PrecioCompra carries the
// unit cost, from the column PrecioCompraUnitario, and not the cost of the line. setPedido relies
// on this when it multiplies the stored cost by the quantity.
QString clsAppVentasTablero::getRenglonesToXML()
{
    std::vector<std::pair<QString, QString>> attrs;
    for (const auto& [a, c] : kXml) attrs.emplace_back(QLatin1String(a), QLatin1String(c));
    return filasXml(rsProductos.get(), attrs);
}

QString clsAppVentasTablero::getRenglonesOtrosToXML()
{
    return filasXml(rsOtrosGastos.get(), {{QStringLiteral("torDesc"), QStringLiteral("Descrip")},
                                          {QStringLiteral("torImporte"), QStringLiteral("Importe")}});
}

namespace {
// Adds the parameters that storing and updating a job have in common, so the two cannot drift
// apart; each caller adds its own id first. The texts are cut to the sizes declared for them, the
// name after trimming.
void parametrosTablero(Command& cmd, const QDate& entrega, const QString& nota, Currency sub, Currency bonif,
                       Currency manoObra, Currency iva, Currency total, int lista, int vendedor, const QString& lineas,
                       const QString& otros, const QString& nombre)
{
    cmd.addParameter(QStringLiteral("ptalFechaEntrega"), adVarChar, adParamInput, 8, toYmd(entrega));
    cmd.addParameter(QStringLiteral("ptalNota"), adLongVarWChar, adParamInput, 4000, nota.left(4000));
    cmd.addParameter(QStringLiteral("ptalImporteSinIva"), adCurrency, adParamInput, 0, cur(sub));
    cmd.addParameter(QStringLiteral("ptalBonif"), adCurrency, adParamInput, 0, cur(bonif));
    cmd.addParameter(QStringLiteral("ptalImporteManoObra"), adCurrency, adParamInput, 0, cur(manoObra));
    cmd.addParameter(QStringLiteral("ptalImporteIva"), adCurrency, adParamInput, 0, cur(iva));
    cmd.addParameter(QStringLiteral("ptalImporteTotal"), adCurrency, adParamInput, 0, cur(total));
    // Both saves send the state 1, whatever state load has read.
    cmd.addParameter(QStringLiteral("ptesTableroEstadoId"), adInteger, adParamInput, 0, 1);
    cmd.addParameter(QStringLiteral("pcloCatalogoId"), adInteger, adParamInput, 0, lista);
    cmd.addParameter(QStringLiteral("VendedorId"), adInteger, adParamInput, 0, vendedor);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    cmd.addParameter(QStringLiteral("RengOtrosXML"), adLongVarWChar, adParamInput, 1073741823, otros);
    cmd.addParameter(QStringLiteral("ptalNombre"), adVarChar, adParamInput, 50, nombre.trimmed().left(50));
}
} // namespace

// Stores a new job and returns the server's answer: above 0 when it was stored, otherwise a code
// whose message has already been shown. The lines are taken from the tables and the totals from
// the arguments, so the caller has to pass totals that match the tables, or the server answers
// -36.
int clsAppVentasTablero::addPresupuesto(int ClienteID, const QDate& /*prsFecha*/, const QDate& prsFechaEntrega,
                                        const QString& prsNota, Currency prsSubTotal, Currency prsBonif,
                                        Currency /*prsSubTotalTotal*/, Currency prsTotalIva, Currency prsTotal, int prsLista,
                                        int prsVendedor, const QString& /*pstrLog*/, const QString& prsNombre,
                                        Currency ptalImporteManoObra)
{
    const QString lineas = getRenglonesToXML();
    const QString otros = getRenglonesOtrosToXML();
    Command cmd(MainConnection(), QStringLiteral("addTableroPresupuesto"));
    cmd.addParameter(QStringLiteral("ClienteID"), adInteger, adParamInput, 0, ClienteID);
    parametrosTablero(cmd, prsFechaEntrega, prsNota, prsSubTotal, prsBonif, ptalImporteManoObra, prsTotalIva, prsTotal,
                      prsLista, prsVendedor, lineas, otros, prsNombre);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    // A null answer becomes 0 and ends in the general error below.
    const int rta = v.isNull() || !v.isValid() ? 0 : CLng(v);
    // The particular codes are tested first, because the last condition takes in everything from 0
    // down.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -6) MsgBox(kBonificacion, vbCritical);
    else if (rta == -35) avisarRenglonRechazado();
    else if (rta == -36) MsgBox(kTotalesNoCuadran, vbCritical);
    else if (rta <= 0) MsgBox(QStringLiteral("Error al cargar el presupuesto"), vbCritical);
    return rta;
}

// Saves over an existing job in the way addPresupuesto stores a new one, with two more refusals:
// -4 for a job already confirmed or annulled and -5 for one of another branch. The client and the
// creation date are accepted as arguments but not sent.
int clsAppVentasTablero::updatePresupuesto(int intNotaPedidoId, int /*ClienteID*/, const QDate& /*prsFecha*/,
                                           const QDate& prsFechaEntrega, const QString& prsNota, Currency prsSubTotal,
                                           Currency prsBonif, Currency /*prsSubTotalTotal*/, Currency prsTotalIva,
                                           Currency prsTotal, int prsLista, int prsVendedor, const QString& /*pstrLog*/,
                                           const QString& prsNombre, Currency ptalImporteManoObra)
{
    const QString lineas = getRenglonesToXML();
    const QString otros = getRenglonesOtrosToXML();
    Command cmd(MainConnection(), QStringLiteral("updateTableroPresupuesto"));
    cmd.addParameter(QStringLiteral("intPedId"), adInteger, adParamInput, 0, intNotaPedidoId);
    parametrosTablero(cmd, prsFechaEntrega, prsNota, prsSubTotal, prsBonif, ptalImporteManoObra, prsTotalIva, prsTotal,
                      prsLista, prsVendedor, lineas, otros, prsNombre);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    const int rta = v.isNull() || !v.isValid() ? 0 : CLng(v);
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -4) MsgBox(QStringLiteral("El tablero ya fue confirmado o anulado: no se puede modificar"), vbCritical);
    else if (rta == -5) MsgBox(kOtraSucursal, vbCritical);
    else if (rta == -6) MsgBox(kBonificacion, vbCritical);
    else if (rta == -35) avisarRenglonRechazado();
    else if (rta == -36) MsgBox(kTotalesNoCuadran, vbCritical);
    else if (rta <= 0) MsgBox(QStringLiteral("Error al editar la nota de pedido"), vbCritical);
    return rta;
}

QString clsAppVentasTablero::mensajeOtraSucursal() { return kOtraSucursal; }

// Returns an empty text when the stored discount is usable or the job does not exist, and
// otherwise a message ready to be shown. It reads the discount from the database and not from
// talBonif, so a value changed in a window and not yet saved does not count.
QString clsAppVentasTablero::bonificacionInvalida(int pTableroId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasTableroById"), {pTableroId});
    if (rs.RecordCount() == 0) return QString();
    const Currency b = curAt(rs, 0, QStringLiteral("talBonif"));
    // The upper limit is excluded: 0 and 99,99 pass, while 100 and -5 are refused.
    if (b >= Currency() && b < Currency(100)) return QString();
    return QStringLiteral("El tablero tiene una bonificación de %1 %: %2. Edite el tablero antes de confirmarlo")
        .arg(formatNumber(b, 2), kBonificacion.at(0).toLower() + kBonificacion.mid(1));
}

// Returns the first column of the answer, or 0 when there is no row. It shows no message, unlike
// the saves, so the caller has to explain a refusal; mensajeOtraSucursal lends it the sentence
// about another branch.
int clsAppVentasTablero::deleteTablero(int intNotaPedidoId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasEliminarTablero"), {intNotaPedidoId});
    return rs.RecordCount() > 0 ? intOf(rs.at(0, 0)) : 0;
}

// Loads the stored lines through addProducto, which sums the totals again from zero. Lines already
// in the table are not removed, so it is meant to follow IniciaGrillaProductos; otherwise the
// totals would cover just the lines added here.
void clsAppVentasTablero::setPedido(int intPedidoId, int pListaId)
{
    dblMontoCompra = dblSumaRent = dblPorcRent = talImporteSinIva = talImporteIva = talImporteTotal = Currency();
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesTableroById"), {intPedidoId});
    // Makes room for the coming rows in one go. A table that does not exist yet is left for
    // addProducto to create.
    if (rsProductos) rsProductos->reserveRows(rsProductos->RecordCount() + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto c = [&](const char* f) { return curAt(rs, r, QLatin1String(f)); };
        const double cant = dblAt(rs, r, QStringLiteral("talCantidad"));
        const Currency total = c("talTotal");
        // The stored amounts go in unchanged, with a surcharge of zero. The stored cost is per
        // unit while addProducto expects that of the line, hence the product: 75 with a quantity
        // of 4 is passed as 300 and split into 75 again. The order 0 numbers the lines in the
        // sequence the server returns them.
        addProducto(intOf(val(rs, r, QStringLiteral("prdProductoId"))), cant, val(rs, r, QStringLiteral("prdCodigo")).toString(),
                    c("talPrecio"), c("talDto"), Currency(), c("talPrecioUSinIva"), total, c("talAlicIva"), c("talImpIva"),
                    c("talPrecioUConIva"), c("talSTotalSinIVA"), c("talTotalIva"), total, pListaId,
                    Currency::fromDouble(c("talCosto").toDouble() * cant), Currency(), 0, 0, 0);
    }
}

// --- Confirmation -------------------------------------------------------------------------------

// The confirmation's lines: one per VAT rate of the job's materials (the server names the
// generic product of each, highest rate first), each at its rate's net as the job sums it after
// the job's discount, the first also with the other costs and the list's surcharge. These are net
// prices for every letter: the invoice adds the taxes its type carries.
QList<clsAppVentasTablero::LineaConfirmacion> clsAppVentasTablero::lineasConfirmacion(int pTableroId, int pcloCatalogoId,
                                                                                      QString* error)
{
    // The stored bonus, whatever the window shows: one out of range would bill the materials at
    // nothing or at a negative amount.
    if (const QString b = bonificacionInvalida(pTableroId); !b.isEmpty()) {
        *error = b;
        return {};
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasTableroProductoFactura"), {pTableroId});
    QList<SwitchboardMath::Tramo> tramos;
    QList<int> productos;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int producto = intOf(val(rs, r, QStringLiteral("prdProductoId")));
        // One VAT rate without a product stops the whole confirmation, since leaving out just that
        // line would bill less than the job is worth.
        if (producto <= 0) {
            *error = QStringLiteral("Ningún producto genérico (1 o 2) lleva la alícuota de IVA de los materiales del tablero");
            return {};
        }
        SwitchboardMath::Tramo t;
        t.alicIva = curAt(rs, r, QStringLiteral("talAlicIva"));
        productos << producto;
        tramos << t;
    }
    // With a single VAT rate the job's net total is that rate's net, so it is used directly. This
    // path needs the totals in memory but not the lines table.
    if (tramos.size() == 1) {
        tramos[0].sinIva = talImporteSinIva;
    } else if (rsProductos) {
        // Each line's net goes to the entry with exactly its VAT rate. Lines of 1000 and 500 at 21
        // % and one of 200 at 10,5 % give 1500 and 200. Without a lines table the nets stay at
        // zero, so a job with several rates needs its lines loaded first.
        const Recordset& lin = *rsProductos;
        for (int l = 0; l < lin.RecordCount(); ++l)
            for (SwitchboardMath::Tramo& t : tramos)
                if (curAt(lin, l, QStringLiteral("IVA")) == t.alicIva)
                    t.sinIva = dec(t.sinIva + curAt(lin, l, QStringLiteral("STotal Sin IVA.")));
    }
    // Takes the other costs and the discount from memory, so the job must have been loaded. For
    // nets of 1500 and 200, a discount of 10 %, other costs of 1000 and a list surcharge of 20,
    // the prices are 1350 + 1200 = 2550 and 180.
    const QList<Currency> precios = SwitchboardMath::preciosConfirmacion(
        tramos, talImporteManoObra, MainFunctions().getRentLista(pcloCatalogoId), talBonif);
    QList<LineaConfirmacion> out;
    // Products and prices are paired by index. Both lists follow the server's rows, so neither may
    // be sorted or filtered on its own.
    for (int i = 0; i < productos.size(); ++i) out << LineaConfirmacion{productos[i], precios[i]};
    return out;
}

// The confirmation's invoice in memory: its type's taxes, the customer's perception, the lines.
// The question before the confirmation and the confirmation itself build it here, so the total
// the clerk is told is the total stored.
void clsAppVentasTablero::armarFacturaConfirmacion(clsAppVentasFactura& fac, const QList<LineaConfirmacion>& lineas,
                                                   int ptpfTipoFacturaId, int pcloCatalogoId)
{
    fac.IniciaGrillaDetalleRemitoRS();
    fac.iniciarSinVentana(ptpfTipoFacturaId, cliClienteId);
    // Each line's amount as one unit priced by the invoice line's rule, as every invoice line is.
    for (const LineaConfirmacion& l : lineas)
        fac.addProductoCalculado(l.producto, QString(), l.precio, Currency(), Currency(), Currency(), 1.0, 0, cliClienteId,
                                 ptpfTipoFacturaId, pcloCatalogoId, 0);
}

// Works out what the confirmation would bill without storing it: the invoice is built in a local
// object, and its total and perception are copied out. On false the two results are left as they
// were and no message is shown. Both pointers must point to a variable.
bool clsAppVentasTablero::facturaConfirmacion(int pTableroId, int ptpfTipoFacturaId, int pcloCatalogoId, Currency* total,
                                              Currency* percepcion)
{
    QString error;
    const QList<LineaConfirmacion> lineas = lineasConfirmacion(pTableroId, pcloCatalogoId, &error);
    if (lineas.isEmpty()) return false;
    clsAppVentasFactura fac;
    armarFacturaConfirmacion(fac, lineas, ptpfTipoFacturaId, pcloCatalogoId);
    *total = Currency::fromDouble(fac.fvtTotal);
    *percepcion = fac.fvtPercepImporte;
    return true;
}

// Bills the job and marks it as confirmed. The answer is positive on success, 0 when there was
// nothing to bill or the invoice was not stored, and negative when the marking was refused.
// Client, salesman, discount and other costs come from memory, so load must have run for this same
// job.
int clsAppVentasTablero::setPresupuestoToPedido(int pTableroId, int ptpfTipoFacturaId, int pcloCatalogoId)
{
    const int deposito = CLng(MainFunctions().getValorParametro(QStringLiteral("ID_DEPOSITO_TABLERO")));
    QString error;
    // Computed once, before the transaction, so repeated attempts bill the same lines.
    const QList<LineaConfirmacion> lineas = lineasConfirmacion(pTableroId, pcloCatalogoId, &error);
    if (lineas.isEmpty()) {
        MsgBox(error.isEmpty() ? QStringLiteral("No se encontró el tablero") : error, vbCritical);
        return 0;
    }
    // The invoice goes to the job's own salesman.
    const int vendedor = venVendedorId > 0 ? venVendedorId : 2;
    int factura = 0;
    int rta = 0;
    // The invoice and the marking are one transaction: a refused marking leaves no invoice. A
    // conflict runs all of it again, so the invoice object is rebuilt on every attempt.
    runInTransaction(MainConnection(), [&] {
        // A repeated attempt must not carry over the number or the answer of the one that was
        // undone.
        factura = 0;
        rta = 0;
        clsAppVentasFactura fac;
        armarFacturaConfirmacion(fac, lineas, ptpfTipoFacturaId, pcloCatalogoId);
        const Currency total = Currency::fromDouble(fac.fvtTotal);
        percepcionConfirmacion = fac.fvtPercepImporte;
        // The instalments are worked out from the total, so the lines have to be in the invoice by
        // now.
        QString cuotas = fac.getCuotasXMLRs(total);
        const QString otros = fac.getXMLRenglonCargoFijo();
        QString acopio;
        // The lines stand for the job, not for goods: the materials left stock through the job's
        // requests, so they deliver nothing (and a credit note on them gives nothing back).
        QString renglones = fac.getRengXML(ptpfTipoFacturaId);
        // This works on the text: each "<File>" gains a child that marks the line as delivering
        // nothing. It depends on getRengXML writing the tag in exactly this form; with an
        // attribute in the tag nothing would be replaced, and the lines would lose their mark.
        renglones.replace(QStringLiteral("<File>"), QStringLiteral("<File><SinEntrega>1</SinEntrega>"));
        // Without a positive warehouse in the parameter ID_DEPOSITO_TABLERO the invoice uses
        // warehouse 2.
        factura = fac.addFactura(cliClienteId, QDate::currentDate(), vendedor, ptpfTipoFacturaId, Currency(),
                                 deposito > 0 ? deposito : 2, 1, 2, 2, 0, total, Currency(), QString(), 0, QString(), 1, 0,
                                 acopio, pcloCatalogoId, cuotas, 1, otros, QString(), renglones, 1, 0);
        // The value returned decides the transaction: false undoes it and true commits. Here the
        // marking is not even tried, as it needs the invoice's number.
        if (factura <= 0) return false;
        Command cmd(MainConnection(), QStringLiteral("setVentasTableroConfirmado"));
        cmd.addParameter(QStringLiteral("TableroId"), adInteger, adParamInput, 0, pTableroId);
        cmd.addParameter(QStringLiteral("pFacturaId"), adInteger, adParamInput, 0, factura);
        const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
        rta = v.isNull() || !v.isValid() ? 0 : CLng(v);
        return rta > 0;
    });
    if (rta > 0) {
        // Published only after the commit, so the member never holds the number of an invoice that
        // was undone.
        intFacturaConfirmacion = factura;
        return rta;
    }
    // The attempt has already written the perception, and a failed confirmation must not leave the
    // amount of an invoice that does not exist.
    percepcionConfirmacion = Currency();
    if (factura <= 0) return 0; // the invoice object has said why
    // These codes belong to the marking procedure and differ from those of a save: here -4 is
    // another branch and -5 the discount, while an update uses -4 for a confirmed job, -5 for the
    // branch and -6 for the discount.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -2) MsgBox(QStringLiteral("El tablero ya fue confirmado o anulado"), vbCritical);
    else if (rta == -3) MsgBox(QStringLiteral("La factura no corresponde a este tablero"), vbCritical);
    else if (rta == -4) MsgBox(kOtraSucursal, vbCritical);
    else if (rta == -6)
        MsgBox(QStringLiteral("La factura no se guardó: sus precios no son los del tablero (sus materiales por alícuota con "
                              "la bonificación, y los otros gastos con el recargo de la lista)"),
               vbCritical);
    else if (rta == -5) {
        // The discount is read again so that the message can show its figure; if it is in range by
        // now, the bare rule is shown.
        const QString b = bonificacionInvalida(pTableroId);
        MsgBox(b.isEmpty() ? kBonificacion : b, vbCritical);
    }
    else MsgBox(QStringLiteral("No se encontró el tablero"), vbCritical);
    // A marking that answered 0 is returned as -1, because 0 tells the caller that no invoice was
    // made.
    return rta < 0 ? rta : -1;
}

// --- Profitability ------------------------------------------------------------------------------

void clsAppVentasTablero::IniciaGrillaProductosRentabilidad(QTableView* grd, int ptalTableroId)
{
    // The types follow the order of kRent, since names and types are paired by position.
    std::vector<QMetaType> tipos;
    for (const QString& n : kRent) {
        if (n == QLatin1String("ID") || n == QLatin1String("Nro.") || n == QLatin1String("ofpOfertaProductoId"))
            tipos.push_back(tInt());
        else if (n == QLatin1String("Codigo"))
            tipos.push_back(tTxt());
        else if (n == QLatin1String("PrecioCompra") || n == QLatin1String("RentDeseada")
                 || n == QLatin1String("PrecioCompraUnitario"))
            tipos.push_back(tCur());
        else
            tipos.push_back(tVar());
    }
    // Takes the place of the job's lines table, with the same columns plus Cant.Usada, Costo U.,
    // Costo T. and Rent. Methods that read those four need this table and not the one of
    // IniciaGrillaProductos.
    rsProductos = nuevaTabla(kRent, tipos);
    auto* m = new stock::LineGridModel(rsProductos);
    m_productosModel = m;
    // Columns are locked unless they are named here, so a column added to kRent starts out locked.
    for (const QString& f : kRent)
        if (f != QLatin1String("Nro.") && f != QLatin1String("PU") && f != QLatin1String("Dto.") && f != QLatin1String("Cant.")
            && f != QLatin1String("Cant.Usada") && f != QLatin1String("Costo U.") && f != QLatin1String("Rec."))
            m->setLocked(f);
    for (const char* f : {"PU", "Dto.", "PU Con Dto.", "IVA", "Imp. IVA", "PU Con IVA.", "Cant.", "Cant.Usada",
                          "STotal Sin IVA.", "Total Iva", "TOTAL", "Costo U.", "Costo T.", "Rent."})
        m->setRightAligned(QLatin1String(f));
    for (const char* f : {"Cant.", "Cant.Usada"}) m->setProductQuantity(QLatin1String(f), QStringLiteral("ID"));
    for (const char* f : {"Rec.", "PU", "PU Con Dto.", "Imp. IVA", "PU Con IVA.", "STotal Sin IVA.", "Total Iva", "TOTAL",
                          "Costo U.", "Costo T."})
        m->setAmountFormat(QLatin1String(f));
    for (const char* f : {"Cant.", "Cant.Usada"}) m->setQuantityFormat(QLatin1String(f));
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        setWidths(grd, *rsProductos,
                  {{QStringLiteral("Nro."), 350}, {QStringLiteral("Codigo"), 800}, {QStringLiteral("Cod.Prv"), 800},
                   {QStringLiteral("Descripcion"), 4100}, {QStringLiteral("PU"), 800}, {QStringLiteral("Dto."), 500},
                   {QStringLiteral("PU Con Dto."), 800}, {QStringLiteral("IVA"), 500}, {QStringLiteral("Imp. IVA"), 800},
                   {QStringLiteral("PU Con IVA."), 1000}, {QStringLiteral("Cant."), 500}, {QStringLiteral("Cant.Usada"), 500},
                   {QStringLiteral("STotal Sin IVA."), 1000}, {QStringLiteral("Total Iva"), 800},
                   {QStringLiteral("TOTAL"), 1000}, {QStringLiteral("Costo U."), 800}, {QStringLiteral("Costo T."), 800},
                   {QStringLiteral("Rent."), 800}});
        hideColumns(grd, *rsProductos,
                    {QStringLiteral("ID"), QStringLiteral("Rec."), QStringLiteral("Index"), QStringLiteral("PrecioCompra"),
                     QStringLiteral("RentDeseada"), QStringLiteral("PrecioCompraUnitario"),
                     QStringLiteral("ofpOfertaProductoId")});
    }
    talImporteManoObra = talImporteSinIva = talImporteIva = talImporteTotal = Currency();
    dblMontoCompra = dblSumaRent = dblPorcRent = Currency();
    // Reads the same stored lines as setPedido but writes them straight into the table.
    // addProducto would fill in the list's margin and has no place for the used quantity or the
    // profitability.
    const Recordset lineas = CallProcedureRecordset(QStringLiteral("getRenglonesTableroById"), {ptalTableroId});
    Recordset& rs = *rsProductos;
    for (int s = 0; s < lineas.RecordCount(); ++s) {
        auto c = [&](const char* f) { return curAt(lineas, s, QLatin1String(f)); };
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << QVariant();
        rs.appendRow(row);
        const int r = rs.RecordCount() - 1;
        put(rs, r, QStringLiteral("ID"), intOf(val(lineas, s, QStringLiteral("prdProductoId"))));
        put(rs, r, QStringLiteral("Codigo"), val(lineas, s, QStringLiteral("prdCodigo")).toString());
        const QVariant prv = val(lineas, s, QStringLiteral("prpCodigoProveedor"));
        if (!prv.isNull() && prv.isValid()) put(rs, r, QStringLiteral("Cod.Prv"), prv.toString());
        put(rs, r, QStringLiteral("Descripcion"), val(lineas, s, QStringLiteral("prdNombre")).toString().trimmed());
        put(rs, r, QStringLiteral("PU"), cur(c("talPrecio")));
        put(rs, r, QStringLiteral("Dto."), cur(c("talDto")));
        put(rs, r, QStringLiteral("Rec."), cur(Currency()));
        put(rs, r, QStringLiteral("PU Con Dto."), cur(c("talPrecioUSinIva")));
        put(rs, r, QStringLiteral("IVA"), cur(c("talAlicIva")));
        put(rs, r, QStringLiteral("Imp. IVA"), cur(c("talImpIva")));
        put(rs, r, QStringLiteral("PU Con IVA."), cur(c("talPrecioUConIva")));
        put(rs, r, QStringLiteral("Cant."), dblAt(lineas, s, QStringLiteral("talCantidad")));
        const double usada = dblAt(lineas, s, QStringLiteral("talCantPedida"));
        put(rs, r, QStringLiteral("Cant.Usada"), usada);
        const Currency sub = c("talSTotalSinIVA");
        put(rs, r, QStringLiteral("STotal Sin IVA."), cur(sub));
        put(rs, r, QStringLiteral("Total Iva"), cur(c("talTotalIva")));
        put(rs, r, QStringLiteral("TOTAL"), cur(c("talTotal")));
        put(rs, r, QStringLiteral("Costo U."), cur(c("talCosto")));
        // The cost is that of the quantity used, not of the quantity quoted. With 10 quoted for a
        // net of 1000, 8 used and a unit cost of 75, the cost is 600 and the profitability 100 ×
        // (1000 − 600) / 1000 = 40.
        const Currency costoT = SwitchboardMath::costoUsado(c("talCosto"), usada);
        put(rs, r, QStringLiteral("Costo T."), cur(costoT));
        // The percentage is kept as regional text, "40,00", and curAt parses it back when
        // calcularRentabilidad sums the column.
        put(rs, r, QStringLiteral("Rent."), textoRent(SwitchboardMath::rentLinea(sub, costoT)));
        put(rs, r, QStringLiteral("Index"), r + 1);
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), 0);
    }
    // Has to follow the loop, because it sums the rows just written.
    calcularRentabilidad();
    if (m_productosModel) m_productosModel->refresh();
}

// Sums the whole table again instead of correcting the totals. Here dblMontoCompra is the cost of
// what was used, and dblPorcRent is the real profitability of the job, whereas on the lines table
// it is the average of the wanted profits. The other costs are set to zero and take no part.
void clsAppVentasTablero::calcularRentabilidad()
{
    talImporteManoObra = talImporteSinIva = talImporteIva = talImporteTotal = Currency();
    dblMontoCompra = dblSumaRent = dblPorcRent = Currency();
    if (!rsProductos) return;
    const Recordset& rs = *rsProductos;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        talImporteSinIva += curAt(rs, r, QStringLiteral("STotal Sin IVA."));
        talImporteIva += curAt(rs, r, QStringLiteral("Total Iva"));
        talImporteTotal += curAt(rs, r, QStringLiteral("TOTAL"));
        dblMontoCompra += curAt(rs, r, QStringLiteral("Costo T."));
        dblSumaRent += curAt(rs, r, QStringLiteral("Rent."));
        // Taken from the sums and not as an average of the lines. Nets of 1000 and 500 with costs
        // of 600 each give lines of 40 % and -20 %, whose average is 10, but the job earns (1500 −
        // 1200) / 1500 = 20 %.
        dblPorcRent = SwitchboardMath::rentJob(talImporteSinIva, dblMontoCompra);
    }
}

// A job's profitability is always accepted: no minimum is set for switchboard jobs.
bool clsAppVentasTablero::getRentabilidadSuperada() const { return true; }

// --- Search lists -------------------------------------------------------------------------------

void clsAppVentasTablero::IniciaListaPresupuesto(QTreeWidget* lst)
{
    lst->clear();
    lst->setColumnCount(7);
    // searchInto fills these columns by number, so a change in the order of the titles needs the
    // same change there.
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Entrega"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Nombre"),
                          QStringLiteral("Estado")});
    for (int c = 0; c < 7; ++c) {
        lst->setColumnWidth(c, twipsToPixels(1400));
        lst->headerItem()->setTextAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setFrameShadow(QFrame::Plain);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
}

void clsAppVentasTablero::IniciaListaPedidosProductos(QTreeWidget* lst)
{
    lst->clear();
    lst->setColumnCount(6);
    // setGrillaBuscar fills this list by position, in the order of these titles.
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Nota"), QStringLiteral("Usuario"),
                          QStringLiteral("Tablero"), QStringLiteral("Estado")});
    const int w[] = {900, 1100, 2000, 1200, 1200, 1200};
    for (int c = 0; c < 6; ++c) lst->setColumnWidth(c, twipsToPixels(w[c]));
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setFrameShadow(QFrame::Plain);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Lists the material requests made between two dates, which travel as yyyyMMdd. The list must have
// the columns of IniciaListaPedidosProductos.
void clsAppVentasTablero::setGrillaBuscar(QTreeWidget* lst, const QDate& desde, const QDate& hasta, int /*vAccion*/)
{
    lst->clear();
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getTableroPedidoStockByDate"),
                                                {desde.toString(QStringLiteral("yyyyMMdd")), hasta.toString(QStringLiteral("yyyyMMdd"))});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = CStr(val(rs, r, QStringLiteral("tddTableroPedidoId")));
        auto* it = new QTreeWidgetItem(lst);
        // The row's key is the number with the prefix "NP-", kept as user data, while the cell
        // shows the bare number. Code that reads the key has to take the prefix off.
        it->setData(0, Qt::UserRole, QStringLiteral("NP-") + id);
        it->setText(0, id);
        int c = 1;
        // The fields are in column order from 1 on: date, note, user, job and state.
        for (const char* f : {"audFecCrea", "tddDesc", "audUser", "talNombre", "Estado"}) {
            const QVariant v = val(rs, r, QLatin1String(f));
            it->setText(c++, v.isNull() ? QString() : CStr(v));
        }
    }
}

// Common body of the four job searches. The arguments reach the procedure by position, so each
// caller has to order them as its procedure expects, and the procedures must return the same
// fields. The list needs the seven columns of IniciaListaPresupuesto.
void clsAppVentasTablero::searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args)
{
    lst->clear();
    const Recordset rs = CallProcedureRecordset(procedure, args);
    const QString fmt = sessionAmountFormat();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = CStr(val(rs, r, QStringLiteral("talTableroId")));
        auto* it = new QTreeWidgetItem(lst);
        it->setData(0, Qt::UserRole, QStringLiteral("NP-") + id);
        it->setText(0, id);
        it->setText(1, CStr(val(rs, r, QStringLiteral("audFecCrea"))));
        it->setText(2, CStr(val(rs, r, QStringLiteral("talFechaEntrega"))));
        it->setText(3, Format(val(rs, r, QStringLiteral("talImporteTotal")), fmt));
        it->setText(4, CStr(val(rs, r, QStringLiteral("audUser"))));
        it->setText(5, CStr(val(rs, r, QStringLiteral("talNombre"))));
        it->setText(6, CStr(val(rs, r, QStringLiteral("tesEstado"))));
        for (int c = 1; c < 7; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Each column is as wide as its widest text ("29/12/2026 11:20:33", never cut to
    // "29/12/2..."), and never narrower than the list's own width.
    const QFontMetrics fm(lst->font());
    for (int c = 0; c < lst->columnCount(); ++c) {
        int ancho = fm.horizontalAdvance(lst->headerItem()->text(c));
        for (int i = 0; i < lst->topLevelItemCount(); ++i) ancho = std::max(ancho, fm.horizontalAdvance(lst->topLevelItem(i)->text(c)));
        lst->setColumnWidth(c, std::max(twipsToPixels(1400), ancho + fm.averageCharWidth() * 3));
    }
    // Leaves the first job found as the current row; an empty result has none.
    if (lst->topLevelItemCount() > 0) lst->setCurrentItem(lst->topLevelItem(0));
}

void clsAppVentasTablero::setGrillaBuscarUltimas(int intCli, int intUltimas, int vAccion, int vSucursal, QTreeWidget* lst)
{
    searchInto(lst, QStringLiteral("getVentasTablerosUltimas"), {intUltimas, intCli, vAccion, vSucursal});
}

// The argument pFechaCreacion goes last to the procedure, after the branch, although it stands
// before it in this method's parameters.
void clsAppVentasTablero::setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                                                int pFechaCreacion, int vSucursal, QTreeWidget* lst)
{
    searchInto(lst, QStringLiteral("getVentasTablerosFecha"),
               {toYmd(dtmFecDesde), toYmd(dtmFecHasta), intId, vAccion, vSucursal, pFechaCreacion});
}

void clsAppVentasTablero::setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal,
                                                    QTreeWidget* lst)
{
    searchInto(lst, QStringLiteral("getVentasTablerosUsuario"), {strUser, intClienteId, vAccion, vSucursal});
}

void clsAppVentasTablero::setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                                   QTreeWidget* lst)
{
    searchInto(lst, QStringLiteral("getVentasTablerosNumero"), {NroDesde, NroHasta, intClienteId, vAccion, vSucursal});
}

} // namespace qv

namespace qv {

// --- A stored quote's review, and the quote and order operations ------------------------------

bool clsAppVentasTablero::getRentSuperadaByPreId(int pPreId) { return clsAppVentasPresupuesto().getRentSuperadaByPreId(pPreId); }

// Like the other one-line methods of this section, this passes the call to a temporary quote
// object. That object knows nothing of the job held here, so the ids given are all it has to work
// with.
QString clsAppVentasTablero::getLogsAutorizar(int pPreId) { return clsAppVentasPresupuesto().getLogsAutorizar(pPreId); }

void clsAppVentasTablero::IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId)
{
    // The quote's own cost review table: the same document lines, the same columns.
    clsAppVentasPresupuesto presupuesto;
    presupuesto.IniciaGrillaProdModificarPrecios(grd, pPreId);
    // Takes over the table and the model that the quote object has built, because that object ends
    // with this method. Later calls then work on the rows the grid shows.
    rsProductos = presupuesto.rsProductos;
    m_productosModel = presupuesto.productosModel();
}

// Appends a quote's lines to the job. `pImpPrecios` keeps the quote's prices instead of those of
// ListaId, `pImpDto` brings its discounts and surcharges instead of zeros, and `pQuitar` empties
// the job first. The VAT rate is read from the product and not from the quote, and the amounts are
// computed afresh.
void clsAppVentasTablero::importarPresupuesto(int intId, int ListaId, int /*CliID*/, bool pQuitar, bool pImpPrecios,
                                              bool pImpDto)
{
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    if (pQuitar) {
        Recordset& rs = *rsProductos;
        while (rs.RecordCount() > 0) {
            rs.Move(0);
            // Must come before removeRow: delProducto reads the amounts of the current row to take
            // them off the totals. Removing row 0 each time empties the table whatever its length.
            delProducto();
            rs.removeRow(0);
        }
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPresupuestoById"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int prod = intOf(val(rs, r, QStringLiteral("rpsProductoId")));
        if (prod == 0) continue; // a line without product has nothing to be priced from
        const Currency dto = pImpDto ? curAt(rs, r, QStringLiteral("rpsDto")) : Currency();
        const Currency rec = pImpDto ? curAt(rs, r, QStringLiteral("rpsRec")) : Currency();
        const Currency pu = pImpPrecios ? curAt(rs, r, QStringLiteral("rpsPrecio")) : getPreciosByListaConn2(prod, ListaId);
        const Currency iva = getImpuestoByProdID(prod);
        const double cant = dblAt(rs, r, QStringLiteral("rpsCantidad"));
        // The job's own line computation, as a typed line: the amount rounded once to the cent.
        const SwitchboardMath::Linea l = SwitchboardMath::linea(pu, dto, rec, iva, cant);
        // Cost and wanted profit go as zero, so addProducto takes them from ListaId even when the
        // price came from the quote. The order 0 carries on the numbering of lines already there.
        addProducto(prod, cant, CStr(val(rs, r, QStringLiteral("prdCodigo"))), pu, dto, rec, l.puConDto, l.total, iva, l.impIva,
                    l.puConIva, l.sTotalSinIva, l.totalIva, l.total, ListaId, Currency(), Currency(), 0, 0, 0);
    }
    if (m_productosModel) m_productosModel->refresh();
}

// Lends the pending table to a temporary quote object and lets its method work on it.
// IniciaGrillaProdPend comes first, since it is what creates the table.
void clsAppVentasTablero::setProdPend(int intId)
{
    clsAppVentasPresupuesto presupuesto;
    presupuesto.rsProdPendientes = rsProdPendientes;
    presupuesto.setProdPend(intId);
}

void clsAppVentasTablero::anular(int intId) { clsAppVentasPresupuesto().anular(intId); }

void clsAppVentasTablero::cargarVentaInicial(int intClienteId, int intNotaId)
{
    clsAppVentasPresupuesto().cargarVentaInicial(intClienteId, intNotaId);
}

QString clsAppVentasTablero::checkNotaPedidoProductosEnviados(int intId)
{
    return clsAppVentasPresupuesto().checkNotaPedidoProductosEnviados(intId);
}

QString clsAppVentasTablero::checkNotaPedidoImpresa(int intId) { return clsAppVentasPresupuesto().checkNotaPedidoImpresa(intId); }

QString clsAppVentasTablero::checkNotaPedidoAnulada(int intId) { return clsAppVentasPresupuesto().checkNotaPedidoAnulada(intId); }

QString clsAppVentasTablero::addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli)
{
    return clsAppVentasPresupuesto().addPedidoMovil(strXML, strFileName, idCli);
}

// Writes the lines with the attribute names of an order. The attribute PrecioCompra is here the
// cost of the whole line, while getRenglonesToXML sends the unit cost under the same name, so the
// two lists are not interchangeable.
QString clsAppVentasTablero::getRenglonesXMLToPedido(Currency pBon)
{
    const std::pair<const char*, const char*> columnas[] = {
        {"ProductoID", "ID"},       {"Cantidad", "Cant."},           {"PrecioU", "PU"},     {"Dto", "Dto."},
        {"Bon", nullptr},           {"PUCImp", "PU Con IVA."},        {"PUCDto", "PU Con Dto."},
        {"SubTotal", "STotal Sin IVA."}, {"TOTAL", "TOTAL"},          {"Comision", nullptr}, {"idRengNP", nullptr},
        {"PrecioCompra", "PrecioCompra"}, {"RentDeseada", "RentDeseada"}};
    QString out = QStringLiteral("<ROOT>");
    const Recordset* rs = rsProductos.get();
    for (int r = 0; rs && r < rs->RecordCount(); ++r) {
        out += QStringLiteral("<File ");
        for (const auto& [nombre, columna] : columnas) {
            // A null column marks an attribute that the table does not have: Bon repeats `pBon` on
            // each line, and Comision and idRengNP go as 0.
            const QString v = columna ? valorXml(val(*rs, r, QLatin1String(columna)))
                                      : (qstrcmp(nombre, "Bon") == 0 ? valorXml(cur(pBon)) : QStringLiteral("0"));
            out += QLatin1Char(' ') + QLatin1String(nombre) + QStringLiteral("=\"") + v + QLatin1Char('"');
        }
        out += QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}

int clsAppVentasTablero::setPresupuestoToDescartado(int pPresupuestoId, const QString& strNota)
{
    // The job's own annulment: a quote's would annul whatever quote has the job's number.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasTableroToAnulado"), {pPresupuestoId, strNota.left(2000)});
    // No row in the answer gives -1, where deleteTablero gives 0 for the same case.
    return rs.RecordCount() > 0 ? intOf(rs.at(0, 0)) : -1;
}

// --- Material requests --------------------------------------------------------------------------

namespace {
// Columns of the material request. On a job's lines Cant. is the quantity budgeted, Entregado what
// earlier requests have taken and Pedido what is asked for now. Rows are appended as plain lists,
// and locks, alignment and widths go by index, so a column inserted in the middle shifts them all.
const QStringList kPedido = {QStringLiteral("ID"),       QStringLiteral("Codigo"),    QStringLiteral("Cod.Prv"),
                             QStringLiteral("Descripcion"), QStringLiteral("Stock"),  QStringLiteral("Precio U"),
                             QStringLiteral("Cant."),    QStringLiteral("Entregado"), QStringLiteral("Pedido"),
                             QStringLiteral("Motivo"),   QStringLiteral("prdProductoId")};
// Tells whether a line takes part in a request or a return. A cell that was never filled is Null,
// reads as 0 and so leaves its line out.
bool pedido(const Recordset& rs, int r) { return !curAt(rs, r, QStringLiteral("Pedido")).isZero(); }
} // namespace

void clsAppVentasTablero::IniciaGrillaProductosPedido(QTableView* grd, int pTableroId)
{
    dblSubTotalParcial = dblSubTotalPresupuestado = Currency();
    rsProductos = nuevaTabla(kPedido, {tInt(), tTxt(), tTxt(), tTxt(), tCur(), tCur(), tCur(), tCur(), tVar(), tTxt(), tInt()});
    auto* m = new stock::LineGridModel(rsProductos);
    m->setAmountFormat(QStringLiteral("Precio U"));
    for (const char* f : {"Stock", "Cant.", "Entregado", "Pedido"}) m->setQuantityFormat(QLatin1String(f));
    m_productosModel = m;
    // Indexes 1 to 7 run from Codigo to Entregado. With both ids locked below, Pedido and Motivo
    // are the columns left open to typing.
    for (int c = 1; c <= 7; ++c) m->setLocked(kPedido[c]);
    m->setLocked(QStringLiteral("ID"));
    m->setLocked(QStringLiteral("prdProductoId"));
    m->setProductQuantity(QStringLiteral("Pedido"), QStringLiteral("prdProductoId")); // whole units unless sold by length
    for (int c : {1, 3, 5, 6, 7, 8}) m->setRightAligned(kPedido[c]);
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        const int w[] = {100, 800, 1000, 4000, 500, 800, 800, 800, 800};
        for (int c = 0; c < 9; ++c) grd->setColumnWidth(c, twipsToPixels(w[c]));
        hideColumns(grd, *rsProductos, {QStringLiteral("ID"), QStringLiteral("prdProductoId")});
    }
    // With job 0 the table stays empty; loadPedidoStock and addProductoPedido ask for it in this
    // way and add their own rows.
    if (pTableroId == 0) return;
    const Recordset lineas = CallProcedureRecordset(QStringLiteral("getRenglonesTableroPedidoById"), {pTableroId});
    Recordset& rs = *rsProductos;
    for (int s = 0; s < lineas.RecordCount(); ++s) {
        auto c = [&](const char* f) { return curAt(lineas, s, QLatin1String(f)); };
        // The ID is that of the job's line and not of the product, which has its own column at the
        // end. addProductoPedido and the XML lists depend on that difference.
        rs.appendRow(QVariantList{intOf(val(lineas, s, QStringLiteral("talTableroRenglonId"))),
                                  val(lineas, s, QStringLiteral("prdCodigo")).toString(),
                                  val(lineas, s, QStringLiteral("prpCodigoProveedor")).toString(),
                                  val(lineas, s, QStringLiteral("prdNombre")).toString(), cur(c("Stock")),
                                  cur(c("talPrecioUSinIva")), cur(c("talCantidad")), cur(c("talCantPedida")), QVariant(),
                                  QString(), intOf(val(lineas, s, QStringLiteral("prdProductoId")))});
        // Keeps the budgeted value and the value already requested side by side: 10 units at 50
        // with 4 requested add 500 to the first sum and 200 to the second.
        dblSubTotalPresupuestado += c("talCantidad") * c("talPrecioUSinIva");
        dblSubTotalParcial += c("talCantPedida") * c("talPrecioUSinIva");
    }
    if (m_productosModel) m_productosModel->refresh();
}

// Loads a stored request into the request table, where the ID is now that of the request's line
// and Cant. and Entregado are the request's own quantities. The rows are added to those already
// there. A request that is not found leaves the header fields as they were.
void clsAppVentasTablero::loadPedidoStock(int pPedidoId)
{
    const Recordset h = CallProcedureRecordset(QStringLiteral("getTableroPedidoStockById"), {pPedidoId});
    if (h.RecordCount() > 0) {
        tddTableroPedidoId = intOf(val(h, 0, QStringLiteral("tddTableroPedidoId")));
        tddDesc = val(h, 0, QStringLiteral("tddDesc")).toString();
        talTableroId = intOf(val(h, 0, QStringLiteral("talTableroId")));
    }
    if (!rsProductos) IniciaGrillaProductosPedido(nullptr, 0);
    const Recordset lineas = CallProcedureRecordset(QStringLiteral("getRenglonTableroPedidoStockById"), {pPedidoId, -1});
    for (int s = 0; s < lineas.RecordCount(); ++s)
        rsProductos->appendRow(QVariantList{
            // The values follow the order of kPedido. Price and Pedido are left empty, so
            // getImportePedido counts these lines as 0 until both are filled.
            intOf(val(lineas, s, QStringLiteral("trpTableroRengPedidoId"))),
            products::productCode(val(lineas, s, QStringLiteral("prdCodigo")), val(lineas, s, QStringLiteral("prdNroCodigo"))),
            val(lineas, s, QStringLiteral("prpCodigoProveedor")).toString(), val(lineas, s, QStringLiteral("prdNombre")).toString(),
            cur(Currency()), QVariant(), cur(curAt(lineas, s, QStringLiteral("trpCant"))),
            cur(curAt(lineas, s, QStringLiteral("trpCantEntregada"))), QVariant(), QString(),
            intOf(val(lineas, s, QStringLiteral("prdProductoId")))});
    if (m_productosModel) m_productosModel->refresh();
}

// Looks a product up, moves the cursor to its line and returns the line's ID; addProductoPedido
// then changes that current row. The answer 0 covers an absent product and also a line added
// outside the job, whose ID is 0.
int clsAppVentasTablero::getExistProducByProdId(int pProductoId)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return 0;
    Recordset& rs = *rsProductos;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (intOf(val(rs, r, QStringLiteral("prdProductoId"))) == pProductoId) {
            rs.Move(r);
            return intOf(val(rs, r, QStringLiteral("ID")));
        }
    rs.Move(rs.RecordCount());
    return 0;
}

// Sets the quantity asked for. With a line id it changes the current row, not the row with that
// id, so getExistProducByProdId must have moved the cursor just before. Without one it appends a
// product that is not in the job, with its reason and price and no limit on the quantity.
void clsAppVentasTablero::addProductoPedido(int pLineaId, int pProductoId, const QString& pCodigo,
                                            const QString& pDescripcion, double pCantidad, const QString& pMotivo,
                                            Currency pPrecio)
{
    if (!rsProductos) IniciaGrillaProductosPedido(nullptr, 0);
    Recordset& rs = *rsProductos;
    const Currency cant = Currency::fromDouble(pCantidad);
    if (pLineaId != 0) {
        const int r = rs.AbsolutePosition();
        if (r < 0 || r >= rs.RecordCount()) return;
        // The quantity replaces an earlier one and is not added to it. With 10 budgeted and 7
        // delivered, 3 is accepted; 4 is refused, and the line's request goes back to 0.
        if (curAt(rs, r, QStringLiteral("Entregado")) + cant > curAt(rs, r, QStringLiteral("Cant."))) {
            put(rs, r, QStringLiteral("Pedido"), cur(Currency()));
            MsgBox(QStringLiteral("Cantidad insuficiente"), vbCritical);
        } else {
            put(rs, r, QStringLiteral("Pedido"), cur(cant));
        }
    } else {
        // The ID 0 marks a line outside the job and goes to the server as such. Cant. and
        // Entregado stay empty because nothing was budgeted.
        rs.appendRow(QVariantList{0, pCodigo, QString(), pDescripcion, QVariant(), cur(pPrecio), QVariant(), QVariant(),
                                  cur(cant), pMotivo.left(256), pProductoId});
        rs.Move(rs.RecordCount() - 1);
    }
    if (m_productosModel) m_productosModel->refresh();
}

QString clsAppVentasTablero::getRenglonesPedidoToXML() const
{
    QString out = QStringLiteral("<ROOT>");
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            // Lines with nothing requested are left out, so the list holds just this request and
            // not the whole job.
            if (!pedido(*rsProductos, r)) continue;
            const Recordset& rs = *rsProductos;
            // The reason is escaped directly and does not pass through valorXml, which would strip
            // its points and turn its commas into points.
            out += QStringLiteral("<File  pprdProductoId=\"") + valorXml(val(rs, r, QStringLiteral("prdProductoId")))
                   + QStringLiteral("\" ptalTableroRenglonId=\"") + valorXml(intOf(val(rs, r, QStringLiteral("ID"))))
                   + QStringLiteral("\" ptrpCant=\"") + valorXml(cur(curAt(rs, r, QStringLiteral("Pedido"))))
                   + QStringLiteral("\" ptrpMotivo=\"") + xmlEscape(val(rs, r, QStringLiteral("Motivo")).toString())
                   + QStringLiteral("\"/>");
        }
    return out + QStringLiteral("</ROOT>");
}

// Values the request at the table's prices, where an empty quantity or price counts as 0: 3 units
// at 50 and 2 at 10 give 170.
Currency clsAppVentasTablero::getImportePedido() const
{
    Currency total;
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r)
            total += curAt(*rsProductos, r, QStringLiteral("Pedido")) * curAt(*rsProductos, r, QStringLiteral("Precio U"));
    return total;
}

// Stores the request from the rows of the table and returns the server's answer unchanged. The
// codes -20, -3, -2 and -1 have shown their message; another value, 0 included, comes back without
// one, so the caller still has to test it.
int clsAppVentasTablero::addPedidoProductos(int pTableroId, const QString& pNota, int pAutorizar, const QString& pMotivo)
{
    Command cmd(MainConnection(), QStringLiteral("addTableroPedidoStock"));
    cmd.addParameter(QStringLiteral("pTableroId"), adInteger, adParamInput, 0, pTableroId);
    cmd.addParameter(QStringLiteral("strNota"), adVarChar, adParamInput, 512, pNota.left(512));
    cmd.addParameter(QStringLiteral("RengXML"), adLongVarWChar, adParamInput, 1073741823, getRenglonesPedidoToXML());
    cmd.addParameter(QStringLiteral("pAutorizar"), adInteger, adParamInput, 0, pAutorizar);
    cmd.addParameter(QStringLiteral("pMotivo"), adVarChar, adParamInput, 512, pMotivo.left(512));
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    const int rta = v.isNull() || !v.isValid() ? 0 : CLng(v);
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -3) MsgBox(QStringLiteral("Cantidad insuficiente"), vbCritical);
    else if (rta == -1 || rta == -2) MsgBox(QStringLiteral("Error al cargar el presupuesto"), vbCritical);
    return rta;
}

void clsAppVentasTablero::ordenarPedidoPorColumna(int col, QTableView* grd)
{
    // The columns that can be sorted are Codigo, Cod.Prv, Descripcion and Stock; a click on
    // another one does nothing.
    if (col < 1 || col > 4 || !rsProductos) return;
    SortRecordsetByColumn(col, *rsProductos, grd);
    if (m_productosModel) m_productosModel->refresh();
}

// Sends the lines with their quantities as the table holds them, without the filter on Pedido that
// the other request lists use. The table must come from loadPedidoStock for this same request,
// since on a job's lines the ID column holds a different kind of id.
bool clsAppVentasTablero::deletePedidoStock(int pPedidoId)
{
    QString xml = QStringLiteral("<ROOT>");
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r)
            xml += QStringLiteral("<File  trpTableroRengPedidoId=\"") + valorXml(val(*rsProductos, r, QStringLiteral("ID")))
                   + QStringLiteral("\" trpCant=\"") + valorXml(val(*rsProductos, r, QStringLiteral("Cant.")))
                   + QStringLiteral("\" trpCantEntregada=\"") + valorXml(val(*rsProductos, r, QStringLiteral("Entregado")))
                   + QStringLiteral("\"/>");
    xml += QStringLiteral("</ROOT>");
    // The name is sent as written, so its spelling has to stay equal to that of the stored
    // procedure.
    Command cmd(MainConnection(), QStringLiteral("delTableroPadidoStock"));
    cmd.addParameter(QStringLiteral("pPedidoId"), adInteger, adParamInput, 0, pPedidoId);
    cmd.addParameter(QStringLiteral("RengXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return !v.isNull() && v.isValid() && CLng(v) > 0;
}

double clsAppVentasTablero::getExistenciaStockTotal(int pProductoId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getStockByProductoID"), {pProductoId});
    return rs.RecordCount() > 0 ? dblAt(rs, 0, QStringLiteral("Qtty")) : 0.0;
}

// The procedure takes the product first and the warehouse second, the reverse of this method's
// parameters. Without a row the stock is 0.
double clsAppVentasTablero::getExistenciaStock(int pDepositoId, int pProductoId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getQttyStockProd"), {pProductoId, pDepositoId});
    return rs.RecordCount() > 0 ? dblAt(rs, 0, QStringLiteral("qty")) : 0.0;
}

// --- Returns ------------------------------------------------------------------------------------

QString clsAppVentasTablero::getRenglonesDevolucionToXML() const
{
    // Uses the same table as a request, with Pedido read as the quantity given back. The product,
    // the quantity and the job's line go out under the names that the stock transfer expects.
    QString out = QStringLiteral("<ROOT>");
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            if (!pedido(*rsProductos, r)) continue;
            const Recordset& rs = *rsProductos;
            out += QStringLiteral("<File  intId=\"") + valorXml(val(rs, r, QStringLiteral("prdProductoId")))
                   + QStringLiteral("\" dblCant=\"") + valorXml(cur(curAt(rs, r, QStringLiteral("Pedido"))))
                   + QStringLiteral("\" vtalTableroRenglonId=\"") + valorXml(val(rs, r, QStringLiteral("ID")))
                   + QStringLiteral("\"/>");
        }
    return out + QStringLiteral("</ROOT>");
}

// Falls back to warehouse 6 when the parameter does not hold a positive number.
int clsAppVentasTablero::depositoDevolucion()
{
    const int origen = CLng(MainFunctions().getValorParametro(QStringLiteral("ID_DEPOSITO_DEVOLUCION_TABLERO")));
    return origen > 0 ? origen : 6;
}

// A return is stored as an internal stock transfer from depositoDevolucion to the warehouse
// chosen. The job's id is not sent; the tie to the job travels in the vtalTableroRenglonId of each
// line. A null answer counts as 0, and no message is shown here.
int clsAppVentasTablero::addDevolucionProductos(int /*pTableroId*/, int pDepositoDestinoId, const QString& pNota)
{
    Command cmd(MainConnection(), QStringLiteral("addStockRemitoInterno"));
    cmd.addParameter(QStringLiteral("intDepositoOrigenId"), adInteger, adParamInput, 0, depositoDevolucion());
    cmd.addParameter(QStringLiteral("intDepositoDestinoId"), adInteger, adParamInput, 0, pDepositoDestinoId);
    cmd.addParameter(QStringLiteral("prmvFecha"), adVarChar, adParamInput, 8, toYmd(QDate::currentDate()));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, getRenglonesDevolucionToXML());
    cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 2000, pNota.left(2000));
    cmd.addParameter(QStringLiteral("EntradaID"), adInteger, adParamInput, 0, 0);
    cmd.addParameter(QStringLiteral("pPedidoStockID"), adInteger, adParamInput, 0, 0);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return v.isNull() || !v.isValid() ? 0 : CLng(v);
}

// --- Decisions on held lines --------------------------------------------------------------------

void clsAppVentasTablero::IniciaGrillaProductosAutorizar(QTableView* grd)
{
    const QStringList names = {QStringLiteral("trpTableroRengPedidoId"), QStringLiteral("Cliente"), QStringLiteral("Tablero"),
                               QStringLiteral("Cod."), QStringLiteral("Cod.Prov"), QStringLiteral("Producto"),
                               QStringLiteral("Motivo"), QStringLiteral("Autorizar"), QStringLiteral("AutorizarId"),
                               QStringLiteral("talTableroId"), QStringLiteral("cloCatalogoId")};
    rsProductos = nuevaTabla(names, {tInt(), tTxt(), tTxt(), tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tInt()});
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    // The whole grid is locked, so a decision reaches Autorizar and AutorizarId through code and
    // not by typing.
    for (const QString& n : names) m->setLocked(n);
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        setWidths(grd, *rsProductos,
                  {{QStringLiteral("Cliente"), 2000}, {QStringLiteral("Tablero"), 2000}, {QStringLiteral("Cod."), 800},
                   {QStringLiteral("Cod.Prov"), 1000}, {QStringLiteral("Producto"), 2000}, {QStringLiteral("Motivo"), 2500},
                   {QStringLiteral("Autorizar"), 800}});
        hideColumns(grd, *rsProductos,
                    {QStringLiteral("trpTableroRengPedidoId"), QStringLiteral("AutorizarId"), QStringLiteral("talTableroId"),
                     QStringLiteral("cloCatalogoId")});
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getTableroProductosAutorizar"), {});
    for (int r = 0; r < rs.RecordCount(); ++r)
        rsProductos->appendRow(QVariantList{
            // The values follow the order of `names`. Each line starts undecided, with an empty
            // Autorizar and an AutorizarId of 0.
            intOf(val(rs, r, QStringLiteral("trpTableroRengPedidoId"))), val(rs, r, QStringLiteral("cliNombre")).toString(),
            val(rs, r, QStringLiteral("talNombre")).toString(),
            products::productCode(val(rs, r, QStringLiteral("prdCodigo")), val(rs, r, QStringLiteral("prdNroCodigo"))),
            val(rs, r, QStringLiteral("prpCodigoProveedor")).toString(), val(rs, r, QStringLiteral("prdNombre")).toString(),
            val(rs, r, QStringLiteral("trpMotivo")).toString(), QString(), 0, intOf(val(rs, r, QStringLiteral("talTableroId"))),
            intOf(val(rs, r, QStringLiteral("cloCatalogoId")))});
    if (m_productosModel) m_productosModel->refresh();
}

QString clsAppVentasTablero::getAutorizarToXML() const
{
    QString out = QStringLiteral("<ROOT>");
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            const Recordset& rs = *rsProductos;
            // A line without a decision is left out of the list, so the clerk can decide on some
            // lines and leave the rest for later.
            if (intOf(val(rs, r, QStringLiteral("AutorizarId"))) == 0) continue;
            out += QStringLiteral("<File ");
            for (const char* f : {"AutorizarId", "trpTableroRengPedidoId", "talTableroId", "cloCatalogoId"})
                out += QLatin1Char(' ') + QLatin1String(f) + QStringLiteral("=\"") + valorXml(val(rs, r, QLatin1String(f)))
                       + QLatin1Char('"');
            out += QStringLiteral("/>");
        }
    return out + QStringLiteral("</ROOT>");
}

// Returns the server's answer as it comes, Null included, so the caller has to interpret it. When
// no line has been decided the procedure is still called, with an empty ROOT.
QVariant clsAppVentasTablero::setProductosAutorizar()
{
    Command cmd(MainConnection(), QStringLiteral("setTableroProductosAutorizados"));
    cmd.addParameter(QStringLiteral("RengXML"), adLongVarWChar, adParamInput, 1073741823, getAutorizarToXML());
    return MainFunctions().GetStoreProcedureRta(cmd);
}

} // namespace qv
