/*
 * Keeps a sales order in memory while it is entered, edited or re-priced, and exchanges it with
 * the database through stored procedures. The lines live in rsProductos, which a grid can show
 * through m_productosModel; adding, changing or dropping a line moves the running totals
 * (odvMonto, odvSubTotal, dblMontoCompra, dblSumaRent, dblPorcRent) with it. An Inicia method or
 * initPedido creates the table before lines arrive, and saving turns them into XML and recomputes
 * the header amounts from them. A second table holds totals by currency. The Excel and mobile
 * imports send their contents straight to the server and leave rsProductos alone.
 */
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/invoices/ImpuestosProducto.h"

#include "core/GridFit.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/TablasDocumento.h"
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/RenglonCadena.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/SaveGroup.h"
#include "customers/clsAppClientesClientes.h"
#include "core/DocumentGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

using tablas::nuevaTabla;

// Column types for the in-memory tables; tVar leaves a column open to numbers, text or null.
QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
QVariant cur(Currency c) { return QVariant::fromValue(c); }
Currency two(Currency c) { return roundAmount(c, 2); }

// Cells are addressed by field name, so these helpers work on tables whose columns stand in a
// different order, such as those of initPedido and IniciaGrillaProductos. Where a procedure may
// not return a column, test fieldIndex for -1 first, as setPedido does for rovComision.
QVariant val(const Recordset& rs, int row, const QString& field) { return rs.at(row, rs.fieldIndex(field)); }
void put(Recordset& rs, int row, const QString& field, const QVariant& v) { rs.setAt(row, rs.fieldIndex(field), v); }
Currency curAt(const Recordset& rs, int row, const QString& field) { return Currency::fromVariant(val(rs, row, field)); }
// A null cell reads as 0, so a line without a quantity adds nothing to a cost total.
double dblAt(const Recordset& rs, int row, const QString& field)
{
    const QVariant v = val(rs, row, field);
    return v.isNull() ? 0.0 : CDbl(v);
}
// Null becomes 0, which callers take as "no value": no offer, no origin line, or a procedure that
// gave no answer. Where a result must be positive to count as success, 0 therefore falls on the
// failure side.
int intOf(const QVariant& v) { return v.isNull() ? 0 : CLng(v); }

// Position of a grid column by field name; -1 when absent.
int colOf(const Recordset& rs, const QString& field) { return rs.fieldIndex(field); }

// Fields the table lacks are skipped and a null grid is accepted, since the tables can also be
// built without a view.
void hideColumns(QTableView* g, const Recordset& rs, const QStringList& fields)
{
    if (!g) return;
    for (const QString& f : fields)
        if (const int c = colOf(rs, f); c >= 0) g->setColumnHidden(c, true);
}

// Widths come in twips, 1440 to the inch, and are converted to pixels here. An entry with a width
// of 0 or less, or one naming a column the table lacks, leaves the grid as it is.
void setWidths(QTableView* g, const Recordset& rs, const QList<QPair<QString, int>>& widths)
{
    if (!g) return;
    for (const auto& [f, w] : widths)
        if (const int c = colOf(rs, f); c >= 0 && w > 0) fitColumnWidth(g, c, twipsToPixels(w));
}

// Columns of the line table in display order. Code reaches them by name, so a renamed column has
// to be changed in kXmlCampos, in tiposLineas and in the put, val and curAt calls as well.
const QStringList kLineas = {QStringLiteral("ID"),         QStringLiteral("Codigo"),
                             QStringLiteral("Descripcion"), QStringLiteral("Precio U"),
                             QStringLiteral("Dto."),       QStringLiteral("Rec."),
                             QStringLiteral("Bon."),       QStringLiteral("PU C/Dto."),
                             QStringLiteral("PU C/Imp"),   QStringLiteral("Comision"),
                             QStringLiteral("Cantidad"),   QStringLiteral("Sub. Total"),
                             QStringLiteral("TOTAL"),      QStringLiteral("Moneda"),
                             QStringLiteral("IdRengNP"),   QStringLiteral("Impuestos"),
                             QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),
                             QStringLiteral("ofpOfertaProductoId"), QStringLiteral("monMonedasId"),
                             QStringLiteral("monCotiza")};

// Chooses the type by column name rather than by position, so initPedido can reorder the columns
// and still get matching types. Identifiers are integers, the three cost and rate columns are
// Currency, and the rest accept any value: addProducto stores Currency, double and text in them.
std::vector<QMetaType> tiposLineas(const QStringList& names)
{
    std::vector<QMetaType> t;
    for (const QString& n : names) {
        if (n == QLatin1String("ID") || n == QLatin1String("IdRengNP") || n == QLatin1String("ofpOfertaProductoId")
            || n == QLatin1String("monMonedasId"))
            t.push_back(tInt());
        else if (n == QLatin1String("PrecioCompra") || n == QLatin1String("RentDeseada") || n == QLatin1String("monCotiza"))
            t.push_back(tCur());
        else
            t.push_back(tVar());
    }
    return t;
}

// Attribute names of a line in the XML, paired by position with the table columns in kXmlCampos:
// the first, ProductoID, is filled from ID, the fourth, PUCImp, from PU C/Imp. Both lists hold 16
// entries; adding or moving one in a single list would send values under the wrong attribute.
const QStringList kXmlAtributos = {QStringLiteral("ProductoID"),   QStringLiteral("Cantidad"),  QStringLiteral("PrecioU"),
                                   QStringLiteral("PUCImp"),       QStringLiteral("Dto"),       QStringLiteral("Bon"),
                                   QStringLiteral("Rec"),          QStringLiteral("PUCDto"),    QStringLiteral("SubTotal"),
                                   QStringLiteral("TOTAL"),        QStringLiteral("Comision"),  QStringLiteral("idRengNP"),
                                   QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),
                                   QStringLiteral("pofpOfertaProductoId"), QStringLiteral("monMonedasId")};
const QVariantList kXmlCampos = {QStringLiteral("ID"),        QStringLiteral("Cantidad"),   QStringLiteral("Precio U"),
                                 QStringLiteral("PU C/Imp"),  QStringLiteral("Dto."),       QStringLiteral("Bon."),
                                 QStringLiteral("Rec."),      QStringLiteral("PU C/Dto."),  QStringLiteral("Sub. Total"),
                                 QStringLiteral("TOTAL"),     QStringLiteral("Comision"),   QStringLiteral("IdRengNP"),
                                 QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),
                                 QStringLiteral("ofpOfertaProductoId"), QStringLiteral("monMonedasId")};

// The delete and edit messages join this sentence to one of the reasons below with a carriage
// return; anular uses two of the same reasons after its own opening sentence.
const QString kRefusal = QStringLiteral("Este pedido no se puede eliminar ni modificar");
const QString kFacturado = QStringLiteral("Parte del pedido ya fue facturado");
const QString kImpreso = QStringLiteral("El pedido ya fue impreso");
const QString kAnulado = QStringLiteral("El pedido esta anulado");
const QString kSinPermiso = QStringLiteral("No tiene permiso para realizar esta operación");
// The server's answer (-35) to a line that does not add up; nothing was stored.
const QString kRenglonNoCuadra = QStringLiteral("No se puede guardar la nota de pedido: un renglón tiene un precio o importe "
                                                "negativo, un descuento o bonificación del 100 % o más, o un importe que no es "
                                                "la cantidad por el precio con descuentos.");
// The server's answer (-36) to a header that does not add up; nothing was stored.
const QString kTotalesNoCuadran = QStringLiteral("No se puede guardar la nota de pedido: el subtotal o el total no son la suma de "
                                                 "sus renglones, o la bonificación no es menor que 100.");

// Status procedures answer in the first cell of the first row. No row gives a null variant, which
// intOf turns into 0, so anular and deleteNotaPedido read an empty answer as an error.
QVariant firstValue(const Recordset& rs) { return rs.RecordCount() > 0 ? rs.at(0, 0) : QVariant(); }

// The header an order is saved with: the sum of its lines' amounts and of their totals, each in
// the currency its line is priced in, as the lines are sent (the server refuses any other).
void totalesDeRenglones(const RecordsetPtr& rs, double& monto, double& subTotal)
{
    // A table without both amount columns leaves the caller's figures untouched. The table of
    // IniciaGrillaProductosEspecial is such a case: it has Sub. Total but no TOTAL.
    if (!rs || rs->fieldIndex(QStringLiteral("Sub. Total")) < 0 || rs->fieldIndex(QStringLiteral("TOTAL")) < 0) return;
    // Added up in Currency and converted to double once at the end, so that no binary fractions
    // pile up line by line. Lines with subtotals 100 and 200 and totals 121 and 242 give subTotal
    // 300 and monto 363. A table with no rows gives 0 for both.
    Currency m, s;
    for (int r = 0; r < rs->RecordCount(); ++r) {
        m += Currency::fromVariant(rs->at(r, rs->fieldIndex(QStringLiteral("TOTAL"))));
        s += Currency::fromVariant(rs->at(r, rs->fieldIndex(QStringLiteral("Sub. Total"))));
    }
    monto = m.toDouble();
    subTotal = s.toDouble();
}

// A cell of a sheet as text: numbers in the plain form with a decimal comma.
QString cellText(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
// Null, blank text and a number equal to 0 count as no quantity. Text that does not parse as a
// number is not empty, so such a row still goes into the XML for the server to judge.
bool cantidadVacia(const QVariant& v)
{
    if (v.isNull()) return true;
    const QString t = CStr(v).trimmed();
    if (t.isEmpty()) return true;
    double d = 0;
    return parseNumber(t, &d) && d == 0;
}

} // namespace

clsAppVentasNotaPedido::clsAppVentasNotaPedido() = default;
clsAppVentasNotaPedido::~clsAppVentasNotaPedido() = default;

// Returns the first row whose cell equals the value as an integer, or -1 when the column or the
// value is not there. Null cells are passed over instead of being read as 0, so a search for 0
// does not stop at an unfilled row. The cursor is not moved; callers that need a current row call
// Move themselves.
int clsAppVentasNotaPedido::findRow(const Recordset& rs, const QString& field, const QVariant& value) const
{
    const int c = rs.fieldIndex(field);
    if (c < 0) return -1;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant v = rs.at(r, c);
        if (!v.isNull() && intOf(v) == value.toInt()) return r;
    }
    return -1;
}

// --- Lines and totals ---------------------------------------------------------------------------

Currency clsAppVentasNotaPedido::getPrecioConImpProducto(int inttipodoc, int intProId, Currency precio)
{
    // The invoice's rule: each rate on the net, each tax to the cent; the rates the type carries.
    return precioConImpuestos(precio, alicuotasProducto(intProId, inttipodoc));
}

// Builds an empty line table with no grid: Bon. goes before Rec. and Moneda to the end. The other
// methods use field names, so the different order does not affect them. The model pointer is
// cleared because an earlier model was built on the previous table, and addProducto would
// otherwise refresh that one.
void clsAppVentasNotaPedido::initPedido()
{
    QStringList names = kLineas;
    names.move(names.indexOf(QStringLiteral("Bon.")), names.indexOf(QStringLiteral("Rec.")));
    names.removeOne(QStringLiteral("Moneda"));
    names << QStringLiteral("Moneda");
    rsProductos = nuevaTabla(names, tiposLineas(names));
    m_productosModel = nullptr;
}

