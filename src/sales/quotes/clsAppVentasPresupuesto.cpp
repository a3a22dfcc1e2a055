/*
 * Holds one sales quote in memory and carries it between the grids, the entry boxes and the
 * server's stored procedures. rsProductos has the lines; addProducto, updateRenglon, delProducto
 * and cambiarLista keep the running sums (dblMonto, prsMontoIva, prsTotal, dblMontoCompra,
 * dblSumaRent) in step with it. With a currency set in prsMoneda, rsTotalMonedas has the sums per
 * currency, which calcularSubTotalesShow turns into pesos. Saving sends the lines as XML in a
 * single call, and setFormToEdit reads them back through addProducto. The cost review rebuilds
 * rsProductos with other columns, so one object serves one of both uses at a time.
 */
#include "sales/quotes/clsAppVentasPresupuesto.h"

#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/TablasDocumento.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/RenglonConIva.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/quotes/QuoteLineMath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>

#include <QHeaderView>
#include <algorithm>

namespace qv {

namespace {

using tablas::nuevaTabla;

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }
QMetaType tDbl() { return QMetaType::fromType<double>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
QVariant cur(Currency c) { return QVariant::fromValue(c); }
// Read from the session at each call, so the running sums follow the firm's setting through dec,
// while two stays at the cent whatever that setting is.
int decimales() { return SessionSettings().CANT_DECIMALES; }
Currency dec(Currency c) { return roundAmount(c, decimales()); }
Currency two(Currency c) { return roundAmount(c, 2); }

// Reads a cell without failing: an unknown column or a row out of range gives an invalid QVariant.
// That value also answers true to isNull, so the null tests of the callers cover a missing column
// as well as an empty cell.
QVariant val(const Recordset& rs, int row, const QString& field)
{
    const int c = rs.fieldIndex(field);
    return c < 0 || row < 0 || row >= rs.RecordCount() ? QVariant() : rs.at(row, c);
}
// Unlike val, this hands the column index on unchecked, so the field has to exist in the table
// that is written.
void put(Recordset& rs, int row, const QString& field, const QVariant& v) { rs.setAt(row, rs.fieldIndex(field), v); }
// A cell as an amount: typed texts in the Argentine form, anything else as a number; Null is 0.
Currency curAt(const Recordset& rs, int row, const QString& field)
{
    const QVariant v = val(rs, row, field);
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        // A text that cannot be read as an amount counts as 0, so a badly typed cell adds nothing
        // to a sum.
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
double dblAt(const Recordset& rs, int row, const QString& field)
{
    const QVariant v = val(rs, row, field);
    if (v.isNull() || !v.isValid()) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : 0.0;
    }
    // A Currency travels inside the QVariant as the program's own type and is unpacked here; other
    // values go through CDbl.
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDouble() : CDbl(v);
}
// Null becomes 0, which this class reads as "none" in its id columns: no product, no offer, no
// currency.
int intOf(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }
// For procedures that answer with a single value: the first column of the first row, or an invalid
// QVariant when no row comes back.
QVariant firstValue(const Recordset& rs) { return rs.RecordCount() > 0 ? rs.at(0, 0) : QVariant(); }

// Fields the table lacks are skipped, so a list of names can be given without checking it against
// the table first.
void hideColumns(QTableView* g, const Recordset& rs, const QStringList& fields)
{
    for (const QString& f : fields)
        if (const int c = rs.fieldIndex(f); c >= 0) g->setColumnHidden(c, true);
}
void setWidths(QTableView* g, const Recordset& rs, const QList<QPair<QString, int>>& widths)
{
    // The widths are given in twips and turned into pixels here. An unknown field or a width of 0
    // leaves the column as it is.
    for (const auto& [f, w] : widths)
        if (const int c = rs.fieldIndex(f); c >= 0 && w > 0) fitColumnWidth(g, c, twipsToPixels(w));
}

// The order of the names is the order of the grid's columns, and the names are also the keys by
// which the rest of this class finds its cells. A renamed column has to be renamed in tiposLineas,
// in kXml, in the lists of IniciaGrillaProductos and in each val, put and curAt that uses it.
const QStringList kLineas = {
    QStringLiteral("ID"),           QStringLiteral("Nro."),           QStringLiteral("Codigo"),
    QStringLiteral("Cod.Prv"),      QStringLiteral("Descripcion"),    QStringLiteral("PU"),
    QStringLiteral("Dto."),         QStringLiteral("Rec."),           QStringLiteral("PU Con Dto."),
    QStringLiteral("IVA"),          QStringLiteral("Imp. IVA"),       QStringLiteral("PU Con IVA."),
    QStringLiteral("Cant."),        QStringLiteral("STotal Sin IVA."), QStringLiteral("Total Iva"),
    QStringLiteral("TOTAL"),        QStringLiteral("Moneda"),         QStringLiteral("Index"),
    QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),    QStringLiteral("PrecioCompraUnitario"),
    QStringLiteral("ofpOfertaProductoId"), QStringLiteral("monMonedasId"), QStringLiteral("monCotiza")};

std::vector<QMetaType> tiposLineas()
{
    // The types are built by walking kLineas, so that they stay in the same order and number as
    // the names. A new column that no test below mentions becomes a free QVariant.
    std::vector<QMetaType> t;
    for (const QString& n : kLineas) {
        if (n == QLatin1String("ID") || n == QLatin1String("Index") || n == QLatin1String("ofpOfertaProductoId")
            || n == QLatin1String("monMonedasId"))
            t.push_back(tInt());
        else if (n == QLatin1String("Codigo") || n == QLatin1String("Descripcion") || n == QLatin1String("Moneda"))
            t.push_back(tTxt());
        else if (n == QLatin1String("monCotiza"))
            t.push_back(tCur());
        else
            t.push_back(tVar()); // grid cells keep what is typed until the window checks it
    }
    return t;
}

// QuoteLinesXml: attribute, column and whether the value is written as a number.
struct Atributo {
    const char* nombre;
    const char* columna;
    bool numero;
};
// The first text is the attribute written, the second the column of kLineas it is read from. A
// column misspelt here raises no error: val gives an invalid value and the attribute goes out
// empty. Just the description is written as plain text; the rest pass through numeroXml.
const Atributo kXml[] = {{"ProductoID", "ID", true},
                         {"Cantidad", "Cant.", true},
                         {"PrecioU", "PU", true},
                         {"Dto", "Dto.", true},
                         {"PrecioConDto", "PU Con Dto.", true},
                         {"IVA", "IVA", true},
                         {"ImpIva", "Imp. IVA", true},
                         {"PrecioUConIva", "PU Con IVA.", true},
                         {"STotalSinIVA", "STotal Sin IVA.", true},
                         {"TotalIva", "Total Iva", true},
                         {"TOTAL", "TOTAL", true},
                         {"PrecioCompra", "PrecioCompra", true},
                         {"RentDeseada", "RentDeseada", true},
                         {"Rec", "Rec.", true},
                         {"NroRec", "Nro.", true},
                         {"ofpOfertaProductoId", "ofpOfertaProductoId", true},
                         {"rpsDescrip", "Descripcion", false},
                         {"monMonedasId", "monMonedasId", true},
                         {"monCotiza", "monCotiza", true}};

// A number as the lists carry it: the regional text without thousands points, a decimal point.
QString numeroXml(const QVariant& v)
{
    // A null cell gives an empty attribute, not a zero.
    if (v.isNull() || !v.isValid()) return QString();
    QString t = CStr(v);
    // The points have to go before the comma is turned into one, or the new decimal point would be
    // removed as well: 1.234,50 becomes 1234,50 and then 1234.50. This relies on CStr writing the
    // decimal comma.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

const QString kSinPermiso = QStringLiteral("No tiene permiso para realizar esta operación");
const QString kDescuentoMaximo = QStringLiteral("El descuento debe ser menor que 100");
// The server's answers to amounts that do not add up (-35 a line, -36 the totals); nothing was stored.
const QString kRenglonNoCuadra = QStringLiteral("No se puede guardar el presupuesto: un renglón tiene un importe negativo, un "
                                                "descuento del 100 % o más, o importes que no son la cantidad por el precio con "
                                                "descuento y recargo más su IVA.");
const QString kTotalesNoCuadran = QStringLiteral("No se puede guardar el presupuesto: los totales no son la suma de sus renglones "
                                                 "con la bonificación (de 0 a menos de 100) y el IVA.");
const QString kRefusal = QStringLiteral("Este pedido no se puede eliminar ni modificar");

QString chequeo(const QString& procedure, int id, const QString& segunda)
{
    // Common to the three checks of a sales order at the end of the class. No row, null or 0 means
    // nothing stands in the way and gives the empty text; any other number gives the refusal and,
    // after a carriage return, the reason passed in.
    const QVariant v = firstValue(CallProcedureRecordset(procedure, {id}));
    if (!v.isValid() || v.isNull() || CDbl(v) == 0) return QString();
    return kRefusal + QLatin1Char('\r') + segunda;
}

} // namespace

clsAppVentasPresupuesto::clsAppVentasPresupuesto() = default;
clsAppVentasPresupuesto::~clsAppVentasPresupuesto() = default;

// --- Lines --------------------------------------------------------------------------------------

void clsAppVentasPresupuesto::IniciaGrillaProductos(QTableView* grd, bool vMoneda)
{
    // A new empty table replaces the earlier one, so lines loaded before are gone from this
    // object; the sums are set to zero at the end of the method to match. The sums per currency in
    // rsTotalMonedas are not touched here and have to be started anew on their own.
    rsProductos = nuevaTabla(kLineas, tiposLineas());
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    // Locks what is worked out or read from the product, which leaves Nro., PU, Dto., Rec. and
    // Cant. open to typing.
    for (const char* f : {"ID", "Codigo", "Descripcion", "Cod.Prv", "PU Con Dto.", "IVA", "Imp. IVA", "PU Con IVA.",
                          "STotal Sin IVA.", "Total Iva", "TOTAL", "Moneda", "Index", "PrecioCompra", "RentDeseada",
                          "PrecioCompraUnitario", "ofpOfertaProductoId", "monMonedasId", "monCotiza"})
        m->setLocked(QLatin1String(f));
    for (const char* f : {"PU", "Dto.", "Rec.", "PU Con Dto.", "IVA", "Imp. IVA", "PU Con IVA.", "Cant.", "STotal Sin IVA.",
                          "Total Iva", "TOTAL"})
        m->setRightAligned(QLatin1String(f));
    for (const char* f : {"PU", "PU Con Dto.", "Imp. IVA", "PU Con IVA.", "STotal Sin IVA.", "Total Iva", "TOTAL"})
        m->setAmountFormat(QLatin1String(f));
    // The typed cells take what their entry boxes take: a number, never below zero.
    for (const char* f : {"PU", "Dto.", "Rec.", "Cant."}) m->setNumberRule(QLatin1String(f), NumberDecimals);
    // The discount cell refuses 100 or more at once, as the entry row's box does.
    m->setPercentLimit(QStringLiteral("Dto."), kDescuentoMaximo);
    // The quantity follows the product's rule, as the entry box: whole units refuse a fraction in
    // words, a product sold by length takes decimals.
    m->setProductQuantity(QStringLiteral("Cant."), QStringLiteral("ID"));
    // Without a grid the table and its model still work; addProducto and importarPresupuesto start
    // the table that way when no window has done it.
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        const QString layout = settings.value(QStringLiteral("ConfigGrillas/ProductosPresupuesto")).toString();
        bool applied = false;
        // A saved layout may be refused by a false answer or by an Error. Both end in the built-in
        // widths below, so a bad setting does not keep the window from opening.
        try {
            applied = MainFunctions().setDataGridConfig(grd, layout);
        } catch (const Error&) {
            applied = false;
        }
        if (!applied)
            setWidths(grd, *rsProductos,
                      {{QStringLiteral("ID"), 100}, {QStringLiteral("Nro."), 350}, {QStringLiteral("Codigo"), 800},
                       {QStringLiteral("Cod.Prv"), 800}, {QStringLiteral("Descripcion"), 4100}, {QStringLiteral("PU"), 800},
                       {QStringLiteral("Dto."), 500}, {QStringLiteral("Rec."), 500}, {QStringLiteral("PU Con Dto."), 800},
                       {QStringLiteral("IVA"), 500}, {QStringLiteral("Imp. IVA"), 800}, {QStringLiteral("PU Con IVA."), 1000},
                       {QStringLiteral("Cant."), 500}, {QStringLiteral("STotal Sin IVA."), 1000},
                       {QStringLiteral("Total Iva"), 800}, {QStringLiteral("TOTAL"), 1000}, {QStringLiteral("Moneda"), 1000}});
        // All columns are shown first and the internal ones hidden afterwards, so that a saved
        // layout can neither hide a working column for good nor bring an id or a cost into view.
        for (int c = 0; c < rsProductos->fieldCount(); ++c) grd->setColumnHidden(c, false);
        hideColumns(grd, *rsProductos,
                    {QStringLiteral("ID"), QStringLiteral("Index"), QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),
                     QStringLiteral("PrecioCompraUnitario"), QStringLiteral("ofpOfertaProductoId"),
                     QStringLiteral("monMonedasId"), QStringLiteral("monCotiza")});
        // The currency's name is of use just in a quote that mixes currencies, so vMoneda decides
        // whether its column is seen.
        grd->setColumnHidden(rsProductos->fieldIndex(QStringLiteral("Moneda")), !vMoneda);
    }
    // The sums describe the lines of rsProductos, which is empty now; leaving one of them out
    // would add the old quote's amount to the new one.
    dblMonto = dblMontoOferta = prsMontoIva = dblMontoCompra = dblPorcRent = dblSumaRent = prsTotal = Currency();
}

