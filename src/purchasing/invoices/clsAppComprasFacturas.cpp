/*
 * Keeps the tables of a purchase invoice being entered (lines, supplier and general discounts,
 * surcharges, other taxes, taxes per rate), works out its amounts, and exchanges them with the
 * server through stored procedures. Adding, editing or deleting a line adjusts the running sum
 * dblMonto and then calls calcularImpuestos, which rebuilds the base and total of each rate from
 * the lines. calcularTotales starts from those bases and lowers them in place, so
 * calcularImpuestos has to run before every calcularTotales. For storage, addFactura turns the
 * tables into texts and sends them in one call. The line table must first be laid out by
 * IniciaGrillaProductos with the letter held in strLetraDefault, because the texts look up the
 * invoiced quantity under that name. The rest checks, loads, deletes and searches stored invoices.
 */
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include "purchasing/RenglonCompra.h"
#include "purchasing/ListasBusqueda.h"
#include "products/ProductCode.h"

#include "core/FormControls.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/CellDelegate.h"
#include "core/DocumentGridModel.h"
#include "core/InputBoxes.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }

// Names and types are matched by position, so both lists must have the same length and order.
RecordsetPtr newTable(const QStringList& names, std::vector<QMetaType> types)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(names, std::move(types));
    return rs;
}

QVariant vc(Currency c) { return QVariant::fromValue(c); }

// A cell as an amount: empty and null cells are 0; a typed text is read in the Argentine form.
Currency cur(const QVariant& v)
{
    // This is what lets a null base of the tax table, or an empty cell, enter a sum without
    // raising an error.
    if (!v.isValid() || v.isNull()) return {};
    const QString t = CStr(v).trimmed();
    if (t.isEmpty()) return {};
    Currency c;
    if (isNumberValue(v)) return CCur(v);
    // Text that parseAmount rejects counts as 0 and raises nothing.
    if (!parseAmount(t, &c)) return {};
    return c;
}


// dblMonto is a double, but additions to it pass through Currency, so binary remainders don't pile
// up from line to line.
Currency curOf(double d) { return Currency::fromDouble(d); }

int cantDecimales() { return MainFunctions().getImporteDecimales(); }

// One attribute value of a list: commas written as points, escaped.
QString val(const QVariant& v)
{
    return xmlEscape(CStr(v).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The rows form of the shared list writer, over the given rows of a table.
QString rowsXml(const Recordset& rs, const QStringList& attrs, const QStringList& cols, const std::vector<int>& rows)
{
    // An empty selection returns before the columns are looked up, so a missing column raises
    // error 3265 only when there is a row to write.
    if (rows.empty()) return QStringLiteral("<ROOT></ROOT>");
    // attrs and cols run in parallel: attrs[k] is the name under which the value of cols[k] goes
    // out. Field positions are resolved once here, not for each row.
    std::vector<int> idx;
    for (const QString& c : cols) {
        const int i = rs.fieldIndex(c);
        if (i < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(c));
        idx.push_back(i);
    }
    QString s = QStringLiteral("<ROOT>");
    for (int r : rows) {
        s += QStringLiteral("<File ");
        for (size_t k = 0; k < idx.size(); ++k) {
            const QVariant v = rs.at(r, idx[k]);
            // A null cell stops the whole text with error 94; the attribute is not left out.
            // Adjustments entered by hand have a null "ID", so their texts must not list that
            // column.
            if (!v.isValid() || v.isNull()) throw Error(94, QStringLiteral("Uso no válido de Null"));
            s += QLatin1Char(' ') + attrs[int(k)] + QStringLiteral("=\"") + val(v) + QLatin1Char('"');
        }
        s += QStringLiteral(" />");
    }
    return s + QStringLiteral("</ROOT>");
}

std::vector<int> allRows(const Recordset& rs)
{
    std::vector<int> v;
    for (int r = 0; r < rs.RecordCount(); ++r) v.push_back(r);
    return v;
}

// Layout of one grid column. A width of 0 twips leaves the width as it is, and a hidden column
// stays in the table, where code still reads it (row ids, tax ids, bookmarks).
struct Col { const char* name; int twips; bool right; bool locked; bool hidden; bool amount; };

// Formats go to the model and widths and visibility to the view. With no grid the model is still
// prepared and nothing is bound, which is how the constructor uses it.
void layoutGrid(QTableView* grd, DocumentGridModel* m, const Recordset& rs, std::initializer_list<Col> cols)
{
    for (const Col& c : cols) {
        const QString n = QString::fromUtf8(c.name);
        m->setLocked(n, c.locked);
        if (c.amount) m->setAmountFormat(n);
        if (c.right) m->setRightAligned(n);
    }
    m->setButtonColumns({QStringLiteral("B")});
    if (!grd) return;
    m->bind(grd);
    for (const Col& c : cols) {
        const int i = rs.fieldIndex(QString::fromUtf8(c.name));
        // A column named in the layout but absent from the table is skipped, since -1 is no valid
        // view column.
        if (i < 0) continue;
        grd->setColumnHidden(i, c.hidden);
        if (c.twips > 0) fitColumnWidth(grd, i, twipsToPixels(c.twips));
    }
    // Index fieldCount() is one past the last field, the place of the button column "B" set above.
    grd->setColumnWidth(rs.fieldCount(), twipsToPixels(245));
}

// A model that has a parent is left for that parent to delete; one without a parent belongs to
// this object and is deleted here. The slot is a QPointer, so it is already null if the old model
// was destroyed along with its parent.
void replaceModel(QPointer<DocumentGridModel>& slot, DocumentGridModel* m)
{
    if (slot && !slot->parent()) delete slot.data();
    slot = m;
}

// Accepts an empty slot, so callers can change a table without asking whether its model still
// exists.
void refresh(const QPointer<DocumentGridModel>& m)
{
    if (m) m->refresh();
}

// Deletes the current row and keeps a valid position. With three rows and the last one current
// (position 2), two remain, 2 is past the end, and MoveLast goes to position 1. With no current
// row it does nothing.
void removeCurrent(Recordset& rs)
{
    if (rs.RecordCount() == 0 || rs.eof() || rs.AbsolutePosition() < 0) return;
    rs.removeRow(rs.AbsolutePosition());
    if (rs.AbsolutePosition() >= rs.RecordCount() && rs.RecordCount() > 0) rs.MoveLast();
}

// The VAT grid's amounts are corrected by hand from the paper invoice: a typed point is the
// decimal comma there ("48.48" is 48,48, never 4.848).
class TaxGridModel : public DocumentGridModel {
public:
    using DocumentGridModel::DocumentGridModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        QVariant v = DocumentGridModel::data(index, role);
        // The flag is added to the rule the base model gives, and cells without a number rule stay
        // without one.
        if (role == NumberRuleRole && v.isValid()) return v.toInt() | NumberDotIsComma;
        return v;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        // Only text written into a cell with a number rule is converted. Values that arrive as
        // numbers go to the base model unchanged, and so does text in other cells.
        if (role == Qt::EditRole && value.typeId() == QMetaType::QString && data(index, NumberRuleRole).isValid())
            return DocumentGridModel::setData(index, dotAsComma(value.toString()), role);
        return DocumentGridModel::setData(index, value, role);
    }
};

// The line table is these six columns, then the invoiced quantity (named after the invoice
// letter), then the nine of kLineTail, then "Bookmark": 17 in all. The placeholder table joins the
// two lists directly and has 15, and addProducto tells the two apart by that count.
const QStringList kLineCols = {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Cod.Prov"),
                               QStringLiteral("Descripcion"), QStringLiteral("Precio U"), QStringLiteral("Cantidad")};
const QStringList kLineTail = {QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"),
                               QStringLiteral("Dto5"), QStringLiteral("Mas Dtos"), QStringLiteral("Precio"),
                               QStringLiteral("Sub. Total"), QStringLiteral("idRegRemPedido")};

} // namespace