// Replaces the line table with an empty one, builds its model, sets the editing rules and zeroes
// the running totals. The grid may be null: addProducto and importarNotaPedido call it that way
// when no table exists yet, and the line rules still apply. Existing lines are dropped, so call it
// before loading an order and not after.
void clsAppVentasNotaPedido::IniciaGrillaProductos(QTableView* grid, int vMoneda)
{
    rsProductos = nuevaTabla(kLineas, tiposLineas(kLineas));
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    for (const char* f : {"ID", "Codigo", "Descripcion", "Bon.", "PU C/Dto.", "PU C/Imp", "Comision", "Sub. Total", "TOTAL"})
        m->setLocked(QLatin1String(f));
    for (const char* f : {"Precio U", "Dto.", "PU C/Dto.", "PU C/Imp", "Bon.", "Sub. Total", "TOTAL"})
        m->setAmountFormat(QLatin1String(f));
    for (const char* f : {"Precio U", "Dto.", "Rec.", "Bon.", "PU C/Dto.", "PU C/Imp", "Comision", "Cantidad", "Sub. Total", "TOTAL"})
        m->setRightAligned(QLatin1String(f));
    // The typed cells take what their entry boxes take: a number, never below zero.
    for (const char* f : {"Precio U", "Dto.", "Rec.", "Cantidad"}) m->setNumberRule(QLatin1String(f), NumberDecimals);
    // The quantity follows the product's rule, as the entry box: whole units refuse a fraction in
    // words, a product sold by length takes decimals.
    m->setProductQuantity(QStringLiteral("Cantidad"), QStringLiteral("ID"));
    if (grid) {
        m->bind(grid);
        grid->setWindowTitle(QStringLiteral("PRODUCTOS"));
        QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        // The stored layout is tried first. When it is refused, by a false result or by an Error,
        // the default widths below are used, so a bad setting does not keep the grid from opening.
        const QString layout = settings.value(QStringLiteral("ConfigGrillas/ProductosNotaVenta")).toString();
        bool applied = false;
        try {
            applied = MainFunctions().setDataGridConfig(grid, layout);
        } catch (const Error&) {
            applied = false;
        }
        if (!applied)
            setWidths(grid, *rsProductos,
                      {{QStringLiteral("ID"), 100}, {QStringLiteral("Codigo"), 800}, {QStringLiteral("Descripcion"), 4100},
                       {QStringLiteral("Precio U"), 800}, {QStringLiteral("Dto."), 500}, {QStringLiteral("Rec."), 500},
                       {QStringLiteral("Bon."), 500}, {QStringLiteral("PU C/Dto."), 800}, {QStringLiteral("PU C/Imp"), 800},
                       {QStringLiteral("Cantidad"), 800}, {QStringLiteral("Sub. Total"), 800}, {QStringLiteral("TOTAL"), 800},
                       {QStringLiteral("IdRengNP"), 1000}});
        // Whatever the saved layout says.
        for (int c = 0; c < rsProductos->fieldCount(); ++c) grid->setColumnHidden(c, false);
        // These columns feed the XML and the profit figures but are not shown. They must be hidden
        // after the loop that shows every column, which would otherwise undo it.
        hideColumns(grid, *rsProductos,
                    {QStringLiteral("Comision"), QStringLiteral("IdRengNP"), QStringLiteral("monMonedasId"),
                     QStringLiteral("monCotiza"), QStringLiteral("ID"), QStringLiteral("Rec."), QStringLiteral("PrecioCompra"),
                     QStringLiteral("RentDeseada"), QStringLiteral("Impuestos"), QStringLiteral("ofpOfertaProductoId")});
        // The currency column appears when vMoneda is not 0, that is, when lines may be priced in
        // different currencies.
        grid->setColumnHidden(colOf(*rsProductos, QStringLiteral("Moneda")), vMoneda == 0);
    }
    // The table is empty at this point, so the running totals have to start from zero with it;
    // addProducto adds to whatever they hold.
    dblMontoCompra = Currency();
    dblSumaRent = Currency();
    dblPorcRent = Currency();
    odvSubTotal = 0;
    odvMonto = 0;
}

// A shorter line table with a final Precio column in place of the tax and surcharge columns, and
// two button columns at the right. It takes the place of rsProductos, so the fields found there
// depend on which Inicia method ran last.
void clsAppVentasNotaPedido::IniciaGrillaProductosEspecial(QTableView* grid)
{
    const QStringList names = {QStringLiteral("ID"),         QStringLiteral("Codigo"),   QStringLiteral("Descripcion"),
                               QStringLiteral("Precio U"),   QStringLiteral("Comision"), QStringLiteral("Cantidad"),
                               QStringLiteral("Sub. Total"), QStringLiteral("Dto."),     QStringLiteral("Precio"),
                               QStringLiteral("IdRengNP")};
    // Positions 0 and 9 are ID and IdRengNP in the list above; inserting a column before either
    // means moving these indexes too.
    std::vector<QMetaType> t(names.size(), tVar());
    t[0] = tInt();
    t[9] = tInt();
    rsProductos = nuevaTabla(names, t);
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    for (const char* f : {"ID", "Codigo", "Descripcion", "Comision", "Sub. Total", "Precio"}) m->setLocked(QLatin1String(f));
    for (const char* f : {"Precio U", "Comision", "Dto.", "Precio", "Sub. Total"}) m->setAmountFormat(QLatin1String(f));
    for (const char* f : {"Precio U", "Comision", "Cantidad", "Sub. Total", "Dto.", "Precio"}) m->setRightAligned(QLatin1String(f));
    for (const char* f : {"Precio U", "Cantidad", "Dto."}) m->setNumberRule(QLatin1String(f), NumberDecimals);
    // The quantity follows the product's rule, as the entry box does.
    m->setProductQuantity(QStringLiteral("Cantidad"), QStringLiteral("ID"));
    m->setButtonColumns({QStringLiteral("E"), QStringLiteral("B")});
    if (!grid) return;
    m->bind(grid);
    grid->setWindowTitle(QStringLiteral("PRODUCTOS"));
    setWidths(grid, *rsProductos,
              {{QStringLiteral("ID"), 100}, {QStringLiteral("Codigo"), 1000}, {QStringLiteral("Descripcion"), 4100},
               {QStringLiteral("Precio U"), 1000}, {QStringLiteral("Comision"), 500}, {QStringLiteral("Cantidad"), 800},
               {QStringLiteral("Sub. Total"), 1000}, {QStringLiteral("Dto."), 800}, {QStringLiteral("Precio"), 1000}});
    // The two button columns come after the table's own 10 fields, at positions 10 and 11. They
    // have no field name, so their width is set by index here and not through setWidths.
    grid->setColumnWidth(names.size(), twipsToPixels(245));
    grid->setColumnWidth(names.size() + 1, twipsToPixels(245));
    hideColumns(grid, *rsProductos, {QStringLiteral("ID"), QStringLiteral("IdRengNP")});
}

// Appends a line with amounts the caller has already worked out and adds them to the running
// totals. Prices, discounts and taxes are stored as given; what is decided here is the line's cost
// and its wanted markup. A product already in the order is not looked for, so a caller that wants
// one line per product asks getExistProducById first, as importarNotaPedido does. The new line
// becomes the current one.
void clsAppVentasNotaPedido::addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                                         Currency TXTBON, Currency TXTREC, Currency TXTPRECIODTOBONIVA,
                                         Currency TXTPRECIOUIVA, Currency COMISION, double txtCant, Currency TXTSUBTOTAL,
                                         Currency TXTTOTAL, int ofpOfertaProductoId, int /*intMonedaId*/, int IdRengNP,
                                         int /*intCliID*/, int /*inttipodoc*/, int intListaId, Currency pPrecioCompra,
                                         Currency pRentDeseada, int pmonMonedasId, const QString& pMoneda, Currency pCotiz)
{
    // Without a table yet, one is built with no grid, which also zeroes the totals before this
    // line is added.
    if (!rsProductos) IniciaGrillaProductos(nullptr, odvMoneda);
    Recordset& rs = *rsProductos;
    Currency precioLista, costoLista, rentLista;
    // Supplies cost and markup from the price list as a fallback for values the caller passes as
    // 0. When the list has no row for the product, the three variables stay as declared.
    getRentProductoByLista(intProductoId, intListaId, precioLista, costoLista, rentLista, pmonMonedasId);
    // A rate of 0 would wipe out amounts multiplied by it, so a missing rate is stored as 1.
    if (pCotiz.isZero()) pCotiz = Currency(1);

    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProductoId});
    // The product's name comes from the database. A product that is not found adds no line and
    // changes no total.
    for (int p = 0; p < prod.RecordCount(); ++p) {
        QVariantList row;
        row.reserve(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c) row << QVariant();
        rs.appendRow(row);
        const int r = rs.RecordCount() - 1;
        const Currency cant = Currency::fromDouble(txtCant);
        put(rs, r, QStringLiteral("ID"), intOf(val(prod, p, QStringLiteral("prdProductoId"))));
        put(rs, r, QStringLiteral("Codigo"), strCod);
        put(rs, r, QStringLiteral("Descripcion"), val(prod, p, QStringLiteral("prdNombre")).toString().trimmed());
        put(rs, r, QStringLiteral("Precio U"), cur(TXTPRECIOU));
        put(rs, r, QStringLiteral("Dto."), cur(TXTDTO));
        put(rs, r, QStringLiteral("Bon."), cur(TXTBON));
        put(rs, r, QStringLiteral("Rec."), cur(TXTREC));
        put(rs, r, QStringLiteral("PU C/Dto."), cur(TXTPRECIODTOBONIVA));
        put(rs, r, QStringLiteral("PU C/Imp"), cur(TXTPRECIOUIVA));
        put(rs, r, QStringLiteral("Comision"), cur(COMISION));
        put(rs, r, QStringLiteral("Cantidad"), txtCant);
        put(rs, r, QStringLiteral("Sub. Total"), cur(TXTSUBTOTAL));
        put(rs, r, QStringLiteral("TOTAL"), cur(TXTTOTAL));
        put(rs, r, QStringLiteral("IdRengNP"), IdRengNP);
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), ofpOfertaProductoId);
        put(rs, r, QStringLiteral("Moneda"), pMoneda);
        put(rs, r, QStringLiteral("monMonedasId"), pmonMonedasId);
        put(rs, r, QStringLiteral("monCotiza"), cur(pCotiz));
        // The order totals are doubles, but the sum is done in Currency and converted back, so
        // repeated additions do not gather binary rounding errors that would show up against the
        // sum of the lines.
        odvMonto = (Currency::fromDouble(odvMonto) + TXTTOTAL).toDouble();
        odvSubTotal = (Currency::fromDouble(odvSubTotal) + TXTSUBTOTAL).toDouble();
        Currency costo = pPrecioCompra;
        if (ofpOfertaProductoId != 0) {
            // An offer line exactly meets its markup.
            const Currency markup = !rentLista.isZero() ? rentLista : pRentDeseada;
            // Works the cost back from the net price, so that cost plus markup gives that price
            // again: a net of 130 with a markup of 30 gives 130 * 100 / 130 = 100. A markup of
            // -100 would make the divisor 0, and then the net price itself serves as the cost.
            const Currency base = Currency(100) + markup;
            costo = base.isZero() ? TXTPRECIODTOBONIVA : two(TXTPRECIODTOBONIVA * Currency(100) / base);
        }
        // The caller's cost, or the one worked out for an offer, comes before the list's. Lines
        // reloaded by setPedido thus keep the cost they were stored with, unless it was 0 or the
        // line is an offer.
        const Currency precioCompra = !costo.isZero() ? costo : costoLista;
        put(rs, r, QStringLiteral("PrecioCompra"), cur(precioCompra));
        // The cost total uses the same cost that is stored in the line, because delProducto and
        // updateRenglon later subtract PrecioCompra times Cantidad to undo it.
        dblMontoCompra += precioCompra * cant;
        const Currency rent = !pRentDeseada.isZero() ? pRentDeseada : rentLista;
        put(rs, r, QStringLiteral("RentDeseada"), cur(rent));
        dblSumaRent += rent;
        rs.Move(r);
    }
    if (m_productosModel) m_productosModel->refresh();
    // The plain average of the lines' markups, not weighted by amount: lines with 30 and 20 give
    // 25. getRentabilidadSuperada applies it to the cost of the whole order.
    dblPorcRent = rs.RecordCount() > 0 ? dblSumaRent / Currency(rs.RecordCount()) : Currency();
}

