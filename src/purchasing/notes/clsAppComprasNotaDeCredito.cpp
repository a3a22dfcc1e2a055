/*
 * Holds a purchase credit note while it is entered and exchanges it with the database through
 * stored procedures. Lines, tax rates, discounts, surcharges and other taxes each live in a record
 * table that a grid can show. Each line change updates dblMonto and rebuilds the tax bases;
 * calcularTotales then applies the adjustments to those bases. To save, the tables are turned into
 * XML texts and sent with the amounts the caller passes. The document type's rates have to be
 * loaded before the lines, and the bases rebuilt before each calcularTotales.
 */
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"
#include "purchasing/RenglonCompra.h"

#include "core/FormControls.h"
#include "core/DocumentGridModel.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/notes/NotasCompraComun.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// Keeps the amount a Currency inside the table cell instead of a double.
QVariant cur(Currency c) { return QVariant::fromValue(c); }
// Text is read through CDbl first; any other type goes to the conversion as it is, so a stored
// Currency takes no detour through double.
Currency aCur(const QVariant& v) { return Currency::fromVariant(v.typeId() == QMetaType::QString ? QVariant(CDbl(v)) : v); }

// The value as the list texts write it: its plain text, every comma turned into a point, escaped.
QString valorXml(const QVariant& v) { return xmlEscape(CStr(v).replace(QLatin1Char(','), QLatin1Char('.'))); }

// "<ROOT>" + one "<File  a="v" ... />" per row of rs + "</ROOT>".
QString rowsXml(const Recordset& rs, const QStringList& attrs, const QList<int>& cols)
{
    // attrs and cols are parallel: attribute i is written from column cols[i], so an entry added
    // to one list needs its partner at the same place in the other. A table without rows gives an
    // empty ROOT element, the same text the callers return when the table was never made.
    QString s = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        s += QStringLiteral("<File ");
        for (int i = 0; i < attrs.size(); ++i)
            s += QLatin1Char(' ') + attrs[i] + QStringLiteral("=\"") + valorXml(rs.at(r, cols[i])) + QLatin1Char('"');
        s += QStringLiteral(" />");
    }
    return s + QStringLiteral("</ROOT>");
}

// The columns are typed QVariant so that one can hold an amount, a text or a null. The tax total
// relies on this: it is a Currency after a rebuild and formatted text after calcularTotales.
RecordsetPtr nuevaTabla(const QStringList& cols)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(cols, std::vector<QMetaType>(size_t(cols.size()), QMetaType(QMetaType::QVariant)));
    return rs;
}

void enlazar(QTableView* grd, const RecordsetPtr& rs)
{
    // Without a grid the tables still work, which lets the add methods create a missing table on
    // their own.
    if (!grd) return;
    auto* m = new RecordsetModel(rs, grd);
    auto* old = grd->model();
    grd->setModel(m);
    // setModel neither takes ownership nor deletes the previous model, so one that belongs to this
    // grid is released here; otherwise each restart of the grid would leave a model behind.
    if (old && old->parent() == grd) old->deleteLater();
}

// A grid column as laid out: width in twips (0 hidden), right-aligned amount or not.
struct Columna {
    const char* nombre;
    int twips;
    bool importe;
};

// A read-only grid of a note table whose last column "B" shows the button that removes the row
// (DocumentGridModel::buttonClicked; the entry window connects it).
void enlazarConBoton(QTableView* grd, const RecordsetPtr& rs, std::initializer_list<Columna> columnas)
{
    if (!grd) return;
    auto* m = new DocumentGridModel(rs);
    // With each field locked, rows change only through the class's methods, which keep dblMonto
    // and the taxes in step.
    for (int c = 0; c < rs->fieldCount(); ++c) m->setLocked(rs->fieldName(c));
    for (const Columna& c : columnas)
        if (c.importe) {
            m->setAmountFormat(QString::fromLatin1(c.nombre));
            m->setRightAligned(QString::fromLatin1(c.nombre));
        }
    m->setButtonColumns({QStringLiteral("B")});
    auto* old = grd->model();
    m->bind(grd);
    if (old && old != m && old->parent() == grd) old->deleteLater();
    for (const Columna& c : columnas) {
        const int i = rs->fieldIndex(QString::fromLatin1(c.nombre));
        // A layout entry whose name is not a field of the table is passed over.
        if (i < 0) continue;
        grd->setColumnHidden(i, c.twips == 0);
        if (c.twips > 0) fitColumnWidth(grd, i, twipsToPixels(c.twips));
    }
    // The button column is not a field: it stands right after the last one, at index fieldCount().
    grd->setColumnWidth(rs->fieldCount(), twipsToPixels(245));
}

// True only when the table's cursor stands on a row. The del methods remove that row, so without
// one they do nothing.
bool filaActual(const RecordsetPtr& rs) { return rs && rs->RecordCount() > 0 && !rs->eof() && !rs->bof(); }

} // namespace

// The number of decimals is read once, when the object is made, and serves all its later rounding
// in redondeoFormato and the tax rebuild.
clsAppComprasNotaDeCredito::clsAppComprasNotaDeCredito() : decimales(SessionSettings().CANT_DECIMALES) {}

double clsAppComprasNotaDeCredito::redondeoFormato(double v) const { return roundAmount(v, decimales); }

// --- Tables -------------------------------------------------------------------------------------

void clsAppComprasNotaDeCredito::IniciaGrillaProductos(QTableView* grd)
{
    // The column order must agree with the constants pID to pIva, which the other methods use as
    // indexes. Each call puts an empty table in place of the old one, which is why the amount and
    // the tax are cleared with it.
    rsProductos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Precio U"),
                              QStringLiteral("Cantidad"), QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"),
                              QStringLiteral("Dto4"), QStringLiteral("Dto5"), QStringLiteral("Mas Dtos"), QStringLiteral("Precio"),
                              QStringLiteral("Sub. Total"), QStringLiteral("idRegRemPedido"), QStringLiteral("iva")});
    enlazarConBoton(grd, rsProductos,
                    {{"ID", 0, false}, {"Codigo", 1000, false}, {"Descripcion", 2900, false}, {"Precio U", 800, true},
                     {"Cantidad", 500, true}, {"Dto1", 500, true}, {"Dto2", 500, true}, {"Dto3", 500, true}, {"Dto4", 500, true},
                     {"Dto5", 500, true}, {"Mas Dtos", 1000, false}, {"Precio", 800, true}, {"Sub. Total", 800, true},
                     {"idRegRemPedido", 0, false}, {"iva", 0, false}});
    dblMonto = 0;
    dblImpuestos = 0;
}

