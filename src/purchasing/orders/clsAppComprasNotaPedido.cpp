/*
 * Keeps one purchase order or pre-order in memory as a table of lines behind a grid, prices it,
 * and exchanges it with stored procedures as XML. A layout method creates the line table and has
 * to run before lines are added; the order, pre-order and confirmation layouts share m_lineas, so
 * an object holds one of them at a time. Line edits pass through the discount chain to the line
 * subtotal, calcularTotales turns the subtotal into discounts and a total, and saving works out
 * the taxes while it writes the lines. The searches stand apart from the lines and fill tree
 * lists.
 */
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/RenglonCompra.h"
#include "core/Percent.h"
#include "products/ProductCode.h"

#include "core/FormControls.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "purchasing/ListasBusqueda.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

namespace qv {

namespace {

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }

// names and types run in parallel, one type for each name in the same order. The result is a
// shared pointer because the grid model and the confirmation handler work on the same table as the
// class.
RecordsetPtr newTable(const QStringList& names, std::vector<QMetaType> types)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(names, std::move(types));
    return rs;
}

// a x b / 100 to four decimals, halves away from zero, from the exact product.
Currency pct(Currency a, Currency b)
{
    // Both factors carry the scale of 10000, so the product carries it twice; dividing by Scale *
    // 100 takes one scale off and applies the percentage. In units, 0,0005 at 10 % is 5 x 100000 /
    // 1000000: quotient 0, remainder 500000, exactly half, so it goes up to 1 unit, 0,0001. The
    // 128-bit product keeps large amounts from overflowing before the division.
    const __int128 num = __int128(a.units()) * b.units();
    const __int128 den = __int128(Currency::Scale) * 100;
    __int128 q = num / den, r = num % den;
    if (r < 0) r = -r;
    // The division cuts toward zero, so the sign of the correction is taken from the product; q
    // may be 0 and then has no sign to go by. -0,0005 at 10 % thus gives -0,0001.
    if (2 * r >= den) q += num < 0 ? -1 : 1;
    return Currency::fromUnits(int64_t(q));
}

// a x b / c to four decimals, halves away from zero, from the exact quotient.
Currency mulDiv(Currency a, Currency b, Currency c)
{
    // A zero divisor raises error 11, which is why calcularImpuestosDescuentos and
    // addProductoPreNota test theirs before they call.
    if (c.isZero()) throw Error(11, QStringLiteral("División por cero"));
    // The scales of b and c cancel, so the quotient of the raw units is already in units of the
    // result. 200 x 1 / 3 gives 666666 with remainder 20000 over a divisor of 30000; twice the
    // remainder exceeds the divisor, so the answer is 666667 units, 66,6667.
    const __int128 num = __int128(a.units()) * b.units();
    const __int128 den = c.units();
    __int128 q = num / den, r = num % den;
    if (r < 0) r = -r;
    const __int128 d = den < 0 ? -den : den;
    // Remainder and divisor were both made positive for the comparison, so the direction of the
    // rounding comes from the signs of the operands: unlike signs round to the more negative side.
    if (2 * r >= d) q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Currency::fromUnits(int64_t(q));
}

// Null and blank cells read as 0, since query columns and freshly appended rows can hold either.
Currency cur(const QVariant& v) { return v.isNull() || CStr(v).trimmed().isEmpty() ? Currency() : CCur(v); }
// Checks that the text is a number before it converts, so a null or a word counts as zero instead
// of reaching CCur. It serves for flags and quantities alike: 0,4 is not zero, although it is less
// than one.
bool notZero(const QVariant& v) { return !v.isNull() && IsNumeric(CStr(v)) && !CCur(v).isZero(); }

