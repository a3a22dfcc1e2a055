/*
 * Keeps the lines of a delivery note in an in-memory table, prices and totals them and stores the
 * note, then turns the open quantities of stored notes into an invoice. Both sides share
 * rsProductos, and the grid initialiser that ran last decides its columns, so each side's methods
 * need their own initialiser first. On the entry side every added, changed or removed line adjusts
 * running totals, which guardar sends beside the lines. On the invoicing side
 * IniciaGrillaProductosFacturar fixes type and letter, setPedido fills the rows and
 * refrescarTotales adds them up. calcularFactura and addRemito then feed the same rows to a
 * clsAppVentasFactura through armarFactura, the first to show its total and the second to store
 * it.
 */
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"

#include "core/FormControls.h"
#include "core/TablasDocumento.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/RenglonCadena.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/clsCalculoPrecios.h"
#include "sales/deliverynotes/NombreRemito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"

#include <QHash>
#include <QListWidget>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

using tablas::nuevaTabla;

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tDbl() { return QMetaType::fromType<double>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
// Boxes an amount with its Currency type kept, so that curAt reads it back through fromVariant and
// not by parsing text.
QVariant cur(Currency c) { return QVariant::fromValue(c); }
Currency two(Currency c) { return roundAmount(c, 2); }

int colOf(const Recordset& rs, const QString& f) { return rs.fieldIndex(f); }
QVariant val(const Recordset& rs, int row, const QString& f) { return rs.at(row, colOf(rs, f)); }
void put(Recordset& rs, int row, const QString& f, const QVariant& v) { rs.setAt(row, colOf(rs, f), v); }
// Reads an amount whatever the cell holds: null or invalid gives zero, text is parsed, anything
// else is converted. The text case is needed because cambiarLista stores Sub. Total as a formatted
// string while addProducto stores it as Currency.
Currency curAt(const Recordset& rs, int row, const QString& f)
{
    const QVariant v = val(rs, row, f);
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QString) return Currency::fromString(v.toString());
    return Currency::fromVariant(v);
}
// Null and invalid values become 0, which the callers treat as "no id".
int intOf(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }

// Widths are given in twips and turned into pixels here. A field the table lacks, or a width of 0,
// is passed over, so one list can name optional columns.
void setWidths(QTableView* g, const Recordset& rs, const QList<QPair<QString, int>>& widths)
{
    if (!g) return;
    for (const auto& [f, w] : widths)
        if (const int c = colOf(rs, f); c >= 0 && w > 0) fitColumnWidth(g, c, twipsToPixels(w));
}
// Shows every column before hiding the listed ones, because a grid that is bound again may still
// have columns hidden for its previous table.
void hideColumns(QTableView* g, const Recordset& rs, const QStringList& fields)
{
    if (!g) return;
    for (int c = 0; c < rs.fieldCount(); ++c) g->setColumnHidden(c, false);
    for (const QString& f : fields)
        if (const int c = colOf(rs, f); c >= 0) g->setColumnHidden(c, true);
}
// Returns the first row whose field equals the value, or -1 when the field or the value is not
// there. Null cells are skipped first, since intOf would turn them into 0 and make a search for 0
// match an empty cell.
int findRow(const Recordset& rs, const QString& field, int value)
{
    const int c = colOf(rs, field);
    for (int r = 0; c >= 0 && r < rs.RecordCount(); ++r)
        if (!rs.at(r, c).isNull() && intOf(rs.at(r, c)) == value) return r;
    return -1;
}
QString S(const char* s) { return QString::fromUtf8(s); }

// A product's rates for the document type, in the order the server lists them.
// The rates of the product's taxes that the type carries, as the server reads them.
QList<Currency> alicuotasDe(int prod, int tipo)
{
    QList<Currency> l;
    for (double a : alicuotasProducto(prod, tipo)) l << Currency::fromDouble(a);
    return l;
}

// Column order of the entry table. The names are also the keys used by val and put, and
// IniciaGrillaProductos picks each column's type by name, so a renamed column has to be changed in
// all those places.
const QStringList kEntrada = {S("ID"),       S("Codigo"),   S("Descripcion"), S("Precio U"),    S("Dto."),
                              S("Rec."),     S("Bon."),     S("PU C/Dto."),   S("PU C/Imp"),    S("Comision"),
                              S("Cantidad"), S("Sub. Total"), S("TOTAL"),     S("IdRengNP"),    S("Impuestos"),
                              S("PrecioCompra"), S("RentDeseada"), S("ofpOfertaProductoId")};

// Attribute names for the lines text. They pair by position with kXmlCampos below: the fourth
// attribute, PUCImp, takes the fourth field, PU C/Imp. An entry added to one list needs its
// partner at the same place in the other.
const QStringList kXmlAtributos = {S("ProductoID"), S("Cantidad"), S("PrecioU"),  S("PUCImp"),  S("Dto"),
                                   S("Bon"),        S("Rec"),      S("PUCDto"),   S("SubTotal"), S("TOTAL"),
                                   S("Comision"),   S("idRengNP"), S("PrecioCompra"), S("RentDeseada"),
                                   S("pofpOfertaProductoId")};
const QVariantList kXmlCampos = {S("ID"),       S("Cantidad"), S("Precio U"), S("PU C/Imp"), S("Dto."),
                                 S("Bon."),     S("Rec."),     S("PU C/Dto."), S("Sub. Total"), S("TOTAL"),
                                 S("Comision"), S("IdRengNP"), S("PrecioCompra"), S("RentDeseada"),
                                 S("ofpOfertaProductoId")};

// Fixed columns of the invoicing table; IniciaGrillaProductosFacturar appends one more, named
// after the document letter. The spelling differs from the entry table (Sub Total here, Sub. Total
// there), and updateTotales uses that difference to recognise this table.
const QStringList kFacturar = {S("ID"),           S("Remito"),      S("Codigo"),   S("Descripcion"),
                               S("Cant."),        S("Precio"),      S("Dto."),     S("Bon."),
                               S("Precio C/Dto"), S("PU C/Imp"),    S("Sub Total"), S("TOTAL"),
                               S("Comision"),     S("rovPrecioConDto"), S("rovPrecioFinal"),
                               S("rrvRenglonRemVentaId"), S("idRegNotaPedido"), S("rovCantidadEnvio"), S("Rec.")};

// One document type the client can receive. The letter is more than a label: it becomes the name
// of the quantity column in the invoicing table.
struct TipoCliente {
    int id = 0;
    QString letra;
};
// Asks the server on each call and caches nothing. The id is read as text and trimmed before
// conversion, so padding around it does no harm.
std::vector<TipoCliente> tiposCliente(int intCliId)
{
    std::vector<TipoCliente> out;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoFacturaEmpresaByCliID"), {intCliId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({CLng(CStr(val(rs, r, QStringLiteral("tpfTipoFacturaId"))).trimmed()),
                       CStr(val(rs, r, QStringLiteral("tptLetra"))).trimmed()});
    return out;
}
// A, B and X keep the prices the note stored; every other letter is priced by its own taxes.
bool otraLetra(int intTipo) { return intTipo != 1 && intTipo != 2 && intTipo != 4 && intTipo != 0; }

// Gives an empty text when the client does not carry the type. IniciaGrillaProductosFacturar then
// adds no quantity column and no totals row, and recalcularRenglonFacturar and calcularFactura do
// nothing.
QString letraDe(int intCliId, int intTipo)
{
    for (const TipoCliente& t : tiposCliente(intCliId))
        if (t.id == intTipo) return t.letra;
    return {};
}

} // namespace

clsAppVentasRemitoFacturar::clsAppVentasRemitoFacturar() = default;
clsAppVentasRemitoFacturar::~clsAppVentasRemitoFacturar() = default;

// --- Entry side: lines and pricing --------------------------------------------------------------