void clsAppComprasNotaDeCredito::IniciaGrillaImpuestos(QTableView* grd)
{
    // Its rows are the rates of the document type, not entries of the user, so this grid has no
    // remove button.
    rsImpuestos = nuevaTabla({QStringLiteral("IVA"), QStringLiteral("Base"), QStringLiteral("Alicuota"), QStringLiteral("Total"),
                              QStringLiteral("ID")});
    enlazar(grd, rsImpuestos);
}

void clsAppComprasNotaDeCredito::IniciaGrillaOtrosImpuestos(QTableView* grd)
{
    rsOtrosImpuestos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Impuesto"), QStringLiteral("Importe")});
    enlazarConBoton(grd, rsOtrosImpuestos, {{"ID", 0, false}, {"Impuesto", 4100, false}, {"Importe", 1000, true}});
}

void clsAppComprasNotaDeCredito::IniciaGrillaOtrosDescuentos(QTableView* grd)
{
    // The third column is a percentage, not an amount: calcularTotales divides it by 100.
    rsOtrosDtos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Motivo"), QStringLiteral("Descuento")});
    enlazarConBoton(grd, rsOtrosDtos, {{"ID", 0, false}, {"Motivo", 4100, false}, {"Descuento", 1000, true}});
}

void clsAppComprasNotaDeCredito::IniciaGrillaOtrosRecargos(QTableView* grd)
{
    // The hidden idIVA decides whether a surcharge is taxed; the IVA column is only the text shown
    // for it.
    rsOtrosRecargos = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Motivo"), QStringLiteral("Recargo"), QStringLiteral("IVA"),
                                  QStringLiteral("idIVA")});
    enlazarConBoton(grd, rsOtrosRecargos,
                    {{"ID", 0, false}, {"Motivo", 3100, false}, {"Recargo", 1000, true}, {"IVA", 1000, false}, {"idIVA", 0, false}});
}

int clsAppComprasNotaDeCredito::getQttyProd() const { return rsProductos ? rsProductos->RecordCount() : 0; }
int clsAppComprasNotaDeCredito::getQttyRows() const { return rsNotaCredito ? rsNotaCredito->RecordCount() : 0; }

// A hit also moves the cursor to the row found, so a following delProducto would remove that row.
// A miss leaves the cursor where it was, and rows with a null id are skipped.
bool clsAppComprasNotaDeCredito::getExistProducById(int id)
{
    if (getQttyProd() == 0) return false;
    for (int r = 0; r < rsProductos->RecordCount(); ++r)
        if (!rsProductos->at(r, pID).isNull() && CLng(rsProductos->at(r, pID)) == id) {
            rsProductos->Move(r);
            return true;
        }
    return false;
}

void clsAppComprasNotaDeCredito::setGrillaImpuestosFactura(int tipoDocId)
{
    // Leaves one row per rate of the document type, with base and total at zero. It does not
    // rebuild the bases, so when lines are already present calcularImpuestos has to follow; a rate
    // without a row here takes part in no line's tax.
    if (!rsImpuestos) IniciaGrillaImpuestos();
    while (rsImpuestos->RecordCount() > 0) rsImpuestos->removeRow(0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {tipoDocId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        rsImpuestos->appendRow(QVariantList{rs[QStringLiteral("impDesc")], cur(Currency()),
                                            cur(Currency::fromVariant(rs[QStringLiteral("impAlicuota")])), cur(Currency()),
                                            CLng(rs[QStringLiteral("impImpuestoId")])});
    }
    rsImpuestos->MoveFirst();
}

// --- Lines and adjustments ----------------------------------------------------------------------

void clsAppComprasNotaDeCredito::addProducto(int prodId, const QString& codigo, const QString& descripcion, Currency precioU,
                                             Currency cantidad, Currency dto1, Currency dto2, Currency dto3, Currency dto4,
                                             Currency dto5, const QString& masDtos, Currency precio, int idRengFactura, int ivaId)
{
    if (!rsProductos) IniciaGrillaProductos();
    // The net price and amount are the purchase line's one chain, as the server prices them.
    precio = compras::netoRenglon(precioU, {dto1, dto2, dto3, dto4, dto5}, masDtos).value_or(precio);
    // From here on precio is the net price of the discount chain; the value the caller passed
    // survives only when netoRenglon gives no result.
    const Currency sub = compras::importeRenglon(cantidad, precio);
    // The values stand in column order because the replacement below picks them by column index.
    QVariantList fila{prodId, codigo, descripcion, cur(precioU), cur(cantidad), cur(dto1), cur(dto2), cur(dto3), cur(dto4), cur(dto5),
                      masDtos, precio.toDouble(), cur(sub), idRengFactura, ivaId};
    // An invoice line appears once in the note: entering it again overwrites its row from pCodigo
    // on and keeps the product id. With idRengFactura 0 the line refers to no invoice line and is
    // appended each time, even if the product repeats.
    if (idRengFactura != 0) {
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            if (CLng(rsProductos->at(r, pIdRegRemPedido)) != idRengFactura) continue;
            const Currency anterior = aCur(rsProductos->at(r, pSubTotal));
            for (int c = pCodigo; c <= pIva; ++c) rsProductos->setAt(r, c, fila[c]);
            // The old amount goes out before the new one comes in: with 250 in total, a line
            // changed from 100 to 80 leaves 230. The sum is done in Currency so that repeated
            // edits do not pile up binary fractions.
            dblMonto = (Currency::fromDouble(dblMonto) - anterior + sub).toDouble();
            rsProductos->Move(r);
            calcularImpuestos();
            return;
        }
    }
    rsProductos->appendRow(fila);
    rsProductos->MoveLast();
    dblMonto = (Currency::fromDouble(dblMonto) + sub).toDouble();
    calcularImpuestos();
}