// List form A (values): "." dropped, then "," written as "."; escaped.
QString valA(const QVariant& v) { return xmlEscape(CStr(v).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'))); }
// List form B (rows): "," written as "."; escaped.
QString valB(const QVariant& v) { return xmlEscape(CStr(v).replace(QLatin1Char(','), QLatin1Char('.'))); }

// Form A suits cells that may hold grouped text: "1.234,50" goes out as 1234.50. It relies on the
// decimal comma; a text written with a decimal point, "12.5", would go out as 125. names and
// values run in parallel, so values needs at least as many entries as names.
QString rowA(const QStringList& names, const QVariantList& values)
{
    QString s = QStringLiteral("<File ");
    for (int i = 0; i < names.size(); ++i) s += QLatin1Char(' ') + names[i] + QStringLiteral("=\"") + valA(values[i]) + QLatin1Char('"');
    return s + QStringLiteral("/>");
}

// Form B keeps the points it finds, so it is for cells without thousands points: "12,5" goes out
// as 12.5, while "1.234,50" would become 1.234.50.
QString rowB(const QStringList& names, const QVariantList& values)
{
    QString s = QStringLiteral("<File ");
    for (int i = 0; i < names.size(); ++i) s += QLatin1Char(' ') + names[i] + QStringLiteral("=\"") + valB(values[i]) + QLatin1Char('"');
    return s + QStringLiteral(" />");
}

// The position of each name is a rule for the rest of the code: IniciaGrillaNotaCompraConDatos
// sets the column types by index, and the two methods that propose products append their rows as
// plain value lists in this order. A column inserted in the middle has to be inserted in those
// places too.
const QStringList kOrderFields = {
    QStringLiteral("ID"), QStringLiteral("Cod.Proveedor"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
    QStringLiteral("Stock Actual"), QStringLiteral("Stock Min."), QStringLiteral("Vta./Mes"), QStringLiteral("Cant. Meses"),
    QStringLiteral("Sugerido"), QStringLiteral("CantXB"), QStringLiteral("Compra"), QStringLiteral("Moneda"),
    QStringLiteral("Precio U"), QStringLiteral("Cotiz."), QStringLiteral("Precio $"), QStringLiteral("Dto1"),
    QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"), QStringLiteral("Dto"),
    QStringLiteral("Precio"), QStringLiteral("Sub Total"), QStringLiteral("N.P.NC"), QStringLiteral("IdRengNP"),
    QStringLiteral("rpoRengPreOrdenCompraId"), QStringLiteral("PrecioSinDto"), QStringLiteral("boolActualizada")};

// One column of a grid layout. twips is the width, 0 leaving it as it is; align acts for 'R'
// alone, and other letters leave the model's default; amount gives the column the amount format.
struct Col { const char* name; int twips; char align; bool locked; bool hidden; bool amount; };

// Locks, formats and alignment belong to the model and are set even when grd is null, so an order
// can be loaded and worked on without a screen. Widths and hidden columns belong to the view and
// are skipped then.
void layoutGrid(QTableView* grd, DocumentGridModel* m, const Recordset& rs, std::initializer_list<Col> cols)
{
    for (const Col& c : cols) {
        const QString n = QString::fromUtf8(c.name);
        m->setLocked(n, c.locked);
        if (c.amount) m->setAmountFormat(n);
        if (c.align == 'R') m->setRightAligned(n);
    }
    if (!grd) return;
    // The model is bound before columns are hidden and sized, because the view has no columns to
    // act on until it has a model.
    m->bind(grd);
    grd->setToolTip(QStringLiteral("PRODUCTOS"));
    for (const Col& c : cols) {
        const int i = rs.fieldIndex(QString::fromUtf8(c.name));
        if (i < 0) continue;
        grd->setColumnHidden(i, c.hidden);
        if (c.twips > 0) fitColumnWidth(grd, i, twipsToPixels(c.twips));
    }
}

// Replaces a model: the old one goes with its grid (or here when it has none).
void replaceModel(QPointer<DocumentGridModel>& slot, DocumentGridModel* m)
{
    // The slot is a QPointer, so it is already null when a grid has deleted its model. A model
    // that still has a parent is left to that parent, which avoids deleting it twice.
    if (slot && !slot->parent()) delete slot.data();
    slot = m;
}

// The first leftCount captions are aligned left and the rest right. addItem takes a count of the
// same meaning, and both have to be given the same number for the cells to line up with their
// captions.
void setHeaders(QTreeWidget* lst, std::initializer_list<std::pair<const char*, int>> cols, int leftCount = 1)
{
    lst->clear();
    QStringList caps;
    for (const auto& c : cols) caps << QString::fromUtf8(c.first);
    lst->setColumnCount(caps.size());
    lst->setHeaderLabels(caps);
    int i = 0;
    for (const auto& c : cols) {
        lst->headerItem()->setTextAlignment(i, i < leftCount ? Qt::AlignLeft : Qt::AlignRight);
        // Never narrower than its caption ("Fecha Creación").
        lst->setColumnWidth(i, qMax(twipsToPixels(c.second), lst->header()->sectionSizeHint(i)));
        ++i;
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
}

QTreeWidgetItem* addItem(QTreeWidget* lst, const QString& key, const QStringList& cells, int leftCount = 1)
{
    auto* it = new QTreeWidgetItem(lst, cells);
    // The key names the record behind the row, such as "NP-12", and is kept in the user role of
    // the first column, where it does not show.
    it->setData(0, Qt::UserRole, key);
    for (int i = leftCount; i < cells.size(); ++i) it->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

QString txt(const Recordset& rs, const char* f) { return CStr(rs.value(QString::fromUtf8(f))); }

} // namespace

clsAppComprasNotaPedido::clsAppComprasNotaPedido() = default;

// Frees the models that got no grid; a model with a parent is just let go here and is deleted
// along with it.
clsAppComprasNotaPedido::~clsAppComprasNotaPedido()
{
    replaceModel(m_lineModel, nullptr);
    replaceModel(m_otrosModel, nullptr);
    replaceModel(m_pendModel, nullptr);
    replaceModel(m_listaModel, nullptr);
}

// --- Text forms -------------------------------------------------------------------------------

QString clsAppComprasNotaPedido::priceText(Currency v) { return formatNumber(v, 2, true); }

// Two decimals without thousands points and without the zero before the comma: 0,5 reads ",50",
// -0,5 reads "-,50" and 0 reads ",00", while 10,5 stays "10,50". The line methods read these texts
// back as amounts, so the form matters for more than display.
QString clsAppComprasNotaPedido::hashText(Currency v)
{
    QString s = formatNumber(v, 2, false);
    if (s.startsWith(QLatin1String("0,"))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0,"))) s.remove(1, 1);
    return s;
}

// Splits a chain such as "10+5+" into "10", "5" and an empty last part. The last part is not
// checked, since netPrice closes a chain with a plus before it calls. A text without a plus comes
// back as a single unchecked part, so an empty list means just one thing: a part before the last
// plus is not a number.
QStringList clsAppComprasNotaPedido::explodeDescuentos(const QString& strDtos)
{
    const QStringList parts = strDtos.split(QLatin1Char('+'));
    if (parts.size() == 1) return parts;
    for (int i = 0; i + 1 < parts.size(); ++i)
        if (!IsNumeric(parts[i])) return {};
    return parts;
}

// otros is the free discount chain, and dto, when given, receives the text that the line should
// keep: blank becomes "0", a zero stays as typed and "10+5" becomes "10+5+". The price is computed
// from that same normalized text, so the cell and the price agree.
Currency clsAppComprasNotaPedido::netPrice(Currency base, const Currency (&dtos)[5], const QString& otros, QString* dto)
{
    QString t = otros.trimmed();
    if (t.isEmpty() || (IsNumeric(t) && CCur(t).isZero())) {
        t = t.isEmpty() ? QStringLiteral("0") : t;
    } else {
        if (!t.endsWith(QLatin1Char('+'))) t += QLatin1Char('+');
        // A chain with a part that is not a number takes nothing off and reads "0".
        if (explodeDescuentos(t).isEmpty() || !compras::masDescuentos(t)) t = QStringLiteral("0");
    }
    if (dto) *dto = t;
    // The purchase line's one chain (RenglonCompra.h), the server's too; a discount of 100 % or
    // more gives no price (0), which the strip and the save refuse.
    return compras::netoRenglon(base, {dtos[0], dtos[1], dtos[2], dtos[3], dtos[4]}, t).value_or(Currency());
}

// Brings one line up to date after its cell campo has changed, and returns the new subtotal. The
// branches first turn the typed cell into base price, discounts and quantity; the common end then
// runs the discount chain whatever the field was.
Currency clsAppComprasNotaPedido::recalcularLinea(Recordset& t, int row, const QString& campo, int cantDecimales)
{
    const auto ix = [&t](const char* f) { return t.fieldIndex(QString::fromUtf8(f)); };
    const auto get = [&](const char* f) { return t.at(row, ix(f)); };
    const auto num = [&](const char* f) { const QVariant v = get(f); return IsNumeric(CStr(v)) ? CCur(v) : Currency(); };
    const auto put = [&](const char* f, const QVariant& v) { t.setAt(row, ix(f), v); };
    const int c = t.fieldIndex(campo);
    // A typed text that is no number becomes 0. Dto is exempt because "10+5" is a valid chain
    // there, and netPrice judges it further down.
    if (c >= 0 && campo != QLatin1String("Dto") && !IsNumeric(CStr(t.at(row, c)))) t.setAt(row, c, QVariant::fromValue(Currency()));
    if (campo == QLatin1String("Compra")) {
        // The quantity is raised to whole packs. With CantXB 12 and 30 typed, the division cuts to
        // 2; 2 x 12 falls short of 30, so n becomes 3 and Compra 36. A CantXB of 0 means no pack
        // size and leaves the quantity as typed.
        const Currency bulto = num("CantXB");
        if (!bulto.isZero()) {
            const Currency q = num("Compra");
            int64_t n = q.units() / bulto.units();
            if (n * bulto.units() < q.units()) ++n;
            put("Compra", QVariant::fromValue(Currency::fromUnits(n * bulto.units())));
        }
    }
    // A typed net price becomes the base price and clears the discounts. Otherwise the chain below
    // would start from the old base price and overwrite what was typed.
    if (campo == QLatin1String("Precio")) {
        put("Precio $", QVariant::fromValue(num("Precio")));
        for (const char* f : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5"}) put(f, QVariant::fromValue(Currency()));
        put("Dto", QStringLiteral("0"));
    }
    if (campo == QLatin1String("Cant. Meses")) {
        // Sales for the months to cover, less the stock at hand: 10 a month for 3 months with 5 in
        // stock suggests 25, which also goes into Compra. When the stock already covers the
        // months, Sugerido is 0 and Compra keeps what it had.
        const Currency sug = num("Vta./Mes") * num("Cant. Meses") - num("Stock Actual");
        if (sug < Currency()) {
            put("Sugerido", QVariant::fromValue(Currency()));
        } else {
            put("Sugerido", QVariant::fromValue(sug));
            // Rounded to the firm's decimals, then to a whole number with halves to the even one.
            put("Compra", QVariant::fromValue(Currency(CLng(QVariant::fromValue(roundAmount(sug, cantDecimales))))));
        }
    }
    // Read again here, after the branches, because two of them may have changed the quantity. The
    // flag set from it decides which lines are totalled and saved.
    const Currency compra = num("Compra");
    put("boolActualizada", compra.isZero() ? 0 : 1);
    const Currency dtos[5] = {num("Dto1"), num("Dto2"), num("Dto3"), num("Dto4"), num("Dto5")};
    QString dto;
    const Currency p = netPrice(num("Precio $"), dtos, CStr(get("Dto")), &dto);
    put("Dto", dto);
    // The net price is stored with two decimals, and subtotalLinea reads it back from the cell.
    // The subtotal is therefore the quantity times the price on show, not times a longer fraction:
    // 3,3333 counts as 3,33.
    put("Precio", hashText(p));
    return subtotalLinea(t, row);
}

// Needs Precio and Compra to be final, since it works from the cells and not from arguments. A
// cell that holds no number counts as 0, so a blank line raises no error.
Currency clsAppComprasNotaPedido::subtotalLinea(Recordset& t, int row)
{
    const QVariant precio = t.at(row, t.fieldIndex(QStringLiteral("Precio")));
    const QVariant compra = t.at(row, t.fieldIndex(QStringLiteral("Compra")));
    const auto num = [](const QVariant& v) { return IsNumeric(CStr(v)) ? CCur(v) : Currency(); };
    const Currency sub = compras::importeRenglon(num(compra), num(precio));
    t.setAt(row, t.fieldIndex(QStringLiteral("Sub Total")), hashText(sub));
    return sub;
}

// Rewrites the subtotal of every line but adds up just those flagged as bought: lines of 100 and
// 50 with the second unflagged give 100. A table without the flag column counts them all, and no
// table gives 0. The sum is only returned; odcSubTotal is left for the caller to set.
Currency clsAppComprasNotaPedido::recalcularSubtotales()
{
    Currency total;
    if (!m_lineas) return total;
    Recordset& t = *m_lineas;
    const int cb = t.fieldIndex(QStringLiteral("boolActualizada"));
    for (int r = 0; r < t.RecordCount(); ++r) {
        const Currency sub = subtotalLinea(t, r);
        if (cb < 0 || notZero(t.at(r, cb))) total += sub;
    }
    if (m_lineModel) m_lineModel->refresh();
    return total;
}

// --- Header and line table --------------------------------------------------------------------

void clsAppComprasNotaPedido::load(int ocid)
{
    // Fills the header members alone and leaves the lines as they are. An unknown id returns with
    // the members unchanged, and a null note or print date leaves that member with the value it
    // had.
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasNotaDePedidoById"), QVariantList{ocid});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    odcOrdenCompraId = CLng(rs["odcOrdenCompraId"]);
    proProveedorId = CLng(rs["proProveedorId"]);
    odcTotal = cur(rs["odcTotal"]);
    odcFecha = rs["odcFecha"].toDate();
    if (!rs["odcNota"].isNull()) odcNota = rs["odcNota"].toString();
    odcTipo = CLng(rs["odcTipo"]);
    odcSubTotal = cur(rs["odcSubTotal"]);
    sucSucursalId = CLng(rs["sucSucursalId"]);
    odcAnulada = CLng(rs["odcAnulada"]);
    if (!rs["odcFechaImpresion"].isNull()) odcFechaImpresion = rs["odcFechaImpresion"].toDateTime();
}

// Starts an empty order table and ties grd to it; the lines of an earlier layout are gone from the
// object. The unnamed number is not used, and grd may be null.
void clsAppComprasNotaPedido::IniciaGrillaNotaCompraConDatos(QTableView* grd, int)
{
    // Columns start as variants because price cells take both amounts and texts such as ",50";
    // after that, identifiers and the flag become integers, and codes, names and currency become
    // texts.
    std::vector<QMetaType> types(kOrderFields.size(), tVar());
    types[0] = tInt();
    types[1] = types[2] = types[3] = types[11] = tTxt();
    types[23] = types[24] = types[25] = types[27] = tInt();
    m_lineas = newTable(kOrderFields, types);
    auto* m = new DocumentGridModel(m_lineas);
    replaceModel(m_lineModel, m);
    layoutGrid(grd, m, *m_lineas,
               {{"ID", 100, '-', true, true, false},          {"Cod.Proveedor", 800, '-', true, false, false},
                {"Codigo", 700, '-', true, false, false},     {"Descripcion", 3400, 'L', true, false, false},
                {"Stock Actual", 700, 'C', true, false, false}, {"Stock Min.", 700, 'R', true, false, true},
                {"Vta./Mes", 700, 'R', true, false, true},    {"Cant. Meses", 800, 'R', false, false, true},
                {"Sugerido", 600, 'R', true, false, false},   {"CantXB", 600, 'R', true, false, false},
                {"Compra", 600, 'R', false, false, false},    {"Moneda", 800, '-', false, false, false},
                {"Precio U", 800, 'R', true, false, false},   {"Cotiz.", 600, '-', false, false, false},
                {"Precio $", 800, 'R', false, false, true},  {"Dto1", 500, 'C', false, false, false},
                {"Dto2", 500, 'C', false, false, false},      {"Dto3", 500, 'C', false, false, false},
                {"Dto4", 500, 'C', false, false, false},      {"Dto5", 500, 'C', false, false, false},
                {"Dto", 700, 'R', false, false, false},       {"Precio", 800, 'R', false, false, true},
                {"Sub Total", 800, 'R', true, false, true},  {"N.P.NC", 800, '-', false, false, false},
                {"IdRengNP", 0, '-', false, true, false},     {"rpoRengPreOrdenCompraId", 0, '-', false, true, false},
                {"PrecioSinDto", 0, '-', false, true, false}, {"boolActualizada", 0, '-', false, true, false}});
    // The typed cells take what the product entry's boxes take: numbers without a sign, a typed
    // "." being the decimal comma.
    for (const char* f : {"Cant. Meses", "Compra", "Cotiz.", "Precio $", "Dto1", "Dto2", "Dto3", "Dto4", "Dto5", "Precio"})
        m->setNumberRule(QString::fromUtf8(f), NumberDecimals | NumberDotIsComma);
}

// Answers whether some line has a quantity, not how many do. It looks at Compra itself and not at
// the flag, and raises error 91 when no layout has been set up.
bool clsAppComprasNotaPedido::getQttyProductosComprados() const
{
    if (!m_lineas) throw Error(91, QStringLiteral("Variable de objeto no establecida"));
    const int c = m_lineas->fieldIndex(QStringLiteral("Compra"));
    for (int r = 0; r < m_lineas->RecordCount(); ++r)
        if (notZero(m_lineas->at(r, c))) return true;
    return false;
}

// Counts the proposed lines too, bought or not.
int clsAppComprasNotaPedido::getProductosCount() const
{
    if (!m_lineas) throw Error(91, QStringLiteral("Variable de objeto no establecida"));
    return m_lineas->RecordCount();
}

// Steps the table's shared cursor and stops once it is past the last line; the result is 0 whether
// it moved or not.
int clsAppComprasNotaPedido::movenext()
{
    if (m_lineas && !m_lineas->eof()) m_lineas->MoveNext();
    return 0;
}

// Finds the first line of the product that did not come from a pre-order: its N.P.NC is 0, or
// null, which toInt reads as 0. A product can stand in the order once typed and again through a
// pre-order, and this picks the one that a typed entry may overwrite. -1 means there is none.
int clsAppComprasNotaPedido::lineaLibre(int productoId) const
{
    const Recordset& t = *m_lineas;
    const int cId = t.fieldIndex(QStringLiteral("ID")), cNp = t.fieldIndex(QStringLiteral("N.P.NC"));
    for (int r = 0; r < t.RecordCount(); ++r)
        if (!t.at(r, cId).isNull() && t.at(r, cId).toInt() == productoId && t.at(r, cNp).toInt() == 0) return r;
    return -1;
}

// Compares as whole numbers, so it is meant for id columns. The null test matters in a search for
// 0: a null cell also converts to 0 and would otherwise match.
int clsAppComprasNotaPedido::findLine(const QString& field, const QVariant& value, int from) const
{
    const int c = m_lineas->fieldIndex(field);
    for (int r = from; r < m_lineas->RecordCount(); ++r)
        if (m_lineas->at(r, c).toLongLong() == value.toLongLong() && !m_lineas->at(r, c).isNull()) return r;
    return -1;
}

// --- Discounts, totals, taxes -------------------------------------------------------------------

void clsAppComprasNotaPedido::IniciaRsDtosProveedor()
{
    // Makes a new table each time, so it also drops the discounts held until then. The methods
    // that add and delete entries use the table unchecked and need this to have run.
    m_dtosProv = newTable({QStringLiteral("ID"), QStringLiteral("Descuento")}, {tInt(), tCur()});
}

void clsAppComprasNotaPedido::addProveeDescuentos(int pIntID, Currency pDto)
{
    m_dtosProv->appendRow(QVariantList{pIntID, QVariant::fromValue(pDto)});
}

// Removes the first entry with that id and stops, since the rows after it have moved up; a second
// entry with the same id would stay.
void clsAppComprasNotaPedido::delProveeDescuentos(int pIntID)
{
    for (int r = 0; r < m_dtosProv->RecordCount(); ++r)
        if (m_dtosProv->at(r, 0).toInt() == pIntID) {
            m_dtosProv->removeRow(r);
            return;
        }
}

void clsAppComprasNotaPedido::IniciaGrillaOtrosDescuentos(QTableView* grd)
{
    m_otros = newTable({QStringLiteral("ID"), QStringLiteral("Motivo"), QStringLiteral("Descuento")}, {tInt(), tVar(), tVar()});
    auto* m = new DocumentGridModel(m_otros);
    replaceModel(m_otrosModel, m);
    // The button column is extra to the three fields and comes after them, at index 3. That is why
    // its width is set by number, and only once layoutGrid has bound the grid.
    m->setButtonColumns({QStringLiteral("B")});
    layoutGrid(grd, m, *m_otros, {{"ID", 100, '-', true, true, false}, {"Motivo", 4100, '-', true, false, false},
                                  {"Descuento", 1000, '-', true, false, false}});
    if (grd) grd->setColumnWidth(3, twipsToPixels(245));
}

// The order of entry counts, because calcularTotales takes each of these discounts from what the
// earlier ones have left. The ID stays null.
void clsAppComprasNotaPedido::addOtrosDescuentos(const QString& strdesc, Currency dblDto)
{
    m_otros->appendRow(QVariantList{QVariant(), strdesc, QVariant::fromValue(dblDto)});
    if (m_otrosModel) m_otrosModel->refresh();
}

void clsAppComprasNotaPedido::delOtrosDescuentos()
{
    // Deletes the row under the table's own cursor, so the cursor has to be placed first. No
    // current row raises error 3021 instead of removing some other entry.
    if (m_otros->eof() || m_otros->bof()) throw Error(3021, QStringLiteral("No hay una fila actual"));
    m_otros->removeRow(m_otros->AbsolutePosition());
    if (m_otrosModel) m_otrosModel->refresh();
}

// Supplier discounts are each taken from the full subtotal, the others one after the other from
// what remains. With a subtotal of 1000, supplier discounts of 10 and 5 take 150 and leave 850;
// two general ones of 10 then take 85 and 76,50, so odcTotal is 688,50. odcSubTotal has to be set
// before the call.
void clsAppComprasNotaPedido::calcularTotales()
{
    odcDtoProveedor = Currency();
    for (int r = 0; m_dtosProv && r < m_dtosProv->RecordCount(); ++r)
        odcDtoProveedor += percentOf(odcSubTotal, cur(m_dtosProv->at(r, 1)));
    Currency resto = odcSubTotal - odcDtoProveedor;
    odcDtoGeneral = Currency();
    for (int r = 0; m_otros && r < m_otros->RecordCount(); ++r) {
        const Currency a = percentOf(resto, cur(m_otros->at(r, 2)));
        odcDtoGeneral += a;
        resto -= a;
    }
    odcTotal = odcSubTotal - odcDtoProveedor - odcDtoGeneral;
}

// Gives each tax a row with base and total 0. calcularImpuestosTotales adds onto the base, so a
// second save without this reset would count the lines twice. The tax methods address these
// columns by number: 1 is the base, 2 the rate, 3 the total and 4 the tax id.
void clsAppComprasNotaPedido::IniciarImpuestos()
{
    m_impuestos = newTable({QStringLiteral("IVA"), QStringLiteral("Base"), QStringLiteral("Alicuota"), QStringLiteral("Total"),
                            QStringLiteral("ID")},
                           {tVar(), tCur(), tCur(), tCur(), tInt()});
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{1});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        m_impuestos->appendRow(QVariantList{rs["impDesc"], QVariant::fromValue(Currency()),
                                            QVariant::fromValue(cur(rs["impAlicuota"])), QVariant::fromValue(Currency()),
                                            CLng(rs["impImpuestoId"])});
    }
}

// Spreads the line amounts over the taxes of their products: a line of 100 whose product has two
// taxes adds 100 to both bases, and a product without taxes adds to none. m_importeLineas keeps
// the plain sum of the chosen lines, which the next step compares with the order's subtotal.
void clsAppComprasNotaPedido::calcularImpuestosTotales(const Recordset& lineas, const std::vector<int>& filas)
{
    if (!m_impuestos || m_impuestos->RecordCount() == 0) return;
    const int cId = lineas.fieldIndex(QStringLiteral("ID")), cSub = lineas.fieldIndex(QStringLiteral("Sub Total"));
    QHash<int, QList<int>> taxesOf;  // one read per product of the order
    m_importeLineas = Currency();
    for (int row : filas) m_importeLineas += cur(lineas.at(row, cSub));
    for (int row : filas) {
        const int prod = lineas.at(row, cId).toInt();
        if (!taxesOf.contains(prod)) {
            Recordset t;
            CallProcedureRecordset(t, QStringLiteral("getImpuestosByProdID"), QVariantList{prod});
            QList<int> ids;
            for (int i = 0; i < t.RecordCount(); ++i) {
                t.Move(i);
                ids << CLng(t["impImpuestoId"]);
            }
            taxesOf.insert(prod, ids);
        }
        const Currency amount = cur(lineas.at(row, cSub));
        // A tax of the product that has no row in the table matches nothing and adds to no base.
        for (int tax : taxesOf.value(prod))
            for (int r = 0; r < m_impuestos->RecordCount(); ++r)
                if (m_impuestos->at(r, 4).toInt() == tax)
                    m_impuestos->setAt(r, 1, QVariant::fromValue(cur(m_impuestos->at(r, 1)) + amount));
    }
}

// Lowers each base in the way calcularTotales lowers the subtotal, so that taxes and total rest on
// the same net. It writes over the base it read, so it may run just once for each filling of the
// table.
void clsAppComprasNotaPedido::calcularImpuestosDescuentos()
{
    if (!m_impuestos || m_impuestos->RecordCount() == 0) return;
    for (int r = 0; r < m_impuestos->RecordCount(); ++r) {
        // The order's subtotal is what the lines come to after the bonus the form takes off
        // them: every rate's base bears that first, so the taxes are on the net the order states.
        Currency base = cur(m_impuestos->at(r, 1));
        // With lines of 1000 and a stated subtotal of 900, a base of 500 becomes 500 x 900 / 1000
        // = 450. The zero test keeps mulDiv from dividing by 0 when the lines come to nothing.
        if (!m_importeLineas.isZero() && odcSubTotal != m_importeLineas) base = mulDiv(base, odcSubTotal, m_importeLineas);
        const Currency b0 = base;
        // Supplier discounts are each worked out on b0, the general ones on the running base. From
        // 450, supplier discounts of 10 and 5 take 45 and 22,50 and leave 382,50; a general one of
        // 10 then takes 38,25.
        for (int d = 0; m_dtosProv && d < m_dtosProv->RecordCount(); ++d) base -= pct(cur(m_dtosProv->at(d, 1)), b0);
        for (int d = 0; m_otros && d < m_otros->RecordCount(); ++d) base -= pct(cur(m_otros->at(d, 2)), base);
        m_impuestos->setAt(r, 1, QVariant::fromValue(base));
    }
}

// odcTotalIva becomes the sum of the row totals: a base of 400 at a rate of 21 adds 84. It is
// cleared before the table is tested, so an order without a tax table carries 0 and not an earlier
// figure.
void clsAppComprasNotaPedido::calcularImpuestos()
{
    odcTotalIva = Currency();
    if (!m_impuestos) return;
    for (int r = 0; r < m_impuestos->RecordCount(); ++r) {
        const Currency t = percentOf(cur(m_impuestos->at(r, 1)), cur(m_impuestos->at(r, 2)));
        m_impuestos->setAt(r, 3, QVariant::fromValue(t));
        odcTotalIva += t;
    }
}

// --- XML texts and storage ------------------------------------------------------------------------

QString clsAppComprasNotaPedido::getRenglonesToXML()
{
    // Writing the lines also computes the taxes, since this is where the lines to save are picked.
    // IniciarImpuestos therefore has to run before this method, and getRengXMLImpuestos after it.
    const Recordset& rs = *m_lineas;
    const int cb = rs.fieldIndex(QStringLiteral("boolActualizada"));
    std::vector<int> filas;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (notZero(rs.at(r, cb))) filas.push_back(r);
    calcularImpuestosTotales(rs, filas);
    calcularImpuestosDescuentos();
    calcularImpuestos();
    static const QStringList attrs = {QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("PrecioU"),
                                      QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"),
                                      QStringLiteral("Dto4"), QStringLiteral("Dto5"), QStringLiteral("DtoReng"),
                                      QStringLiteral("PrecioSinDto"), QStringLiteral("SubTotal"),
                                      QStringLiteral("prpoRengPreOrdenCompraId")};
    // Pairs up with attrs by position. PrecioU carries the net price, from Precio, and
    // PrecioSinDto the price before discounts, from "Precio $"; the table's own column named
    // PrecioSinDto is not sent.
    static const QStringList cols = {QStringLiteral("ID"), QStringLiteral("Compra"), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                                     QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"),
                                     QStringLiteral("Dto"), QStringLiteral("Precio $"), QStringLiteral("Sub Total"),
                                     QStringLiteral("rpoRengPreOrdenCompraId")};
    std::vector<int> idx;
    for (const QString& c : cols) idx.push_back(rs.fieldIndex(c));
    QString s = QStringLiteral("<ROOT>");
    for (int r : filas) {
        QVariantList v;
        for (int i : idx) v << rs.at(r, i);
        // A line that comes from no pre-order may have a null here and is sent with 0 instead of
        // an empty attribute. This works on the last value because cols ends with the pre-order
        // line id.
        if (v.last().isNull()) v.last() = 0;
        s += rowA(attrs, v);
    }
    return s + QStringLiteral("</ROOT>");
}

// Picks its lines by quantity and not by the flag, and writes them in form B. It computes no taxes
// and changes no member.
QString clsAppComprasNotaPedido::getRenglonesNotaPedidoToXML() const
{
    const Recordset& t = *m_lineas;
    const int cC = t.fieldIndex(QStringLiteral("Compra"));
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; r < t.RecordCount(); ++r) {
        if (!notZero(t.at(r, cC))) continue;
        s += rowB({QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("PrecioU"), QStringLiteral("Dto"),
                   QStringLiteral("idRengNP")},
                  {t.at(r, 0), t.at(r, cC), t.at(r, t.fieldIndex(QStringLiteral("Precio"))), t.at(r, t.fieldIndex(QStringLiteral("Dto"))),
                   t.at(r, t.fieldIndex(QStringLiteral("IdRengNP")))});
    }
    return s + QStringLiteral("</ROOT>");
}

QString clsAppComprasNotaPedido::getRenglonesDtoProvToXML() const
{
    QString s = QStringLiteral("<ROOT>");
    // The table is tested inside the loop condition, so an order without supplier discounts still
    // yields an empty but well-formed ROOT for the procedure.
    for (int r = 0; m_dtosProv && r < m_dtosProv->RecordCount(); ++r)
        s += rowB({QStringLiteral("DtoID"), QStringLiteral("Dto")}, {m_dtosProv->at(r, 0), m_dtosProv->at(r, 1)});
    return s + QStringLiteral("</ROOT>");
}

// Sends the discounts in table order, the order in which calcularTotales applied them.
QString clsAppComprasNotaPedido::getRenglonesDtoOtrosToXML() const
{
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; m_otros && r < m_otros->RecordCount(); ++r)
        s += rowB({QStringLiteral("Dto"), QStringLiteral("Motivo")}, {m_otros->at(r, 2), m_otros->at(r, 1)});
    return s + QStringLiteral("</ROOT>");
}

QString clsAppComprasNotaPedido::getRengXMLImpuestos() const
{
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; m_impuestos && r < m_impuestos->RecordCount(); ++r) {
        const Currency total = cur(m_impuestos->at(r, 3));
        // Taxes that come to 0 are left out, so a rate that no bought line uses is not sent.
        if (total.isZero()) continue;
        // The attributes here are numbers, so swapping the decimal comma for a point is the one
        // change they need: a total of 84 goes out as "84.00", and 0,5 as ".50".
        const auto dot = [](QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')); };
        s += QStringLiteral("<File  ImpID =\"") + QString::number(m_impuestos->at(r, 4).toInt()) + QStringLiteral("\" Ali=\"")
             + dot(CStr(m_impuestos->at(r, 2))) + QStringLiteral("\" Monto=\"") + dot(hashText(total))
             + QStringLiteral("\" Base=\"") + dot(hashText(cur(m_impuestos->at(r, 1)))) + QStringLiteral("\"/>");
    }
    return s + QStringLiteral("</ROOT>");
}

// Reads the lines from the database and not from the grid, so the update, delete and cancel
// procedures are told the order's quantities as they were stored. Nulls go out as 0, so a line
// that comes from no pre-order still has its three attributes filled.
QString clsAppComprasNotaPedido::getRenglonesNotaCompraXML(int NotaCompraId) const
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasRenglonesPedidoByPedidoId"), QVariantList{NotaCompraId});
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        QVariantList v{rs["rocRenglonOrdenCompraId"], rs["rpoRengPreOrdenCompraId"], rs["rpoCantidad"]};
        for (QVariant& x : v)
            if (x.isNull()) x = 0;
        s += rowB({QStringLiteral("vrocRenglonOrdenCompraId"), QStringLiteral("vrpoRengPreOrdenCompraId"),
                   QStringLiteral("vrocCantidad")}, v);
    }
    return s + QStringLiteral("</ROOT>");
}