// Takes the current line out of the running totals while its row stays in the table, so the
// amounts must still be in the row when this runs. Without a current row nothing changes. One call
// belongs to one removed row; a second call on the same row would subtract it twice.
void clsAppVentasNotaPedido::delProducto()
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    odvMonto = (Currency::fromDouble(odvMonto) - curAt(rs, r, QStringLiteral("TOTAL"))).toDouble();
    odvSubTotal = (Currency::fromDouble(odvSubTotal) - curAt(rs, r, QStringLiteral("Sub. Total"))).toDouble();
    dblMontoCompra = two(dblMontoCompra - Currency::fromDouble(dblAt(rs, r, QStringLiteral("Cantidad")))
                                              * curAt(rs, r, QStringLiteral("PrecioCompra")));
    dblSumaRent -= curAt(rs, r, QStringLiteral("RentDeseada"));
    // Counts the rows left once the current one is gone, since it is still in the table here.
    // Dropping a line with 20 from a sum of 50 over two lines leaves 30 / 1 = 30; for the last
    // line the average becomes 0 instead of dividing by zero.
    const int quedan = rs.RecordCount() - 1;
    dblPorcRent = quedan > 0 ? dblSumaRent / Currency(quedan) : Currency();
}

// Rewrites one line and moves the totals by the difference between its old and new amounts.
// intRengId is the product currently on the line, the value setRenglonEdit hands out, while
// intProductoId is the product it will hold, which may be another one. IdRengNP is not touched, so
// the line keeps its link to the order line it came from.
void clsAppVentasNotaPedido::updateRenglon(int intRengId, int intProductoId, const QString& strCod, Currency TXTPRECIOU,
                                           Currency TXTDTO, Currency TXTBON, Currency TXTREC, Currency TXTPRECIODTOBONIVA,
                                           Currency TXTPRECIOUIVA, Currency COMISION, double txtCant, Currency TXTSUBTOTAL,
                                           Currency TXTTOTAL, int intListaId, int ofpOfertaProductoId, int pmonMonedasId,
                                           const QString& pMoneda, Currency pCotiz)
{
    if (pCotiz.isZero()) pCotiz = Currency(1);
    Currency precioLista, costoLista, rentLista;
    getRentProductoByLista(intProductoId, intListaId, precioLista, costoLista, rentLista, pmonMonedasId);
    if (!rsProductos || rsProductos->RecordCount() == 0) return;
    Recordset& rs = *rsProductos;
    // When no line holds that product, the cursor is parked past the last row so that no other
    // line is taken for the edited one, and the totals stay as they were.
    const int r = findRow(rs, QStringLiteral("ID"), intRengId);
    if (r < 0) {
        rs.Move(rs.RecordCount());
        return;
    }
    rs.Move(r);
    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProductoId});
    // This check stands before the first change, so an unknown product leaves both the line and
    // the totals intact.
    if (prod.RecordCount() == 0) return;
    // The old amounts are read before the cells are overwritten, because the totals below are
    // corrected by subtracting them.
    const Currency oldCosto = curAt(rs, r, QStringLiteral("PrecioCompra"));
    const Currency oldCant = Currency::fromDouble(dblAt(rs, r, QStringLiteral("Cantidad")));
    const Currency oldSub = curAt(rs, r, QStringLiteral("Sub. Total"));
    const Currency oldTotal = curAt(rs, r, QStringLiteral("TOTAL"));
    dblMontoCompra = two(dblMontoCompra - oldCosto * oldCant);
    put(rs, r, QStringLiteral("ID"), intProductoId);
    put(rs, r, QStringLiteral("Codigo"), strCod);
    put(rs, r, QStringLiteral("Descripcion"), val(prod, 0, QStringLiteral("prdNombre")).toString().trimmed());
    // The old amounts leave the old currency's row, and this has to happen before Moneda and
    // monMonedasId are replaced. The difference between total and subtotal is passed as the tax
    // part: 121 - 100 = 21. The new amounts are added under the new currency at the end.
    if (odvMoneda != 0)
        delSubTotalMoneda(intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("Moneda")).toString(),
                          oldSub, oldTotal - oldSub, oldTotal);
    put(rs, r, QStringLiteral("Moneda"), pMoneda);
    put(rs, r, QStringLiteral("monMonedasId"), pmonMonedasId);
    put(rs, r, QStringLiteral("monCotiza"), cur(pCotiz));
    put(rs, r, QStringLiteral("Precio U"), cur(TXTPRECIOU));
    put(rs, r, QStringLiteral("Cantidad"), txtCant);
    put(rs, r, QStringLiteral("PU C/Imp"), cur(TXTPRECIOUIVA));
    put(rs, r, QStringLiteral("Bon."), cur(TXTBON));
    put(rs, r, QStringLiteral("Dto."), cur(TXTDTO));
    put(rs, r, QStringLiteral("Rec."), cur(TXTREC));
    put(rs, r, QStringLiteral("PU C/Dto."), cur(TXTPRECIODTOBONIVA));
    put(rs, r, QStringLiteral("Comision"), cur(COMISION));
    put(rs, r, QStringLiteral("ofpOfertaProductoId"), ofpOfertaProductoId);
    // An edited line takes its cost and markup anew from the price list, where addProducto prefers
    // the caller's values. For an offer the cost is worked back from the net price: with a net of
    // 120 and a markup of 20 it is 100.
    Currency costo = costoLista;
    if (ofpOfertaProductoId != 0) {
        const Currency base = Currency(100) + rentLista;
        costo = base.isZero() ? TXTPRECIODTOBONIVA : two(TXTPRECIODTOBONIVA * Currency(100) / base);
    }
    // Swaps the line's old markup for the new one in the sum; the row count has not changed, so
    // the average follows from it. With lines at 30 and 20, changing the second to 40 turns the
    // sum from 50 into 70 and the average into 35.
    dblSumaRent = dblSumaRent - curAt(rs, r, QStringLiteral("RentDeseada")) + rentLista;
    put(rs, r, QStringLiteral("RentDeseada"), cur(rentLista));
    odvMonto = (Currency::fromDouble(odvMonto) - oldTotal + TXTTOTAL).toDouble();
    put(rs, r, QStringLiteral("TOTAL"), cur(TXTTOTAL));
    odvSubTotal = (Currency::fromDouble(odvSubTotal) - oldSub + TXTSUBTOTAL).toDouble();
    put(rs, r, QStringLiteral("Sub. Total"), cur(TXTSUBTOTAL));
    put(rs, r, QStringLiteral("PrecioCompra"), cur(costo));
    dblMontoCompra += costo * Currency::fromDouble(txtCant);
    dblPorcRent = dblSumaRent / Currency(rs.RecordCount());
    if (odvMoneda != 0) addSubTotalMoneda(pmonMonedasId, pMoneda, TXTSUBTOTAL, TXTTOTAL - TXTSUBTOTAL, TXTTOTAL);
    if (m_productosModel) m_productosModel->refresh();
}

// Copies the current line into the entry boxes. Boxes passed as null are skipped, and without a
// current line nothing is written, including intRenglonToEdit.
void clsAppVentasNotaPedido::setRenglonEdit(QLineEdit* txtDescripcion, QLineEdit* txtCodigo, QLineEdit* txtPrecioU,
                                            QLineEdit* txtDto, QLineEdit* txtBon, QLineEdit* txtPrecioDtoImp,
                                            QLineEdit* txtPrecioImp, QLineEdit* txtCant, QLineEdit* txtSubTotal,
                                            QLineEdit* txtTotal, int& intRenglonToEdit)
{
    if (!rsProductos) return;
    const Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    auto set = [&](QLineEdit* box, const char* field) {
        if (box) box->setText(CStr(val(rs, r, QLatin1String(field))));
    };
    if (txtDescripcion) txtDescripcion->setText(CStr(val(rs, r, QStringLiteral("Descripcion"))).trimmed());
    set(txtCodigo, "Codigo");
    set(txtPrecioU, "Precio U");
    set(txtDto, "Dto.");
    set(txtBon, "Bon.");
    set(txtPrecioDtoImp, "PU C/Imp");
    set(txtPrecioImp, "PU C/Imp");
    set(txtCant, "Cantidad");
    set(txtSubTotal, "Sub. Total");
    set(txtTotal, "TOTAL");
    // This is the product on the line, not a row number; updateRenglon finds the line again by it,
    // even if the cursor has moved in the meantime.
    intRenglonToEdit = intOf(val(rs, r, QStringLiteral("ID")));
}

// Besides answering, this moves the cursor: to the line found, or past the last row when the
// product is not there. An empty table returns early and leaves the cursor alone. Code that relies
// on the current line must not call it in between.
bool clsAppVentasNotaPedido::getExistProducById(int intProductid)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    const int r = findRow(*rsProductos, QStringLiteral("ID"), intProductid);
    rsProductos->Move(r >= 0 ? r : rsProductos->RecordCount());
    return r >= 0;
}