// Creates each table without a grid, so the other methods can use the table pointers from the
// start. A window later calls the same methods with its grids, and each call replaces the table
// with an empty one.
clsAppComprasFacturas::clsAppComprasFacturas()
{
    IniciaRsDtosProveedor();
    IniciaGrillaOtrosDescuentos(nullptr);
    IniciaGrillaOtrosRecargos(nullptr);
    IniciaGrillaOtrosImpuestos(nullptr);
    IniciaGrillaImpuestos(nullptr);
    IniciaGrillaProductosInical(nullptr);
}

// Models bound to a parent are left to it; deleting them here as well would destroy them twice. A
// slot whose model is already gone reads as null and is passed over.
clsAppComprasFacturas::~clsAppComprasFacturas()
{
    for (auto* m : {m_lineModel.data(), m_impModel.data(), m_otrosModel.data(), m_recModel.data(), m_oiModel.data()})
        if (m && !m->parent()) delete m;
}

// Raises error 3265 for an unknown column, so -1 never reaches setAt as a position.
int clsAppComprasFacturas::col(const QString& name) const
{
    const int i = rsProductos->fieldIndex(name);
    if (i < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(name));
    return i;
}

// --- Lines ---------------------------------------------------------------------------------------

void clsAppComprasFacturas::IniciaGrillaProductosInical(QTableView* grd)
{
    // This placeholder has no invoiced-quantity and no "Bookmark" column. Lines can be added to
    // it, but updateRenglon finds no row here, and asking for the storage texts raises error 3265
    // because the letter's column is missing.
    QStringList names = kLineCols + kLineTail;
    std::vector<QMetaType> types(size_t(names.size()), tVar());
    types[0] = tInt();
    types[size_t(names.indexOf(QStringLiteral("Precio")))] = QMetaType::fromType<double>();
    rsProductos = newTable(names, std::move(types));
    auto* m = new DocumentGridModel(rsProductos);
    replaceModel(m_lineModel, m);
    layoutGrid(grd, m, *rsProductos,
               {{"ID", 100, false, false, true, false}, {"Codigo", 1000, false, true, false, false},
                {"Cod.Prov", 1000, false, true, false, false}, {"Descripcion", 2900, false, true, false, false},
                {"Precio U", 800, true, true, false, true}, {"Cantidad", 500, true, true, false, true},
                {"Dto1", 500, true, true, false, true}, {"Dto2", 500, true, true, false, true},
                {"Dto3", 500, true, true, false, true}, {"Dto4", 500, true, true, false, true},
                {"Dto5", 500, true, true, false, true}, {"Mas Dtos", 1000, true, true, false, false},
                {"Precio", 800, true, true, false, true}, {"Sub. Total", 800, true, true, false, true},
                {"idRegRemPedido", 0, false, true, true, false}});
    dblMonto = 0;
    dblImpuestos = 0;
}

void clsAppComprasFacturas::IniciaGrillaProductos(QTableView* grd, int, const QString& strtipo)
{
    // The letter becomes the name of the seventh column. updateRenglon, getRenglonesXML and
    // getRenglonesRemitoXML look that column up by strLetraDefault, so both must hold the same
    // text.
    const QString letra = strtipo.trimmed();
    QStringList names = kLineCols;
    names << letra << kLineTail << QStringLiteral("Bookmark");
    // One type for each of the 17 names, in their order. A column added to the names needs its
    // type at the same place here, its value in addProducto's row, and a new look at the count of
    // 17 tested there.
    std::vector<QMetaType> types = {tInt(), tVar(), tVar(), tVar(), tCur(), tCur(), tCur(), tVar(), tVar(), tVar(),
                                    tVar(), tVar(), tVar(), tCur(), tCur(), tVar(), tInt()};
    rsProductos = newTable(names, std::move(types));
    auto* m = new DocumentGridModel(rsProductos);
    replaceModel(m_lineModel, m);
    // The layout keeps a bare pointer to this text, so the byte array must live until layoutGrid
    // returns; a temporary would be gone too early.
    const QByteArray l = letra.toUtf8();
    layoutGrid(grd, m, *rsProductos,
               {{"ID", 100, false, false, true, false}, {"Codigo", 1000, false, true, false, false},
                {"Cod.Prov", 1000, false, true, false, false}, {"Descripcion", 2900, false, true, false, false},
                {"Precio U", 800, true, true, false, true}, {"Cantidad", 500, true, true, false, true},
                {l.constData(), 800, true, true, false, true},
                {"Dto1", 500, true, true, false, true}, {"Dto2", 500, true, true, false, true},
                {"Dto3", 500, true, true, false, true}, {"Dto4", 500, true, true, false, true},
                {"Dto5", 500, true, true, false, true}, {"Mas Dtos", 1000, true, true, false, false},
                {"Precio", 800, true, true, false, true}, {"Sub. Total", 800, true, true, false, true},
                {"idRegRemPedido", 0, false, true, true, false}, {"Bookmark", 0, false, true, true, false}});
    // Bookmarks start again along with the empty table, so keys taken from the former table must
    // not be used on this one. Emptying m_prodImp makes the taxes of each product be read from the
    // server again.
    m_nextBookmark = 1;
    dblMonto = 0;
    dblImpuestos = 0;
    m_prodImp.clear();
}