// A PedidoId of 0 adds an order, and another number updates that one. Subtotal, discounts and
// total are sent as the members hold them, so calcularTotales must already have run on the present
// subtotal; the taxes are worked out here.
int clsAppComprasNotaPedido::saveOrder(int PedidoId, int intPrvID, const QDate& dtmFecha, Currency dblBonif,
                                       int MonedaId, Currency monedaCotiza, int intMotivoId, const QString& txtNota,
                                       int intSucursal)
{
    // The sequence matters: the tax table is cleared, writing the lines fills it and sets
    // odcTotalIva, and then the tax text can be read from it. Swapping the next two lines would
    // send taxes without amounts.
    IniciarImpuestos();
    const QString lineas = getRenglonesToXML();
    const QString impuestos = getRengXMLImpuestos();
    const QString dtoProv = getRenglonesDtoProvToXML();
    const QString dtoOtros = getRenglonesDtoOtrosToXML();
    const bool update = PedidoId != 0;
    Command cmd(MainConnection(), update ? QStringLiteral("updateCompraNotaPedido") : QStringLiteral("addCompraNotaPedido"));
    const auto cu = [](Currency c) { return QVariant::fromValue(c); };
    if (update) cmd.addParameter(QStringLiteral("NotaId"), adInteger, adParamInput, 0, PedidoId);
    cmd.addParameter(QStringLiteral("pprvProveeId"), adInteger, adParamInput, 0, intPrvID);
    cmd.addParameter(QStringLiteral("podcFechaEntrega"), adVarChar, adParamInput, 8, toYmd(dtmFecha));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    cmd.addParameter(QStringLiteral("XMLDtoProvee"), adLongVarWChar, adParamInput, 1073741823, dtoProv);
    cmd.addParameter(QStringLiteral("XMLDtoOtros"), adLongVarWChar, adParamInput, 1073741823, dtoOtros);
    cmd.addParameter(QStringLiteral("XMLImpuestos"), adLongVarWChar, adParamInput, 1073741823, impuestos);
    cmd.addParameter(QStringLiteral("pNota"), adLongVarWChar, adParamInput, 1073741823, txtNota);
    cmd.addParameter(QStringLiteral("podcTotal"), adCurrency, adParamInput, 0, cu(odcTotal));
    cmd.addParameter(QStringLiteral("podcSubTotal"), adCurrency, adParamInput, 0, cu(odcSubTotal));
    cmd.addParameter(QStringLiteral("podcDtoGeneral"), adCurrency, adParamInput, 0, cu(odcDtoGeneral));
    cmd.addParameter(QStringLiteral("podcDtoProveedor"), adCurrency, adParamInput, 0, cu(odcDtoProveedor));
    cmd.addParameter(QStringLiteral("pMonedaId"), adInteger, adParamInput, 0, MonedaId);
    cmd.addParameter(QStringLiteral("pMonedaCotiza"), adCurrency, adParamInput, 0, cu(monedaCotiza));
    cmd.addParameter(QStringLiteral("pTotalIva"), adCurrency, adParamInput, 0, cu(odcTotalIva));
    cmd.addParameter(QStringLiteral("pMotivoId"), adInteger, adParamInput, 0, intMotivoId);
    cmd.addParameter(QStringLiteral("pSucursal"), adInteger, adParamInput, 0, intSucursal);
    // The two procedures part here: an update gets the stored lines as well, and an add gets the
    // agreement that the order comes from. The bonus follows in both cases.
    if (update) cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823,
                                 getRenglonesNotaCompraXML(PedidoId));
    else cmd.addParameter(QStringLiteral("pacuAcuerdoId"), adInteger, adParamInput, 0, acuAcuerdoId);
    cmd.addParameter(QStringLiteral("podcBonif"), adCurrency, adParamInput, 0, cu(dblBonif));
    const int res = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Codes -1 to -3 are announced here with a general text. Other answers are passed on in
    // silence, and messageForCode has words for them; the code is returned in every case.
    if (res == -1 || res == -2 || res == -3)
        MsgBox(QStringLiteral("Error al cargar la nota de pedido"), vbCritical);
    return res;
}