void clsAppVentasPresupuesto::sumarTotales(Currency sub, Currency iva, Currency total)
{
    // The rounding follows each addition instead of coming once at the end, so the sums hold no
    // more decimals than the session allows at any moment.
    dblMonto = dec(dblMonto + sub);
    prsMontoIva = dec(prsMontoIva + iva);
    prsTotal = dec(prsTotal + total);
}

// Appends a line and adds it to the running sums. The amounts arrive already computed and are
// stored as given; what is worked out here is the cost and the wanted profit. pPrecioCompra and
// vCotiz are the caller's variables and may come back changed: the cost for sale types 1 and 2,
// the rate when it was zero. A product the server does not know adds nothing and gives no sign of
// it, so a caller that must know compares getProductosCount before and after, as
// importarPresupuesto does. The sums per currency are left to the caller.
void clsAppVentasPresupuesto::addProducto(int intProductoId, double dblCantidad, const QString& strCod, Currency curPU,
                                          Currency curDto, Currency curRec, Currency curPUConDto, Currency /*curTotal*/,
                                          Currency curAlicIva, Currency curImpIva, Currency curPUConIva,
                                          Currency curSTotalSinIva, Currency curTotalIva, Currency curTotalConIva,
                                          int intListaId, Currency& pPrecioCompra, Currency pRentDeseada, int pOrden,
                                          int pofpOfertaProductoId, int vTVenta, const QString& vNombreProd, int vMonedaId,
                                          const QString& vMoneda, Currency& vCotiz)
{
    if (!rsProductos) IniciaGrillaProductos(nullptr, prsMoneda != 0);
    Recordset& rs = *rsProductos;
    // A line without a rate counts as one at rate 1, and the caller's variable is changed too.
    if (vCotiz.isZero()) vCotiz = Currency(1);
    int nro = pOrden;
    // Order 0 asks for the next number, taken from the last row and not from the highest number:
    // after rows 1, 2 and 5 the new line is 6, and the first line of an empty table is 1.
    if (nro == 0) nro = rs.RecordCount() > 0 ? intOf(val(rs, rs.RecordCount() - 1, QStringLiteral("Nro."))) + 1 : 1;
    // Exactly 20 characters: shorter codes are padded with blanks and longer ones cut.
    // setRenglonEdit trims the padding off again.
    const QString codigo = strCod.leftJustified(20, QLatin1Char(' '), true);

    // Fills what both kinds of line have in common and returns the row's index. The row starts
    // with a null for each column, since appendRow gets one value per field; the id, the
    // description, the supplier's code and the cost columns are left for the code that follows.
    auto nuevaFila = [&]() {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << QVariant();
        rs.appendRow(row);
        const int r = rs.RecordCount() - 1;
        put(rs, r, QStringLiteral("Nro."), nro);
        put(rs, r, QStringLiteral("Codigo"), codigo);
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
        // The position counted from 1 at the moment of adding; it does not change when rows are
        // sorted or removed later.
        put(rs, r, QStringLiteral("Index"), r + 1);
        put(rs, r, QStringLiteral("Moneda"), vMoneda);
        put(rs, r, QStringLiteral("monMonedasId"), vMonedaId);
        put(rs, r, QStringLiteral("monCotiza"), cur(vCotiz));
        return r;
    };
    auto totales = [&]() {
        // A plain average over the lines, not weighted by their amounts: 20 and 30 give 25. The
        // row must already be in the table and its profit in dblSumaRent, which is why this runs
        // last; with no row the division would be by zero.
        dblPorcRent = dblSumaRent / Currency(rs.RecordCount());
        sumarTotales(curSTotalSinIva, curTotalIva, curTotalConIva);
        // Leaves the new line as the current one, the line on which delProducto and setRenglonEdit
        // work.
        rs.Move(rs.RecordCount() - 1);
        if (m_productosModel) m_productosModel->refresh();
    };

    // A line without product is known by code "0" together with id 0. Its text comes from
    // vNombreProd, and it gets no cost and no wanted profit. It still counts in the average:
    // beside one line at 30 it brings dblPorcRent down to 15.
    if (strCod == QLatin1String("0") && intProductoId == 0) {
        const int r = nuevaFila();
        put(rs, r, QStringLiteral("ID"), 0);
        put(rs, r, QStringLiteral("Cod.Prv"), 0);
        put(rs, r, QStringLiteral("Descripcion"), vNombreProd.trimmed());
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), 0);
        totales();
        return;
    }

    const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProductoId});
    if (prod.RecordCount() == 0) return;
    Currency precioLista, C, R;
    // precioLista, C and R keep their starting value when the list does not have the product, and
    // the line then has no cost or profit from the list.
    getRentProductoByLista(intProductoId, intListaId, precioLista, C, R, vMonedaId);
    if (vTVenta == 1) {
        // Sale type 1 takes its cost backwards from the subtotal, so that the line earns the
        // list's profit, or the caller's when the list gives none: 120 at 20 percent means a cost
        // of 100.
        const Currency r = !R.isZero() ? R : pRentDeseada;
        pPrecioCompra = QuoteLineMath::costoOferta(curSTotalSinIva, r);
    } else if (vTVenta == 2) {
        // Sale type 2 brings the cost of one unit, which becomes the cost of the whole line before
        // it is compared with the subtotal. With 4 units at 25 and a subtotal of 120 the cost is
        // 100 and the profit 20. The order of the two statements matters, since rentAcuerdo needs
        // the line's cost.
        pPrecioCompra = pPrecioCompra * Currency::fromDouble(dblCantidad);
        pRentDeseada = QuoteLineMath::rentAcuerdo(curSTotalSinIva, pPrecioCompra);
        pofpOfertaProductoId = 0;
    }
    // One line is added for each row the procedure returns, all with the same number, quantity and
    // amounts.
    for (int p = 0; p < prod.RecordCount(); ++p) {
        const int r = nuevaFila();
        put(rs, r, QStringLiteral("ID"), intOf(val(prod, p, QStringLiteral("prdProductoId"))));
        const QVariant prv = val(prod, p, QStringLiteral("prpCodigoProveedor"));
        if (!prv.isNull() && !prv.toString().isEmpty()) put(rs, r, QStringLiteral("Cod.Prv"), prv.toString());
        put(rs, r, QStringLiteral("Descripcion"), val(prod, p, QStringLiteral("prdNombre")).toString().trimmed());
        put(rs, r, QStringLiteral("ofpOfertaProductoId"), pofpOfertaProductoId);
        // A cost that came with the call is the cost of the whole line and is divided to get the
        // unit's: 100 for 4 units is 25. Otherwise the list's unit cost is multiplied by the
        // quantity. Either way the line's cost goes into dblMontoCompra, which the profitability
        // check compares with dblMonto.
        if (!pPrecioCompra.isZero()) {
            put(rs, r, QStringLiteral("PrecioCompraUnitario"),
                cur(dblCantidad != 0 ? Currency::fromDouble(pPrecioCompra.toDouble() / dblCantidad) : pPrecioCompra));
            put(rs, r, QStringLiteral("PrecioCompra"), cur(pPrecioCompra));
            dblMontoCompra += pPrecioCompra;
        } else {
            const Currency total = C * Currency::fromDouble(dblCantidad);
            put(rs, r, QStringLiteral("PrecioCompraUnitario"), cur(C));
            put(rs, r, QStringLiteral("PrecioCompra"), cur(total));
            dblMontoCompra += total;
        }
        // Here the caller's profit goes before the list's, the reverse of the choice made above
        // for sale type 1.
        const Currency rent = !pRentDeseada.isZero() ? pRentDeseada : R;
        put(rs, r, QStringLiteral("RentDeseada"), cur(rent));
        dblSumaRent += rent;
        totales();
    }
}