// Adds a line, or overwrites the line already present for the same receipt line, then recalculates
// the taxes. The net price and the amount are worked out here, so the amount argument is ignored,
// and the given net price counts only when netoRenglon returns no value.
void clsAppComprasFacturas::addProducto(int prodId, const QString& ProducCod, const QString& ProducDesc,
                                        Currency ProducPrecioU, Currency cantidad, Currency dto1, Currency dto2,
                                        Currency dto3, Currency dto4, Currency dto5, const QString& MasDtos,
                                        Currency ProducPrecioUConDto, int intRengloRemId, Currency, Currency,
                                        const QVariant& pCodProveedor)
{
    Recordset& rs = *rsProductos;
    // The line's net price and amount are the purchase line's one chain (a line imported or
    // loaded brings its price and discounts; what the server would refuse is never kept).
    ProducPrecioUConDto = compras::netoRenglon(ProducPrecioU, {dto1, dto2, dto3, dto4, dto5}, MasDtos).value_or(ProducPrecioUConDto);
    const Currency sub = compras::importeRenglon(cantidad, ProducPrecioUConDto);
    // The text of extra discounts is kept with decimal commas: "5.5+3" is stored as "5,5+3".
    QString mas = MasDtos;
    mas.replace(QLatin1Char('.'), QLatin1Char(','));
    // The invoiced-quantity column stands after "Cantidad" in the line table (none in the placeholder).
    const int q = rs.fieldCount() == 17 ? 6 : -1;
    // An id of 0 means that the line comes from no receipt line. Such lines are appended without a
    // search, so the same product can stand on several of them.
    if (intRengloRemId != 0) {
        const int cr = col(QStringLiteral("idRegRemPedido"));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            if (CLng(rs.at(r, cr)) != intRengloRemId) continue;
            // The old amount has to be read before "Sub. Total" is overwritten below, because the
            // running sum is corrected by the difference.
            const Currency viejo = cur(rs.at(r, col(QStringLiteral("Sub. Total"))));
            rs.setAt(r, col(QStringLiteral("Codigo")), ProducCod);
            rs.setAt(r, col(QStringLiteral("Descripcion")), ProducDesc);
            rs.setAt(r, col(QStringLiteral("Precio U")), vc(ProducPrecioU));
            rs.setAt(r, col(QStringLiteral("Cantidad")), vc(cantidad));
            // Position 6 is the invoiced quantity, which starts equal to "Cantidad". "ID" and
            // "Cod.Prov" are not rewritten, so an overwritten line keeps those it was added with.
            if (q >= 0) rs.setAt(r, q, vc(cantidad));
            const Currency d[5] = {dto1, dto2, dto3, dto4, dto5};
            for (int k = 0; k < 5; ++k) rs.setAt(r, col(QStringLiteral("Dto%1").arg(k + 1)), vc(d[k]));
            rs.setAt(r, col(QStringLiteral("Mas Dtos")), mas);
            rs.setAt(r, col(QStringLiteral("Precio")), vc(ProducPrecioUConDto));
            rs.setAt(r, col(QStringLiteral("Sub. Total")), vc(sub));
            rs.Move(r);
            // Replaces the old amount in the sum: with a sum of 1000, an old amount of 200 and a
            // new one of 250, it becomes 1050.
            dblMonto = (curOf(dblMonto) + sub - viejo).toDouble();
            refresh(m_lineModel);
            calcularImpuestos();
            return;
        }
    }
    // The values follow the column order of the table. The invoiced quantity and the bookmark go
    // in only when the table has 17 columns; otherwise the later values would land one column too
    // far right.
    QVariantList row;
    row << prodId << ProducCod << (pCodProveedor.isValid() ? QVariant(CStr(pCodProveedor)) : QVariant()) << ProducDesc
        << vc(ProducPrecioU) << vc(cantidad);
    if (rs.fieldCount() == 17) row << vc(cantidad);
    row << vc(dto1) << vc(dto2) << vc(dto3) << vc(dto4) << vc(dto5) << mas << vc(ProducPrecioUConDto) << vc(sub)
        << intRengloRemId;
    // Each new line takes the next number. Numbers of deleted lines are not given out again until
    // the table is laid out anew, so a key cannot come to mean another line.
    if (rs.fieldCount() == 17) row << m_nextBookmark++;
    rs.appendRow(row);
    rs.MoveLast();
    dblMonto = (curOf(dblMonto) + sub).toDouble();
    refresh(m_lineModel);
    // The taxes are rebuilt from all the lines, so this must follow the change to the table.
    calcularImpuestos();
}

// Finds a line by its key and not by its position, because positions shift. With keys 1, 2 and 3,
// deleting key 2 leaves key 3 at position 1. Returns -1 when the key is gone or the table has no
// "Bookmark" column.
int clsAppComprasFacturas::rowOfBookmark(int key) const
{
    const int b = rsProductos->fieldIndex(QStringLiteral("Bookmark"));
    if (b < 0) return -1;
    for (int r = 0; r < rsProductos->RecordCount(); ++r)
        if (CLng(rsProductos->at(r, b)) == key) return r;
    return -1;
}

// Rewrites price, quantities, discounts and amount of the line with this bookmark. The unnamed
// arguments are ignored, so product, code, description and receipt line stay as they were added.
void clsAppComprasFacturas::updateRenglon(int, const QString&, const QString&, Currency ProducPrecioU, Currency cantidad,
                                          Currency dto1, Currency dto2, Currency dto3, Currency dto4, Currency dto5,
                                          const QString& MasDtos, Currency ProducPrecioUConDto, int, Currency, Currency,
                                          int bookMark)
{
    Recordset& rs = *rsProductos;
    if (rs.RecordCount() == 0) return;
    // A line deleted after it was taken for editing is not there: no other line is touched.
    const int r = rowOfBookmark(bookMark);
    if (r < 0) return;
    // Makes the edited line the current one, on which delProducto would then act.
    rs.Move(r);
    rs.setAt(r, col(QStringLiteral("Precio U")), vc(ProducPrecioU));
    rs.setAt(r, col(QStringLiteral("Cantidad")), vc(cantidad));
    // The invoiced quantity follows the edited quantity. The column is found by the letter, so
    // error 3265 is raised if strLetraDefault is not the letter the table was laid out with.
    rs.setAt(r, col(strLetraDefault), vc(cantidad));
    const Currency d[5] = {dto1, dto2, dto3, dto4, dto5};
    for (int k = 0; k < 5; ++k) rs.setAt(r, col(QStringLiteral("Dto%1").arg(k + 1)), vc(d[k]));
    rs.setAt(r, col(QStringLiteral("Mas Dtos")), MasDtos);
    ProducPrecioUConDto = compras::netoRenglon(ProducPrecioU, {dto1, dto2, dto3, dto4, dto5}, MasDtos).value_or(ProducPrecioUConDto);
    rs.setAt(r, col(QStringLiteral("Precio")), vc(ProducPrecioUConDto));
    // Has to be read before the new amount is written two steps below, or the difference taken
    // from dblMonto would be zero.
    const Currency viejo = cur(rs.at(r, col(QStringLiteral("Sub. Total"))));
    const Currency sub = compras::importeRenglon(cantidad, ProducPrecioUConDto);
    rs.setAt(r, col(QStringLiteral("Sub. Total")), vc(sub));
    dblMonto = (curOf(dblMonto) - viejo + sub).toDouble();
    refresh(m_lineModel);
    calcularImpuestos();
}

void clsAppComprasFacturas::delProducto()
{
    Recordset& rs = *rsProductos;
    if (rs.RecordCount() == 0 || rs.eof() || rs.AbsolutePosition() < 0) return;
    // The amount comes from the current row, so it must be taken before removeCurrent moves to
    // another one.
    const Currency sub = cur(rs.value(QStringLiteral("Sub. Total")));
    dblMonto = roundAmount(curOf(dblMonto) - sub, cantDecimales()).toDouble();
    removeCurrent(rs);
    // With no lines left the sum is set to exactly 0, so no rounding remainder is carried into the
    // next lines.
    if (rs.RecordCount() == 0) dblMonto = 0;
    refresh(m_lineModel);
    calcularImpuestos();
}

void clsAppComprasFacturas::movenext()
{
    // Does nothing once past the last line, so a caller's loop may call it freely.
    if (!rsProductos->eof()) rsProductos->MoveNext();
}

int clsAppComprasFacturas::getProductosCount() const { return rsProductos->RecordCount(); }

// Splits discounts joined by plus signs: "10+5" gives "10" and "5". If a part before the last is
// not numeric the whole text gives an empty list, as with "10+x+5". The last part is returned
// without that test, so "10+5+" ends in an empty part.
QStringList clsAppComprasFacturas::explodeDescuentos(const QString& text)
{
    if (text.isEmpty()) return {};
    const QStringList parts = text.split(QLatin1Char('+'));
    for (int i = 0; i + 1 < parts.size(); ++i)
        if (!IsNumeric(parts[i])) return {};
    return parts;
}

// --- Adjustments -----------------------------------------------------------------------------------

void clsAppComprasFacturas::IniciaRsDtosProveedor()
{
    rsProveDtos = newTable({QStringLiteral("ID"), QStringLiteral("Descuento")}, {tInt(), tCur()});
}