void clsAppVentasRemitoFacturar::IniciaGrillaProductos(QTableView* grd)
{
    std::vector<QMetaType> t;
    for (const QString& n : kEntrada) {
        // Columns not named in these branches, Sub. Total and TOTAL among them, fall to the
        // untyped one. That lets the same cell hold a Currency from addProducto and a formatted
        // text from cambiarLista.
        if (n == QLatin1String("ID") || n == QLatin1String("IdRengNP") || n == QLatin1String("ofpOfertaProductoId")) t.push_back(tInt());
        else if (n == QLatin1String("Precio U") || n == QLatin1String("Dto.") || n == QLatin1String("Rec.")
                 || n == QLatin1String("PrecioCompra") || n == QLatin1String("RentDeseada"))
            t.push_back(tCur());
        else if (n == QLatin1String("Cantidad")) t.push_back(tDbl());
        else t.push_back(tVar());
    }
    rsProductos = nuevaTabla(kEntrada, t);
    // Cleared before the grid is looked at, so that without a grid no later refresh goes to a
    // model built for an earlier table. The empty letter likewise keeps recalcularRenglonFacturar
    // from treating entry rows as invoicing rows.
    m_productos = nullptr;
    m_letra.clear();
    if (grd) {
        auto* m = new DocumentGridModel(rsProductos);
        m_productos = m;
        for (const char* f : {"ID", "Codigo", "Descripcion", "Comision", "Bon.", "Sub. Total", "TOTAL", "PU C/Imp", "PU C/Dto."})
            m->setLocked(QLatin1String(f));
        for (const char* f : {"Precio U", "Dto.", "Bon.", "PU C/Dto.", "PU C/Imp", "Sub. Total", "TOTAL"})
            m->setAmountFormat(QLatin1String(f));
        m->setProductQuantity(S("Cantidad"), S("ID"));
        for (const char* f : {"Precio U", "Comision", "Cantidad", "Sub. Total", "Dto.", "Rec.", "Bon.", "TOTAL", "PU C/Imp", "PU C/Dto."})
            m->setRightAligned(QLatin1String(f));
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        // A layout saved by the user wins over the default widths. A missing layout, one that is
        // refused and one that throws an Error all end the same way: the defaults below are
        // applied and the grid still opens.
        const QString layout = settings.value(QStringLiteral("ConfigGrillas/ProductosNotaVenta")).toString();
        bool aplicado = false;
        try {
            aplicado = !layout.isEmpty() && MainFunctions().setDataGridConfig(grd, layout);
        } catch (const Error&) {
            aplicado = false;
        }
        if (!aplicado)
            setWidths(grd, *rsProductos,
                      {{S("ID"), 100}, {S("Codigo"), 800}, {S("Descripcion"), 4100}, {S("Precio U"), 800}, {S("Bon."), 500},
                       {S("Rec."), 500}, {S("Cantidad"), 800}, {S("Sub. Total"), 800}, {S("Dto."), 500}, {S("TOTAL"), 800},
                       {S("PU C/Dto."), 800}, {S("IdRengNP"), 1000}, {S("PU C/Imp"), 800}});
        // Runs after the saved layout, so a layout cannot bring these working columns back into
        // view. They stay in the table because the lines text and the cost and margin sums read
        // them.
        hideColumns(grd, *rsProductos,
                    {S("ID"), S("Comision"), S("IdRengNP"), S("Bon."), S("PrecioCompra"), S("RentDeseada"), S("Impuestos"),
                     S("ofpOfertaProductoId")});
    }
    // The table is new and empty, and these sums are kept by adding and subtracting line by line,
    // so they have to start again from zero together with it.
    dblMontoCompra = {};
    dblSumaRent = {};
    dblPorcRent = {};
    odvSubTotal = {};
    odvMonto = {};
}

// Slack, in money, allowed under the minimum sale. Upper limits belong to their band: 100000 gives
// 2, 100000.01 gives 3, 300000 gives 5, and anything above gives 10. A negative minimum also gets
// 10.
Currency clsAppVentasRemitoFacturar::toleranciaRentabilidad(Currency minimo)
{
    if (minimo < Currency()) return Currency(10);
    if (minimo <= Currency(100000)) return Currency(2);
    if (minimo <= Currency(200000)) return Currency(3);
    if (minimo <= Currency(300000)) return Currency(5);
    return Currency(10);
}

// Compares the net subtotal with cost plus the average wanted margin, less the slack. With a cost
// of 1000 and a margin of 30 the minimum is 1300 and the slack 2, so a subtotal of 1298 passes and
// 1297.99 does not. The margin is the plain average of the lines, not weighted by their cost.
bool clsAppVentasRemitoFacturar::getRentabilidadSuperada() const
{
    const Currency minimo = dblMontoCompra + dblMontoCompra * dblPorcRent / Currency(100);
    return odvSubTotal + toleranciaRentabilidad(minimo) >= minimo;
}

// Reprices every entry line for another price list and rebuilds all running sums. Discount and
// bonus stay as they were on each line; price, net, taxes, cost and wanted margin are replaced. It
// works in two passes, the first of which reads and checks without writing to the table.
void clsAppVentasRemitoFacturar::cambiarLista(int intLista, int intTipo)
{
    const int tipoImp = tipoDeImpuestos(intTipo);
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    // Every price is read before any line changes: a product without a price in the new list
    // stops the change with the lines and totals as they were.
    std::vector<Currency> precios;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency p = getPreciosByLista(intOf(val(rs, r, S("ID"))), intLista);
        // Zero stands both for a product missing from the list and for one whose listed price is
        // null, as getPreciosByLista returns it.
        if (p <= Currency(0))
            throw Error(3021, S("El producto %1 no tiene precio en la lista elegida").arg(CStr(val(rs, r, S("Codigo"))).trimmed()));
        precios.push_back(p);
    }
    // All five sums are rebuilt from the rows instead of being corrected by differences, since
    // every line is about to change.
    odvMonto = {};
    odvSubTotal = {};
    dblMontoCompra = {};
    dblSumaRent = {};
    dblPorcRent = {};
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int prod = intOf(val(rs, r, S("ID")));
        Currency precio, costo, rent;
        // Only cost and margin are used from this call. The price written to the line is the one
        // read and checked in the first pass.
        getRentProductoByLista(prod, intLista, precio, costo, rent);
        const Currency p = precios[size_t(r)];
        put(rs, r, S("Precio U"), cur(p));
        // The new price takes the line's discount and bonus but no longer its surcharge, which is
        // shown as 0 so that the line's percentages give its price, as the server stores it.
        const Currency cant = Currency::fromDouble(CDbl(val(rs, r, S("Cantidad"))));
        put(rs, r, S("Rec."), cur(Currency()));
        const RenglonCadena::Renglon l = RenglonCadena::conRecargo(cant, p, curAt(rs, r, S("Dto.")), curAt(rs, r, S("Bon.")),
                                                                   Currency(), alicuotasDe(prod, tipoImp));
        put(rs, r, S("PU C/Dto."), cur(l.neto));
        put(rs, r, S("PU C/Imp"), cur(l.netoConImpuestos));
        const Currency sub = l.subTotal;
        // Kept as the two-decimal text the list change writes (the lines text keeps both decimals).
        put(rs, r, S("Sub. Total"), formatNumber(sub, 2));
        const Currency total = l.total;
        put(rs, r, S("TOTAL"), cur(total));
        odvMonto += total;
        odvSubTotal += sub;
        put(rs, r, S("PrecioCompra"), cur(costo));
        // Cost is weighted by quantity, while the margin below is added once per line whatever its
        // quantity.
        dblMontoCompra += cant * costo;
        put(rs, r, S("RentDeseada"), cur(rent));
        dblSumaRent += rent;
    }
    // Average margin over the lines: 30 and 40 on two lines give 35. The empty table is handled
    // apart because the division would be by zero.
    dblPorcRent = rs.RecordCount() > 0 ? dblSumaRent / Currency(rs.RecordCount()) : Currency();
    if (m_productos) m_productos->refresh();
}

// Maps a document type to the type whose tax rates price a note line: 0, 1, 2 and 4 all use the
// rates of type 1, while a type such as 3 uses its own.
int clsAppVentasRemitoFacturar::tipoDeImpuestos(int intTipo) { return otraLetra(intTipo) ? intTipo : 1; }