// Rewrites the line numbered pNroId and moves the sums by the difference between old and new. Each
// old amount has to be read from its cell before the new one is put there, so the order of the
// statements is part of the calculation. When no line has the number, nothing but the average is
// worked out again. The unnamed parameters are not used: cost and profit come from the list.
void clsAppVentasPresupuesto::updateRenglon(int pNroId, int ProductoId, double txtCant, Currency TXTPRECIOU, Currency TXTDTO,
                                            Currency curPUConDto, Currency /*curTotal*/, Currency curAlicIva,
                                            Currency curImpIva, Currency curPUConIva, Currency curSTotalSinIva,
                                            Currency curTotalIva, Currency curTotalConIva, int intListaId,
                                            Currency /*pPrecioCompra*/, Currency /*pRentDeseada*/, int /*ListaId*/,
                                            int pofpOfertaProductoId, const QString& vNombreProd, int vMonedaId,
                                            const QString& vMoneda, Currency vCotiz, std::optional<Currency> txtRec)
{
    if (vCotiz.isZero()) vCotiz = Currency(1);
    Currency precio, C, R;
    // A line without product has no cost or profit in any list, so C and R stay as they start and
    // its cost becomes 0.
    if (ProductoId != 0) getRentProductoByLista(ProductoId, intListaId, precio, C, R, vMonedaId);
    Recordset* rs = rsProductos.get();
    // The line is looked for by its visible number, not by its position; with repeated numbers the
    // first one found is changed.
    int r = -1;
    if (rs)
        for (int i = 0; i < rs->RecordCount(); ++i)
            if (intOf(val(*rs, i, QStringLiteral("Nro."))) == pNroId) {
                r = i;
                break;
            }
    if (r >= 0) {
        if (ProductoId != 0) {
            // The product may be another one than before, so its id, code and name are read again
            // instead of being kept from the old line.
            const Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {ProductoId});
            if (prod.RecordCount() > 0) {
                put(*rs, r, QStringLiteral("ID"), intOf(val(prod, 0, QStringLiteral("prdProductoId"))));
                put(*rs, r, QStringLiteral("Codigo"),
                    val(prod, 0, QStringLiteral("codigo")).toString().leftJustified(20, QLatin1Char(' '), true));
                const QVariant prv = val(prod, 0, QStringLiteral("prpCodigoProveedor"));
                if (!prv.isNull() && !prv.toString().isEmpty()) put(*rs, r, QStringLiteral("Cod.Prv"), prv.toString());
                put(*rs, r, QStringLiteral("Descripcion"), val(prod, 0, QStringLiteral("prdNombre")).toString().trimmed());
            }
        } else if (!vNombreProd.trimmed().isEmpty()) {
            put(*rs, r, QStringLiteral("Descripcion"), vNombreProd.trimmed());
        }
        put(*rs, r, QStringLiteral("Cant."), txtCant);
        put(*rs, r, QStringLiteral("PU"), cur(TXTPRECIOU));
        put(*rs, r, QStringLiteral("Dto."), cur(TXTDTO));
        // Without a surcharge in the call the cell keeps the one it had.
        if (txtRec) put(*rs, r, QStringLiteral("Rec."), cur(*txtRec));
        put(*rs, r, QStringLiteral("PU Con Dto."), cur(curPUConDto));
        put(*rs, r, QStringLiteral("IVA"), cur(curAlicIva));
        put(*rs, r, QStringLiteral("Imp. IVA"), cur(curImpIva));
        put(*rs, r, QStringLiteral("PU Con IVA."), cur(curPUConIva));
        put(*rs, r, QStringLiteral("ofpOfertaProductoId"), pofpOfertaProductoId);
        // On an offer line the unit cost is the one at which the new subtotal earns R. A subtotal
        // of 240 at 20 percent costs 200, and for 4 units C becomes 50. A quantity of 0 skips
        // this, as it would divide by zero.
        if (pofpOfertaProductoId != 0 && txtCant != 0)
            C = Currency::fromDouble(QuoteLineMath::costoOferta(curSTotalSinIva, R).toDouble() / txtCant);
        // The old wanted profit leaves the sum as the new one enters: with a sum of 50, a line
        // going from 20 to 25 leaves 55. The cell is overwritten after that.
        dblSumaRent = dblSumaRent - curAt(*rs, r, QStringLiteral("RentDeseada")) + R;
        put(*rs, r, QStringLiteral("RentDeseada"), cur(R));
        const Currency compra = C * Currency::fromDouble(txtCant);
        dblMontoCompra = dblMontoCompra - curAt(*rs, r, QStringLiteral("PrecioCompra")) + compra;
        put(*rs, r, QStringLiteral("PrecioCompra"), cur(compra));
        if (ProductoId != 0) put(*rs, r, QStringLiteral("PrecioCompraUnitario"), cur(C));
        // The old amounts leave the total of the old currency while the cells still hold them and
        // the old currency's id. The new ones are added further down under vMonedaId, so a line
        // may change its currency here.
        if (prsMoneda != 0)
            delSubTotalMoneda(intOf(val(*rs, r, QStringLiteral("monMonedasId"))), val(*rs, r, QStringLiteral("Moneda")).toString(),
                              curAt(*rs, r, QStringLiteral("STotal Sin IVA.")), curAt(*rs, r, QStringLiteral("Total Iva")),
                              curAt(*rs, r, QStringLiteral("TOTAL")));
        put(*rs, r, QStringLiteral("Moneda"), vMoneda);
        put(*rs, r, QStringLiteral("monMonedasId"), vMonedaId);
        put(*rs, r, QStringLiteral("monCotiza"), cur(vCotiz));
        // Taken out with the old cell value and put back with the new one two statements later.
        dblMonto = dec(dblMonto - curAt(*rs, r, QStringLiteral("STotal Sin IVA.")));
        put(*rs, r, QStringLiteral("STotal Sin IVA."), cur(curSTotalSinIva));
        dblMonto = dec(dblMonto + curSTotalSinIva);
        prsMontoIva = prsMontoIva - curAt(*rs, r, QStringLiteral("Total Iva")) + curTotalIva;
        put(*rs, r, QStringLiteral("Total Iva"), cur(curTotalIva));
        prsTotal = prsTotal - curAt(*rs, r, QStringLiteral("TOTAL")) + curTotalConIva;
        put(*rs, r, QStringLiteral("TOTAL"), cur(curTotalConIva));
        if (prsMoneda != 0) addSubTotalMoneda(vMonedaId, vMoneda, curSTotalSinIva, curTotalIva, curTotalConIva);
        rs->Move(r);
        if (m_productosModel) m_productosModel->refresh();
    }
    // Outside the search on purpose of the empty case: with no table or no lines the average is
    // zero instead of a division by zero.
    dblPorcRent = !rs || rs->RecordCount() == 0 ? Currency() : dblSumaRent / Currency(rs->RecordCount());
}

// Takes the current line out of the sums but leaves the row in the table. The caller removes the
// row afterwards, as importarPresupuesto does; removing it first would subtract the amounts of
// whichever line took its place. The sums per currency are not touched either: delSubTotalMoneda
// is a separate call, also to be made while the row exists.
void clsAppVentasPresupuesto::delProducto()
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    // With one line left the sums are set to zero outright, which leaves no remainder of earlier
    // roundings and avoids dividing by zero lines below.
    if (rs.RecordCount() <= 1) {
        dblPorcRent = prsMontoIva = prsTotal = dblMonto = dblMontoCompra = dblSumaRent = Currency();
        return;
    }
    prsMontoIva -= curAt(rs, r, QStringLiteral("Total Iva"));
    prsTotal -= curAt(rs, r, QStringLiteral("TOTAL"));
    dblMonto = dec(dblMonto - curAt(rs, r, QStringLiteral("STotal Sin IVA.")));
    dblMontoCompra -= curAt(rs, r, QStringLiteral("PrecioCompra"));
    dblSumaRent -= curAt(rs, r, QStringLiteral("RentDeseada"));
    // The lines that remain after the caller removes this one.
    dblPorcRent = dblSumaRent / Currency(rs.RecordCount() - 1);
}

// Sorts the lines by number and, for equal numbers, by product id; lines equal in both keep their
// order. With boolReenumerar the numbers then become 1 to n without gaps: 2, 5 and 5 turn into 1,
// 2 and 3. The sums do not depend on the order and stay as they are.
void clsAppVentasPresupuesto::reenumerarRenglones(bool boolReenumerar)
{
    if (!rsProductos) return;
    Recordset& rs = *rsProductos;
    const int n = rs.RecordCount();
    // The rows are copied out whole, sorted, and written back cell by cell over the same table, so
    // the model and the grid bound to it keep working on the same object.
    std::vector<QVariantList> filas(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) filas[r] << rs.at(r, c);
    const int cNro = rs.fieldIndex(QStringLiteral("Nro."));
    const int cId = rs.fieldIndex(QStringLiteral("ID"));
    std::stable_sort(filas.begin(), filas.end(), [&](const QVariantList& a, const QVariantList& b) {
        const int na = intOf(a[cNro]), nb = intOf(b[cNro]);
        return na != nb ? na < nb : intOf(a[cId]) < intOf(b[cId]);
    });
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < rs.fieldCount(); ++c) rs.setAt(r, c, filas[r][c]);
        // The new number is written after the row's own cells, or the copied old number would
        // overwrite it.
        if (boolReenumerar) rs.setAt(r, cNro, r + 1);
    }
    if (boolReenumerar && n > 0) rs.Move(n - 1);
    if (m_productosModel) m_productosModel->refresh();
}

// Copies the current line into the entry boxes for editing. With no table or no current line, the
// boxes and both out parameters keep what they had. intRenglonToEdit receives the line's product
// id, not its number, and is 0 for a line without product.
void clsAppVentasPresupuesto::setRenglonEdit(QLineEdit* txtNombre, QLineEdit* txtCod, QLineEdit* txtCant, QLineEdit* TXTDTO,
                                             QLineEdit* TXTPRECIOU, QLineEdit* txtPrecioUConDto, QLineEdit* txtIvaAlic,
                                             QLineEdit* txtImpIva, QLineEdit* txtPUConIva, QLineEdit* txtSTotalSinIVA,
                                             QLineEdit* txtTotalIva, QLineEdit* TXTTOTAL, int& intRenglonToEdit,
                                             int& OfertaRenglonId)
{
    if (!rsProductos) return;
    const Recordset& rs = *rsProductos;
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) return;
    auto texto = [&](const char* f) { return CStr(val(rs, r, QLatin1String(f))); };
    txtNombre->setText(texto("Descripcion"));
    // The code is stored padded to 20 characters, so the blanks are taken off before it is shown.
    txtCod->setText(texto("Codigo").trimmed());
    txtCant->setText(texto("Cant."));
    TXTDTO->setText(texto("Dto."));
    TXTPRECIOU->setText(texto("PU"));
    txtPrecioUConDto->setText(texto("PU Con Dto."));
    txtIvaAlic->setText(texto("IVA"));
    txtImpIva->setText(texto("Imp. IVA"));
    txtPUConIva->setText(texto("PU Con IVA."));
    txtSTotalSinIVA->setText(texto("STotal Sin IVA."));
    txtTotalIva->setText(texto("Total Iva"));
    TXTTOTAL->setText(texto("TOTAL"));
    intRenglonToEdit = intOf(val(rs, r, QStringLiteral("ID")));
    OfertaRenglonId = intOf(val(rs, r, QStringLiteral("ofpOfertaProductoId")));
}

int clsAppVentasPresupuesto::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

// Counted from 1, while the table counts from 0; 0 stands for no table. setBookMark takes the same
// numbering, so a value read here can be handed back to it.
int clsAppVentasPresupuesto::getBookMark() const { return rsProductos ? rsProductos->AbsolutePosition() + 1 : 0; }

void clsAppVentasPresupuesto::setBookMark(int pB)
{
    // A position that no longer exists, as after deleting lines, is ignored and the current line
    // stays.
    if (rsProductos && pB >= 1 && pB <= rsProductos->RecordCount()) rsProductos->Move(pB - 1);
}

// --- Prices and totals per currency -------------------------------------------------------------

