// The purchase order object without the server: the line texts, the discount chains of the
// grid, the entry boxes and the pre-order lines, order totals, packs and suggestions, and the
// XML texts byte for byte.
#include "core/Numbers.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;

namespace {

Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

QVariant cv(const char* t) { return QVariant::fromValue(cur(t)); }

} // namespace

TEST(ComprasTextos, PriceAndHashForms)
{
    EXPECT_EQ(clsAppComprasNotaPedido::priceText(cur("1234.5")), QStringLiteral("1.234,50"));
    EXPECT_EQ(clsAppComprasNotaPedido::hashText(cur("1234.5")), QStringLiteral("1234,50"));
    EXPECT_EQ(clsAppComprasNotaPedido::hashText(cur("0.5")), QStringLiteral(",50"));
    EXPECT_EQ(clsAppComprasNotaPedido::hashText(cur("0")), QStringLiteral(",00"));
    EXPECT_EQ(clsAppComprasNotaPedido::hashText(cur("10.685")), QStringLiteral("10,69"));  // halves away from zero
}

TEST(ComprasTextos, ExplodeDescuentos)
{
    EXPECT_EQ(clsAppComprasNotaPedido::explodeDescuentos(QStringLiteral("10+5+")),
              (QStringList{QStringLiteral("10"), QStringLiteral("5"), QString()}));
    EXPECT_TRUE(clsAppComprasNotaPedido::explodeDescuentos(QStringLiteral("10+x+")).isEmpty());
    EXPECT_TRUE(clsAppComprasNotaPedido::explodeDescuentos(QStringLiteral("5++3+")).isEmpty());
    EXPECT_EQ(clsAppComprasNotaPedido::explodeDescuentos(QStringLiteral("x")), QStringList{QStringLiteral("x")});
}

// The chain of five discounts and the further ones: the entry boxes round each further discount
// to three decimals, the grid and the pre-order lines to two.
TEST(ComprasTextos, DiscountChains)
{
    // One computation for the strip, the grid and the save (the purchase line's chain): each
    // discount, of the five and the further ones, taken off to the cent (1,00 less 0,5+0,5 is 0,99).
    const struct {
        const char* base;
        const char* d[5];
        const char* otros;
        const char* neto;
        const char* texto;
    } casos[] = {
        {"100", {"10", "5", "0", "0", "0"}, "2+3", "81.28", "2+3+"},
        {"1", {"0", "0", "0", "0", "0"}, "0,5+0,5", "0.99", "0,5+0,5+"},
        {"100", {"0", "0", "0", "0", "0"}, "10+5", "85.5", "10+5+"},
        {"100", {"0", "0", "0", "0", "0"}, "10+x", "100", "0"},
        {"100", {"0", "0", "0", "0", "0"}, "", "100", "0"},
        {"12.5", {"10", "5", "0", "0", "0"}, "0", "10.69", "0"},
        {"100", {"100", "10", "0", "0", "0"}, "0", "0", "0"},
    };
    for (const auto& c : casos) {
        Currency d[5];
        for (int i = 0; i < 5; ++i) d[i] = cur(c.d[i]);
        QString texto;
        EXPECT_EQ(clsAppComprasNotaPedido::netPrice(cur(c.base), d, QString::fromLatin1(c.otros), &texto), cur(c.neto)) << c.otros;
        EXPECT_EQ(texto, QString::fromLatin1(c.texto));
    }
}