QList<Currency> clsAppVentasRemitoFacturar::alicuotasLinea(int tipoImpuestos, int intProId)
{
    return alicuotasDe(intProId, tipoImpuestos);
}

// Adds the product's taxes to a net price, and getPrecioCostoProducto takes them off again. Both
// branch on the same test, so a change to one has to be made in the other. The rates are those of
// inttipodoc itself, without the mapping of tipoDeImpuestos.
Currency clsAppVentasRemitoFacturar::getPrecioConImpProducto(int inttipodoc, int intProId, Currency precio)
{
    if (otraLetra(inttipodoc)) return precioConImpuestos(inttipodoc, intProId, precio);
    return clsCalculoPrecios::precioConImpuestos(precio, alicuotasDe(intProId, inttipodoc));
}

Currency clsAppVentasRemitoFacturar::getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio)
{
    if (otraLetra(inttipodoc)) return precioSinImpuestos(inttipodoc, intProId, precio);
    return clsCalculoPrecios::precioSinImpuestos(precio, alicuotasDe(intProId, inttipodoc));
}

int clsAppVentasRemitoFacturar::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

// Besides answering, it moves the table's cursor: onto the product's row when found, past the last
// row when not. delProducto works on that cursor, so a call here chooses the line it will act on.
// An empty table is left alone.
bool clsAppVentasRemitoFacturar::getExistProducById(int intProductid)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    const int r = findRow(*rsProductos, S("ID"), intProductid);
    rsProductos->Move(r >= 0 ? r : rsProductos->RecordCount());
    return r >= 0;
}

// Appends a line with the figures the caller has already worked out and adds them to the running
// sums. Only id and name come from the server, and a product the server does not return adds no
// line. Nothing here checks that the subtotal equals quantity by net price.
void clsAppVentasRemitoFacturar::addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                                             Currency TXTBON, Currency txtRec, Currency TXTPRECIODTOBONIVA,
                                             Currency TXTPRECIOUIVA, Currency COMISION, double txtCant, Currency TXTSUBTOTAL,
                                             Currency TXTTOTAL, int pofpOfertaProductoId, int IdRengNP,
                                             Currency pPrecioCompra, Currency pRentDeseada)
{
    // Lets a note be loaded and handled with no window: the table is created without a grid or a
    // model.
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    Recordset& rs = *rsProductos;
    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProductoId});
    for (int p = 0; p < prod.RecordCount(); ++p) {
        QVariantList row;
        // The row starts with a null in every column and is then filled by name, so the order in
        // kEntrada can change without touching this code.
        for (int c = 0; c < rs.fieldCount(); ++c) row << QVariant();
        rs.appendRow(row);
        const int r = rs.RecordCount() - 1;
        put(rs, r, S("ID"), intOf(val(prod, p, S("prdProductoId"))));
        put(rs, r, S("Codigo"), strCod);
        put(rs, r, S("Descripcion"), CStr(val(prod, p, S("prdNombre"))).trimmed());
        put(rs, r, S("Precio U"), cur(TXTPRECIOU));
        put(rs, r, S("PU C/Imp"), cur(TXTPRECIOUIVA));
        put(rs, r, S("Bon."), cur(TXTBON));
        put(rs, r, S("Dto."), cur(TXTDTO));
        put(rs, r, S("Rec."), cur(txtRec));
        put(rs, r, S("PU C/Dto."), cur(TXTPRECIODTOBONIVA));
        put(rs, r, S("Sub. Total"), cur(TXTSUBTOTAL));
        put(rs, r, S("TOTAL"), cur(TXTTOTAL));
        put(rs, r, S("Comision"), cur(COMISION));
        put(rs, r, S("Cantidad"), txtCant);
        put(rs, r, S("IdRengNP"), IdRengNP);
        put(rs, r, S("Impuestos"), QString());
        put(rs, r, S("ofpOfertaProductoId"), pofpOfertaProductoId);
        odvMonto += TXTTOTAL;
        odvSubTotal += TXTSUBTOTAL;
        Currency costo = pPrecioCompra;
        // For an offer line the cost is worked back from the net price, so that the line yields
        // exactly its wanted margin: a net price of 130 with a margin of 30 gives 130 * 100 / 130
        // = 100. A margin of -100 would divide by zero, and then the cost passed in is kept.
        if (pofpOfertaProductoId != 0) {
            const Currency base = Currency(100) + pRentDeseada;
            if (!base.isZero()) costo = two(TXTPRECIODTOBONIVA * Currency(100) / base);
        }
        put(rs, r, S("PrecioCompra"), cur(costo));
        dblMontoCompra += costo * Currency::fromDouble(txtCant);
        put(rs, r, S("RentDeseada"), cur(pRentDeseada));
        dblSumaRent += pRentDeseada;
        // Leaves the cursor on the new line, so it is the current row for whatever is called next.
        rs.Move(r);
    }
    // Worked out once the row is in the table, so that the new line counts in the divisor.
    dblPorcRent = rs.RecordCount() > 0 ? dblSumaRent / Currency(rs.RecordCount()) : Currency();
    if (m_productos) m_productos->refresh();
}

// Replaces the first line holding product intRengId with product intNewId and the caller's
// figures. Cost and wanted margin are not passed in: they are read for the new product in list
// ListaId. The sums are moved from the old line to the new one by difference.
void clsAppVentasRemitoFacturar::updateRenglon(int intRengId, int intNewId, const QString& strCod, Currency TXTPRECIOU,
                                               Currency TXTDTO, Currency TXTBON, Currency txtRec,
                                               Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA, Currency COMISION,
                                               double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL, int ListaId,
                                               int pofpOfertaProductoId)
{
    Currency precio, costo, rent;
    getRentProductoByLista(intNewId, ListaId, precio, costo, rent);
    if (!rsProductos || rsProductos->RecordCount() == 0) return;
    Recordset& rs = *rsProductos;
    const int r = findRow(rs, S("ID"), intRengId);
    // No such line: the cursor goes past the end, as in getExistProducById, and no figure changes.
    if (r < 0) {
        rs.Move(rs.RecordCount());
        return;
    }
    rs.Move(r);
    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intNewId});
    // Must come before the first write. An unknown new product leaves the line and the sums as
    // they were, although the cursor is already on the line.
    if (prod.RecordCount() == 0) return;
    // The old cost has to leave the sum while the row still holds the old quantity and cost; after
    // the writes below it could no longer be worked out.
    dblMontoCompra = two(dblMontoCompra - curAt(rs, r, S("PrecioCompra")) * Currency::fromDouble(CDbl(val(rs, r, S("Cantidad")))));
    put(rs, r, S("ID"), intNewId);
    put(rs, r, S("Codigo"), strCod);
    put(rs, r, S("Descripcion"), CStr(val(prod, 0, S("prdNombre"))).trimmed());
    put(rs, r, S("Precio U"), cur(TXTPRECIOU));
    put(rs, r, S("Cantidad"), txtCant);
    put(rs, r, S("PU C/Imp"), cur(TXTPRECIOUIVA));
    put(rs, r, S("Bon."), cur(TXTBON));
    put(rs, r, S("Dto."), cur(TXTDTO));
    put(rs, r, S("Rec."), cur(txtRec));
    put(rs, r, S("PU C/Dto."), cur(TXTPRECIODTOBONIVA));
    put(rs, r, S("Comision"), cur(COMISION));
    put(rs, r, S("ofpOfertaProductoId"), pofpOfertaProductoId);
    // Same derivation of an offer's cost as in addProducto, but with the margin just read from the
    // price list.
    if (pofpOfertaProductoId != 0) {
        const Currency base = Currency(100) + rent;
        if (!base.isZero()) costo = two(TXTPRECIODTOBONIVA * Currency(100) / base);
    }
    // In each of these pairs the old cell is read before it is overwritten. With a sum of 500 and
    // a line going from 120 to 150, the new sum is 500 - 120 + 150 = 530; the other order would
    // subtract the new value from itself.
    dblSumaRent = dblSumaRent - curAt(rs, r, S("RentDeseada")) + rent;
    put(rs, r, S("RentDeseada"), cur(rent));
    odvMonto = odvMonto - curAt(rs, r, S("TOTAL")) + TXTTOTAL;
    put(rs, r, S("TOTAL"), cur(TXTTOTAL));
    odvSubTotal = odvSubTotal - curAt(rs, r, S("Sub. Total")) + TXTSUBTOTAL;
    put(rs, r, S("Sub. Total"), cur(TXTSUBTOTAL));
    put(rs, r, S("PrecioCompra"), cur(costo));
    dblMontoCompra += costo * Currency::fromDouble(txtCant);
    // The number of lines has not changed and is at least one here, since a row was found, so no
    // test for zero is needed.
    dblPorcRent = dblSumaRent / Currency(rs.RecordCount());
    if (m_productos) m_productos->refresh();
}

