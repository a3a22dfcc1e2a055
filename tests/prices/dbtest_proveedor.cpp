// The supplier price-update store against the server: the currency refill, the batches, the
// derived list rows, a refused caller and a batch that fails midway.
#include "PricesFixture.h"
#include "core/Numbers.h"
#include "stock/prices/SupplierPriceUpdate.h"
#include "suppliers/clsAppProveedoresProveedores.h"

using namespace qv;
using namespace pricestest;

namespace {

// Prices supplier links in a foreign currency, stores the result and reads the tables back to see
// what changed. Each test seeds products and links, prepares the grid, refills it for one currency
// at a given rate, and only then saves; the save works on the rows the refill left in the grid.
// The same currency and rate go to both the refill and the save. The tests cover sale prices on
// and off, a refused caller and a failure partway through.
class SupplierStore : public ::testing::Test {
protected:
    // Runs before each test, so product codes such as CA 1 can be used again from one test to the
    // next.
    void SetUp() override { w = makeWorld(); }
    World w;
};

TEST_F(SupplierStore, CurrencyRefillStoresCostsAndRepricesDerivedListRows)
{
    // The last argument is the product's own margin: a net cost of 2160 plus 50 % gives the sale
    // price 3240 checked below.
    const int a = producto(w, "CA", 1, "CABLE 1MM", "100", w.marcaA, w.prov1, "50");
    const int b = producto(w, "CA", 2, "CABLE 2MM", "200", w.marcaA, w.prov2);
    const int c = producto(w, "CA", 3, "CABLE 3MM", "300", w.marcaB, w.prov1);
    // At a rate of 1200 the list price is 2 x 1200 = 2400, and the link's 10 % discount brings the
    // net cost to 2160.
    enlace(a, w.prov1, "P-1", w.dolar, "2", "10");  // 2 dollars less 10 %
    enlace(b, w.prov2, "P-2", w.euro, "3");         // another currency: untouched
    enlace(c, w.prov1, "P-3", w.dolar, "1.5");
    // List-derived row, own-discount row and fixed row of product a; a derived row of c.
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (?, ?, 1), (1, ?, 1), (?, ?, 1)",
         {w.lista2, a, a, w.lista2, c});
    // An own discount takes the place of the list's rates for this row, so it ends at 3078 and not
    // at a price worked out from the list.
    exec("UPDATE vel_catalogoproducto SET cprDescuento = 5 WHERE cloCatalogoId = 1 AND prdProductoId = ?", {a});

    clsAppProveedoresProveedores prov;
    prov.IniciaGrillaProductosActualizarPreciosLista(nullptr, true, false);
    prov.leerEcxelPreciosListaMoneda({}, {}, w.dolar, Currency(1200));
    // Products a and c are linked in dollars; b is linked in euros and stays out of the grid.
    ASSERT_EQ(prov.getproductosqtty(), 2);
    PriceTable& t = *prov.rsProductos;
    EXPECT_EQ(t.at(0, "Código").toString(), QStringLiteral("CA0001"));
    EXPECT_EQ(Currency::fromVariant(t.at(0, "Nuevo P.")), Currency(2400));
    // The net price is held as grouped text for display, so it is compared as a string, while
    // PrecioCompra below is compared as an amount.
    EXPECT_EQ(t.at(0, "Nuevo P. Neto").toString(), QStringLiteral("2.160,00"));
    EXPECT_EQ(Currency::fromVariant(t.at(0, "PrecioCompra")), Currency(2160));

    // The first true asks for sale prices to be updated along with the costs; the next test passes
    // false there.
    const auto r = prov.preciosProveedor().guardarMarcadas(nullptr, 0, true, false, "0", w.dolar, Currency(1200), 0);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.guardadas, 2);
    EXPECT_EQ(money("SELECT prpPrecio FROM vel_productoproveedor WHERE prdProductoId = ?", {a}), "2400.0000");
    EXPECT_EQ(money("SELECT prpPrecioCosto FROM vel_productoproveedor WHERE prdProductoId = ?", {a}), "2160.0000");
    EXPECT_EQ(money("SELECT prpCotiz FROM vel_productoproveedor WHERE prdProductoId = ?", {a}), "1200.0000");
    EXPECT_EQ(money("SELECT prpPrecioCosto FROM vel_productoproveedor WHERE prdProductoId = ?", {b}), "0.0000");
    // Sale price: net cost plus the product's own 50 %.
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "3240.0000");
    EXPECT_EQ(money("SELECT prdPrecioCompraConDto FROM vel_productos WHERE prdProductoId = ?", {a}), "2160.0000");
    // The derived row of list 2: 3240 less 10 % = 2916, plus 5 % = 3061.80; with VAT 3704,778, to the cent.
    EXPECT_EQ(money("SELECT crpPrecio FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {w.lista2, a}),
              "3061.8000");
    EXPECT_EQ(money("SELECT crpPrecioFinal FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?", {w.lista2, a}),
              "3704.7800");
    EXPECT_EQ(scalar("SELECT crpActualizado IS NOT NULL FROM vel_catalogoproducto WHERE cloCatalogoId = ? AND prdProductoId = ?",
                     {w.lista2, a}).toInt(), 1);
    // The row with its own discount follows the new price with that discount, as the product
    // form prices it: 3240 less 5 % = 3078.
    EXPECT_EQ(money("SELECT CONCAT_WS('|', crpPrecioBase, crpPrecio) FROM vel_catalogoproducto WHERE cloCatalogoId = 1 "
                    "AND prdProductoId = ?", {a}),
              "3240.0000|3078.0000");
}