// Loads the line from the database by its id and appends it with the quantity given, which need
// not be the stored one. It never merges with an existing row, so calling it twice for one id
// gives two rows.
void clsAppComprasNotaDeCredito::addProductoEditar(int rengNotaId, double cantidad)
{
    if (!rsProductos) IniciaGrillaProductos();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonNotaCreditoCompraByRenglonId"), {rengNotaId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const double precioU = CDbl(rs[QStringLiteral("rfcPrecioU")]);
        const double dto = CDbl(rs[QStringLiteral("rfcDto")]);
        const double bruto = cantidad * precioU;
        // Three units at 50 with a discount of 10 give 150 less 15, that is 135, rounded to the
        // session's decimals.
        const Currency monto = Currency::fromDouble(redondeoFormato(bruto - dto * bruto / 100));
        const int reng = CLng(rs[QStringLiteral("rfcRenglonFacCompraId")]);
        // The product goes in ID, as on every other line, so that the taxes are rebuilt from it;
        // the invoice line credited is idRegRemPedido, which getRengXML sends.
        rsProductos->appendRow(QVariantList{CLng(rs[QStringLiteral("prdProductoId")]), QString(),
                                            CStr(rs[QStringLiteral("prdNombre")]).trimmed() + QStringLiteral(" - ")
                                                + CStr(rs[QStringLiteral("prdCantidad")]),
                                            cur(Currency::fromDouble(precioU)), cur(Currency::fromDouble(cantidad)),
                                            cur(Currency::fromDouble(dto)), cur(Currency()), cur(Currency()), cur(Currency()),
                                            cur(Currency()), QStringLiteral("0"), monto.toDouble(), cur(monto), reng, 0});
        rsProductos->MoveLast();
        dblMonto = (Currency::fromDouble(dblMonto) + monto).toDouble();
    }
    // One rebuild after the loop is enough, since it goes over all the lines; an id that returns
    // nothing leaves the taxes untouched.
    if (rs.RecordCount() > 0) calcularImpuestos();
}

void clsAppComprasNotaDeCredito::delProducto()
{
    if (!filaActual(rsProductos)) return;
    const int r = rsProductos->AbsolutePosition();
    // The amount must be taken from the row before removeRow, because afterwards index r means
    // another row or none.
    dblMonto = redondeoFormato(dblMonto - aCur(rsProductos->at(r, pSubTotal)).toDouble());
    rsProductos->removeRow(r);
    // With the last line gone the amount is set to exactly zero, so no rounding remainder is left
    // in it.
    if (rsProductos->RecordCount() == 0) dblMonto = 0;
    rsProductos->MoveFirst();
    calcularImpuestos();
}

void clsAppComprasNotaDeCredito::addOtrosDescuentos(const QString& motivo, Currency descuento)
{
    if (!rsOtrosDtos) IniciaGrillaOtrosDescuentos();
    // Only the percentage is recorded. Its effect on the amounts appears at the next
    // calcularTotales.
    rsOtrosDtos->appendRow(QVariantList{QVariant(), motivo, cur(descuento)});
}

void clsAppComprasNotaDeCredito::delOtrosDescuentos()
{
    if (!filaActual(rsOtrosDtos)) return;
    rsOtrosDtos->removeRow(rsOtrosDtos->AbsolutePosition());
    rsOtrosDtos->MoveFirst();
}

void clsAppComprasNotaDeCredito::addOtrosRecargos(const QString& motivo, Currency recargo, const QString& iva, int idIva)
{
    if (!rsOtrosRecargos) IniciaGrillaOtrosRecargos();
    rsOtrosRecargos->appendRow(QVariantList{QVariant(), motivo, cur(recargo), iva, idIva});
    // A running sum between recalculations: calcularTotales clears it and counts again only the
    // surcharges that join no rate.
    nccRecargo += recargo;
}

void clsAppComprasNotaDeCredito::delOtrosRecargos()
{
    if (!filaActual(rsOtrosRecargos)) return;
    const int r = rsOtrosRecargos->AbsolutePosition();
    // Read before the row goes, as in delProducto.
    nccRecargo -= aCur(rsOtrosRecargos->at(r, 2));
    rsOtrosRecargos->removeRow(r);
    rsOtrosRecargos->MoveFirst();
}

void clsAppComprasNotaDeCredito::addOtrosImpuestos(const QString& impuesto, Currency importe)
{
    if (!rsOtrosImpuestos) IniciaGrillaOtrosImpuestos();
    rsOtrosImpuestos->appendRow(QVariantList{QVariant(), impuesto, cur(importe)});
    // Kept in step by the add and del methods; calcularTotales reaches the same sum again from the
    // table.
    nccOtrosImpuestos += importe;
}

void clsAppComprasNotaDeCredito::delOtrosImpuestos()
{
    if (!filaActual(rsOtrosImpuestos)) return;
    const int r = rsOtrosImpuestos->AbsolutePosition();
    nccOtrosImpuestos -= aCur(rsOtrosImpuestos->at(r, 2));
    rsOtrosImpuestos->removeRow(r);
    rsOtrosImpuestos->MoveFirst();
}

// --- Taxes and totals ---------------------------------------------------------------------------

namespace {

// Adds each line's sub-total and tax to the tax rows of the rates that `impuestosDe` gives it.
template <typename F>
void reconstruir(clsAppComprasNotaDeCredito& o, F impuestosDe)
{
    using C = clsAppComprasNotaDeCredito;
    // Starting from zero lets this run after any change without counting a line twice. It also
    // discards the discounts and surcharges that calcularTotales worked into the bases, so that
    // method has to run again afterwards.
    o.dblImpuestos = 0;
    o.lineasSinBase = Currency();
    if (!o.rsImpuestos) return;
    Recordset& imp = *o.rsImpuestos;
    for (int r = 0; r < imp.RecordCount(); ++r) {
        imp.setAt(r, C::iTotal, cur(Currency()));
        imp.setAt(r, C::iBase, cur(Currency()));
    }
    if (!o.rsProductos || o.rsProductos->RecordCount() == 0) return;
    for (int l = 0; l < o.rsProductos->RecordCount(); ++l) {
        const double sub = aCur(o.rsProductos->at(l, C::pSubTotal)).toDouble();
        // With no rates loaded there is nothing to match, so the database is not asked.
        // lineasSinBase then stays zero and calcularTotales takes the subtotal from dblMonto
        // instead.
        if (imp.RecordCount() == 0) continue;
        // This is one database call per line on each rebuild, so the cost of adding a line grows
        // with the lines already there.
        Recordset rs = impuestosDe(l);
        bool enBase = false;
        for (int t = 0; t < rs.RecordCount(); ++t) {
            rs.Move(t);
            const int id = CLng(rs[QStringLiteral("impImpuestoId")]);
            const double ali = CDbl(rs[QStringLiteral("impAlicuota")]);
            for (int r = 0; r < imp.RecordCount(); ++r) {
                // A rate of the product that the document type does not have is ignored. A product
                // with several matching rates adds its full amount to the base of each.
                if (CLng(imp.at(r, C::iID)) != id) continue;
                enBase = true;
                // Lines of 100 and 200 at a rate of 21 add 21 and 42: the row ends with a base of
                // 300 and a total of 63.
                const double monto = ali * sub / 100;
                imp.setAt(r, C::iTotal, cur(Currency::fromDouble(roundAmount(CDbl(imp.at(r, C::iTotal)) + monto, o.decimales))));
                imp.setAt(r, C::iBase, cur(Currency::fromDouble(roundAmount(CDbl(imp.at(r, C::iBase)) + sub, o.decimales))));
                // This sum is not rounded, while the rows are rounded at each step;
                // calcularTotales later replaces it with the sum of the rounded totals.
                o.dblImpuestos += monto;
            }
        }
        // A line whose product has none of the type's rates joins no base: it still counts in
        // the note's amount.
        if (!enBase) o.lineasSinBase += aCur(o.rsProductos->at(l, C::pSubTotal));
    }
}

} // namespace