// The unnamed amount is not used, because saveOrder takes the order's totals from the members.
int clsAppComprasNotaPedido::addNotaPedido(int intPrvID, const QDate& dtmFecha, Currency dblBonif, Currency,
                                           int MonedaId, Currency monedaCotiza, int intMotivoId, const QString& txtNota,
                                           int intSucursal)
{
    return saveOrder(0, intPrvID, dtmFecha, dblBonif, MonedaId, monedaCotiza, intMotivoId, txtNota, intSucursal);
}

int clsAppComprasNotaPedido::updateNotaPedido(int PedidoId, int intPrvID, const QDate& dtmFecha, Currency dblBonif,
                                              Currency, int MonedaId, Currency monedaCotiza, int intMotivoId,
                                              const QString& txtNota, int intSucursal)
{
    // saveOrder takes an id of 0 as a new order, so without this test an update with no id would
    // add one. The -1 is returned with no message.
    if (PedidoId <= 0) return -1;
    return saveOrder(PedidoId, intPrvID, dtmFecha, dblBonif, MonedaId, monedaCotiza, intMotivoId, txtNota, intSucursal);
}

// The stored lines are read as an argument, before the procedure runs, so they describe the order
// as it was. The answer is the first cell of the result, or -1 when no row comes back.
int clsAppComprasNotaPedido::deleteNota(int intNotaPedidoId)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("comprasEliminarNotasDePedidos"),
                           QVariantList{intNotaPedidoId, getRenglonesNotaCompraXML(intNotaPedidoId)});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : -1;
}

// The same exchange as deleteNota, with the cancelling procedure: stored lines read first, then
// the answer or -1.
int clsAppComprasNotaPedido::anular(int intId)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("anularComprasNotaPedido"), QVariantList{intId, getRenglonesNotaCompraXML(intId)});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : -1;
}

// Turns a negative result code into words for the user. A code without a case of its own, -1 among
// them, gets the general text at the end.
QString clsAppComprasNotaPedido::messageForCode(int code)
{
    switch (code) {
    case -2: return QStringLiteral("Una línea de pre nota de compra supera la cantidad confirmada pendiente de enviar");
    case -3: return QStringLiteral("La nota está incompleta: falta el proveedor, el motivo o los artículos");
    case -4: return QStringLiteral("La nota de compra ya tiene mercadería recibida");
    case -5: return QStringLiteral("La nota ya está anulada");
    case -6: return QStringLiteral("La pre nota de compra ya no está pendiente");
    case -7: return QStringLiteral("Una línea tiene una cantidad o un precio negativo");
    case -8: return QStringLiteral("La bonificación debe ser de 0 a menos de 100 % y la nota no puede quedar en negativo");
    case -35: return QStringLiteral("El precio con descuentos o el importe de una línea no es el que dan su precio, sus "
                                    "descuentos y su cantidad, o un descuento es del 100 % o más");
    case -36: return QStringLiteral("El subtotal de la nota no es la suma de sus líneas menos la bonificación, o sus descuentos, "
                                    "su total o sus impuestos no son los que da la nota");
    case -37: return QStringLiteral("Un descuento de la nota o su bonificación es del 100 % o más: la nota no puede quedar en cero");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación");
    default: return QStringLiteral("La nota no existe o no pudo guardarse");
    }
}

// --- Proposed lines ------------------------------------------------------------------------------

void clsAppComprasNotaPedido::setGrillaNotaCompraConDatos(int intPrvID, int sinstock, int intMoneda, Currency curcotiza)
{
    // The table is emptied in place instead of replaced, so the grid's model stays tied to it and
    // needs just a refresh at the end.
    Recordset& t = *m_lineas;
    while (t.RecordCount()) t.removeRow(t.RecordCount() - 1);
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasProductosAComprarByProvByMonId"), QVariantList{intPrvID, sinstock, intMoneda});
    t.reserveRows(rs.RecordCount());
    const auto f = [&rs](const char* n) { return rs.fieldIndex(QString::fromUtf8(n)); };
    // Column positions are looked up once, before the loop, so the search by name is not repeated
    // for each product.
    const int cId = f("prdProductoId"), cCod = f("prdCodigo"), cPrv = f("prpCodigoProveedor"), cNom = f("prdNombre"),
              cEx = f("Existente"), cMin = f("prdStockMinimo"), cProm = f("Promedio"), cD0 = f("prpDto"),
              cMon = f("monDescrip"), cPm = f("prpPrecioMoneda"), cMid = f("prpMonedaId"), cCot = f("prpCotiz"),
              cBul = f("prdCantxBulto");
    const QVariant cero = QVariant::fromValue(Currency());
    const QString subCero = hashText(Currency());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency precio = cur(rs.at(r, cPm));
        Currency cotiz, precioOrden;
        const Currency prpCotiz = cur(rs.at(r, cCot));
        // A price already in the order's currency is kept. One in another currency goes through
        // its own rate: 10 at 1200 in an order at 1000 gives 10 x 1200 / 1000 = 12, so curcotiza
        // must not be 0 in that case. Without an order currency the price is multiplied by its own
        // rate, a rate of 0 counting as 1.
        if (intMoneda != 0) {
            if (rs.at(r, cMid).toInt() == intMoneda) {
                cotiz = curcotiza;
                precioOrden = precio;
            } else {
                cotiz = prpCotiz;
                precioOrden = mulDiv(precio, prpCotiz, curcotiza);
            }
        } else {
            cotiz = prpCotiz.isZero() ? Currency(1) : prpCotiz;
            precioOrden = precio * cotiz;
        }
        // The price is rounded to its two-decimal text and read back for the chain, so the net
        // price follows from the price that the cell shows: 12,3456 is used as 12,35.
        const QString precioOrdenTxt = priceText(precioOrden);
        // The discounts are read by offset from prpDto, so the query has to return the five
        // columns side by side in this order.
        const Currency dtos[5] = {cur(rs.at(r, cD0)), cur(rs.at(r, cD0 + 1)), cur(rs.at(r, cD0 + 2)),
                                  cur(rs.at(r, cD0 + 3)), cur(rs.at(r, cD0 + 4))};
        const Currency neto = netPrice(CCur(precioOrdenTxt), dtos, QStringLiteral("0"));
        // The values follow the order of kOrderFields. Months, suggestion, quantity and flag start
        // at 0, so a proposed line is neither totalled nor saved until it is bought.
        t.appendRow(QVariantList{rs.at(r, cId), rs.at(r, cPrv), rs.at(r, cCod), rs.at(r, cNom), rs.at(r, cEx),
                                 rs.at(r, cMin), rs.at(r, cProm), cero, cero, rs.at(r, cBul), cero, rs.at(r, cMon),
                                 priceText(precio), QVariant::fromValue(cotiz), precioOrdenTxt,
                                 QVariant::fromValue(dtos[0]), QVariant::fromValue(dtos[1]), QVariant::fromValue(dtos[2]),
                                 QVariant::fromValue(dtos[3]), QVariant::fromValue(dtos[4]), QStringLiteral("0"),
                                 hashText(neto), subCero, QVariant(), QVariant(), 0, priceText(precio), 0});
    }
    if (t.RecordCount()) t.MoveLast();
    if (m_lineModel) m_lineModel->refresh();
}

// Proposes the products of an agreement instead of those of a supplier. These rows take their net
// price from the query and not through netPrice; a later edit by recalcularLinea puts the line
// through the chain.
void clsAppComprasNotaPedido::setGrillaNotaCompraConDatosAcuerdo(int AcuID, int intMoneda, Currency curcotiza)
{
    Recordset& t = *m_lineas;
    while (t.RecordCount()) t.removeRow(t.RecordCount() - 1);
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasProductosAComprarByAcuByMonId"), QVariantList{AcuID, intMoneda});
    const QVariant cero = QVariant::fromValue(Currency());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const Currency pm = cur(rs["prpPrecioMoneda"]);
        QVariant sinDto, precioU, precio, precioOrden;
        if (intMoneda != 0) {
            // With an order currency the agreement's price stands in the three cells Precio U,
            // Precio and PrecioSinDto, and the order price is that price times the rate: 10 at
            // 1200 reads "12.000,00".
            sinDto = precioU = precio = priceText(pm);
            precioOrden = priceText(pm * curcotiza);
        } else {
            // Without an order currency the agreement's own price stands as the order price.
            sinDto = precioU = rs["prpPrecio"];
            precio = rs["prpPrecioCosto"];
            precioOrden = priceText(cur(rs["prpPrecio"]));
        }
        // As in the supplier's proposals, values go in by position. Currency name and rate stay
        // null here, and so do the three pre-order fields; the null N.P.NC lets lineaLibre take
        // these rows as free.
        t.appendRow(QVariantList{rs["prdProductoId"], rs["prpCodigoProveedor"], rs["prdCodigo"], rs["prdNombre"],
                                 rs["Existente"], rs["prdStockMinimo"], rs["Promedio"], cero, cero, rs["prdCantxBulto"],
                                 cero, QVariant(), precioU, QVariant(), precioOrden, rs["prpDto"], rs["prpDto1"],
                                 rs["prpDto2"], rs["prpDto3"], rs["prpDto4"], QStringLiteral("0"), precio, 0, QVariant(),
                                 QVariant(), QVariant(), sinDto, 0});
    }
    if (t.RecordCount()) t.MoveLast();
    if (m_lineModel) m_lineModel->refresh();
}

