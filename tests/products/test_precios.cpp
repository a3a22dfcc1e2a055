// The price arithmetic of the product family form, without a window.
#include "products/clsCalculoPrecios.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
Currency c(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
}

TEST(CalculoPrecios, DiscountCascadeRoundsEachStep)
{
    struct Case { const char* bruto; const char* d[5]; const char* neto; };
    const Case cases[] = {
        {"2.01", {"50", "0", "0", "0", "0"}, "1.01"},       // the half goes away from zero
        {"1000", {"10", "5", "2", "0", "0"}, "837.90"},     // 900, 855, 837,90
        {"99.99", {"12.5", "3", "0", "0", "0"}, "84.87"},   // 87,49 (87,49125), 84,87 (84,8653)
        {"0.25", {"50", "0", "0", "0", "0"}, "0.13"},
        {"123.456", {"0", "0", "0", "0", "0"}, "123.46"},   // no discount: the gross rounded
        {"100", {"150", "0", "0", "0", "0"}, "-50"},        // no bound on a discount
        {"100", {"10", "10", "10", "10", "10"}, "59.05"},
    };
    for (const Case& k : cases) {
        std::array<Currency, 5> d;
        for (int i = 0; i < 5; ++i) d[i] = c(k.d[i]);
        EXPECT_EQ(clsCalculoPrecios::calculaDtoProveedor(c(k.bruto), d), c(k.neto)) << k.bruto;
    }
}

TEST(CalculoPrecios, CurrencyAndPesoPricesFollowTheRate)
{
    EXPECT_EQ(clsCalculoPrecios::precioBrutoDesdeMoneda(c("10.555"), c("350.25")), c("3696.89"));
    Currency rate = c("0");
    EXPECT_EQ(clsCalculoPrecios::precioMonedaDesdeBruto(c("80"), &rate), c("80"));
    EXPECT_EQ(rate, Currency(1)); // a rate of 0 becomes 1 before dividing
    rate = c("3");
    EXPECT_EQ(clsCalculoPrecios::precioMonedaDesdeBruto(c("100"), &rate), c("33.33"));
}

TEST(CalculoPrecios, SaleAndFinalPrice)
{
    const Currency venta = clsCalculoPrecios::precioVenta(c("84.87"), c("35"));
    EXPECT_EQ(venta, c("114.5745")); // not rounded to two decimals
    // The final price is the list row's: the sale price to the cent (114,57), then its VAT
    // (138,6297), so 138,63, never the 138,64 of the unrounded 114,5745.
    EXPECT_EQ(clsCalculoPrecios::precioFinal(venta, c("21")), c("138.63"));
    EXPECT_EQ(clsCalculoPrecios::precioFinal(venta, c("0")), c("114.57"));
    EXPECT_EQ(clsCalculoPrecios::precioVenta(c("0"), c("35")), c("0"));
    // A final price typed gives its sale price to the cent, whose final price is the one billed.
    struct Caso { const char* final; const char* iva; const char* venta; const char* facturado; };
    for (const Caso& k : {Caso{"100", "21", "82.64", "99.99"}, Caso{"111.82", "10.5", "101.19", "111.81"},
                          Caso{"121", "21", "100", "121"}, Caso{"0.01", "21", "0.01", "0.01"}, Caso{"50", "0", "50", "50"}}) {
        const Currency v = clsCalculoPrecios::ventaDesdeFinal(c(k.final), c(k.iva));
        EXPECT_EQ(v, c(k.venta)) << k.final;
        EXPECT_EQ(clsCalculoPrecios::precioFinal(v, c(k.iva)), c(k.facturado)) << k.final;
    }
}

