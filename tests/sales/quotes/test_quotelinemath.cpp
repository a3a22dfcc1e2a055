// The quote line arithmetic of both quote windows, their grids, the import and the conversion,
// and the profitability check's bands, without the server.
#include "core/Numbers.h"
#include "sales/quotes/QuoteLineMath.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
// Amounts are written as text to keep double literals out of the tables: 10.005 has no exact
// binary form, and its row depends on the half cent.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
} // namespace

TEST(QuoteLineMath, EntryRowRoundsEachStepAndTheSubtotalToTheCent)
{
    struct Caso {
        // Unit price, discount % and surcharge %. The percentages compound and are not netted: 200
        // less 10 % is 180, plus 5 % is 189, where a net 5 % off would give 190.
        const char *pu, *dto, *rec;
        double cant;
        const char *iva, *puDto, *impIva, *puConIva;
        const char *sub, *totalIva, *total;
    } casos[] = {
        {"200", "10", "5", 3, "21", "189", "39.69", "228.69", "567", "119.07", "686.07"},
        {"100", "100", "0", 2, "21", "0", "0", "0", "0", "0", "0"},             // 100 % discount: nothing to charge
        {"10.005", "0", "0", 3, "21", "10.01", "2.1", "12.11", "30.03", "6.31", "36.34"},
        {"33.33", "0", "10", 0.5, "10.5", "36.66", "3.85", "40.51", "18.33", "1.92", "20.25"},
        {"11.05", "0", "0", 2.5, "21", "11.05", "2.32", "13.37", "27.63", "5.8", "33.43"}, // never 27,625
    };
    for (const auto& c : casos) {
        const auto r = QuoteLineMath::renglon(C(c.pu), C(c.dto), C(c.rec), c.cant, C(c.iva));
        SCOPED_TRACE(c.pu);
        EXPECT_EQ(r.puDto, C(c.puDto));
        EXPECT_EQ(r.impIva, C(c.impIva));
        EXPECT_EQ(r.puConIva, C(c.puConIva));
        // The subtotal multiplies the unit price already rounded: 10.005 becomes 10.01, times 3 is
        // 30.03. Rounding just at the end would give 30.02.
        EXPECT_EQ(r.subTotal, C(c.sub));
        EXPECT_EQ(r.totalIva, C(c.totalIva));
        // The line's VAT comes from the subtotal, not from the unit VAT: 21 % of 30.03 is 6.31,
        // while 3 x 2.10 is 6.30. The total is therefore 36.34, which differs from 3 x 12.11 =
        // 36.33.
        EXPECT_EQ(r.total, C(c.total));
    }
}

TEST(QuoteLineMath, GridEditRoundsTheSubtotalAndRecomputesTheCost)
{
    const auto g = QuoteLineMath::grilla(Currency(100), {}, {}, 3, Currency(21), C("40.5"), 2);
    EXPECT_EQ(g.subTotal, Currency(300));
    EXPECT_EQ(g.totalIva, Currency(63));
    EXPECT_EQ(g.total, Currency(363));
    // The cost is the whole line's, unit cost by quantity: 40.5 x 3.
    EXPECT_EQ(g.precioCompra, C("121.5"));
    // A quantity of 0,333 leaves a subtotal to the cent, as the entry row's.
    EXPECT_EQ(QuoteLineMath::grilla(C("10"), {}, {}, 0.333, {}, {}, 2).subTotal, C("3.33"));

    // Whole units: halves to the even number; sold by length: the quantity as typed.
    const struct { double in; bool enteros; double out; } casos[] = {
        {2.5, true, 2}, {3.5, true, 4}, {0, true, 1}, {-3, true, 1}, {0.4, true, 1}, {7, true, 7}, {40000, true, 32767},
        {3.5, false, 3.5}, {0.4, false, 0.4}, {0, false, 1}, {40000, false, 32767}};
    // The minimum of 1 applies after rounding, so 0.4 whole units becomes 0 and then 1, while 0.4
    // sold by length stays. Zero becomes 1 and 40000 stops at 32767 in both modes.
    for (const auto& c : casos) EXPECT_EQ(QuoteLineMath::cantidadGrilla(c.in, c.enteros), c.out) << c.in << " " << c.enteros;
}

TEST(QuoteLineMath, ToleranceBandsAtEveryBound)
{
    const std::pair<const char*, int> casos[] = {
        {"0", 2},          {"1000", 2},         {"1000.0001", 10}, {"10000", 10},   {"10000.0001", 20},
        {"100000", 20},    {"100000.0001", 30}, {"200000", 30},    {"200000.0001", 50}, {"300000", 50},
        {"300000.0001", 10}, {"5000000", 10},   {"-0.0001", 10},
    };
    // Each upper bound belongs to its own band: 1000 gives 2 and 1000.0001 gives 10. The tolerance
    // does not keep growing: above 300000, and below zero, it is 10 again.
    for (const auto& [m, t] : casos) EXPECT_EQ(QuoteLineMath::tolerancia(C(m)), Currency(t)) << m;
}