void clsAppComprasFacturas::IniciaGrillaOtrosDescuentos(QTableView* grd)
{
    // "ID" stays null in this table because its rows are typed in and not chosen from a stored
    // list. calcularTotales reads the percentage from "Descuento".
    rsOtrosDtos = newTable({QStringLiteral("ID"), QStringLiteral("Motivo"), QStringLiteral("Descuento")}, {tInt(), tTxt(), tCur()});
    auto* m = new DocumentGridModel(rsOtrosDtos);
    replaceModel(m_otrosModel, m);
    layoutGrid(grd, m, *rsOtrosDtos,
               {{"ID", 100, false, true, true, false}, {"Motivo", 4100, false, true, false, false},
                {"Descuento", 1000, true, true, false, false}});
}

void clsAppComprasFacturas::IniciaGrillaOtrosRecargos(QTableView* grd)
{
    // "idIVA" ties a surcharge to the row of the tax table with the same ID, whose base it then
    // joins; 0 means that it belongs to no rate. calcularTotales and recargosSinBase read amount
    // and tax id by position (2 and 4), so the column order matters.
    rsOtrosRecargos = newTable({QStringLiteral("ID"), QStringLiteral("Motivo"), QStringLiteral("Recargo"), QStringLiteral("IVA"),
                                QStringLiteral("idIVA")},
                               {tInt(), tTxt(), tCur(), tTxt(), tInt()});
    auto* m = new DocumentGridModel(rsOtrosRecargos);
    replaceModel(m_recModel, m);
    layoutGrid(grd, m, *rsOtrosRecargos,
               {{"ID", 100, false, true, true, false}, {"Motivo", 3100, false, true, false, false},
                {"Recargo", 1000, true, true, false, false}, {"IVA", 1000, false, false, false, false},
                {"idIVA", 0, false, false, true, false}});
}

void clsAppComprasFacturas::IniciaGrillaOtrosImpuestos(QTableView* grd)
{
    rsOtrosImpuestos = newTable({QStringLiteral("ID"), QStringLiteral("Impuesto"), QStringLiteral("Importe")}, {tInt(), tTxt(), tCur()});
    auto* m = new DocumentGridModel(rsOtrosImpuestos);
    replaceModel(m_oiModel, m);
    layoutGrid(grd, m, *rsOtrosImpuestos,
               {{"ID", 100, false, true, true, false}, {"Impuesto", 4100, false, true, false, false},
                {"Importe", 1000, true, true, false, false}});
}

// Only the list changes here. The discount reaches the amounts with the next calcularImpuestos and
// calcularTotales.
void clsAppComprasFacturas::addProveeDescuentos(int pIntID, Currency pDto)
{
    rsProveDtos->appendRow(QVariantList{pIntID, vc(pDto)});
    rsProveDtos->MoveLast();
}

// Removes the first row with this ID and stops there; an ID that is not in the list changes
// nothing.
void clsAppComprasFacturas::delProveeDescuentos(int pIntID)
{
    for (int r = 0; r < rsProveDtos->RecordCount(); ++r) {
        if (CLng(rsProveDtos->at(r, 0)) == pIntID) {
            rsProveDtos->removeRow(r);
            return;
        }
    }
}

void clsAppComprasFacturas::addOtrosDescuentos(const QString& strdesc, Currency dblDto)
{
    rsOtrosDtos->appendRow(QVariantList{QVariant(), strdesc, vc(dblDto)});
    rsOtrosDtos->MoveLast();
    refresh(m_otrosModel);
}

void clsAppComprasFacturas::delOtrosDescuentos()
{
    removeCurrent(*rsOtrosDtos);
    refresh(m_otrosModel);
}

void clsAppComprasFacturas::addOtrosRecargos(const QString& strdesc, Currency dblDto, const QString& strIva, int intIva)
{
    rsOtrosRecargos->appendRow(QVariantList{QVariant(), strdesc, vc(dblDto), strIva, intIva});
    rsOtrosRecargos->MoveLast();
    // A provisional sum of all surcharges. calcularTotales starts it again from zero and leaves in
    // it only those that join no tax base.
    fcoRecargo += dblDto;
    refresh(m_recModel);
}

void clsAppComprasFacturas::delOtrosRecargos()
{
    Recordset& rs = *rsOtrosRecargos;
    if (rs.RecordCount() == 0 || rs.eof()) return;
    // The amount is read from the row about to go, so the subtraction must come before
    // removeCurrent.
    fcoRecargo -= cur(rs.value(QStringLiteral("Recargo")));
    removeCurrent(rs);
    refresh(m_recModel);
}

void clsAppComprasFacturas::addOtrosImpuestos(const QString& strdesc, Currency dblDto)
{
    rsOtrosImpuestos->appendRow(QVariantList{QVariant(), strdesc, vc(dblDto)});
    rsOtrosImpuestos->MoveLast();
    // Kept current between calculations; calcularTotales adds it up again from the table.
    fcoOtrosImpuestos += dblDto;
    refresh(m_oiModel);
}

void clsAppComprasFacturas::delOtrosImpuestos()
{
    Recordset& rs = *rsOtrosImpuestos;
    if (rs.RecordCount() == 0 || rs.eof()) return;
    // Taken from the current row before it is removed, as with the surcharges.
    fcoOtrosImpuestos -= cur(rs.value(QStringLiteral("Importe")));
    removeCurrent(rs);
    refresh(m_oiModel);
}

// --- Taxes per rate and totals ------------------------------------------------------------------------

void clsAppComprasFacturas::IniciaGrillaImpuestos(QTableView* grd)
{
    // The calculations address these columns by number: 1 is the base, 2 the rate, 3 the tax
    // amount and 4 the tax id. Moving a column means changing calcularImpuestos, calcularTotales,
    // setImpuestos, recalculaImpuesto, recargosSinBase and getRengXMLImpuestos as well.
    rsImpuestos = newTable({QStringLiteral("IVA"), QStringLiteral("Base"), QStringLiteral("Alicuota"), QStringLiteral("Total"),
                            QStringLiteral("ID")},
                           {tTxt(), tCur(), tCur(), tCur(), tInt()});
    auto* m = new TaxGridModel(rsImpuestos);
    replaceModel(m_impModel, m);
    for (const char* n : {"Base", "Total"}) m->setTwoDecimals(QString::fromUtf8(n));
    layoutGrid(grd, m, *rsImpuestos,
               {{"IVA", 1000, false, true, false, false}, {"Base", 800, false, false, false, false},
                {"Alicuota", 350, true, true, false, false}, {"Total", 800, true, false, false, false},
                {"ID", 0, false, true, true, false}});
    // Takes away the button column that layoutGrid adds to each grid, so it must come after that
    // call.
    m->setButtonColumns({});
}