// Enters a typed line, over the product's free line if there is one and otherwise on a new row.
// txtSubTotalNota is a running subtotal: the amount of the replaced line is taken off it, 500 less
// 120 leaving 380. The new amount is not added here, so the caller has to take it from the line.
void clsAppComprasNotaPedido::addProductoConDatos(int intProductoId, Currency dblCantidad, Currency curPrecio,
                                                  Currency curDto1, Currency curDto2, Currency curDto3, Currency curDto4,
                                                  Currency curDto5, const QString& curOtrosDtos, Currency curPrecioFinal,
                                                  Currency curSubTotal, Currency& txtSubTotalNota, const QString& txtCod,
                                                  const QString& txtDesc)
{
    Recordset& t = *m_lineas;
    const int cId = t.fieldIndex(QStringLiteral("ID"));
    // A line that came from a pre-order is not a candidate, so typing the same product adds a row
    // beside it and leaves the pre-order's quantity alone.
    int row = lineaLibre(intProductoId);
    const auto set = [&t](int r, const char* f, const QVariant& v) { t.setAt(r, t.fieldIndex(QString::fromUtf8(f)), v); };
    if (row >= 0) {
        txtSubTotalNota = (txtSubTotalNota - cur(t.at(row, t.fieldIndex(QStringLiteral("Sub Total"))))).rounded(2);
    } else {
        txtSubTotalNota = txtSubTotalNota.rounded(2);
        // A new row starts with its fields null; the null ID is what tells it from a replaced line
        // further down.
        QVariantList blank;
        for (int i = 0; i < t.fieldCount(); ++i) blank << QVariant();
        t.appendRow(blank);
        row = t.RecordCount() - 1;
    }
    // Being bought is a flag apart from the quantity, so that 0,4 counts as bought.
    set(row, "boolActualizada", dblCantidad.isZero() ? 0 : 1);
    set(row, "Precio $", hashText(curPrecio));
    set(row, "Dto1", QVariant::fromValue(curDto1));
    set(row, "Dto2", QVariant::fromValue(curDto2));
    set(row, "Dto3", QVariant::fromValue(curDto3));
    set(row, "Dto4", QVariant::fromValue(curDto4));
    set(row, "Dto5", QVariant::fromValue(curDto5));
    set(row, "Dto", curOtrosDtos);
    // The net price is the chain's from the price and discounts the line keeps (the strip's own
    // figure, curPrecioFinal, is the same computation).
    const Currency dtos[5] = {curDto1, curDto2, curDto3, curDto4, curDto5};
    Q_UNUSED(curPrecioFinal);
    set(row, "Precio", hashText(netPrice(curPrecio, dtos, curOtrosDtos, nullptr)));
    set(row, "Compra", QVariant::fromValue(dblCantidad));
    // The subtotal is the price times the quantity as they are now, never an amount the strip
    // worked out before its last change (curSubTotal).
    Q_UNUSED(curSubTotal);
    subtotalLinea(t, row);
    // A new line gets its code, name and zeroed stock figures, while a proposed line keeps those
    // it was given. The CantXB of 0 also means that recalcularLinea does not round this line to
    // packs.
    if (t.at(row, cId).isNull()) {
        const QVariant cero = QVariant::fromValue(Currency());
        set(row, "Cod.Proveedor", QStringLiteral("0"));
        set(row, "Codigo", txtCod);
        set(row, "Descripcion", txtDesc);
        for (const char* f : {"Stock Actual", "Stock Min.", "Vta./Mes", "Cant. Meses", "Sugerido", "CantXB"}) set(row, f, cero);
        set(row, "ID", intProductoId);
    }
    // The cursor is left on the line just written; setPedido relies on this to find its subtotal.
    t.Move(row);
    if (m_lineModel) m_lineModel->refresh();
}

// Takes the product's first line, whether typed or from a pre-order. When there is none the cursor
// goes past the last line, so no other line is left as the current one.
void clsAppComprasNotaPedido::setRenglonByProductoId(int intProductoId)
{
    if (!m_lineas || m_lineas->RecordCount() == 0) return;
    const int r = findLine(QStringLiteral("ID"), intProductoId);
    m_lineas->Move(r >= 0 ? r : m_lineas->RecordCount());
}

void clsAppComprasNotaPedido::getDatosCompraByProdID(int ProducID, Currency& vStock, Currency& vStockMin, Currency& vVtaMes)
{
    // Cleared before the query, so a product without purchase data answers zeros and not the
    // values the caller passed in.
    vStock = vStockMin = vVtaMes = Currency();
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasProductosDatosCompraByProdId"), QVariantList{ProducID});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    vStock = cur(rs["Existente"]);
    vStockMin = cur(rs["prdStockMinimo"]);
    vVtaMes = cur(rs["Promedio"]);
}

// --- Editing a stored order ----------------------------------------------------------------------

bool clsAppComprasNotaPedido::setFormToEdit(int intNotaPedidoId, QTableView* grddata)
{
    // The steps build on each other: the layout creates the table, the proposals empty and fill
    // it, and setPedido lays the stored lines over them; run earlier, its lines would be wiped. An
    // unknown order answers false before the object or the grid is touched.
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasNotasDePedidosToEdit"), QVariantList{intNotaPedidoId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    monMonedasId = CLng(rs["monMonedasId"]);
    IniciaGrillaNotaCompraConDatos(grddata, monMonedasId);
    proProveedorId = CLng(rs["proProveedorId"]);
    odcFecha = rs["odcFecha"].toDate();
    odcSubTotal = cur(rs["odcSubTotal"]);
    odcDtoGeneral = cur(rs["odcDtoGeneral"]);
    odcDtoProveedor = cur(rs["odcDtoProveedor"]);
    odcTotal = cur(rs["odcTotal"]);
    odcBonif = cur(rs["odcBonif"]);
    acuAcuerdoId = CLng(rs["acuAcuerdoId"]);
    monCotiza = cur(rs["monCotiza"]);
    mocMotivoId = CLng(rs["mocMotivoId"]);
    sucSucursalId = CLng(rs["sucSucursalId"]);
    if (!rs["odcNota"].isNull()) odcNota = rs["odcNota"].toString();
    // An order that came from an agreement proposes that agreement's products, and another one
    // those of its supplier. Both use the stored currency and rate, so the prices are converted as
    // the order has them.
    if (acuAcuerdoId != 0) setGrillaNotaCompraConDatosAcuerdo(acuAcuerdoId, monMonedasId, monCotiza);
    else setGrillaNotaCompraConDatos(proProveedorId, 0, monMonedasId, monCotiza);
    // From here on odcSubTotal is no longer the stored figure: setPedido sums it again from the
    // lines, before a bonus is taken off.
    setPedido(intNotaPedidoId);
    // The stored supplier and other discounts come back as they were saved.
    IniciaRsDtosProveedor();
    // A discount table that is already set up is kept with its grid and just emptied; otherwise
    // one is made without a grid.
    if (!m_otros) IniciaGrillaOtrosDescuentos(nullptr);
    while (m_otros->RecordCount()) m_otros->removeRow(0);
    m_dtosGuardados.clear();
    Recordset aj;
    CallProcedureRecordset(aj, QStringLiteral("getComprasNotaPedidoAjustesById"), QVariantList{intNotaPedidoId});
    for (int r = 0; r < aj.RecordCount(); ++r) {
        aj.Move(r);
        // DP marks a supplier discount, whose id is also noted in m_dtosGuardados. Every other
        // kind joins the general discounts in the order read, which counts because each applies to
        // what the one before it left.
        if (aj["ajuTipo"].toString() == QLatin1String("DP")) {
            addProveeDescuentos(CLng(aj["dprDtoProveedoresId"]), cur(aj["ajuPorcentaje"]));
            m_dtosGuardados << CLng(aj["dprDtoProveedoresId"]);
        } else {
            m_otros->appendRow(QVariantList{QVariant(), aj["ajuDescrip"], QVariant::fromValue(cur(aj["ajuPorcentaje"]))});
        }
    }
    if (m_otrosModel) m_otrosModel->refresh();
    return true;
}

// frm is disabled whether or not the order was found; the result tells the two cases apart.
bool clsAppComprasNotaPedido::setToDelete(int intNotaPedidoId, QTableView* grddata, QWidget* frm)
{
    const bool ok = setFormToEdit(intNotaPedidoId, grddata);
    if (frm) frm->setEnabled(false);
    return ok;
}

// Lays the stored lines over those already in the table, so the order layout has to exist.
// monMonedasId and monCotiza must be set as well, because lines from a pre-order are converted
// with them.
void clsAppComprasNotaPedido::setPedido(int intPedidoId)
{
    odcSubTotal = Currency();
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasRenglonesPedidoByPedidoId"), QVariantList{intPedidoId});
    const int cSub = m_lineas->fieldIndex(QStringLiteral("Sub Total"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const Currency cant = cur(rs["rocCantidad"]);
        const Currency dtos[5] = {cur(rs["rocDto"]), cur(rs["rocDto1"]), cur(rs["rocDto2"]), cur(rs["rocDto3"]), cur(rs["rocDto4"])};
        // A line with no pre-order goes in with its stored price. One from a pre-order is priced
        // again from its currency price and the rates, and keeps its link to the pre-order line.
        // corrida and total just satisfy the running total parameters; the sum is made below.
        if (CLng(rs["pocOrdenCompraId"]) == 0) {
            Currency corrida;
            addProductoConDatos(CLng(rs["prdProductoId"]), cant, cur(rs["rocPrecio"]), dtos[0], dtos[1], dtos[2], dtos[3],
                                dtos[4], CStr(rs["rocDtoReng"]), cur(rs["rocPrecioConDto"]),
                                (cant * cur(rs["rocPrecioConDto"])), corrida, CStr(rs["codigo"]), CStr(rs["prdNombre"]));
        } else {
            Currency total;
            addProductoPreNota(CLng(rs["prdProductoId"]), cant, CStr(rs["prpCodigoProveedor"]), cur(rs["prpPrecioMoneda"]),
                               dtos[0], dtos[1], dtos[2], dtos[3], dtos[4], CStr(rs["rocDtoReng"]),
                               products::productCode(rs["prdCodigo"], rs["prdNroCodigo"]), CStr(rs["prdNombre"]),
                               CLng(rs["rpoRengPreOrdenCompraId"]), CLng(rs["pocOrdenCompraId"]), CLng(rs["monMonedasId"]),
                               monMonedasId, cur(rs["monCotiza"]), monCotiza, CStr(rs["monDescrip"]), total);
        }
        // Adds the subtotal from the cell just written, found through the cursor that both methods
        // leave on their line.
        odcSubTotal += cur(m_lineas->at(m_lineas->AbsolutePosition(), cSub));
    }
    if (m_lineModel) m_lineModel->refresh();
}

// The text is empty both for an unknown order and for one without a note.
QString clsAppComprasNotaPedido::getObservacionByNotaId(int NotaId) const
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasNotaDePedidoById"), QVariantList{NotaId});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return rs["odcNota"].isNull() ? QString() : rs["odcNota"].toString().trimmed();
}

// --- Pre-order lines bought into an order ---------------------------------------------------------