TEST(CalculoPrecios, ListPriceRows)
{
    struct Case { const char* base; const char* dtoL; const char* recL; const char* dtoP; const char* recP;
                  const char* iva; const char* cd; const char* precio; const char* ci; };
    const Case cases[] = {
        {"100", "10", "0", "0", "0", "21", "90", "90", "108.90"},
        {"100", "10", "0", "5", "0", "21", "100", "95", "114.95"},     // product discount replaces the list's
        {"100", "10", "20", "0", "0", "10.5", "108", "108", "119.34"},
        {"33.33", "0", "10", "0", "0", "21", "36.66", "36.66", "44.36"},
        {"200", "10", "5", "0", "15", "0", "200", "230", "230"},       // a surcharge alone also replaces
        {"101.19", "0", "10.5", "0", "0", "0", "111.81", "111.81", "111.81"}, // 111,81495: rounded once
        {"101.19", "0", "0", "0", "0", "10.5", "101.19", "101.19", "111.81"},   // the VAT step too
        {"1.19", "0", "10.5", "0", "0", "0", "1.31", "1.31", "1.31"},           // 1,31495
    };
    for (const Case& k : cases) {
        clsCalculoPrecios::FilaLista f{c(k.dtoL), c(k.recL), c(k.dtoP), c(k.recP), {}, {}, {}, false};
        clsCalculoPrecios::calculaFilaLista(f, c(k.base), c(k.iva));
        EXPECT_EQ(f.precioCD, c(k.cd)) << k.base;
        EXPECT_EQ(f.precio, c(k.precio)) << k.base;
        EXPECT_EQ(f.precioCI, c(k.ci)) << k.base;
    }
    // Fixed rows and rows never set keep their prices.
    for (std::optional<bool> fijo : {std::optional<bool>(true), std::optional<bool>()}) {
        clsCalculoPrecios::FilaLista f{c("10"), {}, {}, {}, c("1"), c("2"), c("3"), fijo};
        clsCalculoPrecios::calculaFilaLista(f, c("100"), c("21"));
        EXPECT_EQ(f.precioCD, c("1"));
        EXPECT_EQ(f.precio, c("2"));
        EXPECT_EQ(f.precioCI, c("3"));
    }
}

// A price with several taxes is what the invoice bills one unit: the price to the cent, each rate
// on that net with its tax to the cent, never one rate on another; one rate is the list rows' VAT
// step. The typed price with taxes goes back to the net over 100 plus the sum of the rates.
TEST(CalculoPrecios, SeveralTaxesEachOnTheNetAndBack)
{
    using L = QList<Currency>;
    struct Case { const char* precio; L tasas; const char* conImp; const char* neto; };
    const Case cases[] = {
        {"100", {c("21"), c("8")}, "129", "100"},        // compounded it was 130,68
        {"100", {c("10.5"), c("8")}, "118.50", "100"},   // compounded 119,34
        {"0.06", {c("21"), c("8")}, "0.07", "0.0543"},   // 0,0126 and 0,0048: 0,01 + 0,00, as the tax rows
        {"10.005", {c("21"), c("8"), c("27")}, "15.61", "10.0064"}, // on 10,01: 2,10 + 0,80 + 2,70
        {"-100", {c("21"), c("8")}, "-129", "-100"},
        {"101.19", {c("10.5")}, "111.81", "101.1855"},   // one rate: precioConIva, unchanged
        {"57.3", {}, "57.3", "57.3"},                    // no rate: as it is
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.precio);
        EXPECT_EQ(clsCalculoPrecios::precioConImpuestos(c(k.precio), k.tasas), c(k.conImp));
        EXPECT_EQ(clsCalculoPrecios::precioSinImpuestos(c(k.conImp), k.tasas), c(k.neto));
        if (k.tasas.size() == 1) {
            EXPECT_EQ(clsCalculoPrecios::precioConImpuestos(c(k.precio), k.tasas),
                      clsCalculoPrecios::precioConIva(c(k.precio), k.tasas.front()));
        }
    }
    // Rates that cancel out leave the price with taxes as it is rather than divide by nothing.
    EXPECT_EQ(clsCalculoPrecios::precioSinImpuestos(c("50"), {c("-100")}), c("50"));
    EXPECT_EQ(clsCalculoPrecios::precioSinImpuestos(c("50"), {c("-60"), c("-40")}), c("50"));
}