Currency clsAppVentasPresupuesto::getPreciosByLista(int ProducID, int IdLista)
{
    // Asks on the main connection. getPreciosByListaConn2 sends the same question on the lookup
    // connection, so a change to the parameters has to be made in both.
    Command cmd(MainConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

Currency clsAppVentasPresupuesto::getPreciosByListaConn2(int ProducID, int IdLista)
{
    Command cmd(LookupConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

Currency clsAppVentasPresupuesto::getCotizByProdId(int ProducID)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {ProducID});
    // An unknown product gives 1, which leaves a price unchanged when divided by it. A known
    // product with an empty rate gives 0, so the callers replace a zero by 1 before they divide.
    return rs.RecordCount() == 0 ? Currency(1) : curAt(rs, 0, QStringLiteral("monCotiza"));
}

Currency clsAppVentasPresupuesto::getImpuestoByProdID(int ProdID)
{
    // The product's VAT rate comes first among its taxes for a sale (document type 1).
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {ProdID, 1});
    // A product without tax rows is taken at a rate of 0, and rows after the first are not looked
    // at.
    return rs.RecordCount() == 0 ? Currency() : curAt(rs, 0, QStringLiteral("impAlicuota"));
}

// Prices the lines again for another list and returns the descriptions of the products that list
// does not have. The sums start from zero and are rebuilt line by line, also for the lines that
// keep their price. With prsMoneda 1 the amounts are added to rsTotalMonedas without clearing it,
// so that table has to be started anew before the call.
QStringList clsAppVentasPresupuesto::cambiarLista(int intLista)
{
    QStringList faltan;
    dblMontoCompra = dblSumaRent = dblMonto = dblMontoOferta = prsMontoIva = prsTotal = dblPorcRent = Currency();
    if (!rsProductos || rsProductos->RecordCount() == 0) return faltan;
    Recordset& rs = *rsProductos;
    const int n = rs.RecordCount();
    for (int r = 0; r < n; ++r) {
        const int prod = intOf(val(rs, r, QStringLiteral("ID")));
        // A line without product belongs to no list: it keeps its amounts and just goes back into
        // the totals below.
        if (prod != 0) {
            const int moneda = intOf(val(rs, r, QStringLiteral("monMonedasId")));
            // getRentProductoByLista asks the same thing but returns nothing when the product is
            // missing, so the presence of the row is checked here first.
            const Recordset enLista = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {intLista, prod});
            if (enLista.RecordCount() == 0) {
                // The new list lacks the product: its line keeps its price, cost and profit.
                faltan << val(rs, r, QStringLiteral("Descripcion")).toString();
                dblMontoCompra += curAt(rs, r, QStringLiteral("PrecioCompra"));
                dblSumaRent += curAt(rs, r, QStringLiteral("RentDeseada"));
            } else {
                Currency precio, costo, rent;
                getRentProductoByLista(prod, intLista, precio, costo, rent, moneda);
                Currency pu = getPreciosByLista(prod, intLista);
                if (moneda != 0) {
                    // The list's price is in pesos and the line is in the product's currency: 1000
                    // at a rate of 250 becomes 4,00.
                    Currency rate = getCotizByProdId(prod);
                    if (rate.isZero()) rate = Currency(1);
                    pu = two(pu / rate);
                }
                const Currency dto = curAt(rs, r, QStringLiteral("Dto."));
                const Currency iva = curAt(rs, r, QStringLiteral("IVA"));
                const double cant = dblAt(rs, r, QStringLiteral("Cant."));
                // The new price takes the line's discount and drops its surcharge, which the line
                // then shows as none: what it shows is what its price holds.
                const RenglonConIva l = renglonConIva(pu, dto, Currency(), iva, cant);
                put(rs, r, QStringLiteral("PU"), cur(pu));
                put(rs, r, QStringLiteral("Rec."), cur(Currency()));
                ponerRenglonConIva(rs, r, l);
                // The cost is the list's unit cost times the line's quantity; this also replaces a
                // cost that came from an offer or an agreement.
                const Currency compra = costo * Currency::fromDouble(cant);
                put(rs, r, QStringLiteral("PrecioCompra"), cur(compra));
                put(rs, r, QStringLiteral("PrecioCompraUnitario"), cur(costo));
                put(rs, r, QStringLiteral("RentDeseada"), cur(rent));
                dblMontoCompra += compra;
                dblSumaRent += rent;
            }
        }
        // Read from the cells after they were rewritten, so repriced and unchanged lines enter the
        // sums the same way.
        sumarTotales(curAt(rs, r, QStringLiteral("STotal Sin IVA.")), curAt(rs, r, QStringLiteral("Total Iva")),
                     curAt(rs, r, QStringLiteral("TOTAL")));
        // Divided by the full number of lines from the start, so the value is the true average
        // once the last line has been added.
        dblPorcRent = dblSumaRent / Currency(n);
        if (prsMoneda == 1)
            addSubTotalMoneda(intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("Moneda")).toString(),
                              curAt(rs, r, QStringLiteral("STotal Sin IVA.")), curAt(rs, r, QStringLiteral("Total Iva")),
                              curAt(rs, r, QStringLiteral("TOTAL")));
    }
    dblMontoOferta = Currency();
    if (m_productosModel) m_productosModel->refresh();
    return faltan;
}

// Starts the sums per currency from nothing. The old model shows the old table, so its pointer is
// dropped, and a grid sees the new table after IniciaGrillaTotalesMonedas has been called again.
void clsAppVentasPresupuesto::IniciaRSTotalesMonedas()
{
    rsTotalMonedas = nuevaTabla({QStringLiteral("MonId"), QStringLiteral("Moneda"), QStringLiteral("Sub Total"),
                                 QStringLiteral("IVA"), QStringLiteral("TOTAL"), QStringLiteral("Cotiz")},
                                {tInt(), tTxt(), tVar(), tVar(), tVar(), tCur()});
    m_totalesModel = nullptr;
}

void clsAppVentasPresupuesto::IniciaGrillaTotalesMonedas(QTableView* grid)
{
    // An existing table is kept, so sums added before the grid was ready are shown and not lost.
    if (!rsTotalMonedas) IniciaRSTotalesMonedas();
    auto* m = new DocumentGridModel(rsTotalMonedas);
    m_totalesModel = m;
    // Cotiz is left out of the locks: the rate can be typed, and calcularSubTotalesShow uses
    // whatever the cell holds.
    for (const char* f : {"MonId", "Moneda", "Sub Total", "IVA", "TOTAL"}) m->setLocked(QLatin1String(f));
    for (const char* f : {"Sub Total", "IVA", "TOTAL", "Cotiz"}) {
        m->setRightAligned(QLatin1String(f));
        m->setAmountFormat(QLatin1String(f));
    }
    if (!grid) return;
    m->bind(grid);
    grid->setWindowTitle(QStringLiteral("TOTALES"));
    setWidths(grid, *rsTotalMonedas,
              {{QStringLiteral("Moneda"), 1000}, {QStringLiteral("Sub Total"), 1200}, {QStringLiteral("IVA"), 1000},
               {QStringLiteral("TOTAL"), 1200}, {QStringLiteral("Cotiz"), 500}});
    hideColumns(grid, *rsTotalMonedas, {QStringLiteral("MonId")});
}

// Adds a line's amounts, in the line's own currency, to the row of that currency. The first amount
// creates the row with the official rate of that moment; later ones leave the rate alone, so a
// typed one survives the adding of lines. The totals in pesos are not renewed here:
// calcularSubTotalesShow has to be called for that.
void clsAppVentasPresupuesto::addSubTotalMoneda(int pMonId, const QString& pMoneda, Currency pSUBTOTAL, Currency pIVA,
                                                Currency pTotal)
{
    if (!rsTotalMonedas) IniciaRSTotalesMonedas();
    Recordset& rs = *rsTotalMonedas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (intOf(val(rs, r, QStringLiteral("MonId"))) != pMonId) continue;
        put(rs, r, QStringLiteral("Sub Total"), cur(curAt(rs, r, QStringLiteral("Sub Total")) + pSUBTOTAL));
        put(rs, r, QStringLiteral("IVA"), cur(curAt(rs, r, QStringLiteral("IVA")) + pIVA));
        put(rs, r, QStringLiteral("TOTAL"), cur(curAt(rs, r, QStringLiteral("TOTAL")) + pTotal));
        if (m_totalesModel) m_totalesModel->refresh();
        return;
    }
    rs.appendRow(QVariantList{pMonId, pMoneda.leftJustified(20, QLatin1Char(' '), true), cur(pSUBTOTAL), cur(pIVA), cur(pTotal),
                              cur(MainFunctions().getCotizOficial(pMonId))});
    if (m_totalesModel) m_totalesModel->refresh();
}

// The reverse of addSubTotalMoneda, to be given the amounts exactly as they were added. The row
// stays, with its rate, even when its sums reach zero, and a currency without a row is ignored.
// The name is not used, which is why importarPresupuesto can pass an empty one.
void clsAppVentasPresupuesto::delSubTotalMoneda(int pMonId, const QString&, Currency pSUBTOTAL, Currency pIVA, Currency pTotal)
{
    if (!rsTotalMonedas) return;
    Recordset& rs = *rsTotalMonedas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (intOf(val(rs, r, QStringLiteral("MonId"))) != pMonId) continue;
        put(rs, r, QStringLiteral("Sub Total"), cur(curAt(rs, r, QStringLiteral("Sub Total")) - pSUBTOTAL));
        put(rs, r, QStringLiteral("IVA"), cur(curAt(rs, r, QStringLiteral("IVA")) - pIVA));
        put(rs, r, QStringLiteral("TOTAL"), cur(curAt(rs, r, QStringLiteral("TOTAL")) - pTotal));
        if (m_totalesModel) m_totalesModel->refresh();
        return;
    }
}

// Puts the official rate back in each row, over any rate typed by the user. The rates have to be
// in their cells before calcularSubTotalesShow runs, since that is where it reads them.
void clsAppVentasPresupuesto::actualizarCotizaciones()
{
    if (!rsTotalMonedas) return;
    Recordset& rs = *rsTotalMonedas;
    for (int r = 0; r < rs.RecordCount(); ++r)
        put(rs, r, QStringLiteral("Cotiz"), cur(MainFunctions().getCotizOficial(intOf(val(rs, r, QStringLiteral("MonId"))))));
    calcularSubTotalesShow();
    if (m_totalesModel) m_totalesModel->refresh();
}

void clsAppVentasPresupuesto::calcularSubTotalesShow()
{
    // Rebuilt from zero at each call, so it may be repeated freely; without a table per currency
    // the three amounts are zero. As an example, 100 in a currency at 350 adds 35000 pesos to the
    // subtotal.
    prsSubTotalShow = prsTotalShow = prsMontoIvaShow = Currency();
    if (!rsTotalMonedas) return;
    const Recordset& rs = *rsTotalMonedas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency cotiz = curAt(rs, r, QStringLiteral("Cotiz"));
        // Each currency's sums in pesos, rounded once, as the server checks them.
        prsSubTotalShow += importeEnPesos(curAt(rs, r, QStringLiteral("Sub Total")), cotiz);
        prsTotalShow += importeEnPesos(curAt(rs, r, QStringLiteral("TOTAL")), cotiz);
        prsMontoIvaShow += importeEnPesos(curAt(rs, r, QStringLiteral("IVA")), cotiz);
    }
}

// --- Profitability and cost review --------------------------------------------------------------

