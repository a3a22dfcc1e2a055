#pragma once
#include "core/Currency.h"

#include <QList>

#include <array>
#include <optional>

namespace qv {

// The price arithmetic of the product family form, apart from its widgets: the supplier's
// currency and peso prices, the five chained supplier discounts, the sale price from the
// purchase price and margin, the final price with VAT, and one price-list row.
// Every chained step rounds to two decimals (halves away from zero) before the next one reads
// it, as the form shows and reads back each intermediate value; each step is worked out exactly
// and rounded once (percentOf): 101,19 with 10,5 % more is 111,81495, so 111,81.
class clsCalculoPrecios {
public:
    // x less p per cent, and x plus p per cent, exact and rounded once to `decimales` places.
    // Every road that prices a list, a discount cascade or a price with VAT steps through these.
    static Currency menosPorcentaje(Currency x, Currency p, int decimales = 2);
    static Currency masPorcentaje(Currency x, Currency p, int decimales = 2);
    // Gross peso price from the supplier's currency price: R2(price x rate).
    static Currency precioBrutoDesdeMoneda(Currency precioMoneda, Currency cotiz);
    // Currency price from the gross peso price: R2(gross / rate). A rate of 0 is set to 1 first
    // (the caller shows the repaired rate).
    static Currency precioMonedaDesdeBruto(Currency bruto, Currency* cotiz);
    // The discount cascade: F = R2(B - B x D1 / 100), then F = R2(F - F x Dn / 100) for D2..D5.
    // No bound on a discount: over 100 gives a negative cost.
    static Currency calculaDtoProveedor(Currency bruto, const std::array<Currency, 5>& dtos);
    // Sale price without VAT: P + P x M / 100, not rounded to two decimals.
    static Currency precioVenta(Currency compra, Currency margen);
    // Final price of a sale price: what a list row without discounts or surcharges stores and an
    // invoice bills for it (calculaFilaLista): the sale price to the cent, then its VAT
    // (precioConIva). 82,6446 at 21 % is 82,64 and 99,99, never the 100,00 of the exact price.
    static Currency precioFinal(Currency venta, Currency alicuota);
    // The same with all of the product's taxes (its VAT and the other taxes an invoice A charges
    // it): the sale price to the cent, then precioConImpuestos, as the invoice bills one unit
    // (100 at 21 % + 8 % is 129,00). No rates: the sale price to the cent.
    static Currency precioFinal(Currency venta, const QList<Currency>& alicuotas);
    // The margin a sale price makes over the cost: (S - P) x 100 / P; 0 without a cost.
    static Currency margenDesdeVenta(Currency compra, Currency venta);
    // The sale price without VAT of a final price: F x 100 / (100 + R), to the cent as a list row
    // takes it (precioFinal of it is then the final price billed: 100,00 at 21 % gives 82,64).
    static Currency ventaDesdeFinal(Currency final, Currency alicuota);
    // With all of the product's taxes: F x 100 / (100 + the sum of the rates), to the cent.
    static Currency ventaDesdeFinal(Currency final, const QList<Currency>& alicuotas);

    // One row of the price-lists table.
    struct FilaLista {
        Currency dtoL, recL, dtoP, recP;
        Currency precioCD, precio, precioCI;
        std::optional<bool> fijo; // no value until the row was loaded or set
    };
    // Recomputes a row that is not fixed (a fixed row, or one whose flag has no value, is left
    // as it is). A product discount or surcharge for the list replaces the list's own pair.
    static void calculaFilaLista(FilaLista& fila, Currency base, Currency alicuota);
    // The same with all of the product's taxes: "Precio C/I" is precioConImpuestos of the price.
    static void calculaFilaLista(FilaLista& fila, Currency base, const QList<Currency>& alicuotas);
    // Price with VAT of a list price: R2(Q + (Q x R) / 100), exact and rounded once.
    static Currency precioConIva(Currency precio, Currency alicuota);
    // A price with all of a product's taxes, as an invoice bills one unit of it: the price to the
    // cent, then each rate on that net, each tax rounded once to the cent as the invoice's tax
    // rows are; the rates are never compounded (100 at 21 % + 8 % is 129,00). With one rate it is
    // precioConIva. `decimales` is the rounding of the tax rows (the firm's amount decimals where a
    // document works in them). The server's counterpart is fnPrecioConImpuestos.
    static Currency precioConImpuestos(Currency precio, const QList<Currency>& alicuotas, int decimales = 2);
    // Its inverse, a price with taxes back to the net: F x 100 / (100 + the sum of the rates),
    // held to four decimals; no rates, or rates summing to -100 %, leave the price as it is.
    static Currency precioSinImpuestos(Currency precio, const QList<Currency>& alicuotas);
};

} // namespace qv