// The cost becomes 2 x 10 = 20. The product's 50 % margin would make the sale price 30, so finding
// 100 still stored shows that it was left alone.
TEST_F(SupplierStore, WithoutSalePricesOnlyCostsChange)
{
    const int a = producto(w, "CA", 1, "CABLE", "100", w.marcaA, w.prov1, "50");
    enlace(a, w.prov1, "P-1", w.dolar, "2");
    clsAppProveedoresProveedores prov;
    prov.IniciaGrillaProductosActualizarPreciosLista(nullptr, true, false);
    prov.leerEcxelPreciosListaMoneda({}, {}, w.dolar, Currency(10));
    EXPECT_TRUE(prov.preciosProveedor().guardarMarcadas(nullptr, 0, false, false, "0", w.dolar, Currency(10), 0).ok());
    EXPECT_EQ(money("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {a}), "100.0000");
    EXPECT_EQ(money("SELECT prdPrecioCompra FROM vel_productos WHERE prdProductoId = ?", {a}), "20.0000");
}

TEST_F(SupplierStore, CallerWithoutTheRightIsRefusedAndNothingChanges)
{
    const int a = producto(w, "CA", 1, "CABLE", "100", w.marcaA, w.prov1);
    enlace(a, w.prov1, "P-1", w.dolar, "2");
    // The data is seeded before the connection changes, so the refill and the save are what run as
    // the caller without rights.
    connectWithoutRights();
    clsAppProveedoresProveedores prov;
    prov.IniciaGrillaProductosActualizarPreciosLista(nullptr, true, false);
    prov.leerEcxelPreciosListaMoneda({}, {}, w.dolar, Currency(10));
    const auto r = prov.preciosProveedor().guardarMarcadas(nullptr, 0, true, false, "0", w.dolar, Currency(10), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.codigo, -20);
    EXPECT_EQ(r.guardadas, 0);
    // An accepted save would have stored 2 x 10 = 20 here.
    EXPECT_EQ(money("SELECT prpPrecio FROM vel_productoproveedor WHERE prdProductoId = ?", {a}), "0.0000");
}

// Rows are saved in batches of 50, so 120 rows make batches of 50, 50 and 20. A failure in the
// second leaves the first stored, drops the second whole and never reaches the third.
TEST_F(SupplierStore, AFailingBatchStopsTheRunAndKeepsItsRowsOut)
{
    QList<int> ids;
    for (int i = 1; i <= 120; ++i) {
        const int p = producto(w, "CA", i, QStringLiteral("CABLE %1").arg(i), "100", w.marcaA, w.prov1);
        enlace(p, w.prov1, QStringLiteral("P-%1").arg(i), w.dolar, "1");
        ids << p;
    }
    clsAppProveedoresProveedores prov;
    prov.IniciaGrillaProductosActualizarPreciosLista(nullptr, true, false);
    prov.leerEcxelPreciosListaMoneda({}, {}, w.dolar, Currency(7));
    // The 60th row carries a price the server cannot store: the second batch fails whole.
    prov.rsProductos->setAt(59, "Nuevo P.", QStringLiteral("abc"));
    // Counts the progress calls: one for the stored batch and none for the batch that fails.
    int avisos = 0;
    const auto r = prov.preciosProveedor().guardarMarcadas(nullptr, 0, false, false, "0", w.dolar, Currency(7), 0,
                                                           [&](int, int) { ++avisos; });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.codigo, -1);
    EXPECT_EQ(r.guardadas, 50);
    EXPECT_EQ(avisos, 1);
    EXPECT_NE(SupplierPriceUpdate::mensajeFallo(r).indexOf(QStringLiteral("Se guardaron 50 de 120")), -1);
    // Each link costs 1 dollar at a rate of 7, so a price of 7 marks a stored row. Exactly 50
    // means that the good rows sharing a batch with the bad one were not kept either.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vel_productoproveedor WHERE prpPrecio = 7").toInt(), 50);
}

} // namespace