// Does nothing at the end of the table or without one, so a caller may step past the last line
// freely.
void clsAppVentasNotaPedido::movenext()
{
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

int clsAppVentasNotaPedido::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

// --- Per-currency totals ------------------------------------------------------------------------

void clsAppVentasNotaPedido::IniciaRSTotalesMonedas()
{
    // One row per currency, matched on MonId. IVA holds total minus subtotal, and Cotiz the rate
    // fetched when the row was created.
    rsTotalesMonedas = nuevaTabla({QStringLiteral("MonId"), QStringLiteral("Moneda"), QStringLiteral("Sub Total"),
                                   QStringLiteral("IVA"), QStringLiteral("TOTAL"), QStringLiteral("Cotiz")},
                                  {tInt(), tTxt(), tVar(), tVar(), tVar(), tVar()});
    // A model made earlier was built on the previous table, so it is let go here;
    // IniciaGrillaTotalesMonedas builds a new one.
    m_totalesModel = nullptr;
}

// Shows the currency totals and keeps rows already gathered, since the table is created here only
// when there is none. The grid may be null, and then just the model is made.
void clsAppVentasNotaPedido::IniciaGrillaTotalesMonedas(QTableView* grid)
{
    if (!rsTotalesMonedas) IniciaRSTotalesMonedas();
    auto* m = new DocumentGridModel(rsTotalesMonedas);
    m_totalesModel = m;
    // The figures come from the order lines, so no cell of this grid can be typed over.
    for (int c = 0; c < rsTotalesMonedas->fieldCount(); ++c) m->setLocked(rsTotalesMonedas->fieldName(c));
    for (const char* f : {"Sub Total", "IVA", "TOTAL", "Cotiz"}) {
        m->setRightAligned(QLatin1String(f));
        m->setAmountFormat(QLatin1String(f));
    }
    if (!grid) return;
    m->bind(grid);
    grid->setWindowTitle(QStringLiteral("TOTALES"));
    setWidths(grid, *rsTotalesMonedas,
              {{QStringLiteral("Moneda"), 1000}, {QStringLiteral("Sub Total"), 1200}, {QStringLiteral("IVA"), 700},
               {QStringLiteral("TOTAL"), 1200}, {QStringLiteral("Cotiz"), 500}});
    hideColumns(grid, *rsTotalesMonedas, {QStringLiteral("MonId")});
}

// Adds a line's amounts to its currency, creating the row on first use. Two lines in the same
// currency with 100 / 21 / 121 and 50 / 10.50 / 60.50 end as one row with 150 / 31.50 / 181.50.
// The row touched becomes the current one.
void clsAppVentasNotaPedido::addSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA,
                                               Currency pTotal)
{
    if (!rsTotalesMonedas) IniciaRSTotalesMonedas();
    Recordset& rs = *rsTotalesMonedas;
    const int r = findRow(rs, QStringLiteral("MonId"), pMonId);
    if (r >= 0) {
        put(rs, r, QStringLiteral("Sub Total"), cur(curAt(rs, r, QStringLiteral("Sub Total")) + pSUBTOTAL));
        put(rs, r, QStringLiteral("IVA"), cur(curAt(rs, r, QStringLiteral("IVA")) + pIVA));
        put(rs, r, QStringLiteral("TOTAL"), cur(curAt(rs, r, QStringLiteral("TOTAL")) + pTotal));
        rs.Move(r);
    } else {
        // The official rate is asked for once, when the currency first appears; later amounts in
        // that currency are converted with the same rate by calcularSubTotalesShow.
        const Currency cotiz = MainFunctions().getCotizOficial(pMonId);
        rs.appendRow(QVariantList{pMonId, pMoneda.left(20), cur(pSUBTOTAL), cur(pIVA), cur(pTotal), cur(cotiz)});
        rs.Move(rs.RecordCount() - 1);
    }
    if (m_totalesModel) m_totalesModel->refresh();
}

// The reverse of addSubTotalMoneda and to be called with the same figures that were added. The
// currency's name is not used, and an unknown currency is ignored. A currency whose amounts reach
// 0 keeps its row, and with it its rate.
void clsAppVentasNotaPedido::delSubTotalMoneda(int pMonId, const QString&, Currency pSUBTOTAL, Currency pIVA, Currency pTotal)
{
    if (!rsTotalesMonedas || rsTotalesMonedas->RecordCount() == 0) return;
    Recordset& rs = *rsTotalesMonedas;
    const int r = findRow(rs, QStringLiteral("MonId"), pMonId);
    if (r < 0) return;
    put(rs, r, QStringLiteral("Sub Total"), cur(curAt(rs, r, QStringLiteral("Sub Total")) - pSUBTOTAL));
    put(rs, r, QStringLiteral("IVA"), cur(curAt(rs, r, QStringLiteral("IVA")) - pIVA));
    put(rs, r, QStringLiteral("TOTAL"), cur(curAt(rs, r, QStringLiteral("TOTAL")) - pTotal));
    if (m_totalesModel) m_totalesModel->refresh();
}

// Converts the totals of the various currencies into single figures for display and starts from 0
// on each call. It writes to the Show members, so odvMonto and odvSubTotal, which are saved with
// the order, stay unconverted.
void clsAppVentasNotaPedido::calcularSubTotalesShow()
{
    odvMontoShow = 0;
    odvSubTotalShow = 0;
    if (!rsTotalesMonedas) return;
    const Recordset& rs = *rsTotalesMonedas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency cotiz = curAt(rs, r, QStringLiteral("Cotiz"));
        // A subtotal of 100 at rate 1 and one of 5 at rate 200 give 100 + 1000 = 1100. Rounding
        // after each currency keeps the double at two decimals.
        odvSubTotalShow = roundAmount(odvSubTotalShow + (cotiz * curAt(rs, r, QStringLiteral("Sub Total"))).toDouble(), 2);
        odvMontoShow = roundAmount(odvMontoShow + (cotiz * curAt(rs, r, QStringLiteral("TOTAL"))).toDouble(), 2);
    }
}

// --- Profitability ------------------------------------------------------------------------------

void clsAppVentasNotaPedido::getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras,
                                                    Currency& pRecargo, int pMoneda)
{
    // Fetches price, cost and markup of a product in a price list. The procedure takes the list
    // first and the product second, the opposite order to this method's parameters.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {CataID, ProdID});
    // A product that is not in the list leaves the three output arguments as the caller set them,
    // and this method does not report it. cambiarLista therefore runs the same query beforehand to
    // tell a missing product from one priced at 0.
    if (rs.RecordCount() == 0) return;
    const Currency precio = curAt(rs, 0, QStringLiteral("prdPrecio"));
    const Currency costo = curAt(rs, 0, QStringLiteral("prdPrecioCompraConDto"));
    // With a currency id, price and cost are divided by the product's rate and rounded to cents:
    // 500 at a rate of 250 becomes 2. With id 0 both are returned as stored.
    if (pMoneda != 0) {
        // The rate of the product's currency; a rate of 0 counts as 1.
        Currency rate = rs.fieldIndex(QStringLiteral("monCotiza")) >= 0 ? curAt(rs, 0, QStringLiteral("monCotiza"))
                                                                          : getCotizByProdId(ProdID);
        if (rate.isZero()) rate = Currency(1);
        pPrecio = two(precio / rate);
        pPrecioCompras = two(costo / rate);
    } else {
        pPrecio = precio;
        pPrecioCompras = costo;
    }
    const Currency recargo = curAt(rs, 0, QStringLiteral("cprRecargo"));
    const Currency minimo = SessionSettings().MinimumProfit;
    // Returns the smaller of the list's markup and the session's MinimumProfit, so the setting
    // works as a ceiling: with 30 set, a markup of 40 becomes 30 and one of 20 stays 20. A setting
    // of 0 means no ceiling.
    pRecargo = minimo.isZero() ? recargo : (recargo >= minimo ? minimo : recargo);
}

// The upper bound of each step belongs to it: 100000 gives 2 and 100000.01 gives 3, while anything
// above 300000 gives 10. A negative amount is caught first and also gives 10, because it would
// otherwise fall into the lowest step.
Currency clsAppVentasNotaPedido::toleranciaRentabilidad(Currency minimo)
{
    if (minimo < Currency()) return Currency(10);
    if (minimo <= Currency(100000)) return Currency(2);
    if (minimo <= Currency(200000)) return Currency(3);
    if (minimo <= Currency(300000)) return Currency(5);
    return Currency(10);
}

// True means the order earns enough to go on without an authorisation, which is also the answer
// when authorisations are switched off. It relies on the running totals, so they must match the
// lines when it is called.
bool clsAppVentasNotaPedido::getRentabilidadSuperada() const
{
    if (!SessionSettings().BOOL_AUTORIZACION) return true;
    // The minimum is the cost plus the average markup. With a cost of 1000 and an average of 30 it
    // is 1300 and the tolerance 2, so a subtotal of 1298 passes, since 1300 is not above 1298 + 2,
    // and 1297 does not.
    const Currency minimo = dblMontoCompra + (dblMontoCompra * dblPorcRent) / Currency(100);
    const Currency tol = toleranciaRentabilidad(minimo);
    return !(minimo > Currency::fromDouble(odvSubTotal) + tol);
}

// --- Storage ------------------------------------------------------------------------------------

QString clsAppVentasNotaPedido::getRenglonesToXML()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    // Pairs the attribute list with the column list, so the table must have the columns of
    // kXmlCampos; the tables from IniciaGrillaProductos and initPedido do.
    const QString xml = MainFunctions().GeneraXMLValores(*rsProductos, kXmlAtributos, kXmlCampos);
    // Leaves no current line after saving: delProducto and setRenglonEdit do nothing until a row
    // is chosen again.
    rsProductos->Move(rsProductos->RecordCount());
    return xml;
}

// Stores a new order and returns the procedure's answer, where a negative number is a failure.
// dblSubTotal is not used, as the header amounts come from the lines. The motive is taken from
// mavMotivoId, so it has to be set on the object before the call.
int clsAppVentasNotaPedido::addNotaPedido(int intVendedorId, int intClienteId, const QDate& dtmFecha, Currency dblBonif,
                                          Currency /*dblSubTotal*/, int intTransId, const QString& txtNota, int intListaId,
                                          int intEstado, const QString& pstrLog, int podvPasoAutorizacion,
                                          int intSucursaId, int podvTieneOfertas, int pAcuerdoId, int podvMoneda)
{
    const QString xml = getRenglonesToXML();
    // Whatever the running totals held is replaced by the sums of the lines, so the header agrees
    // with the XML built just before. The members keep the new values after the call.
    totalesDeRenglones(rsProductos, odvMonto, odvSubTotal);
    Command cmd(MainConnection(), QStringLiteral("addVentaNotaPedido"));
    cmd.addParameter(QStringLiteral("pvenVendedorId"), adInteger, adParamInput, 0, intVendedorId);
    cmd.addParameter(QStringLiteral("intTransporteId"), adInteger, adParamInput, 0, intTransId);
    cmd.addParameter(QStringLiteral("pcliClienteId"), adInteger, adParamInput, 0, intClienteId);
    cmd.addParameter(QStringLiteral("podvFechaEntrega"), adVarChar, adParamInput, 100, toYmd(dtmFecha));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 1073741823, txtNota);
    cmd.addParameter(QStringLiteral("podvMonto"), adCurrency, adParamInput, 0, cur(Currency::fromDouble(odvMonto)));
    cmd.addParameter(QStringLiteral("podvBonif"), adCurrency, adParamInput, 0, cur(dblBonif));
    cmd.addParameter(QStringLiteral("podvSubTotal"), adCurrency, adParamInput, 0, cur(Currency::fromDouble(odvSubTotal)));
    cmd.addParameter(QStringLiteral("intListaId"), adInteger, adParamInput, 0, intListaId);
    cmd.addParameter(QStringLiteral("intSucId"), adInteger, adParamInput, 0, intSucursaId);
    cmd.addParameter(QStringLiteral("intEstadoId"), adInteger, adParamInput, 0, intEstado);
    // The text is cut to the declared size of the parameter; characters beyond 2000 are lost.
    cmd.addParameter(QStringLiteral("strLog"), adLongVarWChar, adParamInput, 2000, pstrLog.left(2000));
    cmd.addParameter(QStringLiteral("podvPasoAutorizacion"), adInteger, adParamInput, 0, podvPasoAutorizacion);
    cmd.addParameter(QStringLiteral("pmavMotivoId"), adInteger, adParamInput, 0, mavMotivoId);
    cmd.addParameter(QStringLiteral("pTieneOfertas"), adInteger, adParamInput, 0, podvTieneOfertas);
    cmd.addParameter(QStringLiteral("pAcuerdoId"), adInteger, adParamInput, 0, pAcuerdoId);
    cmd.addParameter(QStringLiteral("podvMoneda"), adInteger, adParamInput, 0, podvMoneda);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Every negative answer is a failure: the order stays in the object to be saved again.
    if (!avisos) return rta;
    // Three codes have a message of their own and other negative answers share the general one.
    // With avisos off the method has already returned, and the caller has to look at the code
    // itself.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -35) MsgBox(kRenglonNoCuadra, vbCritical);
    else if (rta == -36) MsgBox(kTotalesNoCuadran, vbCritical);
    else if (rta < 0) MsgBox(QStringLiteral("Error al cargar la nota de pedido"), vbCritical);
    return rta;
}