// Asks for the rates by the product in the ID column, so each row needs a real product id there,
// whichever method added it.
void clsAppComprasNotaDeCredito::calcularImpuestos()
{
    reconstruir(*this, [this](int l) {
        return CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {CLng(rsProductos->at(l, pID))});
    });
}

// Uses the rate id kept in the line's iva column instead of the product. addProducto and
// delProducto rebuild by product, so a caller that wants this variant has to call it after the
// last line change.
void clsAppComprasNotaDeCredito::calcularImpuestosOtros()
{
    reconstruir(*this, [this](int l) {
        return CallProcedureRecordset(QStringLiteral("getImpuestoById"), {CLng(rsProductos->at(l, pIva))});
    });
}

// Works in a fixed order: discounts lower the bases, surcharges raise them, and only then is the
// tax taken. The bases in rsImpuestos are changed in place, so this needs freshly rebuilt ones:
// run twice in a row, a discount of 10 takes 1000 to 900 and then to 810.
void clsAppComprasNotaDeCredito::calcularTotales()
{
    nccDtoGeneral = Currency();
    nccSubTotalConDto = Currency();
    nccTotal = Currency();
    nccOtrosImpuestos = Currency();
    nccRecargo = Currency();
    dblImpuestos = 0;
    // The presence of tax rows chooses between two ways of working: by base of each rate, or on
    // dblMonto as a whole.
    const bool hayImp = rsImpuestos && rsImpuestos->RecordCount() > 0;
    const int nDtos = rsOtrosDtos ? rsOtrosDtos->RecordCount() : 0;
    // Other discounts: compounding on each rate's base, or each on the whole subtotal.
    if (hayImp) {
        for (int r = 0; r < rsImpuestos->RecordCount(); ++r)
            for (int d = 0; d < nDtos; ++d) {
                // The base is read again for each discount, so each works on what the last one
                // left: 1000 with 10 and 5 gives 100 and then 45 on 900, a base of 855 and a
                // general discount of 145.
                const double base = CDbl(rsImpuestos->at(r, iBase));
                const double dto = roundAmount(base * CDbl(rsOtrosDtos->at(d, 2)) / 100, 2);
                rsImpuestos->setAt(r, iBase, cur(Currency::fromDouble(base - dto)));
                nccDtoGeneral = Currency::fromDouble(roundAmount(nccDtoGeneral.toDouble() + dto, 2));
            }
    } else {
        for (int d = 0; d < nDtos; ++d) {
            // Here each percentage takes the full dblMonto: 1000 with 10 and 5 gives 100 plus 50,
            // a discount of 150 and not 145.
            const double dto = roundAmount(CDbl(rsOtrosDtos->at(d, 2)) * dblMonto / 100, 2);
            nccDtoGeneral = Currency::fromDouble(roundAmount(nccDtoGeneral.toDouble() + dto, 2));
        }
    }
    // Surcharges with a rate join that rate's base; the rest stay apart.
    if (rsOtrosRecargos && rsOtrosRecargos->RecordCount() > 0) {
        for (int s = 0; s < rsOtrosRecargos->RecordCount(); ++s) {
            // A null rate id counts as 0, meaning a surcharge without tax.
            const int idIva = rsOtrosRecargos->at(s, 4).isNull() ? 0 : CLng(rsOtrosRecargos->at(s, 4));
            const Currency rec = aCur(rsOtrosRecargos->at(s, 2));
            if (idIva != 0 && hayImp) {
                for (int r = 0; r < rsImpuestos->RecordCount(); ++r)
                    if (CLng(rsImpuestos->at(r, iID)) == idIva)
                        rsImpuestos->setAt(r, iBase, cur((aCur(rsImpuestos->at(r, iBase)) + rec).rounded(2)));
            } else {
                // This part is not in nccSubTotalConDto, so a caller that adds up the note has to
                // count nccRecargo separately.
                nccRecargo += rec;
            }
        }
    }
    if (hayImp) {
        for (int r = 0; r < rsImpuestos->RecordCount(); ++r) {
            // By now the base holds both adjustments: 855 after discounts plus a surcharge of 45
            // is 900, and at a rate of 21 the tax is 189.
            const double base = CDbl(rsImpuestos->at(r, iBase));
            const double total = roundAmount(base * CDbl(rsImpuestos->at(r, iAlicuota)) / 100, 2);
            // The cell changes from Currency to formatted text here, and getRengXMLImpuestos is
            // written to undo that format.
            rsImpuestos->setAt(r, iTotal, formatNumber(total, 2));
            // Adding the rounded totals makes the note's tax equal the sum of its rows to the
            // cent.
            dblImpuestos = roundAmount(dblImpuestos + total, 2);
            nccSubTotalConDto = Currency::fromDouble(roundAmount(nccSubTotalConDto.toDouble() + base, 2));
        }
        // No tax row carries these lines, so without this step they would be missing from the
        // subtotal.
        nccSubTotalConDto += lineasSinBase;
    } else {
        // Without rates the discounts have not touched any base, so they are subtracted here from
        // the sum of the lines.
        nccSubTotalConDto = Currency::fromDouble(dblMonto) - nccDtoGeneral;
    }
    if (rsOtrosImpuestos)
        for (int r = 0; r < rsOtrosImpuestos->RecordCount(); ++r) nccOtrosImpuestos += aCur(rsOtrosImpuestos->at(r, 2));
}

// Splits a chain such as 10+5 into its pieces. One non-numeric piece before the last empties the
// whole result; the last is returned untested, so 10+5+ gives 10, 5 and an empty piece.
QStringList clsAppComprasNotaDeCredito::explodeDescuentos(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('+'));
    for (int i = 0; i + 1 < partes.size(); ++i)
        if (!IsNumeric(partes[i])) return {};
    return partes;
}

// --- Texts --------------------------------------------------------------------------------------