// Returns price, cost and wanted margin of a product in a price list through its reference
// arguments. They are zeroed first, so a product the list does not know gives three zeros and not
// leftovers of the caller.
void clsAppVentasRemitoFacturar::getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras,
                                                        Currency& pRecargo)
{
    pPrecio = pPrecioCompras = pRecargo = Currency();
    // This procedure takes the list first and the product second, the reverse of the one in
    // getPreciosByLista. Both are plain integers, so a swap would compile and quietly read
    // something else.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {CataID, ProdID});
    if (rs.RecordCount() == 0) return;
    pPrecio = curAt(rs, 0, S("prdPrecio"));
    pPrecioCompras = curAt(rs, 0, S("prdPrecioCompraConDto"));
    const Currency recargo = curAt(rs, 0, S("cprRecargo"));
    const Currency minimo = SessionSettings().MinimumProfit;
    // MinimumProfit acts as a ceiling on the margin, and zero switches it off. With a setting of
    // 25, a list margin of 40 becomes 25 and one of 20 stays 20.
    pRecargo = minimo.isZero() ? recargo : (recargo >= minimo ? minimo : recargo);
}

Currency clsAppVentasRemitoFacturar::getPreciosByLista(int ProducID, int IdLista)
{
    // A product the list does not know is priced 0.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPrecioByCatalogo"), {ProducID, IdLista});
    if (rs.RecordCount() == 0 || rs.at(0, 0).isNull()) return {};
    return CCur(rs.at(0, 0));
}

// Takes the line under the cursor out of the running sums. The row itself stays in the table here,
// which is why the average is divided by one line less than the table holds. The cursor has to be
// on the wanted line first; out of range, nothing happens.
void clsAppVentasRemitoFacturar::delProducto()
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    odvMonto -= curAt(rs, r, S("TOTAL"));
    odvSubTotal -= curAt(rs, r, S("Sub. Total"));
    dblMontoCompra = two(dblMontoCompra - Currency::fromDouble(CDbl(val(rs, r, S("Cantidad")))) * curAt(rs, r, S("PrecioCompra")));
    dblSumaRent -= curAt(rs, r, S("RentDeseada"));
    const int quedan = rs.RecordCount() - 1;
    // When the last line goes, the average falls back to zero instead of dividing by zero.
    dblPorcRent = quedan > 0 ? dblSumaRent / Currency(quedan) : Currency();
}

// --- Entry side: storage ------------------------------------------------------------------------

QString clsAppVentasRemitoFacturar::mensajeResultado(int code)
{
    // Translates the server's result codes into a message for the user. An empty text means there
    // is nothing to report, and guardar and deleteRemito show a box only when the text is not
    // empty.
    if (code >= -3 && code <= -1) return QStringLiteral("Error al cargar la nota de pedido");
    if (code == -20) return QStringLiteral("No tiene permiso para realizar esta operación");
    if (code == -35)
        return QStringLiteral("No se puede guardar el remito: un renglón tiene un precio o importe negativo, un descuento o "
                              "bonificación del 100 % o más, o un importe que no es la cantidad por el precio con descuentos.");
    if (code == -36)
        return QStringLiteral("No se puede guardar el remito: sus totales no son la suma de sus renglones, o su bonificación "
                              "no está entre 0 y menos de 100 %.");
    return {};
}

// The whole entry table as text for the save procedures, written with the paired lists above.
// Without a table it gives an empty root, so the server still receives well-formed text.
QString clsAppVentasRemitoFacturar::getRenglonesToXML()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLValores(*rsProductos, kXmlAtributos, kXmlCampos);
}

// Product and quantity of the lines now in memory, for deleteRemito. The note therefore has to be
// loaded with its lines before it is deleted, or this text is just an empty root.
QString clsAppVentasRemitoFacturar::getRengDelToXML()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLValores(*rsProductos, {S("vprdProductoId"), S("vrrcCantidad"), S("vrfvRenglonFacVentaId")},
                                            {S("ID"), S("Cantidad"), S("ofpOfertaProductoId")});
}

// Like getRengDelToXML, but read from the stored note and not from the table on screen. An update
// needs the quantities as they were last saved, which the user's edits have already replaced in
// memory.
QString clsAppVentasRemitoFacturar::getRengDelToXMLBase(int pRemId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosFacturarRenglones"), {pRemId});
    if (rs.RecordCount() == 0) return {};
    return MainFunctions().GeneraXML(rs, {S("vprdProductoId"), S("vrrcCantidad")}, {S("prdProductoId"), S("rrvCantidad")});
}

// Common road of adding and updating a note. A remitoId of 0 means a new note; any other id also
// sends the id and the lines as stored before. The server's code is returned as it came, after
// showing the message for those that have one.
int clsAppVentasRemitoFacturar::guardar(const QString& procedure, int remitoId, int intVendedorId, int intClienteId,
                                        const QDate& dtmFecha, Currency dblBonif, int intTransId, const QString& txtNota,
                                        int intListaId, int intEstado, const QString& pstrLog, int podvPasoAutorizacion,
                                        int intSucursaId, int pDepositoId, int pptpfTipoFacturaId)
{
    const QString xml = getRenglonesToXML();
    const QString borrar = remitoId != 0 ? getRengDelToXMLBase(remitoId) : QString();
    const int largo = 1073741823;
    Command cmd(MainConnection(), procedure);
    auto in = [&](const char* name, int type, int size, const QVariant& v) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, v);
    };
    // These two go in ahead of the shared parameters and belong to the update procedure only.
    if (remitoId != 0) {
        in("rmvRemitoVentaId", adInteger, 0, remitoId);
        in("RengDelXML", adLongVarWChar, largo, borrar);
    }
    in("pvenVendedorId", adInteger, 0, intVendedorId);
    in("intTransporteId", adInteger, 0, intTransId);
    in("pcliClienteId", adInteger, 0, intClienteId);
    in("podvFechaEntrega", adVarChar, 100, toYmd(dtmFecha));
    in("RenglonesXML", adLongVarWChar, largo, xml);
    in("Nota", adLongVarWChar, largo, txtNota);
    // The running sums go beside the lines, and the server answers -36 when they do not agree with
    // each other. Any method that touches a line's amounts has to keep odvMonto and odvSubTotal in
    // step.
    in("podvMonto", adCurrency, 0, cur(odvMonto));
    in("podvBonif", adCurrency, 0, cur(dblBonif));
    in("podvSubTotal", adCurrency, 0, cur(odvSubTotal));
    in("intListaId", adInteger, 0, intListaId);
    in("intSucId", adInteger, 0, intSucursaId);
    in("intEstadoId", adInteger, 0, intEstado);
    // Cut to the size declared for the parameter, so a long log is shortened and does not exceed
    // it.
    in("strLog", adLongVarWChar, 2000, pstrLog.left(2000));
    in("podvPasoAutorizacion", adInteger, 0, podvPasoAutorizacion);
    in("pmavMotivoId", adInteger, 0, 0);
    in("pdepDepositoId", adInteger, 0, pDepositoId);
    in("ptpfTipoFacturaId", adInteger, 0, pptpfTipoFacturaId);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (const QString m = mensajeResultado(rta); !m.isEmpty()) MsgBox(m, vbCritical);
    return rta;
}