void clsAppComprasNotaPedido::addProductoPreNota(int intProductoId, Currency dblCantidad, const QString& strCod,
                                                 Currency curPrecioMon, Currency curDto1, Currency curDto2,
                                                 Currency curDto3, Currency curDto4, Currency curDto5,
                                                 const QString& curOtrosDtos, const QString& txtCod, const QString& txtDesc,
                                                 int prpoRengPreOrdenCompraId, int ppocOrdenCompraId, int prpMonedaId,
                                                 int intMoneda, Currency prpCotiz, Currency pCotiz,
                                                 const QString& pMonDesc, Currency& pcurTOTAL)
{
    Recordset& t = *m_lineas;
    // The key is the pre-order line and not the product. The same product from two pre-orders gets
    // two lines, and bringing in the same pre-order again updates its lines instead of doubling
    // them.
    int row = findLine(QStringLiteral("rpoRengPreOrdenCompraId"), prpoRengPreOrdenCompraId);
    const bool nueva = row < 0;
    if (nueva) {
        QVariantList blank;
        for (int i = 0; i < t.fieldCount(); ++i) blank << QVariant();
        t.appendRow(blank);
        row = t.RecordCount() - 1;
    }
    // Captures row by value, so the row has to be settled before this point.
    const auto set = [&t, row](const char* f, const QVariant& v) { t.setAt(row, t.fieldIndex(QString::fromUtf8(f)), v); };
    const QVariant cero = QVariant::fromValue(Currency());
    set("boolActualizada", dblCantidad.isZero() ? 0 : 1);
    const Currency dtos[5] = {curDto1, curDto2, curDto3, curDto4, curDto5};
    for (int i = 0; i < 5; ++i) set(QStringLiteral("Dto%1").arg(i + 1).toUtf8().constData(), QVariant::fromValue(dtos[i]));
    set("Cod.Proveedor", strCod);
    set("Codigo", txtCod);
    set("Descripcion", txtDesc);
    // These figures are not known to the caller and are shown as 0; with CantXB at 0 a later edit
    // of the quantity is not raised to whole packs.
    for (const char* f : {"Stock Actual", "Stock Min.", "Vta./Mes", "Cant. Meses", "Sugerido", "CantXB"}) set(f, cero);
    set("ID", intProductoId);
    set("rpoRengPreOrdenCompraId", prpoRengPreOrdenCompraId);
    set("N.P.NC", ppocOrdenCompraId);
    set("Compra", QVariant::fromValue(dblCantidad));
    set("Moneda", pMonDesc);
    set("Precio U", priceText(curPrecioMon));
    set("PrecioSinDto", priceText(curPrecioMon));
    Currency cotiz, precioOrden;
    // For a price of 10 at a rate of 1200: without an order currency it becomes 12000; in the
    // order's own currency it stays 10 and the line shows the order's rate; in another currency,
    // with the order at 1000, it becomes 10 x 1200 / 1000 = 12.
    if (intMoneda == 0) {
        cotiz = prpCotiz;
        precioOrden = curPrecioMon * prpCotiz;
    } else if (intMoneda == prpMonedaId) {
        cotiz = pCotiz;
        precioOrden = curPrecioMon;
    } else {
        // An order rate of 0 cannot convert: the price is taken at the price currency's rate.
        cotiz = prpCotiz;
        precioOrden = pCotiz.isZero() ? curPrecioMon * prpCotiz : mulDiv(curPrecioMon, prpCotiz, pCotiz);
    }
    set("Cotiz.", QVariant::fromValue(cotiz));
    // Rounded to two decimals before the discounts, as in the proposals, so the net price can be
    // checked against the price on show.
    const QString precioTxt = priceText(precioOrden);
    set("Precio $", precioTxt);
    QString dto;
    const Currency p = netPrice(CCur(precioTxt), dtos, curOtrosDtos, &dto);
    set("Dto", dto);
    set("Precio", hashText(p));
    const int cSub = t.fieldIndex(QStringLiteral("Sub Total"));
    // The old amount has to come off before the cell is overwritten. A total of 500 with a line
    // going from 120 to 150 ends at 530; a new line has no old amount and simply adds its own.
    if (!nueva) pcurTOTAL -= cur(t.at(row, cSub));
    const Currency sub = compras::importeRenglon(dblCantidad, p);
    set("Sub Total", hashText(sub));
    pcurTOTAL += sub;
    t.Move(row);
}

// Brings the pending lines of a pre-order into the order. curTotal travels through
// addProductoPreNota, so it ends raised by the new lines and corrected for those the order already
// had.
void clsAppComprasNotaPedido::setPreNotaCompraComprar(int pNotaId, int intMoneda, Currency Cotiz, Currency& curTotal, int pProvId)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasPreNotasPedidosRengConDatosById"), QVariantList{pNotaId, pProvId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        if (rs["rpoCantConfirmada"].isNull() || rs["rpoCantEnviada"].isNull()) continue;
        // 10 confirmed with 4 sent brings in 6. A line with nothing pending, or with more sent
        // than confirmed, is passed over, so no zero or negative quantity enters the order.
        const Currency pendiente = cur(rs["rpoCantConfirmada"]) - cur(rs["rpoCantEnviada"]);
        if (pendiente <= Currency()) continue;
        addProductoPreNota(CLng(rs["prdProductoId"]), pendiente, CStr(rs["prpCodigoProveedor"]), cur(rs["prpPrecioMoneda"]),
                           cur(rs["prpDto"]), cur(rs["prpDto1"]), cur(rs["prpDto2"]), cur(rs["prpDto3"]), cur(rs["prpDto4"]),
                           QStringLiteral("0"), products::productCode(rs["prdCodigo"], rs["prdNroCodigo"]), CStr(rs["prdNombre"]),
                           CLng(rs["rpoRengPreOrdenCompraId"]), CLng(rs["pocOrdenCompraId"]), CLng(rs["prpMonedaId"]),
                           intMoneda, cur(rs["prpCotiz"]), Cotiz, CStr(rs["monDescrip"]), curTotal);
    }
    if (m_lineModel) m_lineModel->refresh();
}

int clsAppComprasNotaPedido::getQttyPreNotasByProvId(int pProvId) const
{
    return CLng(MainFunctions().getFirstValor(QStringLiteral("getComprasPreNotasDePedidosByProvQttyId"), pProvId));
}

int clsAppComprasNotaPedido::getQttyPreNotasPendientesByProvId(int pProvId) const
{
    return CLng(MainFunctions().getFirstValor(QStringLiteral("getComprasPreNotasDePedidosPendientesByProvQttyId"), pProvId));
}

// --- Ordered and not received --------------------------------------------------------------------

void clsAppComprasNotaPedido::IniciaGrillaProdPend(QTableView* grd)
{
    // Has a table of its own, apart from m_lineas, so the goods still to come can be shown beside
    // the order being edited.
    m_pend = newTable({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cantidad")},
                      {tInt(), tVar(), tVar(), tVar()});
    auto* m = new DocumentGridModel(m_pend);
    replaceModel(m_pendModel, m);
    layoutGrid(grd, m, *m_pend, {{"ID", 100, '-', true, true, false}, {"Codigo", 1000, '-', true, false, false},
                                 {"Descripcion", 4100, '-', true, false, false}, {"Cantidad", 1000, '-', true, false, false}});
    // layoutGrid gives its grids the products tooltip, so this one has to be set after it.
    if (grd) grd->setToolTip(QStringLiteral("PENDIENTE"));
}

// Needs IniciaGrillaProdPend to have run. The earlier rows are removed one by one from the same
// table, which keeps the model tied to it.
void clsAppComprasNotaPedido::setProdPend(int intId)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getCompraProductosPendientesByNPId"), QVariantList{intId});
    while (m_pend->RecordCount()) m_pend->removeRow(0);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        m_pend->appendRow(QVariantList{rs["rocRenglonOrdenCompraId"], rs["Codigo"], rs["Producto"], rs["Pendiente"]});
    }
    if (m_pendModel) m_pendModel->refresh();
}

void clsAppComprasNotaPedido::IniciaListaProductosPendientes(QTreeWidget* lst, int pProvId)
{
    // Sets up the columns and loads the rows in one call, unlike the order searches, where
    // separate methods do the two.
    setHeaders(lst, {{"Nro", 1400}, {"Fecha Creación", 1400}, {"Cod.Int", 900}, {"Cod.Prv", 1400}, {"Descripción", 5000},
                     {"Cantidad", 1400}, {"Usuario", 1400}, {"Sucursal", 1400}, {"Estado", 1400}});
    // setHeaders was asked for one left column, so the two code captions are turned back to the
    // left by hand; their cells get the same treatment in the loop.
    lst->headerItem()->setTextAlignment(2, Qt::AlignLeft);
    lst->headerItem()->setTextAlignment(3, Qt::AlignLeft);
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasProductosRecibirByProv"), QVariantList{pProvId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        // The key holds the id of the order line and not of the order, since several rows can show
        // the same order number.
        auto* it = addItem(lst, QStringLiteral("PRD-") + txt(rs, "rocRenglonOrdenCompraId"),
                           {txt(rs, "odcOrdenCompraId").trimmed(), txt(rs, "odcFechaCreacion").trimmed(),
                            txt(rs, "CodigoInt").trimmed(), txt(rs, "prpCodigoProveedor").trimmed(), txt(rs, "prdNombre").trimmed(),
                            txt(rs, "rocCantidad").trimmed(), txt(rs, "audUser").trimmed(), txt(rs, "sucDescript").trimmed(),
                            txt(rs, "Estado").trimmed()});
        it->setTextAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        it->setTextAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The supplier's codes ("PRV-CABLE-25") and the dates show whole.
    purchasing::ensancharColumnas(lst);
}

// --- Line edits -------------------------------------------------------------------------------------

namespace {
// The column of a field the line layout must have.
int campoLinea(const Recordset& t, const char* nombre)
{
    const int c = t.fieldIndex(QString::fromUtf8(nombre));
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el elemento en la colección (%1)").arg(QString::fromUtf8(nombre)));
    return c;
}
// Answers the row under the cursor, and raises error 3021 when the cursor stands before the first
// or past the last row.
int filaActual(const Recordset& t)
{
    if (t.eof() || t.bof()) throw Error(3021, QStringLiteral("No hay una fila actual"));
    return t.AbsolutePosition();
}
} // namespace

void clsAppComprasNotaPedido::delProducto()
{
    if (!m_lineas) throw Error(91, QStringLiteral("Variable de objeto no establecida"));
    Recordset& t = *m_lineas;
    const int r = filaActual(t);
    const QVariant precio = t.at(r, campoLinea(t, "Precio"));
    // The price was read, and its column checked, before the row goes. It passes through the
    // session's amount format first, so the total drops by the amount in the form in which it is
    // shown.
    odcTotal = odcTotal - CCur(Format(QVariant::fromValue(CCur(precio)), sessionAmountFormat()));
    t.removeRow(r);
    if (m_lineModel) m_lineModel->refresh();
}

void clsAppComprasNotaPedido::setRenglonEdit(QComboBox* cbo, QLineEdit* txtCant, QLineEdit* txtCod, QLineEdit* TXTPRECIOU,
                                             int& intRenglonToEdit)
{
    if (!m_lineas) throw Error(91, QStringLiteral("Variable de objeto no establecida"));
    const Recordset& t = *m_lineas;
    const int r = filaActual(t);
    // The columns are all looked up before a box is written, so a layout that lacks one raises
    // error 3265 with the boxes unchanged.
    const int cCant = campoLinea(t, "Cantidad"), cCod = campoLinea(t, "Codigo"), cPrecio = campoLinea(t, "Precio U"),
              cId = campoLinea(t, "ID");
    if (txtCant) txtCant->setText(CStr(t.at(r, cCant)));
    if (txtCod) txtCod->setText(CStr(t.at(r, cCod)));
    if (TXTPRECIOU) TXTPRECIOU->setText(CStr(t.at(r, cPrecio)));
    if (cbo) MainFunctions().setComboBox(cbo, CLng(t.at(r, cId)));
    intRenglonToEdit = CLng(t.at(r, cId));
}

void clsAppComprasNotaPedido::updateRenglon(const QString& cbo, double txtCant, const QString& txtCod, Currency TXTPRECIOU,
                                            int intRengId, double curDto)
{
    if (!m_lineas || m_lineas->RecordCount() == 0) return;
    Recordset& t = *m_lineas;
    const int r = findLine(QStringLiteral("ID"), intRengId);
    // An id that is not in the table changes no line and no total; the cursor just ends past the
    // last line.
    if (r < 0) {
        t.Move(t.RecordCount());
        return;
    }
    t.Move(r);
    // Every field first: a layout without one changes nothing.
    const int cPrecio = campoLinea(t, "Precio"), cCant = campoLinea(t, "Cantidad"), cCod = campoLinea(t, "Codigo"),
              cPrecioU = campoLinea(t, "Precio U"), cDesc = campoLinea(t, "Descripcion"), cDto = campoLinea(t, "Dto.");
    // Dividing by 1 turns mulDiv into a plain product, rounded once to four decimals.
    const Currency nuevo = mulDiv(TXTPRECIOU, Currency::fromDouble(txtCant), Currency(1));
    odcTotal = odcTotal - CCur(t.at(r, cPrecio)) + nuevo;
    t.setAt(r, cPrecio, CDbl(QVariant::fromValue(TXTPRECIOU)) * txtCant);
    t.setAt(r, cCant, txtCant);
    t.setAt(r, cCod, txtCod);
    t.setAt(r, cPrecioU, QVariant::fromValue(TXTPRECIOU));
    t.setAt(r, cDesc, cbo);
    t.setAt(r, cDto, curDto);
    if (m_lineModel) m_lineModel->refresh();
}