QString clsAppComprasNotaDeCredito::lineasXml() const
{
    // The same rows feed three different texts. This one carries the prices, discounts and
    // description, and leaves out the product code and the iva id.
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsProductos,
                   {QStringLiteral("ProductoID"), QStringLiteral("PrecioU"), QStringLiteral("Cantidad"), QStringLiteral("Dto1"),
                    QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"),
                    QStringLiteral("MasDtos"), QStringLiteral("Precio"), QStringLiteral("SubTotal"), QStringLiteral("idRegRemPedido"),
                    QStringLiteral("vDescripcion")},
                   {pID, pPrecioU, pCantidad, pDto1, pDto2, pDto3, pDto4, pDto5, pMasDtos, pPrecio, pSubTotal, pIdRegRemPedido,
                    pDescripcion});
}

// Repeats product and quantity beside the invoice line credited. Rows that refer to no invoice
// line are written too, with 0 as their link.
QString clsAppComprasNotaDeCredito::vinculosFacturaXml() const
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsProductos, {QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("idRegNotaPedido")},
                   {pID, pCantidad, pIdRegRemPedido});
}

QString clsAppComprasNotaDeCredito::descuentosXml() const
{
    if (!rsOtrosDtos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsOtrosDtos, {QStringLiteral("Motivo"), QStringLiteral("Descuento")}, {1, 2});
}

QString clsAppComprasNotaDeCredito::recargosXml() const
{
    // Sends the rate id rather than its text, so the IVA column stays out.
    if (!rsOtrosRecargos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsOtrosRecargos, {QStringLiteral("Motivo"), QStringLiteral("Recargo"), QStringLiteral("idIVA")}, {1, 2, 4});
}

QString clsAppComprasNotaDeCredito::otrosImpuestosXml() const
{
    if (!rsOtrosImpuestos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsOtrosImpuestos, {QStringLiteral("Impuesto"), QStringLiteral("Importe")}, {1, 2});
}

// Identifies each row by the invoice line and not by the product; updateNotaCredito sends it when
// the reason works by lines.
QString clsAppComprasNotaDeCredito::getRengXML() const
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return rowsXml(*rsProductos, {QStringLiteral("RengID"), QStringLiteral("CantNC")}, {pIdRegRemPedido, pCantidad});
}

QString clsAppComprasNotaDeCredito::getRengXMLImpuestos() const
{
    QString s = QStringLiteral("<ROOT>");
    if (rsImpuestos)
        for (int r = 0; r < rsImpuestos->RecordCount(); ++r) {
            const QVariant total = rsImpuestos->at(r, iTotal);
            // A rate that no line uses keeps a zero total and is not sent.
            if (total.isNull() || CDbl(total) == 0) continue;
            // The thousands points must go before the comma becomes the decimal point: 1.234,50
            // turns into 1234.50, while the reverse order would lose the decimals' separator.
            const QString monto = CStr(total).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            s += QStringLiteral("<File  ImpID =\"") + QString::number(CLng(rsImpuestos->at(r, iID))) + QStringLiteral("\" Ali=\"")
                 + valorXml(rsImpuestos->at(r, iAlicuota)) + QStringLiteral("\" Monto=\"") + xmlEscape(monto) + QStringLiteral("\"/>");
        }
    return s + QStringLiteral("</ROOT>");
}

// Takes pairs of a row key and an amount text, one for each payment the caller has ticked, and
// does not check the ticks itself.
QString clsAppComprasNotaDeCredito::pagosDescuentosXml(const QList<QPair<QString, QString>>& ticked)
{
    QString s = QStringLiteral("<ROOT>");
    for (const auto& [clave, importe] : ticked) {
        // Drops the prefix that serListaPagosOtrosDescuentos puts in front: PA-15 gives 15. A key
        // without a dash is used whole.
        const QString id = clave.mid(clave.indexOf(QLatin1Char('-')) + 1).trimmed();
        // "########.##": no thousands point, at most two decimals, the separator always written.
        QString monto = Format(importe, QStringLiteral("0.##"));
        // The steps bring the amount to a form with no leading zero and a separator in each case:
        // 0,5 ends as .5, 12 as 12. and zero as a lone point.
        if (monto.startsWith(QStringLiteral("0,"))) monto.remove(0, 1);
        if (!monto.contains(QLatin1Char(','))) monto += QLatin1Char(',');
        if (monto == QStringLiteral("0,")) monto = QStringLiteral(",");
        monto.replace(QLatin1Char(','), QLatin1Char('.'));
        s += QStringLiteral("<File DetallePagoId=\"") + xmlEscape(id) + QStringLiteral("\" MontoDetallePago=\"") + xmlEscape(monto)
             + QStringLiteral("\" />");
    }
    return s + QStringLiteral("</ROOT>");
}

// --- Storage ------------------------------------------------------------------------------------

QString clsAppComprasNotaDeCredito::mensajeError(int codigo)
{
    // These are the refusal codes of the procedures that save a note or change its dates, and some
    // are shared by the deletion. A negative code without a text of its own is shown by its
    // number; zero and above are not refusals and give an empty text.
    switch (codigo) {
    case -1: return QStringLiteral("Error al cargar la nota de crédito");
    case -2: return QStringLiteral("Error al cargar la nota de crédito: error al cargar un impuesto");
    case -3: return QStringLiteral("Error al cargar el cobro: error al cargar un producto");
    case -4: return QStringLiteral("Error al cargar el cobro: error al cargar la nota de crédito");
    case -5: return QStringLiteral("Ya existe una nota de crédito de este proveedor con ese número");
    case -6: return QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la nota de crédito");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación");
    case -35: return QStringLiteral("No se puede guardar la nota de crédito: el precio con descuentos o el importe de un renglón no "
                                    "es el que dan su precio, sus descuentos y su cantidad, o un descuento es del 100 % o más.");
    case -36: return QStringLiteral("No se puede guardar la nota de crédito: el subtotal, los descuentos, los recargos o los impuestos "
                                    "no son los que dan sus renglones y sus ajustes.");
    case -37: return QStringLiteral("No se puede guardar la nota de crédito: un renglón acredita un precio mayor que el de la "
                                    "factura.");
    default: return codigo < 0 ? QStringLiteral("Error al cargar la nota de crédito: ") + QString::number(codigo) : QString();
    }
}

QString clsAppComprasNotaDeCredito::mensajeModificarNoDisponible()
{
    return QStringLiteral("Una nota de crédito de compra guardada no se puede modificar: elimínela y cárguela de nuevo.");
}