TEST(QuoteLineMath, ProfitabilityPassesWithinTheToleranceOfItsBand)
{
    struct Caso {
        const char *sub, *costo, *rent;
        bool ok;
    } casos[] = {
        {"648", "500", "30", true},     {"647.99", "500", "30", false}, // M 650, tolerance 2
        {"998", "1000", "0", true},     {"997.99", "1000", "0", false}, // M 1000 falls in band 1
        {"990.10", "1000", "0.01", true}, {"990.09", "1000", "0.01", false}, // M 1000.1, tolerance 10
        {"299950", "300000", "0", true}, {"299949.99", "300000", "0", false},
        {"300000.01", "300010", "0", true},                                     // above the bands: 10
    };
    // The subtotal must reach M, the cost plus the wanted profit, less the tolerance. M picks the
    // band, not the subtotal: 990.10 against M 1000.1 passes with tolerance 10, though 990.10
    // itself lies in the band of 2.
    for (const auto& c : casos) EXPECT_EQ(QuoteLineMath::rentabilidadSuficiente(C(c.sub), C(c.costo), C(c.rent), true), c.ok) << c.sub;
    // With the check on, a zero subtotal against a cost of 1000 would fail, as it needs 998.
    EXPECT_TRUE(QuoteLineMath::rentabilidadSuficiente({}, Currency(1000), {}, false)); // the check off
}

TEST(QuoteLineMath, SalesmansMinimumProfitCapsTheListsSurcharge)
{
    EXPECT_EQ(QuoteLineMath::rentDeseada(Currency(40), Currency(25)), Currency(25));
    // A zero minimum means no cap; taking the plain lesser of the two would wipe out the
    // surcharge.
    EXPECT_EQ(QuoteLineMath::rentDeseada(Currency(40), Currency()), Currency(40));
    EXPECT_EQ(QuoteLineMath::rentDeseada(Currency(40), Currency(50)), Currency(40));
}

TEST(QuoteLineMath, OfferAgreementAndCostReviewGuardTheirDivisions)
{
    EXPECT_EQ(QuoteLineMath::costoOferta(Currency(130), Currency(30)), Currency(100));
    // At -100 % the divisor 1 + rent/100 is zero, so the price comes back unchanged.
    EXPECT_EQ(QuoteLineMath::costoOferta(Currency(130), Currency(-100)), Currency(130));
    // Profit is measured on the second amount: (39 - 30) / 30 is 30 %. When that is zero the
    // result is zero.
    EXPECT_EQ(QuoteLineMath::rentAcuerdo(Currency(39), Currency(30)), Currency(30));
    EXPECT_EQ(QuoteLineMath::rentAcuerdo(Currency(39), {}), Currency());
    EXPECT_EQ(QuoteLineMath::costoUnitario(Currency(300), 4), Currency(75));
    EXPECT_EQ(QuoteLineMath::costoUnitario(Currency(300), 0), Currency());
    // Here the divisor is the first amount: 100 / 400 is 25 %, where dividing by the 300 would
    // give 33.33 %.
    EXPECT_EQ(QuoteLineMath::margen(Currency(400), Currency(300)), Currency(25));
    EXPECT_EQ(QuoteLineMath::margen({}, Currency(300)), Currency());
}

TEST(QuoteLineMath, ConversionAppliesDiscountBonusAndSurchargeInTurn)
{
    auto c = QuoteLineMath::conversion(Currency(200), Currency(10), Currency(5), {}, 2);
    EXPECT_EQ(c.p1, Currency(180));
    // The bonus is taken from the discounted 180, not from 200, so 5 % is 9 and not 10.
    EXPECT_EQ(c.p2, Currency(171));
    EXPECT_EQ(c.p3, Currency(171));
    EXPECT_EQ(c.subTotal, Currency(342));
    c = QuoteLineMath::conversion(C("99.999"), {}, {}, {}, 1);
    // The final unit price is rounded to the cent, so 99.999 becomes 100.
    EXPECT_EQ(c.p3, Currency(100));
    c = QuoteLineMath::conversion(Currency(100), {}, {}, Currency(10), 3);
    EXPECT_EQ(c.p3, Currency(110));
    EXPECT_EQ(c.subTotal, Currency(330));
    // The order line's amount is to the cent: 2,5 m at 11,05 is 27,63, never 27,625.
    EXPECT_EQ(QuoteLineMath::conversion(C("11.05"), {}, {}, {}, 2.5).subTotal, C("27.63"));
}

TEST(QuoteLineMath, ImportedLineAndHeaderTotals)
{
    const auto l = QuoteLineMath::importado(Currency(100), Currency(10), Currency(10), 3, Currency(21));
    EXPECT_EQ(l.p1, Currency(90));
    // The surcharge applies to the discounted 90, giving 99; the VAT and the line amounts below
    // follow from it.
    EXPECT_EQ(l.puDto, Currency(99));
    EXPECT_EQ(l.impIva, C("20.79"));
    EXPECT_EQ(l.puConIva, C("119.79"));
    EXPECT_EQ(l.subTotal, Currency(297));
    EXPECT_EQ(l.totalIva, C("62.37"));
    EXPECT_EQ(l.total, C("359.37"));

    const auto t = QuoteLineMath::totales(Currency(100), Currency(21), Currency(10));
    EXPECT_EQ(t.subTotal, Currency(90));
    // The header discount lowers the VAT along with the subtotal: 18.9 instead of 21, so the total
    // is 108.9 and not 111.
    EXPECT_EQ(t.iva, C("18.9"));
    EXPECT_EQ(t.total, C("108.9"));
}