// Loads the rates of an invoice type. Rows are removed one by one and the table itself is kept, so
// the grid stays bound to it. Bases are left null and totals 0 until calcularImpuestos runs, which
// this method does not do itself.
void clsAppComprasFacturas::setGrillaImpuestosFactura(int intTipoFacId)
{
    while (rsImpuestos->RecordCount()) rsImpuestos->removeRow(0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {intTipoFacId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rsImpuestos->appendRow(QVariantList{CStr(rs["impDesc"]), QVariant(), vc(cur(rs["impAlicuota"])), vc(Currency()),
                                            CLng(rs["impImpuestoId"])});
    rsImpuestos->MoveFirst();
    refresh(m_impModel);
}

// Returns the tax ids of a product, asking the server once per product until IniciaGrillaProductos
// empties the cache; a product without taxes is remembered too, as an empty list. The reference
// points into the cache, so finish with it before the next call, which may insert an entry.
const QVector<int>& clsAppComprasFacturas::impuestosDe(int prodId)
{
    auto it = m_prodImp.find(prodId);
    if (it != m_prodImp.end()) return *it;
    QVector<int> ids;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {prodId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int id = CLng(rs["impImpuestoId"]);
        ids << id;
        // Rates are kept by tax id and shared by all products, so the value read last for an id
        // applies to every line that carries it.
        m_alicuotas.insert(id, cur(rs["impAlicuota"]));
    }
    return *m_prodImp.insert(prodId, ids);
}

// Rebuilds base and total of each rate from the lines, starting from zero, which also undoes the
// discounts calcularTotales took from the bases. A line of 1000 with a 21 % tax adds 1000 to the
// base and 210 to the total of that rate. A line with two taxes adds its amount to both bases.
void clsAppComprasFacturas::calcularImpuestos()
{
    Recordset& imp = *rsImpuestos;
    const Recordset& lin = *rsProductos;
    dblImpuestos = 0;
    m_lineasSinBase = Currency();
    for (int r = 0; r < imp.RecordCount(); ++r) {
        imp.setAt(r, 1, vc(Currency()));
        imp.setAt(r, 3, vc(Currency()));
    }
    // With no lines the zeros just written are the result, and they still have to be shown.
    if (lin.RecordCount() == 0) {
        refresh(m_impModel);
        return;
    }
    if (imp.RecordCount() == 0) {
        // No rates on this type: every line stays out of the bases; nothing to ask the server.
        const int cs = lin.fieldIndex(QStringLiteral("Sub. Total"));
        for (int l = 0; l < lin.RecordCount(); ++l) m_lineasSinBase += cur(lin.at(l, cs));
        return;
    }
    const int dec = cantDecimales();
    const int cId = lin.fieldIndex(QStringLiteral("ID"));
    const int cSub = lin.fieldIndex(QStringLiteral("Sub. Total"));
    double total = 0;
    for (int l = 0; l < lin.RecordCount(); ++l) {
        const Currency sub = cur(lin.at(l, cSub));
        const QVector<int>& ids = impuestosDe(CLng(lin.at(l, cId)));
        bool enBase = false;
        for (int id : ids) {
            for (int r = 0; r < imp.RecordCount(); ++r) {
                if (CLng(imp.at(r, 4)) != id) continue;
                // The rate comes from the product's taxes, whereas calcularTotales uses the one
                // shown in the grid's third column.
                const Currency ali = m_alicuotas.value(id);
                const double t = sub.toDouble() * ali.toDouble() / 100.0;
                // The row's total is rounded after each line, while the overall sum adds unrounded
                // taxes. With two decimals, two lines taxed 0.333 each show 0.66 in the row, and
                // dblImpuestos gets 0.666.
                imp.setAt(r, 3, vc(roundAmount(cur(imp.at(r, 3)) + Currency::fromDouble(t), dec)));
                imp.setAt(r, 1, vc(roundAmount(cur(imp.at(r, 1)) + sub, dec)));
                total += t;
                enBase = true;
            }
        }
        // Reached when the product has no tax, or none that is listed for this invoice type. The
        // amount is counted apart, so that it is not lost from the invoice.
        if (!enBase) m_lineasSinBase += sub;
    }
    dblImpuestos = total;
    refresh(m_impModel);
}

// Applies the adjustments in a fixed order: supplier discounts, general discounts, surcharges,
// then tax on what is left. Base 1000 with 10 % from the supplier gives 900, a general 5 % takes
// 45 and leaves 855, a surcharge of 45 under that rate makes 900, and 21 % of it is 189. The
// lowered bases are written back, so a second run without calcularImpuestos in between would
// discount them again.
void clsAppComprasFacturas::calcularTotales()
{
    fcoDtoProveedor = fcoDtoGeneral = fcoSubTotalConDto = fcoTotal = fcoOtrosImpuestos = fcoRecargo = Currency();
    dblImpuestos = 0;
    Recordset& imp = *rsImpuestos;
    const Currency monto = curOf(dblMonto);
    auto descuentos = [&](const Recordset& dtos, Currency& acum) {
        const int c = dtos.fieldIndex(QStringLiteral("Descuento"));
        if (imp.RecordCount() > 0) {
            for (int r = 0; r < imp.RecordCount(); ++r) {
                for (int d = 0; d < dtos.RecordCount(); ++d) {
                    // The base is read again for each discount, so each one works on what the
                    // former left: 10 % and then 5 % of 1000 are 100 and 45.
                    Currency base = cur(imp.at(r, 1));
                    const Currency x = percentOf(base, cur(dtos.at(d, c)));
                    imp.setAt(r, 1, vc(base - x));
                    acum = (acum + x).rounded(2);
                }
            }
        } else {
            // Without rates there is no base to lower, so every discount is taken on the full sum
            // of the lines: 10 % and 5 % of 1000 are 100 and 50, and the subtotal below becomes
            // 850.
            for (int d = 0; d < dtos.RecordCount(); ++d) acum = (acum + percentOf(monto, cur(dtos.at(d, c)))).rounded(2);
        }
    };
    // The order matters for the split between both amounts: the general discounts must find the
    // bases already lowered by the supplier's.
    descuentos(*rsProveDtos, fcoDtoProveedor);
    descuentos(*rsOtrosDtos, fcoDtoGeneral);
    const Recordset& rec = *rsOtrosRecargos;
    for (int s = 0; s < rec.RecordCount(); ++s) {
        const Currency monto = cur(rec.at(s, 2));
        const int idIva = CLng(rec.at(s, 4));
        // A surcharge tied to a rate is taxed along with the goods, so it goes into that rate's
        // base and not into fcoRecargo, where it would count twice.
        if (idIva != 0 && imp.RecordCount() > 0) {
            for (int r = 0; r < imp.RecordCount(); ++r)
                if (CLng(imp.at(r, 4)) == idIva) imp.setAt(r, 1, vc((cur(imp.at(r, 1)) + monto).rounded(2)));
        } else {
            fcoRecargo += monto;
        }
    }
    if (imp.RecordCount() > 0) {
        Currency imps;
        for (int r = 0; r < imp.RecordCount(); ++r) {
            // The tax is worked out again on the final base and replaces the total that
            // calcularImpuestos had put in the row. Amounts corrected by hand in that column are
            // therefore overwritten.
            const Currency t = percentOf(cur(imp.at(r, 1)), cur(imp.at(r, 2)));
            imp.setAt(r, 3, vc(t));
            imps = (imps + t).rounded(2);
            // The subtotal is the sum of the final bases, so it already includes the surcharges
            // that joined one.
            fcoSubTotalConDto = (fcoSubTotalConDto + cur(imp.at(r, 1))).rounded(2);
        }
        dblImpuestos = imps.toDouble();
    } else {
        fcoSubTotalConDto = monto - fcoDtoGeneral - fcoDtoProveedor;
    }
    // Needed because the sum was zeroed at the top, so what addOtrosImpuestos had gathered is
    // counted again from the table.
    for (int r = 0; r < rsOtrosImpuestos->RecordCount(); ++r) fcoOtrosImpuestos += cur(rsOtrosImpuestos->at(r, 2));
    refresh(m_impModel);
}

// Sums the surcharges that enter no base: those with tax id 0 and those whose id is not in the tax
// table. It reads the tables and changes nothing, so it can be called at any time.
Currency clsAppComprasFacturas::recargosSinBase() const
{
    Currency s;
    const Recordset& rec = *rsOtrosRecargos;
    for (int i = 0; i < rec.RecordCount(); ++i) {
        const int idIva = CLng(rec.at(i, 4));
        bool enBase = false;
        for (int r = 0; idIva != 0 && r < rsImpuestos->RecordCount(); ++r)
            if (CLng(rsImpuestos->at(r, 4)) == idIva) enBase = true;
        if (!enBase) s += cur(rec.at(i, 2));
    }
    return s;
}

// Takes the tax sum from the totals as they stand in the grid, for use after they were corrected
// by hand. Bases and rates are not touched.
void clsAppComprasFacturas::recalculaImpuesto()
{
    double s = 0;
    for (int r = 0; r < rsImpuestos->RecordCount(); ++r) s += cur(rsImpuestos->at(r, 3)).toDouble();
    dblImpuestos = s;
}

// Puts a stored invoice's tax amounts and rates over the matching rows. setGrillaImpuestosFactura
// must have listed the rates before, since a tax without a row is passed over. Load the lines
// first: addProducto recalculates the taxes and would replace the stored totals.
void clsAppComprasFacturas::setImpuestos(int intFacturaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCompraImpuestosFacturaByFacturaID"), {intFacturaId});
    dblImpuestos = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        for (int r = 0; r < rsImpuestos->RecordCount(); ++r) {
            if (CLng(rsImpuestos->at(r, 4)) != CLng(rs["impImpuestoId"])) continue;
            rsImpuestos->setAt(r, 3, vc(cur(rs["ifcTotal"])));
            rsImpuestos->setAt(r, 2, vc(cur(rs["ifcAlicuota"])));
            dblImpuestos += cur(rs["ifcTotal"]).toDouble();
        }
    }
    refresh(m_impModel);
}

// --- XML texts and storage ---------------------------------------------------------------------------

namespace {
// Selects the lines whose invoiced quantity is not 0; a negative one counts as a quantity. A
// letter that names no column raises error 3265, where an empty selection would look like an
// invoice without lines.
std::vector<int> rowsWithQuantity(const Recordset& rs, const QString& letra)
{
    std::vector<int> v;
    const int q = rs.fieldIndex(letra);
    if (q < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(letra));
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (!cur(rs.at(r, q)).isZero()) v.push_back(r);
    return v;
}
} // namespace

// The text of the invoice lines. "Cantidad" goes out with the invoiced quantity from the letter's
// column, not with the table's "Cantidad" column. The two name lists correspond by position and
// must be changed together.
QString clsAppComprasFacturas::getRenglonesXML() const
{
    return rowsXml(*rsProductos,
                   {QStringLiteral("ProductoID"), QStringLiteral("PrecioU"), QStringLiteral("Cantidad"), QStringLiteral("Dto1"),
                    QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"),
                    QStringLiteral("MasDtos"), QStringLiteral("Precio"), QStringLiteral("SubTotal"), QStringLiteral("idRegRemPedido")},
                   {QStringLiteral("ID"), QStringLiteral("Precio U"), strLetraDefault, QStringLiteral("Dto1"), QStringLiteral("Dto2"),
                    QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"), QStringLiteral("Mas Dtos"),
                    QStringLiteral("Precio"), QStringLiteral("Sub. Total"), QStringLiteral("idRegRemPedido")},
                   rowsWithQuantity(*rsProductos, strLetraDefault));
}

// The same lines reduced to product, quantity and receipt line. The receipt line's id travels as
// "idRegNotaPedido" and is 0 for a line that comes from no receipt.
QString clsAppComprasFacturas::getRenglonesRemitoXML() const
{
    return rowsXml(*rsProductos, {QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("idRegNotaPedido")},
                   {QStringLiteral("ID"), strLetraDefault, QStringLiteral("idRegRemPedido")},
                   rowsWithQuantity(*rsProductos, strLetraDefault));
}

// The one adjustment text that sends an ID, because supplier discounts are added with theirs. The
// general discounts below have none to send.
QString clsAppComprasFacturas::getDtoProvXML() const
{
    return rowsXml(*rsProveDtos, {QStringLiteral("IDDTO"), QStringLiteral("Descuento")},
                   {QStringLiteral("ID"), QStringLiteral("Descuento")}, allRows(*rsProveDtos));
}

QString clsAppComprasFacturas::getDtoOtrosXML() const
{
    return rowsXml(*rsOtrosDtos, {QStringLiteral("Motivo"), QStringLiteral("Descuento")},
                   {QStringLiteral("Motivo"), QStringLiteral("Descuento")}, allRows(*rsOtrosDtos));
}

QString clsAppComprasFacturas::getRecargosXML() const
{
    return rowsXml(*rsOtrosRecargos, {QStringLiteral("Motivo"), QStringLiteral("Recargo"), QStringLiteral("idIVA")},
                   {QStringLiteral("Motivo"), QStringLiteral("Recargo"), QStringLiteral("idIVA")}, allRows(*rsOtrosRecargos));
}

QString clsAppComprasFacturas::getOtrosImpuestosXML() const
{
    return rowsXml(*rsOtrosImpuestos, {QStringLiteral("Impuesto"), QStringLiteral("Importe")},
                   {QStringLiteral("Impuesto"), QStringLiteral("Importe")}, allRows(*rsOtrosImpuestos));
}

QString clsAppComprasFacturas::getRengXMLImpuestos() const
{
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; r < rsImpuestos->RecordCount(); ++r) {
        const Currency total = cur(rsImpuestos->at(r, 3));
        // Rates without an amount are left out, so an invoice without taxes sends just the empty
        // root.
        if (total.isZero()) continue;
        // The amount as the grid shows it ("1.234,56"), points dropped and the comma made a point.
        QString monto = formatNumber(total, 2, true);
        // The order of the two steps matters: "1.234,56" becomes "1234,56" and then "1234.56".
        // Changing the comma first would give "1.234.56", and dropping the points would then lose
        // the decimals.
        monto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        s += QStringLiteral("<File  ImpID =\"") + xmlEscape(CStr(rsImpuestos->at(r, 4))) + QStringLiteral("\" Ali=\"")
             + val(rsImpuestos->at(r, 2)) + QStringLiteral("\" Monto=\"") + xmlEscape(monto) + QStringLiteral("\"/>");
    }
    return s + QStringLiteral("</ROOT>");
}