// Supplier discounts on the whole subtotal, others chained on what is left.
TEST(ComprasTotales, SupplierDiscountsDoNotCascadeOthersDo)
{
    clsAppComprasNotaPedido o;
    o.IniciaRsDtosProveedor();
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.odcSubTotal = cur("1000");
    o.calcularTotales();
    EXPECT_EQ(o.odcTotal, cur("1000"));
    o.addProveeDescuentos(4, cur("10"));
    o.addProveeDescuentos(5, cur("5"));
    o.addOtrosDescuentos(QStringLiteral("a"), cur("10"));
    o.addOtrosDescuentos(QStringLiteral("b"), cur("10"));
    o.calcularTotales();
    EXPECT_EQ(o.odcDtoProveedor, cur("150"));
    EXPECT_EQ(o.odcDtoGeneral, cur("161.5"));
    EXPECT_EQ(o.odcTotal, cur("688.5"));
    // The same id twice counts twice; each removal takes one.
    o.addProveeDescuentos(4, cur("10"));
    o.calcularTotales();
    EXPECT_EQ(o.odcDtoProveedor, cur("250"));
    o.delProveeDescuentos(4);
    o.delProveeDescuentos(4);
    o.calcularTotales();
    EXPECT_EQ(o.odcDtoProveedor, cur("50"));
    // 7,5 % of 33,33 is 2,49975: 2,50.
    clsAppComprasNotaPedido r;
    r.IniciaRsDtosProveedor();
    r.IniciaGrillaOtrosDescuentos(nullptr);
    r.odcSubTotal = cur("33.33");
    r.addProveeDescuentos(1, cur("7.5"));
    r.calcularTotales();
    EXPECT_EQ(r.odcDtoProveedor, cur("2.5"));
}

TEST(ComprasLineas, TypedLineAddsOrUpdatesTheFreeLine)
{
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    EXPECT_EQ(o.getRSProductos()->fieldCount(), 28);
    EXPECT_FALSE(o.getQttyProductosComprados());
    Currency total = cur("100");
    o.addProductoConDatos(17, cur("10"), cur("100"), cur("5"), {}, {}, {}, {}, QStringLiteral("0"), cur("95"), cur("950"),
                          total, QStringLiteral("CA0017"), QStringLiteral("CABLE"));
    EXPECT_EQ(total, cur("100"));
    o.addProductoConDatos(17, cur("0.4"), cur("100"), {}, {}, {}, {}, {}, QStringLiteral("0"), cur("100"), cur("40"), total,
                          QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(total, cur("-850"));  // the old 950 taken off; the caller adds the new amount
    const Recordset& t = *o.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Codigo"))).toString(), QStringLiteral("CA0017"));
    // A fraction of a unit still counts as bought.
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("boolActualizada"))).toInt(), 1);
    EXPECT_TRUE(o.getQttyProductosComprados());
    bool tiene = false;
    EXPECT_EQ(o.getExistProducConCantidadById(17, tiene), cur("0.4"));
    EXPECT_TRUE(tiene);
    EXPECT_EQ(o.getExistProducConCantidadById(99, tiene), Currency());
    EXPECT_FALSE(tiene);
}

// A pre-order line: its currency rule, discounts, further discounts and the running total.
TEST(ComprasLineas, PreOrderLinePricesAndReplaces)
{
    const struct {
        int moneda, monedaPrecio;
        const char *cotizPrecio, *cotizOrden, *cotiz, *precio;
    } casos[] = {
        {0, 901, "35", "0", "35", "350,00"},
        {901, 901, "35", "36", "36", "10,00"},
        {902, 901, "35", "17.5", "35", "20,00"},
    };
    for (const auto& c : casos) {
        clsAppComprasNotaPedido o;
        o.IniciaGrillaNotaCompraConDatos(nullptr, c.moneda);
        Currency total;
        o.addProductoPreNota(5, cur("6"), QStringLiteral("P5"), cur("10"), {}, {}, {}, {}, {}, QStringLiteral("0"),
                             QStringLiteral("CA5"), QStringLiteral("X"), 300, 30, c.monedaPrecio, c.moneda,
                             cur(c.cotizPrecio), cur(c.cotizOrden), QStringLiteral("DOLAR"), total);
        const Recordset& t = *o.getRSProductos();
        EXPECT_EQ(CStr(t.at(0, t.fieldIndex(QStringLiteral("Cotiz.")))), QString::fromLatin1(c.cotiz).replace('.', ','));
        EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Precio $"))).toString(), QString::fromLatin1(c.precio));
    }
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    Currency total = cur("10");
    o.addProductoPreNota(5, cur("2"), {}, cur("100"), cur("10"), cur("5"), {}, {}, {}, QStringLiteral("5+3"), {}, {}, 300, 30, 0,
                         0, cur("1"), cur("1"), QStringLiteral("PESOS"), total);
    const Recordset& t = *o.getRSProductos();
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Dto"))).toString(), QStringLiteral("5+3+"));
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Precio"))).toString(), QStringLiteral("78,78"));  // 90, 85,5, then 81,22 and 78,78
    EXPECT_EQ(total, cur("10") + cur("157.56"));
    // The same pre-order line again replaces its line; the total moves by the difference.
    o.addProductoPreNota(5, cur("1"), {}, cur("100"), cur("10"), cur("5"), {}, {}, {}, QStringLiteral("5+3"), {}, {}, 300, 30, 0,
                         0, cur("1"), cur("1"), QStringLiteral("PESOS"), total);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(total, cur("10") + cur("78.78"));
}