int clsAppVentasRemitoFacturar::addRemitoFacturar(int intVendedorId, int intClienteId, const QDate& dtmFecha,
                                                  Currency dblBonif, int intTransId, const QString& txtNota, int intListaId,
                                                  int intEstado, const QString& pstrLog, int podvPasoAutorizacion,
                                                  int intSucursaId, int pDepositoId, int pptpfTipoFacturaId)
{
    return guardar(QStringLiteral("addVentaRemitoFacturar"), 0, intVendedorId, intClienteId, dtmFecha, dblBonif, intTransId,
                   txtNota, intListaId, intEstado, pstrLog, podvPasoAutorizacion, intSucursaId, pDepositoId,
                   pptpfTipoFacturaId);
}

int clsAppVentasRemitoFacturar::updRemitoFacturar(int pRemitoVentaId, int intVendedorId, int intClienteId,
                                                  const QDate& dtmFecha, Currency dblBonif, int intTransId,
                                                  const QString& txtNota, int intListaId, int intEstado,
                                                  const QString& pstrLog, int podvPasoAutorizacion, int intSucursaId,
                                                  int pDepositoId, int pptpfTipoFacturaId)
{
    // guardar reads id 0 as a new note, so an update without an id is stopped here. It returns -1
    // without a message, because the box is shown inside guardar.
    if (pRemitoVentaId == 0) return -1;
    return guardar(QStringLiteral("updVentaRemitoFacturar"), pRemitoVentaId, intVendedorId, intClienteId, dtmFecha, dblBonif,
                   intTransId, txtNota, intListaId, intEstado, pstrLog, podvPasoAutorizacion, intSucursaId, pDepositoId,
                   pptpfTipoFacturaId);
}

// Reads a stored note into the members and, when boolProd is set, its lines into the entry table.
// Returns false when the server has no such note, with the members untouched. Lines are added to
// those already in the table, so loading into a table in use needs IniciaGrillaProductos first.
bool clsAppVentasRemitoFacturar::load(int pRemId, bool boolProd)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoByID"), {pRemId});
    if (rs.RecordCount() == 0) return false;
    rmvRemitoVentaId = intOf(val(rs, 0, S("rmvRemitoVentaId")));
    cliClienteId = intOf(val(rs, 0, S("cliClienteId")));
    rmvFecha = val(rs, 0, S("rmvFecha")).toDate();
    rmvNroAcopio = CStr(val(rs, 0, S("rmvNroAcopio")));
    rmvTipo = intOf(val(rs, 0, S("rmvTipo")));
    if (const QVariant v = val(rs, 0, S("rmvNota")); !v.isNull()) rmvNota = CStr(v);
    rmvCantidadBultos = intOf(val(rs, 0, S("rmvCantidadBultos")));
    rmvValor = curAt(rs, 0, S("rmvValor"));
    depDepositoId = intOf(val(rs, 0, S("depDepositoId")));
    rmvNroFactura = CStr(val(rs, 0, S("rmvNroFactura")));
    if (const QVariant v = val(rs, 0, S("rmvFechaImpresion")); !v.isNull()) rmvFechaImpresion = v.toDateTime();
    rmvTransporteId = intOf(val(rs, 0, S("rmvTransporteId")));
    sucSucursalId = intOf(val(rs, 0, S("sucSucursalId")));
    tpfTipoFacturaId = intOf(val(rs, 0, S("tpfTipoFacturaId")));
    cliNombre = CStr(val(rs, 0, S("cliNombre")));
    venVendedorId = intOf(val(rs, 0, S("venVendedorId")));
    rmvListaPreciosId = intOf(val(rs, 0, S("rmvListaPreciosId")));
    rmvBonif = curAt(rs, 0, S("rmvBonif"));
    if (!boolProd) return true;
    // Each stored line goes through addProducto, which rebuilds the running sums on the way and
    // asks the server for the product's name once per line. For an offer line the cost is worked
    // out again from net price and margin, so rrvCosto counts just for the others.
    const Recordset lineas = CallProcedureRecordset(QStringLiteral("getVentasRemitosFacturarRenglones"), {pRemId});
    for (int r = 0; r < lineas.RecordCount(); ++r) {
        // Surcharge, commission, offer, cost and wanted profit come back too, so that saving the
        // note again keeps them.
        addProducto(intOf(val(lineas, r, S("prdProductoId"))), CStr(val(lineas, r, S("NroCodigo"))),
                    curAt(lineas, r, S("rrvPrecioU")), curAt(lineas, r, S("rrvDto")), curAt(lineas, r, S("rrvBon")),
                    curAt(lineas, r, S("rrvRec")), curAt(lineas, r, S("rrvPRECIODTOBONIVA")),
                    curAt(lineas, r, S("rrvPRECIOUIVA")), curAt(lineas, r, S("rrvComision")),
                    CDbl(val(lineas, r, S("rrvCantidad"))), curAt(lineas, r, S("rrvSubTotal")),
                    curAt(lineas, r, S("rrvTotal")), intOf(val(lineas, r, S("ofpOfertaProductoId"))), 0,
                    curAt(lineas, r, S("rrvCosto")), curAt(lineas, r, S("rrvRentDeseada")));
    }
    return true;
}

int clsAppVentasRemitoFacturar::deleteRemito(int pRemId)
{
    // The lines come from memory, not from the server, unlike the ones guardar sends for an
    // update.
    const QString xml = getRengDelToXML();
    Command cmd(MainConnection(), QStringLiteral("deleteVentasRemito"));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, pRemId);
    // The skip flag grants nothing here: the server checks the caller's right.
    cmd.addParameter(QStringLiteral("pNoValidaFactura"), adInteger, adParamInput, 0, 1);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (const QString m = mensajeResultado(rta); !m.isEmpty()) MsgBox(m, vbCritical);
    return rta;
}

// --- Invoicing side -----------------------------------------------------------------------------

void clsAppVentasRemitoFacturar::IniciaGrillaProductosPrevia(QTableView* grd)
{
    // Names and types are two lists of ten that pair by position. This layout has neither a Sub
    // Total nor a letter column, so the methods that price and total invoicing rows do not apply
    // to it.
    rsProductos = nuevaTabla({S("ID"), S("Codigo"), S("Descripcion"), S("Cant."), S("idRegNotaPedido"), S("Precio"),
                              S("Comision"), S("rrvRenglonRemVentaId"), S("Dto"), S("rovCantidadEnvio")},
                             {tInt(), tVar(), tVar(), tCur(), tVar(), tCur(), tCur(), tInt(), tCur(), tCur()});
    m_productos = nullptr;
    m_letra.clear();
    if (!grd) return;
    auto* m = new DocumentGridModel(rsProductos);
    m_productos = m;
    for (const char* f : {"ID", "Codigo", "Descripcion", "Cant."}) m->setLocked(QLatin1String(f));
    m->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    setWidths(grd, *rsProductos, {{S("ID"), 100}, {S("Codigo"), 1000}, {S("Descripcion"), 4300}, {S("Cant."), 1000}});
    hideColumns(grd, *rsProductos,
                {S("ID"), S("idRegNotaPedido"), S("Precio"), S("Comision"), S("rrvRenglonRemVentaId"), S("Dto"),
                 S("rovCantidadEnvio")});
}

void clsAppVentasRemitoFacturar::IniciaGrillaDetalleRemito(QTableView* grd)
{
    // The package table belongs to the grid alone: nothing on this road fills it.
    auto rs = nuevaTabla({S("ID"), S("Descripcion"), S("CantidadBulto"), S("CantidadUnidad"), S("bulBultoId"),
                          S("uemUnidadEmpaqueId")},
                         {tInt(), tVar(), tVar(), tVar(), tInt(), tInt()});
    if (!grd) return;
    auto* m = new DocumentGridModel(rs);
    for (int c = 0; c < rs->fieldCount(); ++c) m->setLocked(rs->fieldName(c));
    m->setButtonColumns({S("E")});
    m->bind(grd);
    grd->setWindowTitle(QStringLiteral("DETALLE"));
    setWidths(grd, *rs, {{S("Descripcion"), 9000}});
    // The button column comes after the data columns, so its index equals the number of fields.
    grd->setColumnWidth(rs->fieldCount(), twipsToPixels(245));
    hideColumns(grd, *rs, {S("ID"), S("CantidadBulto"), S("CantidadUnidad"), S("bulBultoId"), S("uemUnidadEmpaqueId")});
}