void clsAppComprasNotaPedido::cargarVentaInicial(int intClienteId, int intNotaId)
{
    CallProcedureExecute(QStringLiteral("addVentaInicial"), {intClienteId, intNotaId});
}

// --- Look-ups and preview -----------------------------------------------------------------------

bool clsAppComprasNotaPedido::getExistProducById(int intProductid)
{
    if (!m_lineas || m_lineas->RecordCount() == 0) return false;
    const int r = findLine(QStringLiteral("ID"), intProductid);
    // Asking also moves the cursor: onto the line found, or past the last one when the product is
    // missing. A caller that needs its current line has to restore it.
    m_lineas->Move(r >= 0 ? r : m_lineas->RecordCount());
    return r >= 0;
}

// tieneCantidad tells a real quantity from the 0 that is also answered for a missing line or one
// not bought. The cursor moves to the line whenever the product has a free one, even with no
// quantity, and otherwise stays where it was.
Currency clsAppComprasNotaPedido::getExistProducConCantidadById(int intProductid, bool& tieneCantidad)
{
    tieneCantidad = false;
    if (!m_lineas || m_lineas->RecordCount() == 0) return {};
    // The line a typed entry would replace: a pre-order's line keeps its own quantity and amount,
    // so a product on the order only through a pre-order is not there yet for this question.
    const int r = lineaLibre(intProductid);
    if (r < 0) return {};
    m_lineas->Move(r);
    const QVariant c = m_lineas->at(r, m_lineas->fieldIndex(QStringLiteral("Compra")));
    if (!notZero(c)) return {};
    tieneCantidad = true;
    return CCur(c);
}

void clsAppComprasNotaPedido::IniciaListaVistaPrevia(QTreeWidget* lst)
{
    // The 16 at the end makes every column left aligned. The captions have to stay in the order of
    // the column list in setVistaPrevia, which fills the cells by position.
    setHeaders(lst, {{"Cod.Proveedor", 1000}, {"Codigo", 1000}, {"Descripción", 3000}, {"Stock Actual", 900},
                     {"Stock Min.", 900}, {"Vta./Mes", 900}, {"Compra", 900}, {"Precio U", 900}, {"Dto1", 500},
                     {"Dto2", 500}, {"Dto3", 500}, {"Dto4", 500}, {"Dto5", 500}, {"Dto", 500}, {"Precio", 1200},
                     {"Sub Total", 1200}}, 16);
}

void clsAppComprasNotaPedido::setVistaPrevia(QTreeWidget* lst) const
{
    lst->clear();
    const Recordset& t = *m_lineas;
    static const QStringList cols = {QStringLiteral("Cod.Proveedor"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                     QStringLiteral("Stock Actual"), QStringLiteral("Stock Min."), QStringLiteral("Vta./Mes"),
                                     QStringLiteral("Compra"), QStringLiteral("Precio U"), QStringLiteral("Dto1"),
                                     QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"),
                                     QStringLiteral("Dto5"), QStringLiteral("Dto"), QStringLiteral("Precio"),
                                     QStringLiteral("Sub Total")};
    const int cb = t.fieldIndex(QStringLiteral("boolActualizada")), cId = t.fieldIndex(QStringLiteral("ID"));
    int n = 0;
    for (int r = 0; r < t.RecordCount(); ++r) {
        // Goes by the flag, as the save does, so the preview lists the lines that would be stored.
        if (!notZero(t.at(r, cb))) continue;
        QStringList cells;
        for (const QString& c : cols) {
            const QVariant v = t.at(r, t.fieldIndex(c));
            // Prices and amounts in the amount format, as the order grid shows them ("1.000,00").
            const bool importe = c == QLatin1String("Precio U") || c == QLatin1String("Precio") || c == QLatin1String("Sub Total");
            cells << (importe && IsNumeric(CStr(v)) ? formatNumber(CCur(v), 2, true) : CStr(v));
        }
        // n numbers the rows shown, so a product that stands twice in the order still gets
        // distinct keys, such as REN-0-45 and REN-1-45.
        addItem(lst, QStringLiteral("REN-%1-%2").arg(n).arg(t.at(r, cId).toInt()), cells, 16);
        ++n;
    }
}

// --- Pre-orders --------------------------------------------------------------------------------

void clsAppComprasNotaPedido::IniciaGrillaProductos(QTableView* grd)
{
    // Puts a pre-order table in m_lineas in place of the one there. Methods that look for order
    // columns such as Compra or Sub Total do not fit this layout; addProducto, which appends by
    // position, is written for it.
    m_lineas = newTable({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Cod.Prv"), QStringLiteral("Descripcion"),
                         QStringLiteral("Proveedor"), QStringLiteral("Cliente"), QStringLiteral("Cantidad"),
                         QStringLiteral("ProveedorId"), QStringLiteral("ClienteId"), QStringLiteral("IdRengNP")},
                        {tInt(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tInt()});
    auto* m = new DocumentGridModel(m_lineas);
    replaceModel(m_lineModel, m);
    m->setButtonColumns({QStringLiteral("B")});
    layoutGrid(grd, m, *m_lineas,
               {{"ID", 100, '-', true, true, false},          {"Codigo", 1000, 'C', true, false, false},
                {"Cod.Prv", 1000, 'R', true, false, false},    {"Descripcion", 2800, 'R', true, false, false},
                {"Proveedor", 2500, 'R', true, false, false},  {"Cliente", 2500, '-', false, false, false},
                {"Cantidad", 1000, 'R', true, false, true},    {"ProveedorId", 0, '-', true, true, false},
                {"ClienteId", 0, '-', false, true, false},     {"IdRengNP", 0, '-', true, true, false}});
    // The ten fields take the indexes 0 to 9, so 10 is the button column.
    if (grd) grd->setColumnWidth(10, twipsToPixels(245));
}

void clsAppComprasNotaPedido::IniciaGrillaProductosConfirmar(QTableView* grd)
{
    // ClienteId (hidden, after the documented fields) keeps each line's customer through the
    // confirmation; Cantidad is a number column, so only numbers are accepted.
    m_lineas = newTable({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Cod.Prv"), QStringLiteral("Descripcion"),
                         QStringLiteral("Proveedor"), QStringLiteral("Cantidad"), QStringLiteral("Moneda"),
                         QStringLiteral("Precio M"), QStringLiteral("Cotiz."), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                         QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"),
                         QStringLiteral("Precio F"), QStringLiteral("Total"), QStringLiteral("ProveedorId"),
                         QStringLiteral("IdRengNP"), QStringLiteral("ClienteId")},
                        {tInt(), tVar(), tVar(), tVar(), tVar(), tCur(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(),
                         tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tInt()});
    auto* m = new DocumentGridModel(m_lineas);
    replaceModel(m_lineModel, m);
    // Cantidad is the one column left open to typing: confirming can change how much is bought,
    // not what, from whom or at which price.
    layoutGrid(grd, m, *m_lineas,
               {{"ID", 100, '-', true, true, false},        {"Codigo", 1000, 'C', true, false, false},
                {"Cod.Prv", 1000, 'R', true, false, false},  {"Descripcion", 4000, 'R', true, false, false},
                {"Proveedor", 2500, 'R', true, false, false}, {"Cantidad", 1000, 'R', false, false, true},
                {"Moneda", 800, '-', true, false, false},    {"Precio M", 800, '-', true, false, true},
                {"Cotiz.", 800, '-', true, false, false},    {"Precio", 800, '-', true, false, true},
                {"Dto1", 400, '-', true, false, false},      {"Dto2", 400, '-', true, false, false},
                {"Dto3", 400, '-', true, false, false},      {"Dto4", 400, '-', true, false, false},
                {"Dto5", 400, '-', true, false, false},      {"Precio F", 800, '-', true, false, true},
                {"Total", 800, '-', true, false, true},     {"ProveedorId", 0, '-', true, true, false},
                {"IdRengNP", 0, '-', true, true, false},     {"ClienteId", 0, '-', true, true, false}});
    // A changed quantity recomputes the line's total.
    RecordsetPtr rs = m_lineas;
    // The handler keeps the table itself and not m_lineas, which may hold another layout by then;
    // with the model as context, the connection ends when the model does. By number, column 15
    // (net price) times column 5 (quantity) goes into column 16 (total): 120,50 x 4 gives 482.
    QObject::connect(m, &DocumentGridModel::cellCommitted, m, [rs, m](int row, const QString& field) {
        if (field != QLatin1String("Cantidad")) return;
        rs->setAt(row, 16, QVariant::fromValue(cur(rs->at(row, 15)) * cur(rs->at(row, 5))));
        m->refresh();
    });
}

void clsAppComprasNotaPedido::addProducto(int intProductoId, const QString& vCodigo, const QString& vCodPrv,
                                          const QString& vDescripcion, const QString& vProveedor, Currency vCantidad,
                                          int ProveedorId, int ClienteID, const QString& Cliente, int IdRengNP)
{
    // The values follow the columns of IniciaGrillaProductos and not the parameters: the
    // customer's name goes in before the quantity. In another layout they would land in the wrong
    // cells.
    m_lineas->appendRow(QVariantList{intProductoId, vCodigo, vCodPrv, vDescripcion, vProveedor, Cliente,
                                     QVariant::fromValue(vCantidad), ProveedorId, ClienteID, IdRengNP});
    // With the cursor on the new line, a deletion that follows without another move takes that
    // same line.
    m_lineas->MoveLast();
    if (m_lineModel) m_lineModel->refresh();
}

void clsAppComprasNotaPedido::addProductoConfirmar(int intProductoId, const QString& vCodigo, const QString& vCodPrv,
                                                   const QString& vDescripcion, const QString& vProveedor,
                                                   Currency vCantidad, int ProveedorId, int IdRengNP,
                                                   const QString& pMoneda, Currency pPrecioM, Currency pCotiz,
                                                   Currency pPrecio, Currency pDto1, Currency pDto2, Currency pDto3,
                                                   Currency pDto4, Currency pDto5, Currency pPrecioF, int ClienteId)
{
    const auto c = [](Currency v) { return QVariant::fromValue(v); };
    // Fits the confirmation layout by position. The total is net price times quantity, the same
    // product that the layout's handler works out again after an edit.
    m_lineas->appendRow(QVariantList{intProductoId, vCodigo, vCodPrv, vDescripcion, vProveedor, c(vCantidad), pMoneda,
                                     c(pPrecioM), c(pCotiz), c(pPrecio), c(pDto1), c(pDto2), c(pDto3), c(pDto4), c(pDto5),
                                     c(pPrecioF), c(pPrecioF * vCantidad), ProveedorId, IdRengNP, ClienteId});
    m_lineas->MoveLast();
    if (m_lineModel) m_lineModel->refresh();
}

// Does nothing when there is no current line, where delProducto raises an error.
void clsAppComprasNotaPedido::delProductoPreNotaCompra()
{
    if (!m_lineas || m_lineas->RecordCount() == 0 || m_lineas->eof() || m_lineas->AbsolutePosition() < 0) return;
    m_lineas->removeRow(m_lineas->AbsolutePosition());
    if (m_lineModel) m_lineModel->refresh();
}

// Finds its fields by name, so it can write both pre-order layouts; a layout without ClienteId
// would send 0 for the customer. Every line goes in, whatever its quantity.
QString clsAppComprasNotaPedido::getRenglonesPreToXML() const
{
    const Recordset& t = *m_lineas;
    const int cCli = t.fieldIndex(QStringLiteral("ClienteId"));
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; r < t.RecordCount(); ++r)
        s += rowA({QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("ProveedorId"), QStringLiteral("ClienteId")},
                  {t.at(r, t.fieldIndex(QStringLiteral("ID"))), t.at(r, t.fieldIndex(QStringLiteral("Cantidad"))),
                   t.at(r, t.fieldIndex(QStringLiteral("ProveedorId"))), cCli >= 0 ? t.at(r, cCli) : QVariant(0)});
    return s + QStringLiteral("</ROOT>");
}

// Takes the lines from the table as it stands, so a pre-order layout has to be in place. The
// procedure's answer is passed back as it is, with no message here.
int clsAppComprasNotaPedido::addPreNotaPedido(const QString& strMotivo, const QString& strNota, const QDate& strFecha)
{
    Command cmd(MainConnection(), QStringLiteral("addCompraPreNotaPedido"));
    cmd.addParameter(QStringLiteral("podcFechaEntrega"), adVarChar, adParamInput, 8, toYmd(strFecha));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, getRenglonesPreToXML());
    cmd.addParameter(QStringLiteral("pNotaMotivo"), adLongVarWChar, adParamInput, 1073741823, strMotivo);
    cmd.addParameter(QStringLiteral("pNotaNota"), adLongVarWChar, adParamInput, 1073741823, strNota);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Sends the whole set of lines and not the changes, so a line deleted from the grid is simply
// missing from the XML. Confirming goes as a 1 or 0 in the same call, so saving and confirming are
// one request.
int clsAppComprasNotaPedido::updPreNotaPedido(int pNotaId, const QString& strMotivo, const QString& strNota,
                                              const QDate& strFecha, bool confirmar)
{
    Command cmd(MainConnection(), QStringLiteral("updCompraPreNotaPedido"));
    cmd.addParameter(QStringLiteral("intPedId"), adInteger, adParamInput, 0, pNotaId);
    cmd.addParameter(QStringLiteral("podcFechaEntrega"), adVarChar, adParamInput, 8, toYmd(strFecha));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, getRenglonesPreToXML());
    cmd.addParameter(QStringLiteral("pNotaMotivo"), adLongVarWChar, adParamInput, 1073741823, strMotivo);
    cmd.addParameter(QStringLiteral("pNotaNota"), adLongVarWChar, adParamInput, 1073741823, strNota);
    cmd.addParameter(QStringLiteral("pConfirmar"), adInteger, adParamInput, 0, confirmar ? 1 : 0);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// The layout has to match boolConfirmar beforehand: IniciaGrillaProductos for false,
// IniciaGrillaProductosConfirmar for true, because the rows are added by position. Lines are
// appended without clearing, so a second load on the same layout would repeat them.
void clsAppComprasNotaPedido::loadPreNotaCompra(int intNotaPedidoId, bool boolConfirmar)
{
    Recordset h;
    CallProcedureRecordset(h, QStringLiteral("getComprasPreNotasDePedidosById"), QVariantList{intNotaPedidoId});
    // Without a header row the members keep their earlier values, and the lines are still asked
    // for.
    if (h.RecordCount()) {
        h.MoveFirst();
        pocOrdenCompraId = CLng(h["pocOrdenCompraId"]);
        pocFecha = h["pocFecha"].toDate();
        pocNotaMotivo = CStr(h["pocNotaMotivo"]);
        pocNotaNota = CStr(h["pocNotaNota"]);
        audUser = CStr(h["audUser"]);
        audFecCrea = h["audFecCrea"].toDateTime();
        epcPreNotaCompraEstadoId = CLng(h["epcPreNotaCompraEstadoId"]);
    }
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("getComprasPreNotasDePedidosRengById"), QVariantList{intNotaPedidoId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const QString codigo = products::productCode(rs["prdCodigo"], rs["prdNroCodigo"]);
        if (!boolConfirmar)
            addProducto(CLng(rs["prdProductoId"]), codigo, CStr(rs["prpCodigoProveedor"]), CStr(rs["prdNombre"]),
                        CStr(rs["proNombre"]), cur(rs["rpoCantidad"]), CLng(rs["proProveedorId"]), CLng(rs["cliClienteId"]),
                        CStr(rs["cliNombre"]), CLng(rs["rpoRengPreOrdenCompraId"]));
        else
            addProductoConfirmar(CLng(rs["prdProductoId"]), codigo, CStr(rs["prpCodigoProveedor"]), CStr(rs["prdNombre"]),
                                 CStr(rs["proNombre"]), cur(rs["rpoCantidad"]), CLng(rs["proProveedorId"]),
                                 CLng(rs["rpoRengPreOrdenCompraId"]), CStr(rs["monDescrip"]), cur(rs["prpPrecioMoneda"]),
                                 cur(rs["prpCotiz"]), cur(rs["prpPrecio"]), cur(rs["prpDto"]), cur(rs["prpDto1"]),
                                 cur(rs["prpDto2"]), cur(rs["prpDto3"]), cur(rs["prpDto4"]), cur(rs["prpPrecioCosto"]),
                                 CLng(rs["cliClienteId"]));
    }
}

// Passes on the first cell of the check; a result without rows counts as 0.
int clsAppComprasNotaPedido::validarEditarPreNotaCompra(int pNotaId) const
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("checkPreNotaCompraEditar"), QVariantList{pNotaId});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : 0;
}