int clsAppComprasNotaDeCredito::addNotaCredito(int proveedorId, const QDate& fechaLibroIva, int tipoFactura, const QString& nro,
                                               const QDate& fecha, Currency bonif, Currency subTotal, Currency dtoProveedor,
                                               Currency dtoOtros, Currency subTotalConDto, Currency iva, Currency otrosImpuestos,
                                               Currency noGrabado, Currency retIva, Currency retIBrutos, Currency recargos,
                                               Currency total, const QString& observacion, Currency sobreTasa, Currency iBrutos,
                                               int motivoId, int premioId, const QString& pagosXml)
{
    // The procedure does the storing in a single call. The amounts come from the arguments while
    // the XML lists are built here from the tables, so both must stem from the same
    // calcularTotales; the messages for -35 and -36 belong to figures that do not agree.
    Command cmd(MainConnection(), QStringLiteral("addCompraNotaCredito"));
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    // The size declared for the XML texts, large enough that a long list of lines need not be
    // split.
    constexpr int largo = 1073741823;
    in("intProveeid", adInteger, 0, proveedorId);
    in("pfcoFechaLibroIva", adVarChar, 8, toYmd(fechaLibroIva));
    in("boolConRemito", adInteger, 0, 1);
    in("tipoFactura", adInteger, 0, tipoFactura);
    in("NroFactura", adVarChar, 50, nro);
    in("pfcoFecha", adVarChar, 8, toYmd(fecha));
    in("pfcoBonif", adCurrency, 0, cur(bonif));
    in("pfcoSubTotal", adCurrency, 0, cur(subTotal));
    in("pfcoDtoProveedor", adCurrency, 0, cur(dtoProveedor));
    in("pfcoDtoOtros", adCurrency, 0, cur(dtoOtros));
    in("pfcoSubTotalConDto", adCurrency, 0, cur(subTotalConDto));
    in("pfcoImpuestos", adCurrency, 0, cur(iva));
    in("pfcoOtrosImpuestos", adCurrency, 0, cur(otrosImpuestos));
    in("pfcoNoGrabado", adCurrency, 0, cur(noGrabado));
    in("pfcoRetIVA", adCurrency, 0, cur(retIva));
    in("pfcoRetIBrutos", adCurrency, 0, cur(retIBrutos));
    in("pfcoImpInterno", adCurrency, 0, cur(Currency()));
    in("pfcoSobreTasa", adCurrency, 0, cur(sobreTasa));
    in("pfcoRecargos", adCurrency, 0, cur(recargos));
    in("pfcoIBrutos", adCurrency, 0, cur(iBrutos));
    in("pfcoTotal", adCurrency, 0, cur(total));
    // The lines go out twice: here with their prices, and in RenglonesXMLRemito as links to the
    // invoice lines.
    in("RenglonesXML", adLongVarWChar, largo, lineasXml());
    in("XMLRenglonesDtoProv", adLongVarWChar, largo, QString());
    in("XMLRenglonesDtoGral", adLongVarWChar, largo, descuentosXml());
    in("XMLRecargos", adLongVarWChar, largo, recargosXml());
    in("XMLImpuesto", adLongVarWChar, largo, getRengXMLImpuestos());
    in("XMLOtrosImpuestos", adLongVarWChar, largo, otrosImpuestosXml());
    in("RenglonesXMLRemito", adLongVarWChar, largo, vinculosFacturaXml());
    in("RenglonesXMLCuotas", adLongVarWChar, largo, QString());
    in("Observacion", adLongVarWChar, 500, observacion);
    in("ProveedorPremioId", adInteger, 0, premioId);
    // Passed on as received; pagosDescuentosXml builds a text for it from the ticked payments.
    in("RenglonesXMLOtrosDtos", adLongVarWChar, largo, pagosXml);
    in("MotivoNotaCreditoId", adInteger, 0, motivoId);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    // A null answer is read as 0. Negative answers have already been explained to the user when
    // they reach the caller, so it need not show them again.
    const int r = v.isNull() ? 0 : CLng(v);
    if (r < 0) MsgBox(mensajeError(r), vbCritical);
    return r;
}

// Only -1 and -20 are explained here; any other code goes back without a message, so the caller
// has to look at the result.
int clsAppComprasNotaDeCredito::Delete(int id)
{
    Command cmd(MainConnection(), QStringLiteral("deleteComprasNotaCredito"));
    cmd.addParameter(QStringLiteral("NotaCreditoId"), adInteger, adParamInput, 0, id);
    const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (r == -1)
        MsgBox(QStringLiteral("No se puede eliminar la nota de crédito, la nota de crédito posee un pago"), vbCritical);
    else if (r == -20)
        MsgBox(mensajeError(r), vbCritical);
    return r;
}

void clsAppComprasNotaDeCredito::load(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasNotaDeCreditoById"), {id});
    // An id that is not found leaves the fields as they were, so a caller cannot tell it from the
    // call itself.
    if (rs.RecordCount() == 0) return;
    tpfTipoFacturaId = CLng(rs[QStringLiteral("tpfTipoFacturaId")]);
    nccDtoGeneral = Currency::fromVariant(rs[QStringLiteral("nccDtoGeneral")]);
    nccRecargo = Currency::fromVariant(rs[QStringLiteral("nccRecargo")]);
    nccSubTotalConDto = Currency::fromVariant(rs[QStringLiteral("nccSubTotalConDto")]);
    nccOtrosImpuestos = Currency::fromVariant(rs[QStringLiteral("nccOtrosImpuestos")]);
    nccTotal = Currency::fromVariant(rs[QStringLiteral("nccTotal")]);
    proNombre = CStr(rs[QStringLiteral("proNombre")]);
    tptLetra = CStr(rs[QStringLiteral("tptLetra")]);
    // The number and the two dates may be null in the database; such a field keeps its earlier
    // value.
    if (!rs[QStringLiteral("nccNroFactura")].isNull()) nccNroFactura = CStr(rs[QStringLiteral("nccNroFactura")]);
    if (!rs[QStringLiteral("nccFecha")].isNull()) nccFecha = rs[QStringLiteral("nccFecha")].toDate();
    if (!rs[QStringLiteral("nccFechaLibroIva")].isNull()) nccFechaLibroIva = rs[QStringLiteral("nccFechaLibroIva")].toDate();
}

// Has its own texts because the update answers with its own set of codes; here any code not listed
// is shown by number, whatever its sign.
QString clsAppComprasNotaDeCredito::mensajeUpdate(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("Error al cargar la nota de crédito");
    case -2: return QStringLiteral("Error al cargar la nota de crédito: error al cargar un impuesto");
    case -3: return QStringLiteral("Error al cargar el cobro: error al cargar un producto");
    case -4: return QStringLiteral("Error al cargar el cobro: error al cargar la nota de crédito");
    case -35: return QStringLiteral("No se puede guardar la nota de crédito: un descuento es del 100 % o más.");
    default: return QStringLiteral("Error al cargar la nota de crédito: ") + QString::number(codigo);
    }
}