// The totals table gets one row for the document letter in use. TIPO holds that letter, and
// updateTotalesRemito looks up the product column by it. The ID column is hidden.
void clsAppVentasRemitoFacturar::IniciaGrillaTotales(QTableView* grd)
{
    rsTotales = nuevaTabla({S("TIPO"), S("Sub Total"), S("Cargos Fijos"), S("TOTAL"), S("ID")},
                           {tTxt(), tCur(), tCur(), tCur(), tInt()});
    m_totales = nullptr;
    if (!grd) return;
    auto* m = new DocumentGridModel(rsTotales);
    m_totales = m;
    for (int c = 0; c < rsTotales->fieldCount(); ++c) m->setLocked(rsTotales->fieldName(c));
    for (const char* f : {"Sub Total", "Cargos Fijos", "TOTAL"}) {
        m->setAmountFormat(QLatin1String(f));
        m->setRightAligned(QLatin1String(f));
    }
    m->bind(grd);
    grd->setWindowTitle(QStringLiteral("Totales"));
    setWidths(grd, *rsTotales, {{S("TIPO"), 700}, {S("Sub Total"), 1000}, {S("Cargos Fijos"), 1000}, {S("TOTAL"), 1000}});
    hideColumns(grd, *rsTotales, {S("ID")});
}

void clsAppVentasRemitoFacturar::IniciaListViewCuotas(QTreeWidget* lst)
{
    if (!lst) return;
    lst->clear();
    lst->setColumnCount(3);
    lst->setHeaderLabels({S("Nro. de Cuota"), S("Fecha Vto."), S("Importe")});
    lst->setColumnWidth(0, twipsToPixels(1500));
    lst->setColumnWidth(1, twipsToPixels(1500));
    lst->setColumnWidth(2, twipsToPixels(1000));
    lst->setRootIsDecorated(false);
}

// Prepares the invoicing worksheet for one client and document type and returns the type's letter,
// empty if the client does not carry it. It stores m_letra and m_tipo, on which setPedido,
// calcularFila and calcularFactura depend, so a change of client or type has to come through here
// before the rows are filled.
QString clsAppVentasRemitoFacturar::IniciaGrillaProductosFacturar(QTableView* grd, int intCliId, QListWidget* lstCargos,
                                                                 int intTipo)
{
    const QString letra = letraDe(intCliId, intTipo);
    // The totals table is created if needed but otherwise kept and emptied, so a grid already
    // bound to it goes on showing it.
    if (!rsTotales) IniciaGrillaTotales(nullptr);
    while (rsTotales->RecordCount() > 0) rsTotales->removeRow(rsTotales->RecordCount() - 1);
    QStringList names = kFacturar;
    std::vector<QMetaType> t;
    for (const QString& n : names) {
        if (n == QLatin1String("ID") || n == QLatin1String("rrvRenglonRemVentaId") || n == QLatin1String("idRegNotaPedido"))
            t.push_back(tInt());
        else if (n == QLatin1String("Codigo") || n == QLatin1String("Descripcion") || n == QLatin1String("Remito"))
            t.push_back(tVar());
        else t.push_back(tCur());
    }
    // The letter becomes the last column and holds the quantity to invoice. For letter B the table
    // has a column named B, and that is where the user enters how much of each line to bill.
    if (!letra.isEmpty()) {
        names << letra;
        t.push_back(tCur());
    }
    rsProductos = nuevaTabla(names, t);
    m_letra = letra;
    m_tipo = intTipo;
    m_productos = nullptr;
    if (grd) {
        auto* m = new DocumentGridModel(rsProductos);
        m_productos = m;
        for (int c = 0; c < rsProductos->fieldCount(); ++c) m->setLocked(rsProductos->fieldName(c));
        // Everything is locked first and then the cells the user may edit are opened: price,
        // discount, bonus and the quantity under the letter. The remaining amounts are worked out
        // by calcularFila and would be overwritten there.
        for (const QString& f : {S("Precio"), S("Dto."), S("Bon."), letra}) m->setLocked(f, false);
        for (const char* f : {"Codigo", "Cant.", "Precio", "Dto.", "Bon.", "Precio C/Dto", "PU C/Imp", "Sub Total", "TOTAL"})
            m->setRightAligned(QLatin1String(f));
        for (const char* f : {"Precio", "Precio C/Dto", "PU C/Imp", "Sub Total", "TOTAL"}) m->setTwoDecimals(QLatin1String(f));
        if (!letra.isEmpty()) m->setProductQuantity(letra, S("ID"));
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        setWidths(grd, *rsProductos,
                  {{S("ID"), 100}, {S("Codigo"), 700}, {S("Remito"), 1500}, {S("Descripcion"), 3000}, {S("Cant."), 500},
                   {S("Dto."), 400}, {S("Bon."), 400}, {S("Precio"), 900}, {S("Precio C/Dto"), 900}, {S("PU C/Imp"), 900},
                   {S("Sub Total"), 900}, {S("TOTAL"), 900}, {letra, 700}});
        hideColumns(grd, *rsProductos,
                    {S("ID"), S("idRegNotaPedido"), S("Comision"), S("rrvRenglonRemVentaId"), S("rovCantidadEnvio"),
                     S("rovPrecioConDto"), S("rovPrecioFinal"), S("Rec.")});
    }
    // TIPO keeps at most two characters of the letter. The row starts at zero and is filled by
    // refrescarTotales once there are lines.
    if (intCliId != 0 && !letra.isEmpty()) {
        rsTotales->appendRow(QVariantList{letra.left(2), cur({}), cur({}), cur({}), 0});
        if (lstCargos) {
            const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), {intCliId});
            for (int r = 0; r < rs.RecordCount(); ++r) {
                auto* it = new QListWidgetItem(CStr(val(rs, r, S("carDescripcion"))), lstCargos);
                // The charge's id travels in the item's user data, where refrescarTotales and
                // getXMLOtrosCargos read it. Charges start ticked, so they apply unless the user
                // removes them.
                it->setData(Qt::UserRole, intOf(val(rs, r, S("carCagoFijoId"))));
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(Qt::Checked);
            }
        }
    }
    if (m_totales) m_totales->refresh();
    return letra;
}

