// The order line arithmetic: the price chain, the price solved back from a final price, the
// grid's recomputation and quantity rule, totals and the search-text rules.
#include "core/Numbers.h"
#include "sales/orders/entry/OrderLineMath.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
Currency c(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
const QList<Currency> iva21 = {Currency(21)};
} // namespace

TEST(OrderLineMath, PriceChainAppliesPercentagesInCascade)
{
    struct Caso {
        const char *u, *d, *b, *r;
        double q;
        QList<Currency> tasas;
        const char *puDto, *puImp;
        double sub;
        const char* total;
    };
    const Caso casos[] = {
        // 100 less 10 %, less 5 %, plus 5 %: 89,775 rounds to 89,78 (not 100 x 0,90).
        {"100", "10", "5", "5", 3, iva21, "89,78", "108,63", 269.34, "325,90"},
        {"100", "0", "0", "0", 2, {}, "100", "100", 200, "200"},
        // Every figure the line stores is to the cent, whatever "CANT_DECIMALES" shows.
        {"10", "0", "0", "0,5", 1, iva21, "10,05", "12,16", 10.05, "12,16"},
        // Two taxes, each on the net as the invoice bills them.
        {"100", "0", "0", "0", 1, {Currency(21), Currency(10)}, "100", "131,00", 100, "131,00"},
        {"0,06", "0", "0", "0", 1, {Currency(21), Currency(8)}, "0,06", "0,07", 0.06, "0,07"}, // 0,01 + 0,00
        // A price of more decimals is taken to the cent at the discount's step; the subtotal is the
        // quantity times the net price to the cent (3,5 x 11,05 is 38,68, never 38,675).
        {"0,333", "0", "0", "0", 3, iva21, "0,33", "0,40", 0.99, "1,20"},
        {"11,05", "0", "0", "0", 3.5, iva21, "11,05", "13,37", 38.68, "46,80"},
    };
    for (const Caso& k : casos) {
        const auto r = OrderLineMath::cadena(c(k.u), c(k.d), c(k.b), c(k.r), k.q, k.tasas);
        SCOPED_TRACE(k.u);
        EXPECT_EQ(r.puDto, c(k.puDto));
        EXPECT_EQ(r.puImp, c(k.puImp));
        EXPECT_DOUBLE_EQ(r.subTotal.toDouble(), k.sub);
        EXPECT_EQ(r.total, c(k.total));
    }
}

TEST(OrderLineMath, UnitPriceSolvedBackFromFinalPrice)
{
    // 108,63 with 10/5/5 and 21 %: net 89,78, then 94,51, 105,01 and 100,01.
    EXPECT_EQ(OrderLineMath::precioDesdeFinal(c("108,63"), c("10"), c("5"), c("5"), iva21, 2, c("7")), c("100,01"));
    // The chain from that price shows 108,65, not the typed 108,63.
    EXPECT_EQ(OrderLineMath::cadena(c("100,01"), c("10"), c("5"), c("5"), 1, iva21).puImp, c("108,65"));
    EXPECT_EQ(OrderLineMath::precioDesdeFinal(c("121"), {}, {}, {}, iva21, 2, {}), Currency(100));
    EXPECT_EQ(OrderLineMath::precioDesdeFinal(c("50"), {}, {}, {}, {}, 2, {}), Currency(50));
    // A bonus or discount of 100 cannot be divided back: the unit price stays.
    EXPECT_EQ(OrderLineMath::precioDesdeFinal(c("121"), {}, Currency(100), {}, iva21, 2, c("33")), c("33"));
    EXPECT_EQ(OrderLineMath::precioDesdeFinal(c("121"), Currency(100), {}, {}, iva21, 2, c("44")), c("44"));
}

TEST(OrderLineMath, GridLineRecomputation)
{
    // "Dto." changed to 10 on 100 / bon 5 / qty 3 / 21 %.
    const auto r = OrderLineMath::renglonGrilla(Currency(100), Currency(10), Currency(5), {}, 3, iva21);
    EXPECT_EQ(r.puDto, c("85,50"));
    EXPECT_EQ(r.puImp, c("103,46"));
    EXPECT_EQ(r.subTotal, c("256,50"));
    EXPECT_EQ(r.total, c("310,37"));
    // The cable edited to 3,5 m at 11,05: 38,68 in the grid, as in the strip.
    const auto q = OrderLineMath::renglonGrilla(c("11,05"), {}, {}, {}, 3.5, iva21);
    EXPECT_EQ(q.subTotal, c("38,68"));
    EXPECT_EQ(q.total, c("46,80"));
}

TEST(OrderLineMath, GridQuantityFollowsTheProductsRuleAndIsAtLeastOne)
{
    // Whole units: halves to the even number; sold by length: the quantity as typed.
    const struct { double in; bool enteros; double out; } casos[] = {
        {2.5, true, 2}, {3.5, true, 4}, {2.4, true, 2}, {0, true, 1}, {-3, true, 1}, {0.4, true, 1}, {7, true, 7},
        {100000, true, 100000}, {3.5, false, 3.5}, {0.4, false, 0.4}, {0, false, 1}, {-2, false, 1}, {7, false, 7}};
    for (const auto& c : casos) EXPECT_EQ(OrderLineMath::cantidadGrilla(c.in, c.enteros), c.out) << c.in << " " << c.enteros;
}

TEST(OrderLineMath, TotalsAndSearchTexts)
{
    EXPECT_DOUBLE_EQ(OrderLineMath::totalConBonif(1000, Currency(10)), 900);
    EXPECT_DOUBLE_EQ(OrderLineMath::totalConBonif(1234.5, {}), 1234.5);

    QStringList w;
    EXPECT_FALSE(OrderLineMath::palabrasBusqueda(QStringLiteral("abc"), &w));
    EXPECT_FALSE(OrderLineMath::palabrasBusqueda(QStringLiteral("  abc  "), &w));
    ASSERT_TRUE(OrderLineMath::palabrasBusqueda(QStringLiteral("tuer"), &w));
    EXPECT_EQ(w, (QStringList{QStringLiteral("tuer"), QString(), QString()}));
    ASSERT_TRUE(OrderLineMath::palabrasBusqueda(QStringLiteral("tuerca + 10mm"), &w));
    EXPECT_EQ(w, (QStringList{QStringLiteral("tuerca"), QStringLiteral("10mm"), QString()}));
    EXPECT_FALSE(OrderLineMath::palabrasBusqueda(QStringLiteral("a+b+c+d"), &w));
    EXPECT_FALSE(OrderLineMath::buscaCodigoProveedor(QStringLiteral("A")));
    EXPECT_TRUE(OrderLineMath::buscaCodigoProveedor(QStringLiteral("A ")));
}