// Reads the instalments back from the list as shown, with the date in column 1 and the amount in
// column 2, as setListVtoFacturas writes them. The number sent is the position in the list, not
// the text of the first column. A null list gives the empty root.
QString clsAppComprasFacturas::getXMLCuotas(const QTreeWidget* lst) const
{
    QString s = QStringLiteral("<ROOT>");
    for (int i = 0; lst && i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        QDate d;
        parseDate(it->text(1), &d);
        Currency importe;
        parseAmount(it->text(2).trimmed(), &importe);
        QString monto = CStr(vc(importe));
        monto.replace(QLatin1Char(','), QLatin1Char('.'));
        s += QStringLiteral("<File NROCUOTA=\"") + QString::number(i + 1) + QStringLiteral("\" VTO=\"") + toYmd(d)
             + QStringLiteral("\" Monto=\"") + xmlEscape(monto) + QStringLiteral("\" />");
    }
    return s + QStringLiteral("</ROOT>");
}

int clsAppComprasFacturas::checkProductosQttyGuardar(const QString& strtipo) const
{
    return int(rowsWithQuantity(*rsProductos, strtipo).size());
}

// Counts the lines to be invoiced that have no price; 0 means all of them have one. Lines without
// quantity don't count, since they are not sent.
int clsAppComprasFacturas::checkProductosGuardar(const QString& strtipo) const
{
    int n = 0;
    const int p = rsProductos->fieldIndex(QStringLiteral("Precio U"));
    for (int r : rowsWithQuantity(*rsProductos, strtipo))
        if (cur(rsProductos->at(r, p)).isZero()) ++n;
    return n;
}