// Replaces the worksheet's rows with what is still open in the ticked notes. It writes columns
// that exist only in the table of IniciaGrillaProductosFacturar, which therefore has to run first.
// Without a table it does nothing; with no note ticked the worksheet ends up empty.
void clsAppVentasRemitoFacturar::setPedido(int intCliId, QListWidget* lstPedidos, int intTipo)
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    while (rs.RecordCount() > 0) rs.removeRow(rs.RecordCount() - 1);
    // Tax rates and type settings are read again for each fill, so a change made on the server
    // shows up here. Within one fill they are cached by cifrasFila.
    m_tasasTipo.clear();
    m_netosTipo.clear();
    // The letter fixed with the worksheet has priority; client and type are used to look one up
    // just when there is none.
    const QString letra = m_letra.isEmpty() ? letraDe(intCliId, intTipo) : m_letra;
    const int cLetra = letra.isEmpty() ? -1 : colOf(rs, letra);
    for (int k = 0; lstPedidos && k < lstPedidos->count(); ++k) {
        if (!elegido(lstPedidos->item(k))) continue;
        const int nota = lstPedidos->item(k)->data(Qt::UserRole).toInt();
        const Recordset l = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoFacturarByRemitoId"), {nota});
        for (int r = 0; r < l.RecordCount(); ++r) {
            // Quantity still open: 10 with 4 already counted in rrvCantidadIva leaves 6, while 10
            // with 10 leaves nothing and the line is not offered.
            const Currency q = curAt(l, r, S("rrvCantidad")) - curAt(l, r, S("rrvCantidadIva"));
            if (q <= Currency()) continue;
            QVariantList row;
            for (int c = 0; c < rs.fieldCount(); ++c) row << QVariant();
            rs.appendRow(row);
            const int n = rs.RecordCount() - 1;
            const int prod = intOf(val(l, r, S("prdProductoId")));
            put(rs, n, S("ID"), prod);
            put(rs, n, S("Remito"), numeroRemito(val(l, r, S("pvtNro")), val(l, r, S("rmvNroFactura"))));
            put(rs, n, S("Codigo"), CStr(val(l, r, S("codigo"))).trimmed());
            put(rs, n, S("Descripcion"), CStr(val(l, r, S("prdNombre"))));
            put(rs, n, S("Cant."), cur(q));
            put(rs, n, S("Comision"), cur({}));
            put(rs, n, S("rovCantidadEnvio"), cur(curAt(l, r, S("rrvCantidadIva"))));
            // The whole open quantity is proposed. It has to be in place before calcularFila,
            // which reads the quantity from this cell, and so do price, discount, bonus and
            // surcharge below.
            if (cLetra >= 0) rs.setAt(n, cLetra, cur(q));
            // The note line's id is stored under two names. getRenglonesQTTy passes the one in
            // idRegNotaPedido to the invoice, which ties each invoice line to the note line it
            // bills.
            put(rs, n, S("idRegNotaPedido"), intOf(val(l, r, S("rrvRenglonRemVentaId"))));
            put(rs, n, S("rrvRenglonRemVentaId"), intOf(val(l, r, S("rrvRenglonRemVentaId"))));
            put(rs, n, S("Precio"), cur(curAt(l, r, S("rrvPrecioU"))));
            put(rs, n, S("Dto."), cur(curAt(l, r, S("rrvDto"))));
            put(rs, n, S("Bon."), cur(curAt(l, r, S("rrvBon"))));
            put(rs, n, S("Rec."), cur(curAt(l, r, S("rrvRec"))));
            // Its figures as its invoice line will store them, under the worksheet's letter.
            calcularFila(n);
        }
    }
    rs.MoveFirst();
    if (m_productos) m_productos->refresh();
}

// Takes the seller from the first ticked note for which the server returns a row; later notes are
// not asked. With no list, nothing ticked or no answer, the result is 2.
int clsAppVentasRemitoFacturar::getVendedorByNotasVentas(QListWidget* lstPedidos)
{
    for (int k = 0; lstPedidos && k < lstPedidos->count(); ++k) {
        if (!elegido(lstPedidos->item(k))) continue;
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasVendedorByRemito"),
                                                    {lstPedidos->item(k)->data(Qt::UserRole).toInt()});
        if (rs.RecordCount() > 0) return intOf(rs.at(0, 0));
    }
    return 2;
}