// Sends the lines as a whole set together with the recomputed header, as addNotaPedido does;
// dblSubTotal is again ignored. Client, seller and delivery date are not among the parameters, so
// they cannot be changed this way.
int clsAppVentasNotaPedido::updateNotaPedido(int intNotaPedidoId, double dblBonif, double /*dblSubTotal*/,
                                             const QString& txtNota, int intEstado, const QString& strlog, int intListaId)
{
    const QString xml = getRenglonesToXML();
    totalesDeRenglones(rsProductos, odvMonto, odvSubTotal);
    Command cmd(MainConnection(), QStringLiteral("updateVentaNotaPedido"));
    cmd.addParameter(QStringLiteral("intPedId"), adInteger, adParamInput, 0, intNotaPedidoId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("odvMonto"), adCurrency, adParamInput, 0, cur(Currency::fromDouble(odvMonto)));
    cmd.addParameter(QStringLiteral("odvBonif"), adCurrency, adParamInput, 0, cur(Currency::fromDouble(dblBonif)));
    cmd.addParameter(QStringLiteral("odvSubTotal"), adCurrency, adParamInput, 0, cur(Currency::fromDouble(odvSubTotal)));
    cmd.addParameter(QStringLiteral("nota"), adLongVarWChar, adParamInput, 1073741823, txtNota);
    cmd.addParameter(QStringLiteral("intEstadoId"), adInteger, adParamInput, 0, intEstado);
    cmd.addParameter(QStringLiteral("strLog"), adLongVarWChar, adParamInput, 2000, strlog.left(2000));
    cmd.addParameter(QStringLiteral("ListaId"), adInteger, adParamInput, 0, intListaId);
    cmd.addParameter(QStringLiteral("pmavMotivoId"), adInteger, adParamInput, 0, mavMotivoId);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // The codes mean the same as in addNotaPedido, but the message is shown here without looking
    // at avisos.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -35) MsgBox(kRenglonNoCuadra, vbCritical);
    else if (rta == -36) MsgBox(kTotalesNoCuadran, vbCritical);
    else if (rta < 0) MsgBox(QStringLiteral("Error al editar la nota de pedido"), vbCritical);
    return rta;
}

// Reads the header of a stored order and its client; the lines come through setPedido. False means
// there is no such order, and in that case the members keep their former values.
bool clsAppVentasNotaPedido::load(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDePedidoById"), {intId});
    if (rs.RecordCount() == 0) return false;
    // A new client object replaces the former one, so nothing of a previously loaded client
    // remains in it.
    objCliente = std::make_shared<clsAppClientesClientes>();
    objCliente->load(intOf(val(rs, 0, QStringLiteral("cliClienteId"))));
    odvOrdenVentaId = intOf(val(rs, 0, QStringLiteral("odvOrdenVentaId")));
    cliClienteId = intOf(val(rs, 0, QStringLiteral("cliClienteId")));
    odvMonto = curAt(rs, 0, QStringLiteral("odvMonto")).toDouble();
    venVendedorId = intOf(val(rs, 0, QStringLiteral("venVendedorId")));
    odvFecha = val(rs, 0, QStringLiteral("odvFecha")).toDate();
    // A null state sets odvAutorizar to 0 but leaves odvEstadoId as it was; the motive below is
    // likewise kept when its column is null. On an object used for more than one order these two
    // can thus still hold the earlier order's values.
    const QVariant estado = val(rs, 0, QStringLiteral("odvEstadoId"));
    odvAutorizar = intOf(estado);
    odvPasoAutorizacion = intOf(val(rs, 0, QStringLiteral("odvPasoAutorizacion")));
    if (!estado.isNull()) odvEstadoId = intOf(estado);
    if (const QVariant m = val(rs, 0, QStringLiteral("mavMotivoId")); !m.isNull()) mavMotivoId = intOf(m);
    rs.close();
    return true;
}

// Lists the stored line ids of an order, one element per line, as the second argument of anular.
// It reads the database and not rsProductos, so unsaved changes in the grid play no part. An order
// without lines gives an empty ROOT.
QString clsAppVentasNotaPedido::getRenglonesToXMLByNotaId(int pNotaId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoByPedidoId"), {pNotaId});
    QString rows;
    for (int r = 0; r < rs.RecordCount(); ++r)
        rows += QStringLiteral("<File RenglonOrdVentaId=\"") + xmlEscape(CStr(val(rs, r, QStringLiteral("rovRenglonOrdVentaId"))))
                + QStringLiteral("\"  />");
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// Cancels the order on the server and tells the user when that fails. The answer is returned
// unchanged: above 0 it worked, and for the other values a message has already been shown.
int clsAppVentasNotaPedido::anular(int intId)
{
    const QString xml = getRenglonesToXMLByNotaId(intId);
    const int rta = intOf(firstValue(CallProcedureRecordset(QStringLiteral("anularVentasNotaPedido"), {intId, xml})));
    switch (rta) {
    case -2: MsgBox(QStringLiteral("No se puede anular la nota de pedido\r") + kFacturado, vbInformation); break;
    case -3: MsgBox(QStringLiteral("No se puede anular la nota de pedido\r") + kAnulado, vbInformation); break;
    case -20: MsgBox(kSinPermiso, vbCritical); break;
    // Positive answers arrive here too and stay silent. 0, which also stands for an empty or null
    // answer, and the remaining negative codes get the general message.
    default:
        if (rta <= 0) MsgBox(QStringLiteral("Error al anular la nota de pedido"), vbCritical);
    }
    return rta;
}

namespace {
// Shared by the three guards: an empty string means no objection, any other text is the message to
// show. The named procedure has to return a count for the order in its first cell.
QString check(const QString& procedure, int id, const QString& reason)
{
    const Recordset rs = CallProcedureRecordset(procedure, {id});
    if (rs.RecordCount() == 0) return {};
    const QVariant v = rs.at(0, 0);
    // No row, null and 0 are read alike as "nothing found", so the guard lets the order through; a
    // count of 1 or more refuses it.
    if (v.isNull() || CDbl(v) == 0) return {};
    return kRefusal + QChar(13) + reason;
}
} // namespace

QString clsAppVentasNotaPedido::checkNotaPedidoProductosEnviados(int intId)
{
    return check(QStringLiteral("getQtyNotaPedidoProductosEnviadosByNpID"), intId, kFacturado);
}
QString clsAppVentasNotaPedido::checkNotaPedidoImpresa(int intId)
{
    return check(QStringLiteral("checkQtyNotaPedidoImpresaByNpID"), intId, kImpreso);
}
QString clsAppVentasNotaPedido::checkNotaPedidoAnulada(int intId)
{
    return check(QStringLiteral("checkQtyNotaPedidoAnuladaByNpID"), intId, kAnulado);
}

// Stops at the first objection, so the user sees one reason: already invoiced, then printed, then
// cancelled. The later queries run only while the earlier ones gave no objection. The answer holds
// for the moment of the call, which is why deleteNotaPedido still handles the same refusals from
// the server.
bool clsAppVentasNotaPedido::validateEliminarEditar(int intNotaPedidoId)
{
    QString refusal = checkNotaPedidoProductosEnviados(intNotaPedidoId);
    if (refusal.isEmpty()) refusal = checkNotaPedidoImpresa(intNotaPedidoId);
    if (refusal.isEmpty()) refusal = checkNotaPedidoAnulada(intNotaPedidoId);
    if (refusal.isEmpty()) return true;
    MsgBox(refusal, vbInformation);
    return false;
}

bool clsAppVentasNotaPedido::deleteNotaPedido(int intNotaPedidoId)
{
    if (!validateEliminarEditar(intNotaPedidoId)) return false;
    // The result is 1 or more on success. An empty answer becomes 0 and ends in the default
    // message below.
    const int rta = intOf(firstValue(CallProcedureRecordset(QStringLiteral("getVentasEliminarNotasDePedidos"), {intNotaPedidoId})));
    if (rta > 0) return true;
    // The server checks the guards again: another workstation may have printed or invoiced it.
    switch (rta) {
    case -1: MsgBox(kRefusal + QChar(13) + kFacturado, vbInformation); break;
    case -2: MsgBox(kRefusal + QChar(13) + kImpreso, vbInformation); break;
    case -3: MsgBox(kRefusal + QChar(13) + kAnulado, vbInformation); break;
    case -20: MsgBox(kSinPermiso, vbCritical); break;
    default: MsgBox(QStringLiteral("Error al eliminar la nota de pedido"), vbCritical); break;
    }
    return false;
}

// The reason is cut to 2000 characters. The method shows no message, so the caller has to tell the
// user when it returns false.
bool clsAppVentasNotaPedido::solicitarAutorizacion(int FacID, const QString& strMotivo, int pmavMotivoId)
{
    const int rta = intOf(firstValue(
        CallProcedureRecordset(QStringLiteral("setNotaVentaSolicitarAutorizacion"), {FacID, strMotivo.left(2000), pmavMotivoId})));
    return rta > 0;
}

// --- Loading into an entry form -----------------------------------------------------------------

void clsAppVentasNotaPedido::setFormToEdit(int intNotaPedidoId, QLineEdit* txtCodigo, QLineEdit* txtCliente,
                                           QComboBox* cboVendedor, QComboBox* cboSucursal, QLineEdit* txtDate,
                                           QWidget* fraDatosCliente, QLineEdit* txtTotal, QLineEdit* txtBoni,
                                           QLineEdit* txtSubTotal, QComboBox* cboTransporte, QComboBox* cboLista,
                                           QLineEdit* txtNota, QCheckBox* Check1)
{
    // Loads a stored order into the form and its lines into rsProductos. The lines are appended,
    // so the table has to be empty beforehand, and odvMoneda must be set because setPedido decides
    // by it whether to total by currency. Null widgets are skipped, so a form without one of the
    // fields can still use it.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDePedidosToEdit"), {intNotaPedidoId});
    // Thrown before any control is filled, so the form stays as it was when the order does not
    // exist.
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No se encontró la nota de pedido"));
    auto& mf = MainFunctions();
    const int cli = CLng(val(rs, 0, QStringLiteral("cliClienteId")));
    {
        clsAppClientesClientes c;
        c.load(cli);
        if (txtCodigo) txtCodigo->setText(QString::number(c.cliClienteId));
        if (txtCliente) txtCliente->setText(c.cliNombre);
    }
    // The list of catalogues depends on the client and on the user's seller. It has to be filled
    // before the order's own list can be selected in it further down.
    if (cboLista)
        mf.llenacbo(cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{cli, CurrentSession().usuVendedor});
    if (const QVariant v = val(rs, 0, QStringLiteral("venVendedorId")); !v.isNull() && cboVendedor)
        mf.setComboBox(cboVendedor, CLng(v));
    // A stored transport of 0 selects entry 2; a null one leaves the combo as it stands.
    if (const QVariant v = val(rs, 0, QStringLiteral("traTransporteId")); !v.isNull() && cboTransporte)
        mf.setComboBox(cboTransporte, CLng(v) == 0 ? 2 : CLng(v));
    if (Check1) Check1->setChecked(intOf(val(rs, 0, QStringLiteral("odvTieneOfertas"))) == 1);
    const int lista = CLng(val(rs, 0, QStringLiteral("odvListaPreciosId")));
    if (cboLista) {
        mf.setComboBox(cboLista, lista);
        // The order's price list may not be among those offered to this user and client. It is
        // then added under its stored name and selected, as the combo would otherwise show another
        // list or none and the order would be saved with that.
        if (cboLista->currentIndex() < 0 || cboLista->currentData().toInt() != lista) {
            cboLista->addItem(val(rs, 0, QStringLiteral("cloNombre")).toString().trimmed(), lista);
            cboLista->setCurrentIndex(cboLista->count() - 1);
        }
    }
    if (cboSucursal) mf.setComboBox(cboSucursal, CLng(val(rs, 0, QStringLiteral("odvSucCrea"))));
    if (txtDate) txtDate->setText(CStr(val(rs, 0, QStringLiteral("odvFechaEntrega"))));
    if (const QVariant v = val(rs, 0, QStringLiteral("odvMonto")); !v.isNull() && txtTotal) txtTotal->setText(CStr(v));
    if (txtBoni) txtBoni->setText(CStr(val(rs, 0, QStringLiteral("odvBonif"))));
    if (const QVariant v = val(rs, 0, QStringLiteral("odvNota")); !v.isNull() && txtNota) txtNota->setText(v.toString());
    if (const QVariant v = val(rs, 0, QStringLiteral("odvSubTotal")); !v.isNull() && txtSubTotal) txtSubTotal->setText(CStr(v));
    acuAcuerdoId = intOf(val(rs, 0, QStringLiteral("acuAcuerdoId")));
    // The lines are loaded with the order's own price list, which supplies cost and markup where a
    // stored line has 0.
    setPedido(intNotaPedidoId, cli, lista);
    rs.close();
    // Client data is locked while editing; updateNotaPedido does not send a client either.
    if (fraDatosCliente) fraDatosCliente->setEnabled(false);
}

// Appends the stored lines to the current table through addProducto, which also builds up the
// running totals. Nothing is cleared first, so loading a second order into the same table would
// join the two.
void clsAppVentasNotaPedido::setPedido(int intPedidoId, int CliID, int ListaId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoByPedidoId"), {intPedidoId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency sub = curAt(rs, r, QStringLiteral("rovSubTotal"));
        const Currency total = curAt(rs, r, QStringLiteral("rovTotal"));
        const int moneda = intOf(val(rs, r, QStringLiteral("MonedaIdReng")));
        // The edited order keeps each line's commission and the earlier line it came from.
        const int origen = rs.fieldIndex(QStringLiteral("rovRenglonOrigenId")) >= 0
                               ? intOf(val(rs, r, QStringLiteral("rovRenglonOrigenId"))) : 0;
        const Currency comision = rs.fieldIndex(QStringLiteral("rovComision")) >= 0
                                      ? curAt(rs, r, QStringLiteral("rovComision")) : Currency();
        // The stored amounts are passed as they are and not recalculated, so a later price or tax
        // change does not alter an order that is merely opened. Stored cost and markup go along as
        // well, and the list is consulted where they are 0.
        addProducto(intOf(val(rs, r, QStringLiteral("prdProductoId"))), val(rs, r, QStringLiteral("codigo")).toString().trimmed(),
                    curAt(rs, r, QStringLiteral("rovPrecio")), curAt(rs, r, QStringLiteral("rovDto")),
                    curAt(rs, r, QStringLiteral("rovBon")), curAt(rs, r, QStringLiteral("rovRec")),
                    curAt(rs, r, QStringLiteral("rovPRECIODTOBONIVA")), curAt(rs, r, QStringLiteral("rovPRECIOUIVA")), comision,
                    dblAt(rs, r, QStringLiteral("rovCantidad")), sub, total,
                    intOf(val(rs, r, QStringLiteral("ofpOfertaProductoId"))), moneda, origen, CliID, 1, ListaId,
                    curAt(rs, r, QStringLiteral("rovCosto")), curAt(rs, r, QStringLiteral("rovRentDeseada")), moneda,
                    val(rs, r, QStringLiteral("monDescrip")).toString(), curAt(rs, r, QStringLiteral("Cotiz")));
        // The currency totals are kept up in the mode where odvMoneda is 1; total minus subtotal
        // is the tax part, for example 242 - 200 = 42.
        if (odvMoneda == 1)
            addSubTotalMoneda(intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("monDescrip")).toString(),
                              sub, total - sub, total);
    }
}