// A product on the order only through a pre-order line is not yet a typed line: typed again it
// gets its own line, the pre-order's line keeps its quantity and amount, and the running total is
// the sum of the lines. Typed once more, the question is about that typed line alone.
TEST(ComprasLineas, ATypedProductBesideItsPreOrderLineIsCountedOnce)
{
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    Currency total;
    o.addProductoPreNota(5, cur("2"), {}, cur("100"), {}, {}, {}, {}, {}, QStringLiteral("0"), QStringLiteral("CA5"), QStringLiteral("X"),
                         300, 30, 0, 0, cur("1"), cur("1"), QStringLiteral("PESOS"), total);
    ASSERT_EQ(total, cur("200"));
    bool tiene = true;
    EXPECT_EQ(o.getExistProducConCantidadById(5, tiene), Currency());
    EXPECT_FALSE(tiene) << "the pre-order's line is not the typed line";
    Currency nota = total;
    o.addProductoConDatos(5, cur("3"), cur("100"), {}, {}, {}, {}, {}, QStringLiteral("0"), cur("100"), cur("300"), nota,
                          QStringLiteral("CA5"), QStringLiteral("X"));
    total += cur("300");  // what the window adds after the call
    const Recordset& t = *o.getRSProductos();
    ASSERT_EQ(t.RecordCount(), 2);
    Currency suma, cantidad;
    for (int r = 0; r < t.RecordCount(); ++r) {
        suma += CCur(t.at(r, t.fieldIndex(QStringLiteral("Sub Total"))));
        cantidad += CCur(t.at(r, t.fieldIndex(QStringLiteral("Compra"))));
    }
    EXPECT_EQ(suma, total);
    EXPECT_EQ(cantidad, cur("5"));
    EXPECT_EQ(CCur(t.at(0, t.fieldIndex(QStringLiteral("Compra")))), cur("2")) << "the pre-order's line is untouched";
    EXPECT_EQ(o.getExistProducConCantidadById(5, tiene), cur("3"));
    EXPECT_TRUE(tiene);
    EXPECT_EQ(t.AbsolutePosition(), 1) << "positioned on the typed line, whose amount the window takes off";
}