// Works in two ways according to the reason: with lines, everything comes from the tables and
// monto is overwritten for the caller; without them, monto is the caller's and the taxes are those
// selected in lst. It returns the id given by the procedure, or an invalid QVariant after a
// refusal has been shown.
QVariant clsAppComprasNotaDeCredito::updateNotaCredito(int id, const QDate& fecha, int proveedorId, const QString& nroDoc,
                                                       const QDate& fechaIva, int motivoId, const QString& concepto, int cancelada,
                                                       double noGrabado, double retIva, double retIBrutos, double& monto,
                                                       double dtoPorcentaje, QListWidget* lst)
{
    QString lineas, impuestos;
    if (getTipoMotivo(motivoId)) {
        lineas = getRengXML();
        impuestos = getRengXMLImpuestos();
        // monto is a reference, so the caller sees the sum of the lines after the call.
        monto = dblMonto;
    } else {
        impuestos = QStringLiteral("<ROOT>");
        if (lst)
            for (int i = 0; i < lst->count(); ++i) {
                QListWidgetItem* it = lst->item(i);
                if (!it->isSelected()) continue;
                const int impId = it->data(Qt::UserRole).toInt();
                Recordset rs = CallProcedureRecordset(QStringLiteral("getAlicuotaImpuesto"), {impId});
                const double ali = rs.RecordCount() > 0 ? CDbl(rs.at(0, 0)) : 0;
                // The tax is taken on the amount after the discount: 1000 with a discount of 10
                // and a rate of 21 gives 189. An id without a rate counts as 0 and is still sent.
                const double importe = ali * (monto - monto * dtoPorcentaje / 100) / 100;
                impuestos += QStringLiteral("<File  ImpID=\"") + QString::number(impId) + QStringLiteral("\" Ali=\"")
                             + QString::number(ali, 'g', 17) + QStringLiteral("\" Monto=\"") + QString::number(importe, 'g', 17)
                             + QStringLiteral("\"/>");
            }
        impuestos += QStringLiteral("</ROOT>");
        lineas = QStringLiteral("<ROOT><File  RengID=\"0\" CantNC=\"1\"/></ROOT>");
    }
    Command cmd(MainConnection(), QStringLiteral("updateCompraNotaCredito"));
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    in("NcID", adInteger, 0, id);
    in("dblMonto", adCurrency, 0, cur(Currency::fromDouble(monto)));
    in("nccDto", adCurrency, 0, cur(Currency::fromDouble(dtoPorcentaje)));
    in("nograbado", adCurrency, 0, cur(Currency::fromDouble(noGrabado)));
    in("retiva", adCurrency, 0, cur(Currency::fromDouble(retIva)));
    in("retingbrut", adCurrency, 0, cur(Currency::fromDouble(retIBrutos)));
    in("txtConcepto", adLongVarWChar, 2000, concepto);
    in("dtmFecha", adVarChar, 8, toYmd(fecha));
    in("cliProvId", adInteger, 0, proveedorId);
    // The document type is not an argument: inttipodoc has to be set on the object before the
    // call.
    in("tpfTipoFacturaId", adInteger, 0, inttipodoc);
    in("XMLImpuestos", adLongVarWChar, 10000, impuestos);
    in("strXML", adLongVarWChar, 10000, lineas);
    in("intMotivoId", adInteger, 0, motivoId);
    in("txtNroDoc", adVarChar, 20, nroDoc);
    in("intCancelada", adInteger, 0, cancelada);
    in("dblFechaIva", adVarChar, 8, toYmd(fechaIva));
    cmd.addParameter(QStringLiteral("intNCId"), adInteger, adParamOutput, 0);
    cmd.execute();
    const QVariant r = cmd.outputValue(QStringLiteral("intNCId"));
    // A missing answer is treated as the general error -1, not as success.
    const int codigo = r.isNull() ? -1 : CLng(r);
    if (codigo < 0) {
        MsgBox(mensajeUpdate(codigo), vbCritical);
        return {};
    }
    return codigo;
}

// Appends the stored note's lines to those already held, so the products table has to be restarted
// first if only this note is wanted. Each line is read again by addProductoEditar, which also
// brings the taxes up to date.
void clsAppComprasNotaDeCredito::setNotaDeCredito(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesNotaCreditoCompraByNCId"), {id});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        addProductoEditar(CLng(rs[QStringLiteral("rncRenglonNcCompraId")]), CDbl(rs[QStringLiteral("rncCantidad")]));
    }
}

void clsAppComprasNotaDeCredito::setGrillaBuscar(int proveedorId, const QDate& desde, const QDate& hasta, int vAccion)
{
    notascompra::buscarPorAccion(rsNotaCredito, QStringLiteral("Nota de Credito"), QStringLiteral("nccNotaCreditoCompraId"), QStringLiteral("getVentasNotaCreditoToEdit"), QStringLiteral("getComprasNotaCreditoToEdit"),
                                 QStringLiteral("getVentasNotaCreditoToPrint"), proveedorId, desde, hasta, vAccion);
}

void clsAppComprasNotaDeCredito::anular(int id) { CallProcedureExecute(QStringLiteral("anularComprasNotaCredito"), {id}); }

int clsAppComprasNotaDeCredito::setFechas(int id, const QDate& fechaLibroIva, const QDate& fecha, const QString& nro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setComprasFechasNotaCredito"), {id, toYmd(fechaLibroIva), toYmd(fecha), nro});
    // No row in the answer counts as 0, that is, as no refusal.
    const int r = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
    if (r < 0) MsgBox(mensajeError(r), vbCritical);
    return r;
}

Currency clsAppComprasNotaDeCredito::getCantidadDisponibleByRengFactId(int rengFacturaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasCantDisponibleByRengFacId"), {rengFacturaId});
    // An invoice line for which nothing comes back has zero available, so nothing can be credited
    // on it.
    return rs.RecordCount() > 0 ? Currency::fromVariant(rs.at(0, 0)) : Currency();
}

int clsAppComprasNotaDeCredito::getTipoNotaCredito(int motivoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasTipoNotaCredito"), {motivoId});
    // 0 stands both for a reason that is not found and for one with a null type.
    return rs.RecordCount() > 0 && !rs.at(0, 0).isNull() ? CLng(rs.at(0, 0)) : 0;
}

