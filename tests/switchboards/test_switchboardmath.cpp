// The switchboard job arithmetic: a typed line, a repriced line, the wanted profit under the
// salesman's minimum, line and job profitability, the confirmation's price and the global discount.
#include "core/Numbers.h"
#include "switchboards/SwitchboardMath.h"

#include <gtest/gtest.h>

using namespace qv;
namespace M = qv::SwitchboardMath;

namespace {
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
} // namespace

TEST(SwitchboardMath, TypedLineRoundsEachStepToTheCent)
{
    struct Caso {
        const char *pu, *dto, *rec, *iva;
        double cant;
        const char *puConDto, *impIva, *puConIva, *sTotal, *totalIva, *total;
    };
    const Caso casos[] = {
        // 0,05 x 20 with a discount of 100: everything is 0.
        {"20", "100", "0", "21", 0.05, "0", "0", "0", "0", "0", "0"},
        // The surcharge applies to the discounted price: 100 - 10 % = 90, + 5 % = 94,5.
        {"100", "10", "5", "21", 2, "94.5", "19.85", "114.35", "189", "39.69", "228.69"},
        // A fractional quantity: the net subtotal is rounded once, the VAT on it (2,5 m at 11,05).
        {"10.33", "0", "0", "21", 0.05, "10.33", "2.17", "12.5", "0.52", "0.11", "0.63"},
        {"11.05", "0", "0", "21", 2.5, "11.05", "2.32", "13.37", "27.63", "5.8", "33.43"},
        // The VAT exactly and rounded once: 10,62495 is 10,62 (not 10,6250, then 10,63).
        {"101.19", "0", "0", "10.5", 1, "101.19", "10.62", "111.81", "101.19", "10.62", "111.81"},
        // A unit price of four decimals: the net price is to the cent, and so is every amount after it.
        {"1.2345", "0", "0", "10.5", 3, "1.23", "0.13", "1.36", "3.69", "0.39", "4.08"},
    };
    for (const Caso& c : casos) {
        const auto l = M::linea(C(c.pu), C(c.dto), C(c.rec), C(c.iva), c.cant);
        SCOPED_TRACE(c.pu);
        EXPECT_EQ(l.puConDto, C(c.puConDto));
        EXPECT_EQ(l.impIva, C(c.impIva));
        EXPECT_EQ(l.puConIva, C(c.puConIva));
        EXPECT_EQ(l.sTotalSinIva, C(c.sTotal));
        EXPECT_EQ(l.totalIva, C(c.totalIva));
        EXPECT_EQ(l.total, C(c.total));
    }
}

TEST(SwitchboardMath, RepricedLineDropsTheSurchargeAndKeepsTwoDecimals)
{
    const auto l = M::lineaRepreciada(C("100"), C("10"), C("21"), 2);
    EXPECT_EQ(l.puConDto, C("90"));
    EXPECT_EQ(l.impIva, C("18.9"));
    EXPECT_EQ(l.puConIva, C("108.9"));
    EXPECT_EQ(l.sTotalSinIva, C("180"));
    EXPECT_EQ(l.totalIva, C("37.8"));
    EXPECT_EQ(l.total, C("217.8"));
    const auto r = M::lineaRepreciada(C("10.555"), C("0"), C("21"), 3);
    EXPECT_EQ(r.puConDto, C("10.56"));
    EXPECT_EQ(r.sTotalSinIva, C("31.68"));
}

TEST(SwitchboardMath, WantedProfitIsCappedByTheSalesmansMinimum)
{
    struct Caso { const char *lista, *minimo, *esperado; };
    const Caso casos[] = {{"30", "0", "30"}, {"30", "15", "15"}, {"15", "15", "15"}, {"10", "15", "10"}};
    for (const Caso& c : casos) EXPECT_EQ(M::rentDeseada(C(c.lista), C(c.minimo)), C(c.esperado)) << c.lista << " " << c.minimo;
}

TEST(SwitchboardMath, ProfitabilityOfLinesAndJob)
{
    EXPECT_EQ(M::costoUsado(C("30"), 20), C("600"));
    EXPECT_EQ(M::rentLinea(C("1000"), C("600")), C("40"));
    EXPECT_EQ(M::rentLinea(C("1000"), C("0")), C("100"));
    EXPECT_EQ(M::rentLinea(C("500"), C("600")), C("-20"));
    EXPECT_EQ(M::rentLinea(C("0"), C("600")), C("0")); // a zero subtotal: 0, not a division by zero
    EXPECT_EQ(M::rentJob(C("1500"), C("1050")), C("30"));
    EXPECT_EQ(M::rentJob(C("300"), C("100")), C("66.6667"));
    EXPECT_EQ(M::rentJob(C("500"), C("600")), C("-20"));
    EXPECT_EQ(M::rentJob(C("0"), C("100")), C("0"));
}

TEST(SwitchboardMath, ConfirmationPriceRaisesOnlyTheOtherCosts)
{
    struct Caso { const char *mat, *otros, *recargo, *precio; };
    const Caso casos[] = {
        {"1000", "200", "30", "1260"},    // materials, labour and a 30 % list
        {"1000", "0", "30", "1000"},      // no other costs: the materials only
        {"1000", "200", "0", "1200"},     // a missing list: surcharge 0
        {"0", "33.3333", "10", "36.67"},   // to the cent, rounded once
    };
    for (const Caso& c : casos) EXPECT_EQ(M::precioConfirmacion(C(c.mat), C(c.otros), C(c.recargo)), C(c.precio)) << c.otros;
}

// One net price per rate whatever the letter: the job's discount on each rate's net (as the job's
// "Sub. Total" takes it), the other costs with the surcharge on the first line only.
TEST(SwitchboardMath, ConfirmationPricesPerRateAreTheNetAfterTheJobsDiscount)
{
    const QList<M::Tramo> dos = {{C("21"), C("200")}, {C("10.5"), C("40")}};
    struct Caso { QList<M::Tramo> tramos; const char *otros, *recargo, *bonif; QList<Currency> precios; };
    const Caso casos[] = {
        {dos, "100", "30", "0", {C("330"), C("40")}},
        {{{C("10.5"), C("800")}}, "0", "30", "0", {C("800")}},
        // 10 % off the materials only: the other costs keep their price.
        {dos, "100", "30", "10", {C("310"), C("36")}},
        {{{C("21"), C("99.99")}}, "0", "0", "12.5", {C("87.49")}},
        {{{C("21"), C("0")}}, "33.3333", "10", "0", {C("36.67")}},
        // The discount rounded once: 1,05 less 50 % is 0,53, never 0,52.
        {{{C("21"), C("1.05")}}, "0", "0", "50", {C("0.53")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(M::preciosConfirmacion(c.tramos, C(c.otros), C(c.recargo), C(c.bonif)), c.precios) << c.otros << c.bonif;
}

TEST(SwitchboardMath, GlobalDiscount)
{
    EXPECT_EQ(M::conDescuento(C("1000"), C("10")), C("900"));
    EXPECT_EQ(M::conDescuento(C("210"), C("10")), C("189"));
    EXPECT_EQ(M::conDescuento(C("99.99"), {}), C("99.99"));
}