// Unlike deleteNota it sends just the id, with no stored lines. No row in the result gives -1.
int clsAppComprasNotaPedido::deletePreNota(int intNotaPedidoId)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("comprasEliminarPreNotasDePedidos"), QVariantList{intNotaPedidoId});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : -1;
}

// Sends the reason along with the id; here too a result without rows gives -1.
int clsAppComprasNotaPedido::anularPreNota(int intId, const QString& strMotivo)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("anularComprasPreNotaPedido"), QVariantList{intId, strMotivo});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : -1;
}

// --- Searches ------------------------------------------------------------------------------------

void clsAppComprasNotaPedido::IniciaListaPreNotaPedidos(QTreeWidget* lst)
{
    // The seven captions match the cells that fillPreSearch writes when states is on.
    setHeaders(lst, {{"Nro", 500}, {"Fecha Creación", 1100}, {"Usuario", 1000}, {"Motivo", 2500}, {"Estado", 1400},
                     {"Estado Envío", 1400}, {"Estado Recepción", 1400}});
}

// Does the work of the pre-order searches, which differ in procedure and arguments. With states
// off, the three state fields are neither read nor shown, and the rows have four cells. args go to
// the procedure by position, so their order in each caller matters.
void clsAppComprasNotaPedido::fillPreSearch(QTreeWidget* lst, const QString& proc, const QVariantList& args, bool states) const
{
    lst->clear();
    Recordset rs;
    CallProcedureRecordset(rs, proc, args);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        QStringList cells{txt(rs, "pocOrdenCompraId"), txt(rs, "audFecCrea"), txt(rs, "audUser"), txt(rs, "pocNotaMotivo")};
        if (states) cells << txt(rs, "Estado") << txt(rs, "epcDesc") << txt(rs, "EstadoRec");
        addItem(lst, QStringLiteral("NP-") + txt(rs, "pocOrdenCompraId"), cells);
    }
    purchasing::ensancharColumnas(lst);
}

void clsAppComprasNotaPedido::setGrillaBuscarUltimosPre(int Ultimos, int vAccion, int vUsuario, QTreeWidget* lst)
{
    fillPreSearch(lst, QStringLiteral("getComprasPreNotasDePedidosUltimas"), {Ultimos, vAccion, vUsuario}, true);
}

void clsAppComprasNotaPedido::setGrillaBuscarFechasPre(int intId, const QDate& desde, const QDate& hasta, int vAccion,
                                                       QTreeWidget* lst)
{
    // intId comes first in this method but last in the procedure's arguments.
    fillPreSearch(lst, QStringLiteral("getComprasPreNotasDePedidosFechas"), {toYmd(desde), toYmd(hasta), vAccion, intId}, true);
}

void clsAppComprasNotaPedido::setGrillaBuscarNroPre(int NroDesde, int NroHasta, int vAccion, int pFechaCreacion,
                                                    QTreeWidget* lst)
{
    fillPreSearch(lst, QStringLiteral("getComprasPreNotasDePedidosNro"), {NroDesde, NroHasta, vAccion, pFechaCreacion}, true);
}

void clsAppComprasNotaPedido::setListaBuscarPreByProvee(int vProvee, QTreeWidget* lst)
{
    // The search by supplier asks for no state columns, so its list is left with number, date,
    // user and reason.
    fillPreSearch(lst, QStringLiteral("getComprasPreNotasDePedidosPendientesByProvId"), {vProvee}, false);
}

void clsAppComprasNotaPedido::IniciaListaNotaPedidos(QTreeWidget* lst)
{
    setHeaders(lst, {{"Nro", 1400}, {"Fecha Creación", 1400}, {"Fecha Cierre", 1400}, {"Importe", 1400}, {"Usuario", 1400},
                     {"Sucursal", 1400}, {"Estado", 1400}});
}

// The order searches share this loop; the cells follow the captions of IniciaListaNotaPedidos,
// where "Fecha Cierre" shows odcFechaImpresion. The total goes through the session's amount
// format, while the other fields show as the query gives them.
void clsAppComprasNotaPedido::fillOrderSearch(QTreeWidget* lst, const QString& proc, const QVariantList& args) const
{
    lst->clear();
    Recordset rs;
    CallProcedureRecordset(rs, proc, args);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        addItem(lst, QStringLiteral("NP-") + txt(rs, "odcOrdenCompraId"),
                {txt(rs, "odcOrdenCompraId"), txt(rs, "audFecCrea"), txt(rs, "odcFechaImpresion"),
                 Format(rs["odcTotal"], sessionAmountFormat()), txt(rs, "audUser"), txt(rs, "sucDescript"), txt(rs, "Estado")});
    }
    purchasing::ensancharColumnas(lst);
}

void clsAppComprasNotaPedido::setGrillaBuscarPorFecha(int intId, const QDate& desde, const QDate& hasta, int vAccion,
                                                      int pFechaCreacion, int vSucursal, QTreeWidget* lst)
{
    // A pFechaCreacion of 1 picks the procedure that searches by creation date, and another value
    // the one that goes by print date. The value is passed along as an argument to either of them.
    fillOrderSearch(lst,
                    pFechaCreacion == 1 ? QStringLiteral("getComprasNotasDePedidosPorFechas")
                                        : QStringLiteral("getComprasNotasDePedidosPorFechasImpresion"),
                    {intId, toYmd(desde), toYmd(hasta), vAccion, pFechaCreacion, vSucursal});
}

void clsAppComprasNotaPedido::IniciaGrillaNotaPedidos(QTableView* grd)
{
    // This list of orders has its own table, so setting it up does not disturb the lines in
    // m_lineas.
    rsListaNotasCompra = newTable({QStringLiteral("Nota de Pedido"), QStringLiteral("ID")}, {tVar(), tInt()});
    auto* m = new DocumentGridModel(rsListaNotasCompra);
    replaceModel(m_listaModel, m);
    layoutGrid(grd, m, *rsListaNotasCompra, {{"Nota de Pedido", 4000, '-', true, false, false}, {"ID", 100, '-', true, true, false}});
}

// Counts the rows of that list, not the order's lines, and answers 0 before the list is set up.
int clsAppComprasNotaPedido::getQttyRows() const { return rsListaNotasCompra ? rsListaNotasCompra->RecordCount() : 0; }

void clsAppComprasNotaPedido::setGrillaBuscarUltimos(int intClienteId, int Ultimos, int vAccion, int vSucursal, QTreeWidget* lst)
{
    fillOrderSearch(lst, QStringLiteral("getComprasNotasDePedidosUltimas"), {intClienteId, Ultimos, vAccion, vSucursal});
}

void clsAppComprasNotaPedido::setGrillaBuscarNroDesdeHasta(int intClienteId, int NroDesde, int NroHasta, int vAccion,
                                                           int vSucursal, QTreeWidget* lst)
{
    fillOrderSearch(lst, QStringLiteral("getComprasNotasDePedidosNroDesdeHasta"), {intClienteId, NroDesde, NroHasta, vAccion, vSucursal});
}

// In spite of its name it searches by product: codprod goes to the procedure that finds orders by
// product id.
void clsAppComprasNotaPedido::setGrillaBuscarPorNro(int intClienteId, int codprod, int vAccion, int vSucursal, QTreeWidget* lst)
{
    fillOrderSearch(lst, QStringLiteral("getComprasNotasDePedidosByProductoId"), {intClienteId, codprod, vAccion, vSucursal});
}

void clsAppComprasNotaPedido::setGrillaBuscarPorUsuario(int intId, const QString& strUser, int vAccion, int vSucursal,
                                                        QTreeWidget* lst)
{
    // Blanks around the user name are cut off, so a stray space does not become part of the
    // search.
    fillOrderSearch(lst, QStringLiteral("getComprasNotasDePedidosByUser"), {intId, strUser.trimmed(), vAccion, vSucursal});
}

} // namespace qv