// The grid's recomputation: packs, suggestions, a typed net price, further discounts.
TEST(ComprasLineas, GridRecomputation)
{
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    Recordset& t = *o.getRSProductos();
    const auto ix = [&t](const char* f) { return t.fieldIndex(QString::fromLatin1(f)); };
    const auto linea = [&](const char* stock, const char* vta, const char* bulto) {
        QVariantList v;
        for (int i = 0; i < t.fieldCount(); ++i) v << QVariant();
        v[ix("ID")] = 1;
        v[ix("Stock Actual")] = cv(stock);
        v[ix("Vta./Mes")] = cv(vta);
        v[ix("CantXB")] = cv(bulto);
        v[ix("Compra")] = cv("0");
        v[ix("Precio $")] = QStringLiteral("100,00");
        for (const char* d : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5"}) v[ix(d)] = cv("0");
        v[ix("Dto1")] = cv("10");
        v[ix("Dto")] = QStringLiteral("0");
        t.appendRow(v);
        return t.RecordCount() - 1;
    };
    const struct {
        const char *campo, *valor, *bulto;
        const char *compra, *sub;
    } casos[] = {
        {"Compra", "10", "6", "12", "1080"}, {"Compra", "10", "0", "10", "900"}, {"Compra", "12", "6", "12", "1080"},
        {"Cant. Meses", "3", "5", "18", "1620"},  // 10 x 3 - 12; not raised to packs
        {"Compra", "abc", "0", "0", "0"},
    };
    for (const auto& c : casos) {
        const int r = linea("12", "10", c.bulto);
        t.setAt(r, ix(c.campo), QString::fromLatin1(c.valor));
        const Currency sub = clsAppComprasNotaPedido::recalcularLinea(t, r, QString::fromLatin1(c.campo), 2);
        EXPECT_EQ(CCur(t.at(r, ix("Compra"))), cur(c.compra)) << c.campo << " " << c.valor;
        EXPECT_EQ(sub, cur(c.sub)) << c.campo << " " << c.valor;
        EXPECT_EQ(t.at(r, ix("boolActualizada")).toInt(), cur(c.compra).isZero() ? 0 : 1);
    }
    // Stock above the need: no suggestion, the quantity stays.
    int r = linea("40", "10", "0");
    t.setAt(r, ix("Compra"), cv("7"));
    t.setAt(r, ix("Cant. Meses"), cv("3"));
    clsAppComprasNotaPedido::recalcularLinea(t, r, QStringLiteral("Cant. Meses"), 2);
    EXPECT_EQ(CCur(t.at(r, ix("Sugerido"))), Currency());
    EXPECT_EQ(CCur(t.at(r, ix("Compra"))), cur("7"));
    // A typed net price becomes the base with no discounts; a further 10 becomes 10+.
    r = linea("0", "0", "0");
    t.setAt(r, ix("Compra"), cv("2"));
    t.setAt(r, ix("Precio"), QStringLiteral("80"));
    EXPECT_EQ(clsAppComprasNotaPedido::recalcularLinea(t, r, QStringLiteral("Precio"), 2), cur("160"));
    EXPECT_EQ(t.at(r, ix("Precio")).toString(), QStringLiteral("80,00"));
    t.setAt(r, ix("Dto"), QStringLiteral("10"));
    EXPECT_EQ(clsAppComprasNotaPedido::recalcularLinea(t, r, QStringLiteral("Dto"), 2), cur("144"));
    EXPECT_EQ(t.at(r, ix("Dto")).toString(), QStringLiteral("10+"));
}

// The texts byte for byte: form A for lines (thousands point dropped), form B for discounts
// ("a, b" written "a. b", escapes), the pre-order lines.
TEST(ComprasXml, LinesDiscountsAndPreOrderTexts)
{
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(nullptr, 0);
    EXPECT_EQ(o.getRenglonesToXML(), QStringLiteral("<ROOT></ROOT>"));
    Currency total;
    // A subtotal handed in that is not the price times the quantity (one an earlier step left) is
    // not what the line takes: 10 x 95.
    o.addProductoConDatos(17, cur("10"), cur("100"), cur("5"), {}, {}, {}, {}, QStringLiteral("0"), cur("95"), cur("1234.5"),
                          total, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(o.getRenglonesToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"17\" Cantidad=\"10\" PrecioU=\"95.00\" Dto1=\"5\" Dto2=\"0\" Dto3=\"0\" "
                             "Dto4=\"0\" Dto5=\"0\" DtoReng=\"0\" PrecioSinDto=\"100.00\" SubTotal=\"950.00\" "
                             "prpoRengPreOrdenCompraId=\"0\"/></ROOT>"));
    o.IniciaRsDtosProveedor();
    o.addProveeDescuentos(4, cur("2.5"));
    EXPECT_EQ(o.getRenglonesDtoProvToXML(), QStringLiteral("<ROOT><File  DtoID=\"4\" Dto=\"2.5\" /></ROOT>"));
    o.IniciaGrillaOtrosDescuentos(nullptr);
    o.addOtrosDescuentos(QStringLiteral("a, b \"<&>\""), cur("10"));
    EXPECT_EQ(o.getRenglonesDtoOtrosToXML(),
              QStringLiteral("<ROOT><File  Dto=\"10\" Motivo=\"a. b &quot;&lt;&amp;&gt;&quot;\" /></ROOT>"));

    clsAppComprasNotaPedido p;
    p.IniciaGrillaProductos(nullptr);
    EXPECT_EQ(p.getRenglonesPreToXML(), QStringLiteral("<ROOT></ROOT>"));
    p.addProducto(8, QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("S"), cur("1234.5"), 3, 0, {}, 0);
    EXPECT_EQ(p.getRenglonesPreToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"8\" Cantidad=\"1234.5\" ProveedorId=\"3\" ClienteId=\"0\"/></ROOT>"));
    // The confirmation shape keeps the line's customer in its hidden column.
    clsAppComprasNotaPedido c;
    c.IniciaGrillaProductosConfirmar(nullptr);
    c.addProductoConfirmar(8, {}, {}, {}, {}, cur("3"), 3, 55, {}, {}, {}, {}, {}, {}, {}, {}, {}, cur("12.3456"), 41);
    EXPECT_EQ(CCur(c.getRSProductos()->at(0, 16)), cur("37.0368"));
    EXPECT_EQ(c.getRenglonesPreToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"8\" Cantidad=\"3\" ProveedorId=\"3\" ClienteId=\"41\"/></ROOT>"));
}