// --- Imports ------------------------------------------------------------------------------------

void clsAppVentasNotaPedido::setComboHojasExcel(QComboBox* cbo, const QString& strFile)
{
    try {
        ExcelWorkbook wb;
        wb.open(strFile);
        const QStringList sheets = wb.sheetNames();
        // The data value is the sheet's position counted from 1. Entries already in the combo are
        // not removed, so clear it before filling it for another file.
        for (int i = 0; i < sheets.size(); ++i) cbo->addItem(sheets.at(i), i + 1);
        wb.close();
    } catch (const Error& e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

// Builds one order's worth of lines, starting at the current row and leaving the cursor on the
// first row not yet read, where the next call goes on. With a limit of 2 and quantities 1, 0, 3
// and 1, the first call takes the first and third rows and leaves the fourth. The header names and
// the third argument are not used; columns are read by position: code, quantity, discount.
QString clsAppVentasNotaPedido::getRenglonesToXMLExcel(Recordset& xlrs, const QStringList&, int, int intCantProd)
{
    QString rows;
    int cuenta = 0;
    try {
        // The discount column is optional: a sheet with two columns, or a blank cell, gives a
        // discount of 0.
        const bool tresColumnas = xlrs.fieldCount() >= 3;
        while (!xlrs.eof()) {
            const QVariant cant = xlrs.value(1);
            // Spaces inside the code are removed as well, so "AB 12" is sent as "AB12".
            QString codigo = cellText(xlrs.value(0));
            codigo.remove(QLatin1Char(' '));
            codigo = codigo.trimmed();
            // A row without quantity, or without a code, is left out and does not count.
            if (!cantidadVacia(cant) && !codigo.isEmpty()) {
                QString dto = tresColumnas ? cellText(xlrs.value(2)).trimmed() : QStringLiteral("0");
                if (dto.isEmpty()) dto = QStringLiteral("0");
                // A decimal comma becomes a point in the XML, so 1,5 is sent as 1.5, and codes are
                // escaped because they may contain characters that XML reserves.
                rows += QStringLiteral("<File CodProd=\"") + xmlEscape(codigo) + QStringLiteral("\" Cantidad=\"")
                        + xmlEscape(cellText(cant).trimmed().replace(QLatin1Char(','), QLatin1Char('.')))
                        + QStringLiteral("\" Dto=\"") + xmlEscape(dto.replace(QLatin1Char(','), QLatin1Char('.')))
                        + QStringLiteral("\"/>");
                ++cuenta;
            }
            xlrs.MoveNext();
            // Checked after MoveNext, so the row just taken is not read again by the next block. A
            // limit of 0 or less ends the block after a single row.
            if (intCantProd <= 0 || cuenta >= intCantProd) break;
        }
    } catch (const Error& e) {
        // An error drops the rows gathered so far for this block and returns it empty, so no
        // partial order is stored. The cursor stays on the failing row, and addNotaPedidoExel
        // steps over it.
        MsgBox(e.description(), vbOKOnly);
        return QStringLiteral("<ROOT></ROOT>");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// Splits a sheet into orders of at most the permitted number of lines and stores them one after
// the other. With a limit of 20, a sheet of 45 valid rows becomes three orders of 20, 20 and 5
// lines. It returns the numbers of the stored orders, such as "101, 102"; an empty text means none
// was stored.
QString clsAppVentasNotaPedido::addNotaPedidoExel(int intVendedorId, int intClienteId, const QDate& dtmFecha,
                                                  Currency dblBonif, int intTransId, const QString& txtNota,
                                                  const QString& strFile, int intLista, const QString& strTable)
{
    const int limite = MainFunctions().getCantRengPedido();
    ExcelWorkbook wb;
    Recordset xl;
    try {
        wb.open(strFile);
        // The sheet is read by its name; no query text is built from it.
        xl = wb.readSheet(strTable);
    } catch (const Error& e) {
        MsgBox(e.description(), vbOKOnly);
        return {};
    }
    QStringList ids;
    // Code and quantity are both needed, so a sheet with a single column is given up before
    // anything is sent.
    if (xl.fieldCount() < 2) return {};
    // Each block is an order of its own; the file is imported again whole after a lost answer, and
    // the blocks it already stored answer their orders instead of storing them twice.
    SaveGroup archivo(MainConnection());
    xl.MoveFirst();
    while (!xl.eof()) {
        // An empty first cell at the start of a block marks the end of the data, so notes or
        // totals further down are not taken for products.
        if (cellText(xl.value(0)).trimmed().isEmpty()) break;
        // Remembered to notice a call that failed on its very first row. Without the extra step
        // after it, the cursor would stay there and the loop would not end.
        const int inicio = xl.AbsolutePosition();
        const QString block = getRenglonesToXMLExcel(xl, {QStringLiteral("CodProd"), QStringLiteral("Cantidad"), QStringLiteral("Dto")}, 0, limite);
        // A row that could not be read is skipped rather than read again.
        if (xl.AbsolutePosition() == inicio) xl.MoveNext();
        // A block without usable rows is not sent, as it would be an order with no lines; the loop
        // goes on with what follows.
        if (block == QLatin1String("<ROOT></ROOT>")) continue;
        Command cmd(MainConnection(), QStringLiteral("addVentaNotaPedidoExcel"));
        cmd.addParameter(QStringLiteral("venVendedorId"), adInteger, adParamInput, 0, intVendedorId);
        cmd.addParameter(QStringLiteral("intTransporteId"), adInteger, adParamInput, 0, intTransId);
        cmd.addParameter(QStringLiteral("cliClienteId"), adInteger, adParamInput, 0, intClienteId);
        cmd.addParameter(QStringLiteral("odvFechaEntrega"), adVarChar, adParamInput, 100, toYmd(dtmFecha));
        cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, block);
        cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 1073741823, txtNota);
        // The rows carry a code, a quantity and a discount but no prices, so there is nothing to
        // add up here and both header amounts are sent as 0.
        cmd.addParameter(QStringLiteral("odvMonto"), adCurrency, adParamInput, 0, cur(Currency()));
        cmd.addParameter(QStringLiteral("odvBonif"), adCurrency, adParamInput, 0, cur(dblBonif));
        cmd.addParameter(QStringLiteral("odvSubTotal"), adCurrency, adParamInput, 0, cur(Currency()));
        cmd.addParameter(QStringLiteral("intListaId"), adInteger, adParamInput, 0, intLista);
        cmd.addParameter(QStringLiteral("intNotaId"), adInteger, adParamOutput, 0);
        cmd.execute();
        const QVariant out = cmd.outputValue(QStringLiteral("intNotaId"));
        // A null output counts as failure, with -1 leading to the general message.
        const int id = out.isNull() ? -1 : CLng(out);
        if (id <= 0) {
            MsgBox(id == -20   ? kSinPermiso
                   : id == -35 ? kRenglonNoCuadra
                   : id == -36 ? kTotalesNoCuadran
                               : QStringLiteral("Error al cargar la nota de pedido"),
                   vbCritical);
            // A refused block does not stop the import: the following ones are still sent, and the
            // refused one is missing from the returned numbers.
            continue;
        }
        ids << QString::number(id);
    }
    wb.close();
    return ids.join(QStringLiteral(", "));
}

// Hands the whole file to the server, which finds the lines and returns the order numbers as text.
// Success and failure share the return string: it is either that text or a sentence naming the
// file that could not be processed. A lost connection is the exception and leaves as an error.
QString clsAppVentasNotaPedido::addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli)
{
    // Starts out null and stays so unless the procedure answers, which is what the test at the end
    // relies on.
    QVariant out;
    try {
        Command cmd(MainConnection(), QStringLiteral("addVentaNotaPedidoMovil"));
        cmd.addParameter(QStringLiteral("cliClienteId"), adInteger, adParamInput, 0, idCli);
        cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, strXML);
        cmd.addParameter(QStringLiteral("FileName"), adVarChar, adParamInput, 4000, strFileName);
        cmd.addParameter(QStringLiteral("strNotasId"), adVarChar, adParamOutput, 4000);
        cmd.execute();
        out = cmd.outputValue(QStringLiteral("strNotasId"));
    } catch (const DbError& e) {
        // The answer was lost, not necessarily the order: the caller keeps the file to import it
        // again, which answers the order it stored, never a second one.
        if (isConnectionLost(e.number())) throw;
        // Other database errors concern this file alone, so they become the error text and the
        // caller can go on with the next one.
        out = QVariant();
    } catch (...) {
        out = QVariant();
    }
    if (out.isNull()) return QStringLiteral("Error al procesar el archivo: ") + strFileName;
    return out.toString();
}