bool clsAppVentasPresupuesto::getRentabilidadSuperada() const
{
    // True means the quote earns enough. It compares the sum of the lines' subtotals, before the
    // quote's global bonus, with their cost raised by the average wanted profit, so it is right
    // just while the line methods have kept those three sums current.
    return QuoteLineMath::rentabilidadSuficiente(dblMonto, dblMontoCompra, dblPorcRent, SessionSettings().BOOL_AUTORIZACION);
}

// Gives the list's price, cost and wanted profit of a product through the last references. When
// the list lacks the product they are left untouched, so callers pass variables that start at
// zero. With a currency, price and cost are divided by the product's rate; the profit is a
// percentage and needs no conversion.
void clsAppVentasPresupuesto::getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras,
                                                     Currency& pRecargo, int pMoneda)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRentabilidadProductoByCat"), {CataID, ProdID});
    if (rs.RecordCount() == 0) return;
    const Currency precio = curAt(rs, 0, QStringLiteral("prdPrecio"));
    const Currency costo = curAt(rs, 0, QStringLiteral("prdPrecioCompraConDto"));
    if (pMoneda != 0) {
        // The rate comes from the same row when the procedure returns it, which saves a second
        // query for each product.
        Currency rate = rs.fieldIndex(QStringLiteral("monCotiza")) >= 0 ? curAt(rs, 0, QStringLiteral("monCotiza"))
                                                                          : getCotizByProdId(ProdID);
        if (rate.isZero()) rate = Currency(1);
        pPrecio = two(precio / rate);
        pPrecioCompras = two(costo / rate);
    } else {
        pPrecio = precio;
        pPrecioCompras = costo;
    }
    // A list surcharge of 30 with a session minimum of 20 gives 20; with a minimum of 0 there is
    // no cap and it stays 30.
    pRecargo = QuoteLineMath::rentDeseada(curAt(rs, 0, QStringLiteral("cprRecargo")), SessionSettings().MinimumProfit);
}

bool clsAppVentasPresupuesto::getRentSuperadaByPreId(int pPreId)
{
    // Asks about the quote as it is stored, not as it is in memory: one returned row is enough for
    // true.
    return CallProcedureRecordset(QStringLiteral("getVentasPresupuestoRentabilidadSuperada"), {pPreId}).RecordCount() > 0;
}

QString clsAppVentasPresupuesto::getLogsAutorizar(int pPreId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLogsPresupuestoByPrId"), {pPreId});
    // Takes the first row the procedure returns and builds "date - user - note" from it, closed by
    // a carriage return so that further text can follow. Without rows the text is empty.
    if (rs.RecordCount() == 0) return QString();
    return CStr(val(rs, 0, QStringLiteral("plaFecha"))) + QStringLiteral(" - ") + CStr(val(rs, 0, QStringLiteral("plaUsuario")))
           + QStringLiteral(" - ") + CStr(val(rs, 0, QStringLiteral("plaNota"))) + QLatin1Char('\r');
}

// Builds the cost review in rsProductos, in place of the quote's lines. The columns differ, so
// addProducto, updateRenglon and the other line methods must not be used on this object until
// IniciaGrillaProductos has built its own table again.
void clsAppVentasPresupuesto::IniciaGrillaProdModificarPrecios(QTableView* grd, int pPreId)
{
    const QStringList names = {QStringLiteral("ID"),       QStringLiteral("Codigo"), QStringLiteral("Cod.Prv"),
                               QStringLiteral("Descripcion"), QStringLiteral("Costo U"), QStringLiteral("Costo"),
                               QStringLiteral("Rec. Lista"), QStringLiteral("Límite"), QStringLiteral("P. Venta"),
                               QStringLiteral("Cant."),    QStringLiteral("S. Total"), QStringLiteral("Diferencia"),
                               QStringLiteral("Rent."),    QStringLiteral("ProdId"), QStringLiteral("CostoU")};
    std::vector<QMetaType> t(names.size(), tVar());
    // Positions in the list of names above: ID and ProdId are whole numbers. Moving a name means
    // moving its index here.
    t[0] = tInt();
    t[13] = tInt();
    rsProductos = nuevaTabla(names, t);
    auto* m = new DocumentGridModel(rsProductos);
    m_productosModel = m;
    // The unit cost is the one cell the user may type in.
    for (const QString& f : names)
        if (f != QLatin1String("Costo U")) m->setLocked(f);
    // fromUtf8 and not QLatin1String, as one of the names has an accent that Latin-1 would read as
    // two characters, and the column would not be found.
    for (const char* f : {"Costo U", "Costo", "Rec. Lista", "Límite", "P. Venta", "Cant.", "S. Total", "Diferencia", "Rent."})
        m->setRightAligned(QString::fromUtf8(f));
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PENDIENTE"));
        setWidths(grd, *rsProductos,
                  {{QStringLiteral("Codigo"), 500}, {QStringLiteral("Cod.Prv"), 1000}, {QStringLiteral("Descripcion"), 3000},
                   {QStringLiteral("Costo U"), 700}, {QStringLiteral("Costo"), 900}, {QStringLiteral("Rec. Lista"), 500},
                   {QStringLiteral("Límite"), 900}, {QStringLiteral("P. Venta"), 900}, {QStringLiteral("Cant."), 500},
                   {QStringLiteral("S. Total"), 900}, {QStringLiteral("Diferencia"), 700}, {QStringLiteral("Rent."), 500}});
        hideColumns(grd, *rsProductos, {QStringLiteral("ID"), QStringLiteral("ProdId"), QStringLiteral("CostoU")});
    }
    // Quote 0 leaves an empty grid, ready to be filled by a later call.
    if (pPreId == 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoRenglonRentSinSup"), {pPreId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency costo = curAt(rs, r, QStringLiteral("rpsCosto"));
        const double cant = dblAt(rs, r, QStringLiteral("rpsCantidad"));
        const Currency limite = two(curAt(rs, r, QStringLiteral("Limite")));
        const Currency sub = curAt(rs, r, QStringLiteral("rpsSTotalSinIVA"));
        // Shown twice: in Costo U, where it can be typed over, and in the hidden CostoU, which
        // keeps the value the line came with.
        const Currency costoU = QuoteLineMath::costoUnitario(costo, cant);
        // The values follow the order of the names above. The difference is the limit less the
        // subtotal, so a positive one is what the line falls short by. With a cost of 1000, a
        // limit of 1200 and a subtotal of 1150 it is 50, and the margin is 13,04.
        rsProductos->appendRow(QVariantList{
            intOf(val(rs, r, QStringLiteral("rpsRengloPresupuestoId"))),
            CStr(val(rs, r, QStringLiteral("prdCodigo"))) + CStr(val(rs, r, QStringLiteral("prdNroCodigo"))),
            val(rs, r, QStringLiteral("prpCodigoProveedor")), val(rs, r, QStringLiteral("prdNombre")), cur(costoU), cur(costo),
            cur(curAt(rs, r, QStringLiteral("rpsRentDeseada"))), cur(limite), cur(curAt(rs, r, QStringLiteral("rpsPrecioConDto"))),
            cant, cur(sub), cur(limite - sub), cur(QuoteLineMath::margen(sub, costo)),
            intOf(val(rs, r, QStringLiteral("rpsProductoId"))), cur(costoU)});
    }
    m->refresh();
}

QString clsAppVentasPresupuesto::getCostosToXML()
{
    // Meant for the table of the cost review, where ID is the stored line's id and not the
    // product's. What is sent is Costo, the cost of the whole line, so a unit cost typed by the
    // user counts after it has been carried over to that column.
    QString rows;
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r)
            rows += QStringLiteral("<File  RengID=\"") + xmlEscape(numeroXml(val(*rsProductos, r, QStringLiteral("ID"))))
                    + QStringLiteral("\" vCosto=\"") + xmlEscape(numeroXml(val(*rsProductos, r, QStringLiteral("Costo"))))
                    + QStringLiteral("\"/>");
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

QVariant clsAppVentasPresupuesto::updateRenglonesCostos()
{
    // An Error from the server ends here and comes back as an invalid QVariant, so the caller has
    // to test the answer to learn that nothing was confirmed.
    try {
        Command cmd(MainConnection(), QStringLiteral("updateVentasPresupuestosRengCostos"));
        cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823, getCostosToXML());
        return MainFunctions().GetStoreProcedureRta(cmd);
    } catch (const Error&) {
        return QVariant();
    }
}

// --- Storage ------------------------------------------------------------------------------------

QString clsAppVentasPresupuesto::getRenglonesToXML()
{
    // Writes one File element per line, with the attributes of kXml in their order. Lines without
    // product go too, with id 0. No table, or an empty one, gives an empty ROOT.
    QString out = QStringLiteral("<ROOT>");
    if (rsProductos) {
        const Recordset& rs = *rsProductos;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            out += QStringLiteral("<File ");
            for (const Atributo& a : kXml) {
                const QVariant v = val(rs, r, QLatin1String(a.columna));
                // Numbers take the form with a decimal point; the description is written as it is.
                // Both are escaped afterwards, since a quote mark or an ampersand in a description
                // would break the XML.
                const QString text = a.numero ? numeroXml(v) : (v.isNull() ? QString() : v.toString());
                out += QLatin1Char(' ') + QLatin1String(a.nombre) + QStringLiteral("=\"") + xmlEscape(text) + QLatin1Char('"');
            }
            out += QStringLiteral("/>");
        }
        // Leaves the table past its last row. delProducto and setRenglonEdit then find no current
        // line and do nothing until the position is set again, for instance with setBookMark.
        rsProductos->Move(rs.RecordCount());
    }
    return out + QStringLiteral("</ROOT>");
}

void clsAppVentasPresupuesto::avisarRechazoImportes(int rta) const
{
    // Speaks up for -35 and -36 and stays silent for any other answer, so the callers pick those
    // two out and give their own message for the rest.
    if (rta == -35) {
        // The program's own rule is the server's: it finds the line and says why.
        const QString renglon = rsProductos ? renglonConIvaRechazado(*rsProductos) : QString();
        MsgBox(renglon.isEmpty() ? kRenglonNoCuadra : QStringLiteral("No se puede guardar el presupuesto: %1.").arg(renglon),
               vbCritical);
    } else if (rta == -36) {
        MsgBox(kTotalesNoCuadran, vbCritical);
    }
}