// The order list's grid form: its two columns, empty, the ID hidden; counted by getQttyRows.
TEST(ComprasLineas, OrderListGridStartsEmpty)
{
    clsAppComprasNotaPedido o;
    EXPECT_EQ(o.getQttyRows(), 0);
    QTableView grd;
    o.IniciaGrillaNotaPedidos(&grd);
    ASSERT_NE(grd.model(), nullptr);
    ASSERT_EQ(grd.model()->columnCount(), 2);
    EXPECT_EQ(grd.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nota de Pedido"));
    EXPECT_TRUE(grd.isColumnHidden(1));
    EXPECT_EQ(o.getQttyRows(), 0);
}

// The order and confirmation grids show their amounts grouped with two decimals whatever form the
// line table holds them in (a "########.00" text, a fixed-point amount), a zero as "0,00"; the
// table keeps its texts.
TEST(ComprasLineas, GridsShowAmountsGrouped)
{
    QTableView grd;
    clsAppComprasNotaPedido o;
    o.IniciaGrillaNotaCompraConDatos(&grd, 0);
    Currency total;
    o.addProductoConDatos(17, cur("3"), cur("444.4333"), {}, {}, {}, {}, {}, QStringLiteral("0"), cur("444.4333"), cur("1333.3"), total,
                          QStringLiteral("CA0017"), QStringLiteral("CABLE"));
    Recordset& t = *o.getRSProductos();
    const auto shown = [&](const char* campo) {
        return grd.model()->index(0, t.fieldIndex(QString::fromLatin1(campo))).data(Qt::DisplayRole).toString();
    };
    // The line is its price as shown and stored (444,43) times its quantity.
    EXPECT_EQ(shown("Sub Total"), QStringLiteral("1.333,29"));
    EXPECT_EQ(shown("Precio"), QStringLiteral("444,43"));
    t.setAt(0, t.fieldIndex(QStringLiteral("Sub Total")), clsAppComprasNotaPedido::hashText(Currency()));
    EXPECT_EQ(shown("Sub Total"), QStringLiteral("0,00"));
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Sub Total"))).toString(), QStringLiteral(",00"));

    QTableView conf;
    clsAppComprasNotaPedido c;
    c.IniciaGrillaProductosConfirmar(&conf);
    Recordset& l = *c.getRSProductos();
    std::vector<QVariant> fila(size_t(l.fieldCount()));
    fila[size_t(l.fieldIndex(QStringLiteral("Precio F")))] = QStringLiteral("1100");
    fila[size_t(l.fieldIndex(QStringLiteral("Total")))] = QVariant::fromValue(cur("1333.3"));
    l.appendRow(std::move(fila));
    EXPECT_EQ(conf.model()->index(0, l.fieldIndex(QStringLiteral("Precio F"))).data().toString(), QStringLiteral("1.100,00"));
    EXPECT_EQ(conf.model()->index(0, l.fieldIndex(QStringLiteral("Total"))).data().toString(), QStringLiteral("1.333,30"));
}