namespace {
// Clears the rows as well as setting the headings, so it belongs before the list is filled. The
// first column stays left-aligned and the others are aligned right.
void columnas(QTreeWidget* lst, const QStringList& titulos, const QList<int>& anchos)
{
    lst->clear();
    lst->setColumnCount(int(titulos.size()));
    lst->setHeaderLabels(titulos);
    lst->setRootIsDecorated(false);
    for (int c = 0; c < anchos.size(); ++c) {
        // Whole-number division: a width of 1400 becomes 93 pixels.
        lst->setColumnWidth(c, anchos[c] / 15);
        if (c > 0) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}
} // namespace

void clsAppComprasNotaDeCredito::IniciaListaPagosOtrosDescuentos(QTreeWidget* lst)
{
    columnas(lst, {QStringLiteral("Nro Pago"), QStringLiteral("Fecha"), QStringLiteral("Observación"), QStringLiteral("Importe")},
             {1400, 1400, 3000, 1400});
}

void clsAppComprasNotaDeCredito::IniciaListaPremios(QTreeWidget* lst)
{
    columnas(lst, {QStringLiteral("Descripción"), QStringLiteral("Mes Inicio"), QStringLiteral("Período"), QStringLiteral("Meta"),
                   QStringLiteral("Premio")},
             {3000, 1400, 1400, 1400, 1400});
}

void clsAppComprasNotaDeCredito::serListaPagosOtrosDescuentos(QTreeWidget* lst, int proveedorId, int tipoDocId)
{
    lst->clear();
    // The procedure takes the document type first and the supplier second, the reverse of this
    // method's own arguments.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasPagosOtrosDescuentosByProvId"), {tipoDocId, proveedorId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        auto* it = new QTreeWidgetItem(lst);
        // The prefixed key is the row's only link to its payment; pagosDescuentosXml cuts it off
        // again.
        it->setData(0, Qt::UserRole, QStringLiteral("PA-") + CStr(rs[QStringLiteral("dpgDetallePagoId")]));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the tick box appear, since a Qt item without one shows
        // none even when it is checkable.
        it->setCheckState(0, Qt::Unchecked);
        it->setText(0, CStr(rs[QStringLiteral("pagNro")]).trimmed());
        it->setText(1, CStr(rs[QStringLiteral("pagFecha")]).trimmed());
        it->setText(2, CStr(rs[QStringLiteral("dpgDescripcion")]).trimmed());
        it->setText(3, CStr(rs[QStringLiteral("dpgMonto")]).trimmed());
    }
}

void clsAppComprasNotaDeCredito::serListaListaPremios(QTreeWidget* lst, int proveedorId)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getPremiosProveedoresByProvId"), {proveedorId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        auto* it = new QTreeWidgetItem(lst);
        it->setData(0, Qt::UserRole, QStringLiteral("PRE-") + CStr(rs[QStringLiteral("pvpProveedorPremioId")]));
        // The five fields stand in the order of the headings set by IniciaListaPremios, so the two
        // lists must change together.
        for (int c = 0; c < 5; ++c)
            it->setText(c, CStr(rs.value(QStringList{QStringLiteral("pvpDescrip"), QStringLiteral("pvpMesId"), QStringLiteral("pvpPeriodoId"),
                                                    QStringLiteral("pvpMeta"), QStringLiteral("pvpPremio")}[c]))
                               .trimmed());
    }
    // The first row is made current, so a list that is not empty starts with a prize chosen.
    if (lst->topLevelItemCount() > 0) lst->setCurrentItem(lst->topLevelItem(0));
}

void clsAppComprasNotaDeCredito::setRenglonNotaCredito(int rengFacturaId, QLineEdit* cod, QLineEdit* codPrv, QLineEdit* precio,
                                                       QLineEdit* dto1, QLineEdit* dto2, QLineEdit* dto3, QLineEdit* dto4, QLineEdit* dto5,
                                                       QLineEdit* masDtos, QLineEdit* precioU, QLineEdit* cant, QLineEdit* total, int& prodId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonFacturaCompraByRengFacId"), {rengFacturaId});
    // Thrown before any box is touched, so the entry line keeps its contents when the invoice line
    // does not exist.
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No existe el renglón de la factura"));
    cod->setText(CStr(rs[QStringLiteral("prdCodigo")]));
    codPrv->setText(QStringLiteral("0"));
    // The invoice line's amounts as the invoice shows them ("1.000,00", the decimals it keeps);
    // quantities and discounts as they are.
    precio->setText(clsAppComprasFacturas::importeTexto(CCur(rs[QStringLiteral("rfcPrecioU")])));
    // The names are shifted by one against the boxes: rfcDto goes to the first, rfcDto1 to the
    // second, and so on to rfcDto4 in the fifth.
    const char* dtos[] = {"rfcDto", "rfcDto1", "rfcDto2", "rfcDto3", "rfcDto4"};
    QLineEdit* cajas[] = {dto1, dto2, dto3, dto4, dto5};
    for (int i = 0; i < 5; ++i) cajas[i]->setText(CStr(rs[QLatin1String(dtos[i])]));
    masDtos->setText(CStr(rs[QStringLiteral("rfcDtoReng")]));
    precioU->setText(clsAppComprasFacturas::importeTexto(CCur(rs[QStringLiteral("rfcPrecioUConDto")])));
    cant->setText(CStr(rs[QStringLiteral("rfcCantidad")]));
    total->setText(clsAppComprasFacturas::importeTexto(CCur(rs[QStringLiteral("rfcSubTotal")])));
    // The product has no box; it goes back through the reference so that the caller can hand it to
    // addProducto.
    prodId = CLng(rs[QStringLiteral("prdProductoId")]);
}

// Selects in the list the taxes the note was stored with and adds up their amounts. A stored tax
// with no entry in the list is neither selected nor added. Selections made earlier are not
// cleared.
void clsAppComprasNotaDeCredito::setCalcularImpuesto(QListWidget* lst, int notaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoNcCompraByNcId"), {notaId});
    dblImpuestos = 0;
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == CLng(rs.at(r, 0))) {
                lst->item(i)->setSelected(true);
                dblImpuestos += CDbl(rs.at(r, 1));
            }
}

// True when the reason works by lines, which is how updateNotaCredito uses it. A reason that is
// not found or has a null type counts as one without lines.
bool clsAppComprasNotaDeCredito::getTipoMotivo(int motivoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasMotivoDevNCbyId"), {motivoId});
    return rs.RecordCount() > 0 && !rs.at(0, 0).isNull() && CLng(rs.at(0, 0)) != 0;
}

} // namespace qv