// Stores a new quote, header and lines, in a single procedure call and returns the server's
// answer. The user has already been told about an answer of 0 or less. The header amounts come as
// parameters, while the state and the reason are taken from prsEstadoId and mavMotivoId, which
// have to be set before the call.
int clsAppVentasPresupuesto::addPresupuesto(int ClienteID, const QDate& fecha, const QDate& fechaEntrega, const QString& nota,
                                            Currency subTotal, Currency bonif, Currency subTotalTotal, Currency totalIva,
                                            Currency total, int lista, int vendedor, const QString& pstrLog,
                                            const QString& nombre, int pAcuerdoId, int pTieneOfertas, int moneda)
{
    const QString xml = getRenglonesToXML();
    Command cmd(MainConnection(), QStringLiteral("addPresupuesto"));
    cmd.addParameter(QStringLiteral("ClienteID"), adVarChar, adParamInput, 50, QString::number(ClienteID));
    // Dates travel as text of eight characters, year first, so they do not depend on the regional
    // settings of either side.
    cmd.addParameter(QStringLiteral("pprsFecha"), adVarChar, adParamInput, 8, toYmd(fecha));
    cmd.addParameter(QStringLiteral("pprsFechaEntrega"), adVarChar, adParamInput, 8, toYmd(fechaEntrega));
    // Cut here to the declared length, so that a long note is shortened instead of exceeding the
    // parameter. The log and the name below are cut for the same reason.
    cmd.addParameter(QStringLiteral("pprsNota"), adLongVarWChar, adParamInput, 4000, nota.left(4000));
    cmd.addParameter(QStringLiteral("pprsSubTotal"), adCurrency, adParamInput, 0, cur(subTotal));
    cmd.addParameter(QStringLiteral("pprsBonif"), adCurrency, adParamInput, 0, cur(bonif));
    cmd.addParameter(QStringLiteral("pprsSubTotalTotal"), adCurrency, adParamInput, 0, cur(subTotalTotal));
    cmd.addParameter(QStringLiteral("pprsTotalIva"), adCurrency, adParamInput, 0, cur(totalIva));
    cmd.addParameter(QStringLiteral("pprsTotal"), adCurrency, adParamInput, 0, cur(total));
    cmd.addParameter(QStringLiteral("EstadoId"), adInteger, adParamInput, 0, prsEstadoId);
    cmd.addParameter(QStringLiteral("ListaID"), adInteger, adParamInput, 0, lista);
    cmd.addParameter(QStringLiteral("VendedorId"), adInteger, adParamInput, 0, vendedor);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("pplaNota"), adLongVarWChar, adParamInput, 1073741823, pstrLog.left(2000));
    cmd.addParameter(QStringLiteral("pprsNombre"), adVarChar, adParamInput, 50, nombre.trimmed().left(50));
    cmd.addParameter(QStringLiteral("pmavMotivoId"), adInteger, adParamInput, 0, mavMotivoId);
    cmd.addParameter(QStringLiteral("pAcuerdoId"), adInteger, adParamInput, 0, pAcuerdoId);
    cmd.addParameter(QStringLiteral("pTieneOfertas"), adInteger, adParamInput, 0, pTieneOfertas);
    cmd.addParameter(QStringLiteral("pprsMoneda"), adInteger, adParamInput, 0, moneda);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // The answers with a known meaning are tested first; the last branch takes any value of 0 or
    // below and would otherwise hide them behind the general message.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -4) MsgBox(QStringLiteral("Solo un usuario con permiso de edición de renglones puede cargar renglones sin producto"), vbCritical);
    else if (rta == -35 || rta == -36) avisarRechazoImportes(rta);
    else if (rta < 0 || rta == 0) MsgBox(QStringLiteral("Error al cargar el presupuesto"), vbCritical);
    return rta;
}

// Rewrites a stored quote with its lines. The salesman and the name are accepted but not sent, so
// a change to them is not stored here. The state and the reason again come from the object's own
// fields.
int clsAppVentasPresupuesto::updatePresupuesto(int intNotaPedidoId, const QString& nota, Currency subTotal, Currency bonif,
                                               Currency subTotalTotal, Currency totalIva, Currency total, int lista,
                                               int /*prsVendedor*/, const QString& pstrLog, const QString& /*prsNombre*/,
                                               int pAcuerdoId)
{
    const QString xml = getRenglonesToXML();
    Command cmd(MainConnection(), QStringLiteral("updatePresupuesto"));
    cmd.addParameter(QStringLiteral("intPedId"), adInteger, adParamInput, 0, intNotaPedidoId);
    cmd.addParameter(QStringLiteral("podvSubTotal"), adCurrency, adParamInput, 0, cur(subTotal));
    cmd.addParameter(QStringLiteral("podvBonif"), adCurrency, adParamInput, 0, cur(bonif));
    cmd.addParameter(QStringLiteral("pprsSubTotalTotal"), adCurrency, adParamInput, 0, cur(subTotalTotal));
    cmd.addParameter(QStringLiteral("pprsTotalIva"), adCurrency, adParamInput, 0, cur(totalIva));
    cmd.addParameter(QStringLiteral("podvTotal"), adCurrency, adParamInput, 0, cur(total));
    cmd.addParameter(QStringLiteral("pnota"), adVarChar, adParamInput, 4000, nota.left(4000));
    cmd.addParameter(QStringLiteral("pprsEstadoId"), adInteger, adParamInput, 0, prsEstadoId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("ListaID"), adInteger, adParamInput, 0, lista);
    cmd.addParameter(QStringLiteral("pplaNota"), adVarChar, adParamInput, 4000, pstrLog.left(2000));
    cmd.addParameter(QStringLiteral("pmavMotivoId"), adInteger, adParamInput, 0, mavMotivoId);
    cmd.addParameter(QStringLiteral("pAcuerdoId"), adInteger, adParamInput, 0, pAcuerdoId);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Answers without a branch here are returned with no message, so the caller still has to look
    // at the value before taking the quote as saved.
    if (rta == -1) MsgBox(QStringLiteral("Error al editar la nota de pedido"), vbCritical);
    else if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (rta == -4) MsgBox(QStringLiteral("Solo un usuario con permiso de edición de renglones puede cargar renglones sin producto"), vbCritical);
    else if (rta == -35 || rta == -36) avisarRechazoImportes(rta);
    return rta;
}

// Reads the quote's header into the fields and leaves the lines alone. When the quote does not
// exist it returns false before changing any field. acuAcuerdoId is not among the values read
// here; setFormToEdit is what sets it.
bool clsAppVentasPresupuesto::load(int pPresId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoById"), {pPresId});
    if (rs.RecordCount() == 0) return false;
    auto v = [&](const char* f) { return val(rs, 0, QLatin1String(f)); };
    prsPresupuestoId = intOf(v("prsPresupuestoId"));
    prsFecha = v("prsFecha").toDate();
    prsMonto = curAt(rs, 0, QStringLiteral("prsMonto"));
    prsFechaEntrega = v("prsFechaEntrega").toDate();
    prsNota = v("prsNota").toString();
    prsBonif = curAt(rs, 0, QStringLiteral("prsBonif"));
    prsSubTotal = curAt(rs, 0, QStringLiteral("prsSubTotal"));
    prsMoneda = intOf(v("prsMoneda"));
    prsCliente = intOf(v("prsCliente"));
    prsEstadoId = intOf(v("prsEstadoId"));
    prsVendedorId = intOf(v("prsVendedorId"));
    prsLista = intOf(v("prsLista"));
    prsTotal = curAt(rs, 0, QStringLiteral("prsTotal"));
    prsPasoAutorizacion = intOf(v("prsPasoAutorizacion"));
    sucSucursalId = intOf(v("sucSucursalId"));
    mavMotivoId = intOf(v("mavMotivoId"));
    if (!v("prsFechaCierre").isNull()) prsFechaCierre = v("prsFechaCierre").toDateTime();
    return true;
}

// Fills the window's boxes from a stored quote and then its lines through setPedido. It returns
// false, with nothing changed, when the quote does not exist.
bool clsAppVentasPresupuesto::setFormToEdit(int intNotaPedidoId, QLineEdit* CodCli, QLineEdit* Clientes, QLineEdit* txtFecha,
                                            QLineEdit* txtFechaEntrega, QLineEdit* TXTSUBTOTAL, QLineEdit* txtBonif,
                                            QLineEdit* TXTTOTAL, QPlainTextEdit* txtNota, QComboBox* cboLista,
                                            QComboBox* cboVendedor, int& ClienteID, QCheckBox* TieneOferta)
{
    auto& mf = MainFunctions();
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoById"), {intNotaPedidoId});
    if (rs.RecordCount() == 0) return false;
    auto v = [&](const char* f) { return val(rs, 0, QLatin1String(f)); };
    ClienteID = intOf(v("prsCliente"));
    // Has to be known before setPedido runs, which decides by it whether the lines also go into
    // the sums per currency.
    prsMoneda = intOf(v("prsMoneda"));
    CodCli->setText(QString::number(ClienteID));
    // The choice of lists depends on the customer and on the session's salesman, so the box is
    // filled before the stored list is looked up in it.
    mf.llenacbo(cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{ClienteID, CurrentSession().usuVendedor});
    // Clears the selection that filling may have left, so the list shown is the one setComboBox
    // picks and not simply the first entry.
    cboLista->setCurrentIndex(-1);
    mf.setComboBox(cboLista, intOf(v("prsLista")));
    Clientes->setText(v("cliNombre").toString());
    // A quote without a registered customer keeps its list: the box shows it but cannot be
    // changed.
    if (ClienteID == 0) cboLista->setEnabled(false);
    TieneOferta->setChecked(intOf(v("prsTieneOfertas")) == 1);
    txtFecha->setText(formatDate(v("prsFecha").toDate()));
    txtFechaEntrega->setText(v("prsFechaEntrega").isNull() ? QString() : formatDate(v("prsFechaEntrega").toDate()));
    TXTSUBTOTAL->setText(CStr(v("prsSubTotal")));
    txtBonif->setText(CStr(v("prsBonif")));
    TXTTOTAL->setText(CStr(v("prsMonto")));
    mf.setComboBox(cboVendedor, intOf(v("prsVendedorId")));
    if (!v("prsNota").isNull()) txtNota->setPlainText(v("prsNota").toString());
    // addProducto adds to these sums for each stored line, so they have to start from zero. The
    // table of lines is not emptied here: IniciaGrillaProductos has to come first, and it also
    // clears the VAT and the total.
    dblMonto = dblMontoCompra = dblPorcRent = dblSumaRent = Currency();
    acuAcuerdoId = intOf(v("acuAcuerdoId"));
    setPedido(intNotaPedidoId, intOf(v("prsLista")));
    return true;
}

// Feeds the stored lines through addProducto, which rebuilds the table and the sums with the
// amounts as they were stored, without pricing anything again. Names and codes of suppliers are
// read afresh from the product; the stored description serves the lines without product.
void clsAppVentasPresupuesto::setPedido(int intPedidoId, int pListaId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPresupuestoById"), {intPedidoId});
    // Passed as the wanted profit of each line. If it is not zero it goes before the list's own,
    // and if it is zero addProducto takes the profit of the list.
    const Currency minimo = SessionSettings().MinimumProfit;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto c = [&](const char* f) { return curAt(rs, r, QLatin1String(f)); };
        // Local copies, because addProducto takes the cost and the rate by reference. A stored
        // cost is used as the cost of the whole line; a zero makes addProducto take the list's
        // cost instead.
        Currency costo = c("rpsCosto");
        Currency cotiz = c("monCotiza");
        const Currency total = c("rpsTotal");
        addProducto(intOf(val(rs, r, QStringLiteral("rpsProductoId"))), dblAt(rs, r, QStringLiteral("rpsCantidad")),
                    val(rs, r, QStringLiteral("prdCodigo")).toString(), c("rpsPrecio"), c("rpsDto"), c("rpsRec"),
                    c("rpsPrecioConDto"), total, c("rpsIVA"), c("rpsImpIva"), c("rpsPrecioUConIva"), c("rpsSTotalSinIVA"),
                    c("rpsTotalIva"), total, pListaId, costo, minimo, intOf(val(rs, r, QStringLiteral("rpsNroReng"))),
                    intOf(val(rs, r, QStringLiteral("ofpOfertaProductoId"))), 0, val(rs, r, QStringLiteral("rpsDescrip")).toString(),
                    intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("monDescrip")).toString(), cotiz);
        // addProducto leaves the sums per currency alone, so the same three amounts are added to
        // them here.
        if (prsMoneda == 1)
            addSubTotalMoneda(intOf(val(rs, r, QStringLiteral("monMonedasId"))), val(rs, r, QStringLiteral("monDescrip")).toString(),
                              c("rpsSTotalSinIVA"), c("rpsTotalIva"), total);
    }
}