// Adds one fixed charge to the totals as a percentage of the subtotal: a rate of 5 on 1000 adds 50
// and makes the total 1050. The amount is added to what is there, so calling it twice for one
// charge counts it twice; updateTotalesRemito has to clear the column first.
void clsAppVentasRemitoFacturar::updateCargosFijos(int intCargoId, bool boolSel, int intCliId)
{
    if (!rsTotales || rsTotales->RecordCount() == 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliIdCargoID"), {intCliId, intCargoId});
    Recordset& t = *rsTotales;
    for (int k = 0; k < rs.RecordCount(); ++k) {
        const Currency tasa = curAt(rs, k, S("cliAlicuota"));
        for (int r = 0; r < t.RecordCount(); ++r) {
            // An unticked charge adds nothing and leaves the ticked ones in place.
            if (boolSel) put(t, r, S("Cargos Fijos"), cur(curAt(t, r, S("Cargos Fijos")) + tasa * curAt(t, r, S("Sub Total")) / Currency(100)));
            put(t, r, S("TOTAL"), cur(curAt(t, r, S("Cargos Fijos")) + curAt(t, r, S("Sub Total"))));
        }
    }
    if (m_totales) m_totales->refresh();
}

// Sets each totals row to the sum of the worksheet's subtotals and puts its charges back to zero,
// ready for updateCargosFijos.
void clsAppVentasRemitoFacturar::updateTotalesRemito()
{
    if (!rsTotales || !rsProductos) return;
    Recordset& t = *rsTotales;
    const Recordset& p = *rsProductos;
    for (int r = 0; r < t.RecordCount(); ++r) {
        // The rows' amounts, each as its invoice line will store it (calcularFila).
        const int c = colOf(p, CStr(val(t, r, S("TIPO"))).trimmed());
        // The letter's column is looked up just to confirm that the row belongs to this worksheet;
        // the amounts come from Sub Total. A letter without a column keeps a subtotal of zero.
        Currency sub;
        for (int k = 0; c >= 0 && k < p.RecordCount(); ++k) sub += curAt(p, k, S("Sub Total"));
        put(t, r, S("Sub Total"), cur(sub));
        put(t, r, S("Cargos Fijos"), cur({}));
        put(t, r, S("TOTAL"), cur(sub));
    }
    if (m_totales) m_totales->refresh();
}

// Sums the invoicing rows into the same members that hold the entry side's running sums. It is
// meant for the invoicing table: the entry table spells its column Sub. Total, so there both sums
// end at zero and are not rebuilt. Fixed charges are not included.
void clsAppVentasRemitoFacturar::updateTotales()
{
    odvSubTotal = {};
    odvMonto = {};
    if (!rsProductos) return;
    const Recordset& p = *rsProductos;
    if (colOf(p, S("Sub Total")) < 0) return;
    for (int r = 0; r < p.RecordCount(); ++r) {
        odvSubTotal += curAt(p, r, S("Sub Total"));
        odvMonto += curAt(p, r, S("TOTAL"));
    }
}

// The order matters: subtotals first, which also clears the charges, then one pass per charge on
// those subtotals, then the sums. Every charge is a percentage of the subtotal and not of the
// others, so the order of the list does not change the result.
void clsAppVentasRemitoFacturar::refrescarTotales(QListWidget* lstCargos, int intCliId)
{
    updateTotalesRemito();
    for (int k = 0; lstCargos && k < lstCargos->count(); ++k)
        updateCargosFijos(lstCargos->item(k)->data(Qt::UserRole).toInt(), elegido(lstCargos->item(k)), intCliId);
    updateTotales();
}

// Stops at the end of the table, so repeated calls do not step beyond it.
void clsAppVentasRemitoFacturar::movenext()
{
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

// Builds one File element per ticked charge, carrying its id. With nothing ticked, or no list at
// all, the result is an empty root element.
QString clsAppVentasRemitoFacturar::getXMLOtrosCargos(const QListWidget* lst) const
{
    QString out = QStringLiteral("<ROOT>");
    for (int k = 0; lst && k < lst->count(); ++k)
        if (elegido(lst->item(k)))
            out += QStringLiteral("<File idcargo=\"") + xmlEscape(QString::number(lst->item(k)->data(Qt::UserRole).toInt()))
                   + QStringLiteral("\"/>");
    return out + QStringLiteral("</ROOT>");
}

// Works out the figures of one invoicing row for a given type and quantity. The grid and the
// invoice both get their figures through it, which keeps the amounts on screen and those stored
// alike. It returns false when the row's percentages are refused.
bool clsAppVentasRemitoFacturar::cifrasFila(const Recordset& rs, int row, int tipo, Currency cantidad,
                                            RenglonFacturaCifras* out)
{
    const int prod = intOf(val(rs, row, S("ID")));
    // Packs product and type into one cache key, the type in the low 16 bits: product 5 with type
    // 3 gives 5 * 65536 + 3 = 327683. Types have to stay below 65536 or two of them would share a
    // key.
    const qint64 clave = (qint64(prod) << 16) | qint64(tipo & 0xffff);
    auto t = m_tasasTipo.constFind(clave);
    // A miss is looked up on the server and stored, so notes that repeat a product ask once. The
    // iterator t stays valid below, because the second insert goes into a different hash.
    if (t == m_tasasTipo.constEnd()) t = m_tasasTipo.insert(clave, alicuotasProducto(prod, tipo));
    auto n = m_netosTipo.constFind(tipo);
    if (n == m_netosTipo.constEnd()) n = m_netosTipo.insert(tipo, MainFunctions().getIvaEnFactura(tipo));
    return clsAppVentasFactura::cifrasRenglon(*t, *n, curAt(rs, row, S("Precio")), curAt(rs, row, S("Dto.")),
                                              curAt(rs, row, S("Bon.")), cantidad.toDouble(), out, curAt(rs, row, S("Rec.")));
}

// Rewrites the derived cells of one row from its price, percentages and quantity. It assumes that
// the table exists, the row is in range and the type is set; recalcularRenglonFacturar makes those
// checks for outside callers. If the figures are refused, the row keeps those it had.
void clsAppVentasRemitoFacturar::calcularFila(int row)
{
    Recordset& rs = *rsProductos;
    RenglonFacturaCifras c;
    if (!cifrasFila(rs, row, m_tipo, curAt(rs, row, m_letra), &c)) return; // the cell refuses such a percentage
    put(rs, row, S("Precio C/Dto"), cur(c.neto));
    put(rs, row, S("PU C/Imp"), cur(c.precioDtoBonIva));
    put(rs, row, S("Sub Total"), cur(c.subTotal));
    put(rs, row, S("TOTAL"), cur(c.total));
    put(rs, row, S("rovPrecioConDto"), cur(c.neto));
    put(rs, row, S("rovPrecioFinal"), cur(c.precioDtoBonIva));
}

// To be called after the user edits a cell of the worksheet. It updates that row alone; the totals
// need a call to refrescarTotales afterwards.
void clsAppVentasRemitoFacturar::recalcularRenglonFacturar(int row)
{
    if (!rsProductos || row < 0 || row >= rsProductos->RecordCount() || m_letra.isEmpty()) return;
    calcularFila(row);
    if (m_productos) m_productos->refresh();
}

// Adds to the invoice every row with a positive quantity under the letter and returns how many
// such rows there are. Rows with an empty, zero or negative quantity stay out, which is how a user
// leaves a line for a later invoice. An unknown letter gives 0.
int clsAppVentasRemitoFacturar::getRenglonesQTTy(Recordset& rs, clsAppVentasFactura& objfac, int intCliId, int intTipo,
                                                 const QString& letra)
{
    const int cLetra = colOf(rs, letra);
    if (cLetra < 0) return 0;
    int cuenta = 0;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency q = rs.at(r, cLetra).isNull() ? Currency() : Currency::fromVariant(rs.at(r, cLetra));
        if (q <= Currency()) continue;
        ++cuenta;
        RenglonFacturaCifras c;
        if (!cifrasFila(rs, r, intTipo, q, &c)) continue; // the cell refuses such a percentage
        objfac.addProductoCifras(intOf(val(rs, r, S("ID"))), QString(), curAt(rs, r, S("Precio")), curAt(rs, r, S("Dto.")),
                                 curAt(rs, r, S("Bon.")), curAt(rs, r, S("Comision")), q.toDouble(), c, 0, intCliId, intTipo, 0,
                                 intOf(val(rs, r, S("idRegNotaPedido"))));
    }
    return cuenta;
}

// A type can be invoiced when the server has settings for it. Zero and negative ids are answered
// without a query.
bool clsAppVentasRemitoFacturar::tipoFacturable(int intTipo)
{
    return intTipo > 0 && CallProcedureRecordset(QStringLiteral("getIvaEnFacturaById"), {intTipo}).RecordCount() > 0;
}

// Creates and stores the invoice for the worksheet's rows. The order is fixed: check the type,
// build and compute the invoice, make its single instalment, collect the charges, store. Returns
// the new invoice's id, or 0 when the type is refused, there is no table or storing yields no id.
int clsAppVentasRemitoFacturar::addRemito(int intClienteId, const QDate& dtmFecha, Currency dblBonif, int intDepositoId,
                                          int intTransporteId, int intCantBultos, Currency dblValorDeclarado,
                                          int intVendedorId, QString& strXMLOtros, const QString& strNota, int isCopio,
                                          int ListaId, int ptpfTipoFacturaId, const QString& letra,
                                          QTreeWidget* lstviewcuotas, QListWidget* lstCargosFijos)
{
    if (!tipoFacturable(ptpfTipoFacturaId)) {
        MsgBox(QStringLiteral("El tipo de factura elegido no se puede facturar desde remitos"), vbCritical);
        return 0;
    }
    if (!rsProductos) return 0;
    clsAppVentasFactura fac;
    armarFactura(fac, intClienteId, ptpfTipoFacturaId, letra, lstCargosFijos);
    // The instalment is the invoice's own total: lines, fixed charges and perception.
    QTreeWidget propia;
    QTreeWidget* cuotas = lstviewcuotas ? lstviewcuotas : &propia;
    fac.IniciaListViewCuotas(cuotas);
    // Needs the finished total, so it comes after armarFactura. One instalment, number 1, carries
    // the whole amount and is due today, whatever dtmFecha says.
    fac.addCuota(Currency::fromDouble(fac.fvtTotal), 1, cuotas, QDate::currentDate());
    QString xmlCuotas = fac.getCuotasXML(cuotas);
    // An output for the caller as well as an input of addFactura: whatever strXMLOtros held before
    // is replaced by the charges of the computed invoice.
    strXMLOtros = fac.getXMLRenglonCargoFijo();
    QString acopio;
    const int id = fac.addFactura(intClienteId, dtmFecha, intVendedorId, ptpfTipoFacturaId, dblBonif, intDepositoId, 1, 1,
                                  intTransporteId, intCantBultos, dblValorDeclarado, Currency(), QString(), 0, strNota, 1,
                                  isCopio, acopio, ListaId, xmlCuotas, 1, strXMLOtros, QString(), QString(), 0, 0);
    // The stored total and perception are kept for the caller to show. A failed save sets them to
    // zero, so figures of an earlier invoice cannot be taken for this one.
    totalGuardado = id != 0 ? Currency::fromDouble(roundAmount(fac.fvtTotal, 2)) : Currency();
    percepcionGuardada = id != 0 ? fac.fvtPercepImporte : Currency();
    return id;
}

// Fills and computes an invoice from the worksheet without storing it. calcularFactura and
// addRemito share it so that, for the same type, letter and charges, the total shown beforehand is
// built in the same way as the one stored. The caller has to make sure that rsProductos exists.
void clsAppVentasRemitoFacturar::armarFactura(clsAppVentasFactura& fac, int intClienteId, int ptpfTipoFacturaId,
                                              const QString& letra, QListWidget* lstCargosFijos)
{
    fac.IniciaGrillaDetalleRemitoRS();
    fac.iniciarSinVentana(ptpfTipoFacturaId, intClienteId, lstCargosFijos);
    // The current row is remembered and restored at the end, so building an invoice does not move
    // the user's place in the worksheet.
    const int pos = rsProductos->AbsolutePosition();
    // Every line is added first and the invoice computed once.
    fac.diferirRecalculo = true;
    getRenglonesQTTy(*rsProductos, fac, intClienteId, ptpfTipoFacturaId, letra);
    fac.diferirRecalculo = false;
    // This is the one computation for all the lines; both callers read fvtTotal and
    // fvtPercepImporte after it.
    fac.recalcularTodo(intClienteId);
    rsProductos->Move(pos);
}

// Works out what the invoice would come to, on a temporary object that is dropped at the end. It
// uses the type and letter fixed with the worksheet. Both results are zeroed first, so with no
// rows, no letter or no client they read 0 and not the previous figures.
void clsAppVentasRemitoFacturar::calcularFactura(int intClienteId, QListWidget* lstCargosFijos)
{
    totalFactura = Currency();
    percepcionFactura = Currency();
    if (!rsProductos || m_letra.isEmpty() || intClienteId <= 0 || rsProductos->RecordCount() == 0) return;
    clsAppVentasFactura fac;
    armarFactura(fac, intClienteId, m_tipo, m_letra, lstCargosFijos);
    totalFactura = Currency::fromDouble(roundAmount(fac.fvtTotal, 2));
    percepcionFactura = fac.fvtPercepImporte;
}

} // namespace qv