// --- Pending lines and model orders -------------------------------------------------------------

void clsAppVentasNotaPedido::IniciaGrillaProdPend(QTableView* grd)
{
    // A read-only table of lines still to be delivered, kept apart from rsProductos so that
    // looking at them does not change the order being entered.
    rsProdPendientes = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                   QStringLiteral("Cantidad")},
                                  {tInt(), tVar(), tVar(), tVar()});
    auto* m = new DocumentGridModel(rsProdPendientes);
    m_pendModel = m;
    for (int c = 0; c < rsProdPendientes->fieldCount(); ++c) m->setLocked(rsProdPendientes->fieldName(c));
    if (!grd) return;
    m->bind(grd);
    grd->setWindowTitle(QStringLiteral("PENDIENTE"));
    setWidths(grd, *rsProdPendientes,
              {{QStringLiteral("ID"), 100}, {QStringLiteral("Codigo"), 1000}, {QStringLiteral("Descripcion"), 4100},
               {QStringLiteral("Cantidad"), 1000}});
    hideColumns(grd, *rsProdPendientes, {QStringLiteral("ID")});
}

// Fills the pending table from an order, creating it without a grid if needed. ID holds the id of
// the order line here, not the product, whose number is joined to the code instead.
void clsAppVentasNotaPedido::setProdPend(int intId)
{
    if (!rsProdPendientes) IniciaGrillaProdPend(nullptr);
    // The rows are removed and the table itself is kept, because the model was built on this
    // table; a new one would leave the grid showing the old contents. Removing from the end keeps
    // the remaining indexes valid.
    Recordset& t = *rsProdPendientes;
    while (t.RecordCount() > 0) t.removeRow(t.RecordCount() - 1);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPendientesByNPId"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        t.appendRow(QVariantList{intOf(val(rs, r, QStringLiteral("rovRenglonOrdVentaId"))),
                                 val(rs, r, QStringLiteral("prdCodigo")).toString().trimmed()
                                     + CStr(val(rs, r, QStringLiteral("prdProductoId"))),
                                 val(rs, r, QStringLiteral("prdNombre")), val(rs, r, QStringLiteral("Qtty"))});
    t.MoveFirst();
    if (m_pendModel) m_pendModel->refresh();
}

// Brings another order's pending lines into the current one, each linked to its source through
// IdRengNP. Lines already in the order stay where they are, and the import stops with a message
// once the permitted number of lines is reached; what was added up to then remains.
void clsAppVentasNotaPedido::importarNotaPedido(int intId, int CliID)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPendientesByNPId"), {intId});
    const int limite = MainFunctions().getCantRengPedido();
    if (!rsProductos) IniciaGrillaProductos(nullptr, odvMoneda);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The count is taken afresh for each row because addProducto makes the table grow. With a
        // limit of 20 and 18 lines present, two more are added and the third raises the message.
        if (getProductosCount() >= limite) {
            MsgBox(QStringLiteral("No se pueden cargar mas productos en este pedido, genere un nuevo pedido"), vbInformation);
            break;
        }
        const int prod = intOf(val(rs, r, QStringLiteral("prdProductoId")));
        const int renglon = intOf(val(rs, r, QStringLiteral("rovRenglonOrdVentaId")));
        const Currency sub = curAt(rs, r, QStringLiteral("rovSubTotal"));
        const Currency total = curAt(rs, r, QStringLiteral("rovTotal"));
        const int moneda = intOf(val(rs, r, QStringLiteral("monMonedasId")));
        const QString monNombre = val(rs, r, QStringLiteral("monDescrip")).toString();
        if (!getExistProducById(prod)) {
            // The pending quantity goes in as the line's quantity, and MinimumProfit as its wanted
            // markup. Price list 0 is passed, so cost and markup come from these arguments in the
            // first place.
            addProducto(prod, val(rs, r, QStringLiteral("prdCodigo")).toString().trimmed() + CStr(val(rs, r, QStringLiteral("prdNroCodigo"))),
                        curAt(rs, r, QStringLiteral("rovPrecio")), curAt(rs, r, QStringLiteral("rovDto")),
                        curAt(rs, r, QStringLiteral("rovBon")), curAt(rs, r, QStringLiteral("rovRec")),
                        curAt(rs, r, QStringLiteral("rovPRECIODTOBONIVA")), curAt(rs, r, QStringLiteral("rovPRECIOUIVA")),
                        curAt(rs, r, QStringLiteral("prdComision")), dblAt(rs, r, QStringLiteral("Qtty")), sub, total,
                        intOf(val(rs, r, QStringLiteral("ofpOfertaProductoId"))), moneda, renglon, CliID, 1, 0,
                        curAt(rs, r, QStringLiteral("rovCosto")), SessionSettings().MinimumProfit, moneda, monNombre,
                        curAt(rs, r, QStringLiteral("monCotizaOficial")));
            if (odvMoneda == 1) addSubTotalMoneda(moneda, monNombre, sub, total - sub, total);
        } else {
            // The product is already on a line, so no second one is made: that line gets the link
            // to the pending line, while its quantity and amounts stay as entered. The row exists,
            // since getExistProducById has just found it by the same search.
            const int row = findRow(*rsProductos, QStringLiteral("ID"), prod);
            put(*rsProductos, row, QStringLiteral("IdRengNP"), renglon);
            if (m_productosModel) m_productosModel->refresh();
        }
    }
}

// No row or a null answer counts as valid; a plain 0 is the one result that refuses the order.
bool clsAppVentasNotaPedido::validarListaUsuario(int pNotaPedidoId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasVericarListaUsuario"),
                                                {pNotaPedidoId, cur(SessionSettings().MinimumProfit)});
    if (rs.RecordCount() == 0) return true;
    const QVariant v = rs.at(0, 0);
    return v.isNull() || CDbl(v) != 0;
}

bool clsAppVentasNotaPedido::cargarVentaInicial(int intClienteId, int intNotaId)
{
    return intOf(firstValue(CallProcedureRecordset(QStringLiteral("addVentaInicial"), {intClienteId, intNotaId}))) > 0;
}

// --- Searches -----------------------------------------------------------------------------------

void clsAppVentasNotaPedido::IniciaListaNotaPedidos(QTreeWidget* lst)
{
    // Prepares the seven columns that searchInto fills by number, so a column added or moved here
    // has to be changed there too. It also clears the list.
    lst->clear();
    lst->setColumnCount(7);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Cierre"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Sucursal"),
                          QStringLiteral("Estado")});
    for (int c = 0; c < 7; ++c) {
        lst->setColumnWidth(c, twipsToPixels(1400));
        lst->headerItem()->setTextAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setFrameShadow(QFrame::Plain);
    lst->setAlternatingRowColors(false);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    qv::setListCellLines(lst, QStringLiteral("#d0d0d0"));
}

// Shared by the four searches. The list is emptied before the query runs, so a failing query
// leaves it empty rather than showing the results of an earlier search. Arguments go to the
// procedure by position, in the order the caller lists them.
void clsAppVentasNotaPedido::searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(procedure, args);
    const QString fmt = sessionAmountFormat();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = CStr(val(rs, r, QStringLiteral("odvOrdenVentaId")));
        auto* it = new QTreeWidgetItem(lst);
        // The order number is also stored under a prefixed key, "NP-15" for order 15, so a
        // selected row can be identified without reading its displayed text.
        it->setData(0, Qt::UserRole, QStringLiteral("NP-") + id);
        it->setText(0, id);
        it->setText(1, CStr(val(rs, r, QStringLiteral("audFecCrea"))));
        // The closing date column shows the print date and stays blank for an order that has not
        // been printed.
        if (const QVariant v = val(rs, r, QStringLiteral("odvFechaImpresion")); !v.isNull()) it->setText(2, CStr(v));
        it->setText(3, Format(val(rs, r, QStringLiteral("odvMonto")), fmt));
        it->setText(4, CStr(val(rs, r, QStringLiteral("audUser"))));
        it->setText(5, CStr(val(rs, r, QStringLiteral("sucDescript"))));
        it->setText(6, CStr(val(rs, r, QStringLiteral("odeDesc"))));
        for (int c = 1; c < 7; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    rs.close();
}

void clsAppVentasNotaPedido::setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                                                   int pFechaCreacion, int vSucursal, QTreeWidget* lst, int pMoneda)
{
    // The procedure takes pFechaCreacion ahead of vAccion, unlike this method's own parameters;
    // both are integers, so swapping them would go unnoticed at compile time.
    searchInto(lst, QStringLiteral("getVentasNotasDePedidosByDate"),
               {intId, toYmd(dtmFecDesde), toYmd(dtmFecHasta), pFechaCreacion, vAccion, vSucursal, pMoneda});
}

void clsAppVentasNotaPedido::setGrillaBuscarUltimas(int intClienteId, int intUltimas, int vAccion, int vSucursal,
                                                    QTreeWidget* lst, int vMoneda)
{
    searchInto(lst, QStringLiteral("getVentasNotasDePedidosUltimas"), {intClienteId, intUltimas, vAccion, vSucursal, vMoneda});
}

void clsAppVentasNotaPedido::setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                                      QTreeWidget* lst, int vMoneda)
{
    searchInto(lst, QStringLiteral("getVentasNotasDePedidosPorNro"),
               {intClienteId, NroDesde, NroHasta, vAccion, vSucursal, vMoneda});
}

void clsAppVentasNotaPedido::setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal,
                                                       QTreeWidget* lst, int vMoneda)
{
    searchInto(lst, QStringLiteral("getVentasNotasDePedidosByUsuarios"), {intClienteId, strUser, vAccion, vSucursal, vMoneda});
}

// --- Re-pricing ---------------------------------------------------------------------------------

Currency clsAppVentasNotaPedido::getPreciosByLista(int ProducID, int IdLista)
{
    Command cmd(MainConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

// An unknown product gives a rate of 1, so amounts stay as they are, but a stored rate of 0 is
// returned as 0. The callers divide by the result and therefore replace 0 with 1 first.
Currency clsAppVentasNotaPedido::getCotizByProdId(int ProducID)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {ProducID});
    if (rs.RecordCount() == 0) return Currency(1);
    return curAt(rs, 0, QStringLiteral("monCotiza"));
}