int clsAppVentasPresupuesto::deletePresupuesto(int intNotaPedidoId)
{
    // Returns the server's answer, or 0 when the procedure gives back no row or a null.
    return intOf(firstValue(CallProcedureRecordset(QStringLiteral("getVentasEliminarPresupuesto"), {intNotaPedidoId})));
}

// --- Lines without product ----------------------------------------------------------------------

void clsAppVentasPresupuesto::IniciaGrillaRengloSinProductos(QTableView* grd, int pPresuId)
{
    // Lists the lines of a stored quote that have no product, so that one can be assigned to each.
    // The code and product columns start empty, and a ProdID of 0 marks a line still waiting for
    // its product.
    const QStringList names = {QStringLiteral("ID"),      QStringLiteral("Descripcion"), QStringLiteral("Codigo"),
                               QStringLiteral("Cod.Prv"), QStringLiteral("Producto"),    QStringLiteral("ProdID")};
    rsRengSinProd = nuevaTabla(names, {tInt(), tVar(), tVar(), tVar(), tVar(), tInt()});
    auto* m = new DocumentGridModel(rsRengSinProd);
    m_sinProdModel = m;
    for (const QString& f : names) m->setLocked(f);
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("RENGLONES SIN PRODUCTOS"));
        setWidths(grd, *rsRengSinProd,
                  {{QStringLiteral("Descripcion"), 3500}, {QStringLiteral("Codigo"), 1000}, {QStringLiteral("Cod.Prv"), 1000},
                   {QStringLiteral("Producto"), 4500}});
        hideColumns(grd, *rsRengSinProd, {QStringLiteral("ID"), QStringLiteral("ProdID")});
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getPresupuestoRenglonesSinProductos"), {pPresuId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        rsRengSinProd->appendRow(QVariantList{intOf(val(rs, r, QStringLiteral("rpsRengloPresupuestoId"))),
                                              val(rs, r, QStringLiteral("rpsDescrip")), QVariant(), QVariant(), QVariant(), 0});
    if (rsRengSinProd->RecordCount() > 0) rsRengSinProd->Move(rsRengSinProd->RecordCount() - 1);
    m->refresh();
}

// Despite the name, no row is added: the product with this code is assigned to the current row. An
// unknown code, or no current row, changes nothing. The assignment stays in memory until
// setRenglonesSinProductos sends it.
void clsAppVentasPresupuesto::addRenglonSinProducto(const QString& strCod)
{
    if (!rsRengSinProd) return;
    Recordset& t = *rsRengSinProd;
    const int row = t.AbsolutePosition();
    if (row < 0 || row >= t.RecordCount()) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByCod"), {strCod});
    if (rs.RecordCount() == 0) return;
    put(t, row, QStringLiteral("Codigo"), strCod);
    const QVariant prv = val(rs, 0, QStringLiteral("prpCodigoProveedor"));
    if (!prv.isNull() && prv.isValid() && !prv.toString().isEmpty()) put(t, row, QStringLiteral("Cod.Prv"), prv);
    put(t, row, QStringLiteral("Producto"), val(rs, 0, QStringLiteral("prdNombre")));
    put(t, row, QStringLiteral("ProdID"), intOf(val(rs, 0, QStringLiteral("prdProductoId"))));
    if (m_sinProdModel) m_sinProdModel->refresh();
}

// Sends the pairs of line id and product id to the server, with the list and the minimum profit to
// price them by. Rows without an assigned product go along with a ProdID of 0. Returns the
// server's answer, 0 if it is null.
int clsAppVentasPresupuesto::setRenglonesSinProductos(int pCataId, Currency pCUR_RENTA_MINIMA)
{
    // What is sent when there is no table or no row, so the procedure receives a valid document in
    // that case too.
    QString xml = QStringLiteral("<ROOT></ROOT>");
    if (rsRengSinProd && rsRengSinProd->RecordCount() > 0) {
        // The writer walks the table; the row the user is on stays the current one.
        const int actual = rsRengSinProd->AbsolutePosition();
        xml = MainFunctions().GeneraXML(*rsRengSinProd, {QStringLiteral("ID"), QStringLiteral("ProdID")},
                                        {QStringLiteral("ID"), QStringLiteral("ProdID")});
        rsRengSinProd->Move(actual);
    }
    Command cmd(MainConnection(), QStringLiteral("setVentasPresupuestoRengSinProductos"));
    cmd.addParameter(QStringLiteral("pXml"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("CataId"), adInteger, adParamInput, 0, pCataId);
    cmd.addParameter(QStringLiteral("pCUR_RENTA_MINIMA"), adCurrency, adParamInput, 0, cur(pCUR_RENTA_MINIMA));
    return intOf(MainFunctions().GetStoreProcedureRta(cmd));
}

// --- Conversion, discard, import ----------------------------------------------------------------

bool clsAppVentasPresupuesto::getQttyRenglonesSinProductos(int pPreId)
{
    const QVariant v = firstValue(CallProcedureRecordset(QStringLiteral("getQttyPresupuestoRenglonesSinProductos"), {pPreId}));
    // True when the stored quote still has lines without product. No answer counts as none.
    return v.isValid() && !v.isNull() && CDbl(v) != 0;
}

// Turns a quote into a sales order and links the two. The lines are those in rsProductos, which
// must have been filled beforehand, because load brings in just the header. Lines without product
// are left out. A positive result means success; otherwise the reason has already been shown and
// the server's code is returned.
int clsAppVentasPresupuesto::setPresupuestoToPedido(int pClienteId, int pPresupuestoId, const QDate& /*prsFecha*/,
                                                    int /*pVendId*/, Currency vBonif, const QString& prsNota, int prsLista,
                                                    int VendedorId, int pSucId, int pTieneOferta)
{
    // Kept outside the transaction's body because the messages after it need both. Each attempt
    // assigns the two again, so nothing from a repeated attempt is left in them.
    int orden = 0;
    int rta = 0;
    // The order and the link are one transaction; a conflict runs all of it again, so the order
    // object is rebuilt on every attempt. Messages wait until the transaction has ended.
    runInTransaction(MainConnection(), [&] {
        clsAppVentasNotaPedido np;
        // Keeps the order object from showing its own messages, since a message box would hold the
        // transaction open until the user answered it.
        np.avisos = false;
        np.initPedido();
        // Read inside the transaction, so the authorization step and the currency handed to
        // addNotaPedido below belong to the same attempt. The agreement's id still is the one
        // setFormToEdit left.
        load(pPresupuestoId);
        if (rsProductos) {
            const Recordset& rs = *rsProductos;
            for (int r = 0; r < rs.RecordCount(); ++r) {
                const int prod = intOf(val(rs, r, QStringLiteral("ID")));
                if (prod == 0) continue;
                const double cant = dblAt(rs, r, QStringLiteral("Cant."));
                // The price passes through the discount, the quote's bonus and the surcharge: 100
                // with 10, 5 and 2 percent goes to 90, 85,50 and 87,21, and 3 units make 261,63.
                const auto c = QuoteLineMath::conversion(curAt(rs, r, QStringLiteral("PU")), curAt(rs, r, QStringLiteral("Dto.")),
                                                         vBonif, curAt(rs, r, QStringLiteral("Rec.")), cant);
                // The unit price and the subtotal get their taxes separately and are rounded each
                // on its own, so the total is not the rounded unit price times the quantity.
                const Currency puImp = dec(np.getPrecioConImpProducto(1, prod, c.p3));
                const Currency total = dec(np.getPrecioConImpProducto(1, prod, c.subTotal));
                const int moneda = intOf(val(rs, r, QStringLiteral("monMonedasId")));
                np.addProducto(prod, QString(), curAt(rs, r, QStringLiteral("PU")), curAt(rs, r, QStringLiteral("Dto.")), vBonif,
                               curAt(rs, r, QStringLiteral("Rec.")), c.p3, puImp, Currency(), cant, c.subTotal, total,
                               intOf(val(rs, r, QStringLiteral("ofpOfertaProductoId"))), moneda, 0, pClienteId, 1, prsLista,
                               Currency(), Currency(), moneda, QString(), Currency());
            }
        }
        // The quote's bonus is in each line's price (and its "Bon."): the order's header takes none,
        // so that neither its print nor a later reading of the order counts it twice.
        orden = np.addNotaPedido(VendedorId, pClienteId, QDate::currentDate(), Currency(),
                                 Currency::fromDouble(np.odvMonto), 0, prsNota, prsLista, 0, QString(), prsPasoAutorizacion,
                                 pSucId, pTieneOferta, acuAcuerdoId, prsMoneda);
        // No order, so there is nothing to link: its code is kept for the message and the attempt
        // is given up.
        if (orden <= 0) {
            rta = orden;
            return false;
        }
        Command cmd(MainConnection(), QStringLiteral("setVentasPresupuestoToPedido"));
        cmd.addParameter(QStringLiteral("PresupuestoId"), adInteger, adParamInput, 0, pPresupuestoId);
        cmd.addParameter(QStringLiteral("NotaPedidoId"), adInteger, adParamInput, 0, orden);
        rta = intOf(MainFunctions().GetStoreProcedureRta(cmd));
        // When the server refuses the link, the order is given up along with it, so that no order
        // stays behind for a quote that was already converted or not authorized.
        return rta > 0;
    });
    if (rta > 0) return rta;
    // The missing permission is tested first because either step can report it. Next comes a
    // failed order, whose code must not be read as one of the link's; -2 and -3 are answers of the
    // link.
    if (rta == -20) MsgBox(kSinPermiso, vbCritical);
    else if (orden <= 0) MsgBox(QStringLiteral("Error al cargar la nota de pedido"), vbCritical);
    else if (rta == -2) MsgBox(QStringLiteral("El presupuesto ya fue transformado o descartado"), vbCritical);
    else if (rta == -3) MsgBox(QStringLiteral("El presupuesto está pendiente de autorización o fue rechazado"), vbCritical);
    else MsgBox(QStringLiteral("No se encontró el presupuesto"), vbCritical);
    return rta <= 0 ? rta : -1;
}

int clsAppVentasPresupuesto::setPresupuestoToDescartado(int pPresupuestoId, const QString& strNota)
{
    // The note is cut to 2000 characters, as the log is when a quote is saved. A missing answer
    // comes back as 0.
    return intOf(firstValue(
        CallProcedureRecordset(QStringLiteral("setVentasPresupuestoToAnulado"), {pPresupuestoId, strNota.left(2000)})));
}

// Brings the lines of another quote into this one, after emptying it if pQuitar is set.
// pImpPrecios keeps the other quote's prices, otherwise they come from the list ListaId; pImpDto
// keeps its discounts and surcharges, otherwise both are zero. VAT rates, costs and wanted profits
// are read anew, and the amounts are worked out again from those values.
void clsAppVentasPresupuesto::importarPresupuesto(int intId, int ListaId, int /*CliID*/, bool pQuitar, bool pImpPrecios,
                                                  bool pImpDto)
{
    if (!rsProductos) IniciaGrillaProductos(nullptr, prsMoneda != 0);
    if (pQuitar && rsProductos->RecordCount() > 0) {
        Recordset& rs = *rsProductos;
        while (rs.RecordCount() > 0) {
            // delProducto works on the current row, so the first one is made current each time.
            // The sums per currency, the running sums and the row itself go in this order, because
            // both subtractions read the row.
            rs.Move(0);
            if (prsMoneda != 0)
                delSubTotalMoneda(intOf(val(rs, 0, QStringLiteral("monMonedasId"))), QString(),
                                  curAt(rs, 0, QStringLiteral("STotal Sin IVA.")), curAt(rs, 0, QStringLiteral("Total Iva")),
                                  curAt(rs, 0, QStringLiteral("TOTAL")));
            delProducto();
            rs.removeRow(0);
        }
        if (m_productosModel) m_productosModel->refresh();
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPresupuestoById"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int prod = intOf(val(rs, r, QStringLiteral("rpsProductoId")));
        if (prod == 0) continue; // a line without product has nothing to be priced from
        const Currency dto = pImpDto ? curAt(rs, r, QStringLiteral("rpsDto")) : Currency();
        const Currency rec = pImpDto ? curAt(rs, r, QStringLiteral("rpsRec")) : Currency();
        Currency pu = pImpPrecios ? curAt(rs, r, QStringLiteral("rpsPrecio")) : getPreciosByListaConn2(prod, ListaId);
        const int monProd = intOf(val(rs, r, QStringLiteral("MonProdId")));
        // Stays at zero for a product in pesos, and addProducto then stores a rate of 1.
        Currency rate;
        if (prsMoneda == 1 && monProd != 0) {
            rate = getCotizByProdId(prod);
            if (rate.isZero()) rate = Currency(1);
            // The price is taken as pesos, whichever source it came from, and divided by the
            // product's rate: 1000 at 250 gives 4,00.
            pu = two(pu / rate);
        }
        const Currency iva = getImpuestoByProdID(prod);
        const double cant = dblAt(rs, r, QStringLiteral("rpsCantidad"));
        const auto l = QuoteLineMath::importado(pu, dto, rec, cant, iva);
        const Currency sub = l.subTotal;
        // Left at zero so that addProducto takes the list's cost; the zero profit passed below
        // does the same for the wanted profit, and the zero order numbers the line after the last
        // one.
        Currency costo;
        Currency cotiz = prsMoneda != 0 ? rate : Currency();
        // addProducto adds nothing for a product the server does not find. Comparing the count
        // keeps the sums per currency from taking an amount that has no line.
        const int antes = getProductosCount();
        addProducto(prod, cant, val(rs, r, QStringLiteral("prdCodigo")).toString(), pu, dto, rec, l.puDto, l.total, iva, l.impIva,
                    l.puConIva, sub, l.totalIva, l.total, ListaId, costo, Currency(), 0, 0, 0, QString(),
                    prsMoneda != 0 ? monProd : 0, prsMoneda != 0 ? val(rs, r, QStringLiteral("monDescrip")).toString() : QString(),
                    cotiz);
        if (prsMoneda != 0 && getProductosCount() > antes)
            addSubTotalMoneda(monProd, val(rs, r, QStringLiteral("monDescrip")).toString(), sub, l.totalIva, l.total);
    }
}

// --- Search lists -------------------------------------------------------------------------------

void clsAppVentasPresupuesto::IniciaListaPresupuesto(QTreeWidget* lst)
{
    // Sets up the eight columns that searchInto fills by position, so a column added or moved here
    // has to be changed there too.
    lst->clear();
    lst->setColumnCount(8);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Cierre"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Sucursal"),
                          QStringLiteral("Estado"), QStringLiteral("Nombre")});
    for (int c = 0; c < 8; ++c) {
        lst->headerItem()->setTextAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        // Never narrower than its caption ("Fecha Creación" is wider than the usual width).
        lst->setColumnWidth(c, std::max(twipsToPixels(1400), lst->header()->sectionSizeHint(c)));
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setFrameShadow(QFrame::Plain);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
}