int clsAppComprasFacturas::addFactura(int intProveeid, const QDate& libro, int fcoOrigen, int tipoFactura,
                                      const QString& nro, const QDate& fecha, Currency fcoDto, Currency fcoSubTotal,
                                      Currency fcoDtoProvee, Currency fcoDtoOtros, Currency subConDto, Currency imps,
                                      Currency otrosImps, Currency noGravado, Currency retIva, Currency retIb,
                                      Currency recargos, Currency total, const QString& obs, const QTreeWidget* lstcuotas,
                                      Currency sobreTasa, Currency iBrutos, int intTipoFac)
{
    // The texts are built before the server is called, so a missing column or a null cell raises
    // its error while nothing has been stored yet.
    const QString lineas = getRenglonesXML();
    const QString impuestos = getRengXMLImpuestos();
    const QString remito = getRenglonesRemitoXML();
    const QString dp = getDtoProvXML(), dg = getDtoOtrosXML(), oi = getOtrosImpuestosXML(), re = getRecargosXML();
    const QString cuotas = getXMLCuotas(lstcuotas);
    // The values are matched to the procedure by position, and their order is not that of this
    // method's arguments: after retIb comes a fixed 0, sobreTasa goes before recargos, and iBrutos
    // goes before the total.
    Recordset rs = CallProcedureRecordset(
        QStringLiteral("addCompraFactura"),
        {intProveeid, toYmd(libro), fcoOrigen, tipoFactura, nro, toYmd(fecha), vc(fcoDto), vc(fcoSubTotal), vc(fcoDtoProvee),
         vc(fcoDtoOtros), vc(subConDto), vc(imps), vc(otrosImps), vc(noGravado), vc(retIva), vc(retIb), vc(Currency()),
         vc(sobreTasa), vc(recargos), vc(iBrutos), vc(total), lineas, dp, dg, re, impuestos, oi, remito, cuotas, obs,
         intTipoFac});
    // No answer row gives -1 and a null answer 0. Neither has a text of its own in messageForCode,
    // so both get the general one.
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return rs.value(0).isNull() ? 0 : CLng(rs.value(0));
}

// Pairs each stored line's receipt line with its invoiced quantity, which deleteFactura hands to
// the server.
QString clsAppComprasFacturas::getRenglonFacturaXML(int intFacturaId) const
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasRenglonFacturaCompraId"), {intFacturaId});
    rs.MoveFirst();
    return MainFunctions().GeneraXMLRS(rs, {QStringLiteral("vrrcRenglonRemitoCompraId"), QStringLiteral("vrfcCantidad")},
                                       {QStringLiteral("rrcRenglonRemitoCompraId"), QStringLiteral("rfcCantidad")});
}

int clsAppComprasFacturas::deleteFactura(int intFacturaId)
{
    // Has to be read before the deletion, as the lines are taken from the stored invoice itself.
    const QString xml = getRenglonFacturaXML(intFacturaId);
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteComprasFactura"), {xml, intFacturaId});
    // Stays at -10 when the server returns no row, which keeps that case apart from the codes -1
    // and -2. Those two show their message here; any other result is just returned, and the caller
    // has to deal with it.
    int res = -10;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        res = rs.value(0).isNull() ? 0 : CLng(rs.value(0));
    }
    if (res == -2)
        MsgBox(QStringLiteral("No se puede eliminar la factura, la factura posee una nota de crédito"), vbCritical);
    else if (res == -1)
        MsgBox(QStringLiteral("No se puede eliminar la factura, la factura posee pagos cargados"), vbCritical);
    return res;
}

QString clsAppComprasFacturas::mensajeModificarNoDisponible()
{
    return QStringLiteral("Una factura de compra guardada no se puede modificar: elimínela y cárguela de nuevo.");
}

QString clsAppComprasFacturas::messageForCode(int code)
{
    switch (code) {
    case -2: return QStringLiteral("No se puede cargar esta factura, \rEl número ya existe");
    case -3: return QStringLiteral("No se puede guardar la factura: un renglón de remito se factura por más de lo recibido "
                                   "o no es de este proveedor.");
    case -4: return QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la factura");
    case -5: return QStringLiteral("La factura no existe.");
    case -6: return QStringLiteral("No se puede guardar la factura: un impuesto figura más de una vez en la lista de impuestos.");
    case -7: return QStringLiteral("No se puede guardar la factura: un renglón tiene una cantidad o un precio negativo.");
    case -8: return QStringLiteral("No se puede guardar la factura: un importe es negativo, un descuento es del 100 % o más "
                                   "o el total no es la suma de sus importes.");
    case -35: return QStringLiteral("No se puede guardar la factura: el precio con descuentos o el importe de un renglón no es "
                                    "el que dan su precio, sus descuentos y su cantidad, o un descuento es del 100 % o más.");
    case -36: return QStringLiteral("No se puede guardar la factura: el subtotal, los descuentos, el subtotal con descuentos, "
                                    "los recargos o los otros impuestos no son los que dan sus renglones y sus ajustes.");
    case -37: return QStringLiteral("No se puede guardar la factura: un impuesto no es su alícuota sobre su base, o el I.V.A. "
                                    "no es la suma de sus impuestos.");
    case -38: return QStringLiteral("No se puede guardar la factura: el total no es la suma de sus importes, o la factura no "
                                    "tiene cuotas o sus cuotas no suman el total.");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    // Also covers -1, which addFactura returns when there is no answer row, and any code not
    // listed above.
    default: return QStringLiteral("No se pudo guardar la factura.");
    }
}

// --- Due dates -------------------------------------------------------------------------------------------

QDate clsAppComprasFacturas::fechaVencimiento(const QDate& fechaFactura, int dias)
{
    // A due date on a weekend moves to the Monday after. An invoice of a Thursday with 30 days
    // falls on a Saturday and becomes due 32 days later. Other holidays are not considered.
    QDate d = fechaFactura.addDays(dias);
    if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    else if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(2);
    return d;
}

QString clsAppComprasFacturas::importeTexto(Currency c)
{
    // Shows two decimals, or up to four when rounding would change the amount: 12.5 gives "12,50"
    // and 12.345 gives "12,345". getXMLCuotas reads this text back, so a digit dropped here would
    // be missing from the instalment sent.
    int d = 2;
    while (d < 4 && c.rounded(d) != c) ++d;
    return formatNumber(c, d, true);
}

// Replaces the list with a single instalment for the whole total. getXMLCuotas reads date and
// amount from columns 1 and 2, so their places must match there.
void clsAppComprasFacturas::setListVtoFacturas(Currency dblTotal, QTreeWidget* lst, const QDate& pfechaFactura,
                                               int intDiasVto) const
{
    lst->clear();
    lst->setColumnCount(3);
    lst->setHeaderLabels({QStringLiteral("Nro. Cuota"), QStringLiteral("Fecha Vto."), QStringLiteral("Total")});
    for (int c = 0; c < 3; ++c) lst->setColumnWidth(c, twipsToPixels(1100));
    lst->setRootIsDecorated(false);
    auto* it = new QTreeWidgetItem(lst);
    it->setData(0, Qt::UserRole, QStringLiteral("VTO-1"));
    it->setText(0, QStringLiteral("1"));
    it->setText(1, formatDate(fechaVencimiento(pfechaFactura, intDiasVto)));
    it->setText(2, importeTexto(dblTotal));
    it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // No column narrower than its caption or its text (a date, a total of millions).
    for (int c = 0; c < 3; ++c) {
        lst->resizeColumnToContents(c);
        lst->setColumnWidth(c, qMax(lst->columnWidth(c) + 8, twipsToPixels(1100)));
    }
}

// --- Header and actions on a stored invoice ------------------------------------------------------------