// The counterpart of getPrecioConImpProducto: takes a price with taxes and removes the rates that
// apply to this product in this document type. Without tax rows the list of rates is empty.
Currency clsAppVentasNotaPedido::getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {intProId, inttipodoc});
    QList<double> alicuotas;
    for (int r = 0; r < rs.RecordCount(); ++r) alicuotas << curAt(rs, r, QStringLiteral("impAlicuota")).toDouble();
    return precioSinImpuestos(precio, alicuotas);
}

// Re-prices the whole order with another price list, or leaves it untouched and returns false when
// a product is not in that list. The first pass gathers the new figures, the second writes them,
// so the order cannot end up priced from two lists. Quantities, discounts and bonuses are kept.
// The running totals are rebuilt from the new lines instead of being adjusted.
bool clsAppVentasNotaPedido::cambiarLista(int intLista)
{
    // The new figures of one line, held back until every line is known to have a price.
    struct Nuevo {
        Currency precioU, pucDto, pucImp, sub, total, costo, rent;
    };
    if (!rsProductos || rsProductos->RecordCount() == 0) {
        odvMonto = odvSubTotal = 0;
        dblMontoCompra = dblSumaRent = dblPorcRent = Currency();
        return true;
    }
    Recordset& rs = *rsProductos;
    // Every line is priced first; the order changes only when all of them could be.
    std::vector<Nuevo> nuevos;
    QStringList faltan;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int prod = intOf(val(rs, r, QStringLiteral("ID")));
        const int moneda = intOf(val(rs, r, QStringLiteral("monMonedasId")));
        // Asked separately because getRentProductoByLista does not report a missing product; its
        // untouched outputs would look like a cost of 0.
        const Recordset enLista = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {intLista, prod});
        if (enLista.RecordCount() == 0) {
            faltan << CStr(val(rs, r, QStringLiteral("Codigo"))) + QStringLiteral(" ")
                          + CStr(val(rs, r, QStringLiteral("Descripcion")));
            // Goes on after a missing product so that the message can name all of them at once.
            continue;
        }
        Nuevo n;
        Currency precioLista;
        getRentProductoByLista(prod, intLista, precioLista, n.costo, n.rent, moneda);
        Currency precio = getPreciosByLista(prod, intLista);
        // A line with a currency id gets the list price divided by the product's rate and rounded
        // to cents: 1000 at 250 becomes 4. An id of 0 keeps the price as read. The cost needs no
        // such step, as getRentProductoByLista has already converted it.
        if (moneda != 0) {
            Currency rate = getCotizByProdId(prod);
            if (rate.isZero()) rate = Currency(1);
            precio = two(precio / rate);
        }
        n.precioU = precio;
        // The new price takes the line's discount and bonus but no longer its surcharge, which is
        // shown as 0 so that the line's percentages give its price, as the server stores it.
        QList<Currency> tasas;
        for (double a : alicuotasProducto(prod, 1)) tasas << Currency::fromDouble(a);
        const RenglonCadena::Renglon c = RenglonCadena::conRecargo(
            Currency::fromDouble(dblAt(rs, r, QStringLiteral("Cantidad"))), precio, curAt(rs, r, QStringLiteral("Dto.")),
            curAt(rs, r, QStringLiteral("Bon.")), Currency(), tasas);
        n.pucDto = c.neto;
        n.pucImp = c.netoConImpuestos;
        n.sub = c.subTotal;
        n.total = c.total;
        nuevos.push_back(n);
    }
    if (!faltan.isEmpty()) {
        MsgBox(QStringLiteral("No se cambió la lista de precios: los siguientes productos no están en la lista elegida:\r")
                   + faltan.join(QChar(13)),
               vbExclamation);
        return false;
    }
    Currency monto, subTotal, compra, suma;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // Row and entry numbers agree because a single missing product has already ended the
        // method, so there is exactly one entry per row.
        const Nuevo& n = nuevos[size_t(r)];
        put(rs, r, QStringLiteral("Precio U"), cur(n.precioU));
        put(rs, r, QStringLiteral("Rec."), cur(Currency()));
        put(rs, r, QStringLiteral("PU C/Dto."), cur(n.pucDto));
        put(rs, r, QStringLiteral("PU C/Imp"), cur(n.pucImp));
        put(rs, r, QStringLiteral("Sub. Total"), cur(n.sub));
        put(rs, r, QStringLiteral("TOTAL"), cur(n.total));
        put(rs, r, QStringLiteral("PrecioCompra"), cur(n.costo));
        put(rs, r, QStringLiteral("RentDeseada"), cur(n.rent));
        monto += n.total;
        subTotal += n.sub;
        compra += Currency::fromDouble(dblAt(rs, r, QStringLiteral("Cantidad"))) * n.costo;
        suma += n.rent;
        if (odvMoneda == 1)
            addSubTotalMoneda(intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("Moneda")).toString(),
                              n.sub, n.total - n.sub, n.total);
    }
    odvMonto = monto.toDouble();
    odvSubTotal = subTotal.toDouble();
    dblMontoCompra = compra;
    dblSumaRent = suma;
    // The row count cannot be 0 here; an empty order returned at the top.
    dblPorcRent = suma / Currency(rs.RecordCount());
    // Leaves no current line, so an edit or removal has to choose its row again after the prices
    // changed.
    rs.Move(rs.RecordCount());
    if (m_productosModel) m_productosModel->refresh();
    return true;
}

// --- Cost review of a held order ----------------------------------------------------------------

bool clsAppVentasNotaPedido::getRentSuperadaById(int pPreId)
{
    // The rows returned are not read; that there are some is the answer.
    return CallProcedureRecordset(QStringLiteral("getVentasNotaVentaRentabilidadSuperada"), {pPreId}).RecordCount() > 0;
}

// Entries end with a carriage return, the last one included, in the form date - user -
// description.
QString clsAppVentasNotaPedido::getLogsAutorizar(int PreID)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLogsNotaVentaByNotaId"), {PreID});
    // Every entry, one line each.
    QString text;
    for (int r = 0; r < rs.RecordCount(); ++r)
        text += CStr(val(rs, r, QStringLiteral("odlFecha"))) + QStringLiteral(" - ") + CStr(val(rs, r, QStringLiteral("odlUsuario")))
                + QStringLiteral(" - ") + CStr(val(rs, r, QStringLiteral("odlDesc"))) + QChar(13);
    return text;
}

// The margin as a percentage of the sale, not of the cost: a subtotal of 200 with a cost of 150
// gives 50 * 100 / 200 = 25, although the markup on that cost is 33.33. A subtotal of 0 gives 0
// instead of a division by zero, and a cost above the subtotal gives a negative figure.
Currency clsAppVentasNotaPedido::rentabilidadRenglon(Currency subTotal, Currency costo)
{
    if (subTotal.isZero()) return Currency();
    return two((subTotal - costo) * Currency(100) / subTotal);
}

// Replaces rsProductos with a table for correcting costs, in which Costo U is the one editable
// column. Its fields differ from those of the order entry, so addProducto, cambiarLista and
// getRenglonesToXML do not fit it; getCostosToXML does. With pPreId 0 the grid is set up and left
// empty.
void clsAppVentasNotaPedido::IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId)
{
    const QStringList names = {QStringLiteral("ID"),         QStringLiteral("Codigo"),     QStringLiteral("Cod.Prv"),
                               QStringLiteral("Descripcion"), QStringLiteral("Costo U"),   QStringLiteral("Costo"),
                               QStringLiteral("Rec. Lista"),  QStringLiteral("Límite"),    QStringLiteral("P. Venta"),
                               QStringLiteral("Cant."),       QStringLiteral("S. Total"),  QStringLiteral("Diferencia"),
                               QStringLiteral("Rent."),       QStringLiteral("ProdId"),    QStringLiteral("CostoU")};
    std::vector<QMetaType> t(names.size(), tVar());
    // Positions 0 and 13 are ID and ProdId, and 4 to 12 further down are the figures from Costo U
    // to Rent.; a new column shifts these numbers.
    t[0] = tInt();
    t[13] = tInt();
    rsProductos = nuevaTabla(names, t);
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    for (const QString& n : names)
        if (n != QLatin1String("Costo U")) m->setLocked(n);
    for (int c = 4; c <= 12; ++c) m->setRightAligned(names.at(c));
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        setWidths(grd, *rsProductos,
                  {{QStringLiteral("Codigo"), 500}, {QStringLiteral("Cod.Prv"), 1000}, {QStringLiteral("Descripcion"), 3000},
                   {QStringLiteral("Costo U"), 700}, {QStringLiteral("Costo"), 900}, {QStringLiteral("Rec. Lista"), 500},
                   {QStringLiteral("Límite"), 900}, {QStringLiteral("P. Venta"), 900}, {QStringLiteral("Cant."), 500},
                   {QStringLiteral("S. Total"), 900}, {QStringLiteral("Diferencia"), 700}, {QStringLiteral("Rent."), 500}});
        hideColumns(grd, *rsProductos, {QStringLiteral("ID"), QStringLiteral("ProdId"), QStringLiteral("CostoU")});
    }
    if (pPreId == 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaVentaRenglonRentSinSup"), {pPreId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The values are appended in the order of the names above. For a unit cost of 10, quantity
        // 5, limit 60 and subtotal 55 the row shows cost 50, difference 60 - 55 = 5 and margin
        // 9.09; a positive difference means the line is sold below its limit.
        const Currency costoU = curAt(rs, r, QStringLiteral("rovCosto"));
        const Currency cant = curAt(rs, r, QStringLiteral("rovCantidad"));
        const Currency costo = costoU * cant;
        const Currency limite = curAt(rs, r, QStringLiteral("Limite"));
        const Currency sub = curAt(rs, r, QStringLiteral("rovSubTotal"));
        // The same text fills the editable Costo U and the hidden CostoU, so the loaded cost is
        // still there after the user has typed another.
        const QString costoTxt = formatNumber(costoU, 2, true);
        rsProductos->appendRow(QVariantList{
            intOf(val(rs, r, QStringLiteral("rovRenglonOrdVentaId"))),
            val(rs, r, QStringLiteral("prdCodigo")).toString() + CStr(val(rs, r, QStringLiteral("prdNroCodigo"))),
            val(rs, r, QStringLiteral("prpCodigoProveedor")), val(rs, r, QStringLiteral("prdNombre")), costoTxt, cur(costo),
            cur(curAt(rs, r, QStringLiteral("rovRentDeseada"))), formatNumber(limite, 2, true),
            cur(curAt(rs, r, QStringLiteral("rovPRECIODTOBONIVA"))), cur(cant), cur(sub), cur(limite - sub),
            formatNumber(rentabilidadRenglon(sub, costo), 2, true), intOf(val(rs, r, QStringLiteral("prdProductoId"))), costoTxt});
    }
    rsProductos->MoveFirst();
    m->refresh();
}

// Sends the line id with its unit cost, for lines left unchanged as well. It needs the table of
// IniciaGrillaProdModificarPrecios, where ID is the order line; in the entry table ID is the
// product.
QString clsAppVentasNotaPedido::getCostosToXML()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLValores(*rsProductos, {QStringLiteral("RengID"), QStringLiteral("vCosto")},
                                            {QStringLiteral("ID"), QStringLiteral("Costo U")});
}

// Stores the edited costs and returns the server's answer. A null answer and an Error both become
// -1, so the caller has one failure value to test and shows the message itself.
int clsAppVentasNotaPedido::updateRenglonesCostos()
{
    try {
        Command cmd(MainConnection(), QStringLiteral("updateVentasNotaVentaRengCostos"));
        cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823, getCostosToXML());
        const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
        return v.isNull() ? -1 : CLng(v);
    } catch (const Error&) {
        return -1;
    }
}

} // namespace qv