// The four searches differ in procedure and arguments and share this filling. The old results are
// cleared before the query, so a search that finds nothing, or fails, leaves an empty list.
void clsAppVentasPresupuesto::searchInto(QTreeWidget* lst, const QString& procedure, const QVariantList& args)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(procedure, args);
    const QString fmt = sessionAmountFormat();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = CStr(val(rs, r, QStringLiteral("prsPresupuestoId")));
        auto* it = new QTreeWidgetItem(lst);
        // The hidden key carries the prefix "NP-" before the quote's number, while the visible
        // text is the bare number; code that reads the key has to take the prefix off.
        it->setData(0, Qt::UserRole, QStringLiteral("NP-") + id);
        it->setText(0, id);
        it->setText(1, CStr(val(rs, r, QStringLiteral("audFecCrea"))));
        // The closing date is empty for a quote without one, and the cell then stays blank, as
        // does the name's below.
        if (const QVariant v = val(rs, r, QStringLiteral("prsFechaCierre")); !v.isNull()) it->setText(2, CStr(v));
        it->setText(3, Format(val(rs, r, QStringLiteral("prsMonto")), fmt));
        it->setText(4, CStr(val(rs, r, QStringLiteral("audUser"))));
        it->setText(5, CStr(val(rs, r, QStringLiteral("sucDescript"))));
        it->setText(6, CStr(val(rs, r, QStringLiteral("pseDesc"))));
        if (const QVariant v = val(rs, r, QStringLiteral("prsNombre")); !v.isNull()) it->setText(7, CStr(v));
        for (int c = 1; c < 8; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void clsAppVentasPresupuesto::setGrillaBuscarFechas(int intId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                                                    int pFechaCreacion, int vSucursal, int vMonId, QTreeWidget* lst)
{
    // The arguments are matched by position and do not follow the method's own order: the branch
    // goes before the mark for the creation date. Both dates are sent as text, year first.
    searchInto(lst, QStringLiteral("getVentasPresupuestoFecha"),
               {toYmd(dtmFecDesde), toYmd(dtmFecHasta), intId, vAccion, vSucursal, pFechaCreacion, vMonId});
}

void clsAppVentasPresupuesto::setGrillaBuscarUltimas(int intCli, int intUltimas, int vAccion, int vSucursal, int vMoneda,
                                                     QTreeWidget* lst)
{
    // The number of quotes goes before the customer here, the other way round than in the method's
    // parameters.
    searchInto(lst, QStringLiteral("getVentasPresupuestoUltimas"), {intUltimas, intCli, vAccion, vSucursal, vMoneda});
}

void clsAppVentasPresupuesto::setGrillaBuscarPorNumero(int intClienteId, int NroDesde, int NroHasta, int vAccion, int vSucursal,
                                                       int vMonId, QTreeWidget* lst)
{
    // The range of numbers comes first and the customer after it, unlike in the method.
    searchInto(lst, QStringLiteral("getVentasPresupuestoNumero"), {NroDesde, NroHasta, intClienteId, vAccion, vSucursal, vMonId});
}

void clsAppVentasPresupuesto::setGrillaBuscarPorUsuario(int intClienteId, const QString& strUser, int vAccion, int vSucursal,
                                                        int vMoneda, QTreeWidget* lst)
{
    // The user goes before the customer, in contrast to the order in which the method receives
    // them.
    searchInto(lst, QStringLiteral("getVentasPresupuestoUsuario"), {strUser, intClienteId, vAccion, vSucursal, vMoneda});
}

// --- Sales-order operations ---------------------------------------------------------------------

void clsAppVentasPresupuesto::IniciaGrillaProdPend(QTableView* grd)
{
    rsProdPendientes = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                   QStringLiteral("Cantidad")},
                                  {tInt(), tTxt(), tVar(), tDbl()});
    auto* m = new DocumentGridModel(rsProdPendientes);
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PENDIENTE"));
    } else {
        // No member keeps this model, unlike those of the other grids, so without a grid to bind
        // it to it is freed at once. The table itself stays and can be filled by setProdPend.
        delete m;
    }
}

void clsAppVentasPresupuesto::setProdPend(int intId)
{
    // IniciaGrillaProdPend has to be called first; it is what creates the table that is emptied
    // and filled here.
    if (!rsProdPendientes) throw Error(91, QStringLiteral("La tabla de productos pendientes no fue creada"));
    Recordset& t = *rsProdPendientes;
    while (t.RecordCount() > 0) t.removeRow(0);
    // The code shown is the trimmed product code followed at once by the product's id: "AB" and 15
    // give AB15.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPendientesByNPId"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        t.appendRow(QVariantList{intOf(val(rs, r, QStringLiteral("rovRenglonOrdVentaId"))),
                                 CStr(val(rs, r, QStringLiteral("prdCodigo"))).trimmed() + CStr(val(rs, r, QStringLiteral("prdProductoId"))),
                                 val(rs, r, QStringLiteral("prdNombre")), dblAt(rs, r, QStringLiteral("Qtty"))});
}

// Annuls the sales order a quote became, with its lines, as the order's own annulment does.
void clsAppVentasPresupuesto::anular(int intId)
{
    // A fresh order object supplies the lines by the order's id, so nothing has to be loaded in
    // this quote before the call.
    clsAppVentasNotaPedido pedido;
    CallProcedureExecute(QStringLiteral("anularVentasNotaPedido"), {intId, pedido.getRenglonesToXMLByNotaId(intId)});
}

void clsAppVentasPresupuesto::cargarVentaInicial(int intClienteId, int intNotaId)
{
    CallProcedureExecute(QStringLiteral("addVentaInicial"), {intClienteId, intNotaId});
}

// Like the two checks after it, this one takes the id of a sales order, not of a quote. An empty
// text means the order may be changed; otherwise the text is ready to be shown to the user.
QString clsAppVentasPresupuesto::checkNotaPedidoProductosEnviados(int intId)
{
    return chequeo(QStringLiteral("getQtyNotaPedidoProductosEnviadosByNpID"), intId, QStringLiteral("Parte del pedido ya fue facturado"));
}

QString clsAppVentasPresupuesto::checkNotaPedidoImpresa(int intId)
{
    return chequeo(QStringLiteral("checkQtyNotaPedidoImpresaByNpID"), intId, QStringLiteral("El pedido ya fue impreso"));
}

QString clsAppVentasPresupuesto::checkNotaPedidoAnulada(int intId)
{
    return chequeo(QStringLiteral("checkQtyNotaPedidoAnuladaByNpID"), intId, QStringLiteral("El pedido esta anulado"));
}

QString clsAppVentasPresupuesto::addPedidoMovil(const QString& strXML, const QString& strFileName, int idCli)
{
    // The work is done by an order object made for this call, so the quote held here is neither
    // read nor changed.
    clsAppVentasNotaPedido np;
    return np.addPedidoMovil(strXML, strFileName, idCli);
}

} // namespace qv