QString clsAppComprasFacturas::checkComprasNroFacturaByFac(const QString& strFacNro, int intProvId, int intTipoDoc) const
{
    // Returns the message to show, or an empty text when the number is free. The wording is that
    // of code -2 in messageForCode, which the server's answer to addFactura can still bring.
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkComprasNroFacturaByFac"), {strFacNro, intProvId, intTipoDoc});
    rs.MoveFirst();
    if (rs.RecordCount() == 0 || CLng(rs["Qtty"]) == 0) return {};
    return QStringLiteral("No se puede cargar esta factura, ") + QChar(13) + QStringLiteral("El número ya existe");
}

// An empty result means that nothing stands in the way; otherwise the text is ready to be shown.
// Nothing is displayed here, that is left to validarEdicion.
QString clsAppComprasFacturas::checkFacturaCobro(int id) const
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkComprasCobrosFacturaByFacId"), {id});
    rs.MoveFirst();
    if (rs.RecordCount() == 0 || CLng(rs["Qtty"]) == 0) return {};
    return QStringLiteral("No se puede anular, modificar ni eliminar la factura") + QChar(13)
           + QStringLiteral("La factura posee un cobro");
}

// Shows the reason itself when it returns false, so the caller only has to stop.
bool clsAppComprasFacturas::validarEdicion(int id) const
{
    const QString m = checkFacturaCobro(id);
    if (m.isEmpty()) return true;
    MsgBox(m, vbCritical);
    return false;
}

// Fills the header fields. Null columns and an unknown id leave the fields as they were, so an
// object used before keeps its former values there. calcularTotales sets fcoTotal back to zero, so
// the loaded total does not outlive it.
void clsAppComprasFacturas::load(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasFacturasById"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    if (!rs["proNombre"].isNull()) proNombre = CStr(rs["proNombre"]);
    if (!rs["tptLetra"].isNull()) tptLetra = CStr(rs["tptLetra"]);
    if (!rs["fcoNro"].isNull()) fcoNro = CStr(rs["fcoNro"]);
    if (!rs["fcoTotal"].isNull()) fcoTotal = cur(rs["fcoTotal"]);
    if (!rs["fcoFecha"].isNull()) fcoFecha = rs["fcoFecha"].toDate();
    if (!rs["fcoFechaLibroIva"].isNull()) fcoFechaLibroIva = rs["fcoFechaLibroIva"].toDate();
}

int clsAppComprasFacturas::setFechasFacturas(int id, const QDate& libroIva, const QDate& fecha, const QString& nro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setComprasFechasFacturas"), {id, toYmd(libroIva), toYmd(fecha), nro});
    // No answer row gives -1; otherwise the server's first value is returned as it comes.
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return CLng(rs.value(0));
}

// Adds a stored invoice's lines to the table through addProducto, which works out net prices and
// amounts again and recalculates the taxes after each. The table is not emptied first, so lay it
// out beforehand.
void clsAppComprasFacturas::setFactura(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaCompraToEditByFacturaId"), {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // The stored discounts are numbered one lower than the columns: rfcDto goes to "Dto1",
        // rfcDto1 to "Dto2", and so on up to rfcDto4 in "Dto5". rfcDtoReng is the text of extra
        // discounts.
        addProducto(CLng(rs["prdProductoId"]), products::productCode(rs["prdCodigo"], rs["prdNroCodigo"]), CStr(rs["prdNombre"]),
                    cur(rs["rfcPrecioU"]), cur(rs["rfcCantidad"]), cur(rs["rfcDto"]), cur(rs["rfcDto1"]), cur(rs["rfcDto2"]),
                    cur(rs["rfcDto3"]), cur(rs["rfcDto4"]), CStr(rs["rfcDtoReng"]), cur(rs["rfcPrecioUConDto"]),
                    CLng(rs["rrcRenglonRemitoCompraId"]), Currency(), cur(rs["rfcSubTotal"]));
    }
}

// --- Searches ---------------------------------------------------------------------------------------------

void clsAppComprasFacturas::IniciaListaFacturaCompra(QTreeWidget* lst) const
{
    // Sets the six columns that fillList writes by number, so both must keep the same order.
    lst->clear();
    lst->setColumnCount(6);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Factura"), QStringLiteral("Fecha Ingreso"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Sucursal")});
    for (int c = 0; c < 6; ++c) {
        lst->setColumnWidth(c, twipsToPixels(1400));
        lst->headerItem()->setTextAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    lst->setRootIsDecorated(false);
}

// Shared by all the searches. The list is emptied before the server is asked, so a failing call
// leaves it empty and no old results stay on screen.
void clsAppComprasFacturas::fillList(const QString& proc, const QVariantList& args, QTreeWidget* lst, bool numbered) const
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, args);
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n) {
        auto* it = new QTreeWidgetItem(lst);
        const QString id = CStr(rs["fcoFacturaCompraId"]);
        // The invoice id is the part after the dash: invoice 15 is "FC-15", or "FC0-15" as the
        // first row of a numbered list. The row number keeps keys distinct even if an invoice
        // comes back in more than one row.
        it->setData(0, Qt::UserRole, numbered ? QStringLiteral("FC%1-%2").arg(n).arg(id) : QStringLiteral("FC-") + id);
        it->setText(0, CStr(rs["fcoNro"]));
        it->setText(1, rs["fcoFecha"].isNull() ? QString() : formatDate(rs["fcoFecha"].toDate()));
        it->setText(2, rs["fcoFechaIngreso"].isNull() ? QString() : formatDate(rs["fcoFechaIngreso"].toDate()));
        it->setText(3, Format(rs["fcoTotal"], sessionAmountFormat()));
        it->setText(4, CStr(rs["audUser"]));
        it->setText(5, CStr(rs["sucDescript"]));
        for (int c = 1; c < 6; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    purchasing::ensancharColumnas(lst);
}

void clsAppComprasFacturas::setGrillaBuscarUltimos(int prov, int cant, int vAccion, int suc, QTreeWidget* lst) const
{
    fillList(QStringLiteral("getComprasFacturasUltimas"), {prov, cant, vAccion, suc}, lst, false);
}

void clsAppComprasFacturas::setGrillaBuscarPorUsuario(int prov, const QString& user, int vAccion, int suc, QTreeWidget* lst) const
{
    fillList(QStringLiteral("getComprasFacturasByUser"), {prov, user, vAccion, suc}, lst, false);
}

void clsAppComprasFacturas::setGrillaBuscarPorProducto(int prov, int prod, int vAccion, int suc, QTreeWidget* lst) const
{
    // The one search with numbered keys, so code that reads a key must accept digits between "FC"
    // and the dash.
    fillList(QStringLiteral("getComprasFacturasByProdID"), {prov, prod, vAccion, suc}, lst, true);
}

void clsAppComprasFacturas::setGrillaBuscarPorNro(int prov, const QString& nro, int vAccion, int suc, QTreeWidget* lst) const
{
    fillList(QStringLiteral("getComprasFacturasByNro"), {prov, nro, vAccion, suc}, lst, false);
}

void clsAppComprasFacturas::setGrillaBuscarPorFecha(int prov, const QDate& desde, const QDate& hasta, int porIngreso,
                                                    int vAccion, int suc, QTreeWidget* lst) const
{
    // The flag picks the procedure, searching by entry date when it is not 0 and by invoice date
    // otherwise. Both take the same arguments.
    fillList(porIngreso ? QStringLiteral("getComprasFacturasByDateIngreso") : QStringLiteral("getComprasFacturasByDate"),
             {prov, toYmd(desde), toYmd(hasta), vAccion, suc}, lst, false);
}

} // namespace qv
