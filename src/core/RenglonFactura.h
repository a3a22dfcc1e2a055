#pragma once
#include "core/Currency.h"

#include <QList>

#include <optional>

namespace qv {

// The sales invoice's line as the invoice rounds it, step for step the server's
// (db/procedures/shared/renglones_factura.sql): every window and business object that prices an
// invoice or debit-note line computes it here, and the saving procedures refuse what differs.
//   pesos:  a price in a currency at its rate, to the cent;
//   neto:   the price less the discount, to the decimals, less the bonus, to the decimals;
//   with taxes: the amount plus each tax of the line on it, each to the decimals;
//   a letter that adds the taxes to net prices (A, M): amount = quantity x net rounded once,
//   total = amount with taxes; the other letters: total = quantity x net with taxes rounded once,
//   amount = total less its taxes, to the decimals, and "PU C/Imp" the price with taxes before
//   bonus and discount worked back from it.
struct RenglonFacturaEntrada {
    Currency precio;     // unit price before discount and bonus (in the currency when cotizacion is not 0)
    Currency cotizacion; // the currency's rate to the peso; 0: the price is in pesos
    Currency descuento;  // percent
    Currency bonif;      // percent
    Currency cantidad = Currency(1);
    QList<Currency> tasas;      // the rates of the line's taxes (those of the product that the letter carries)
    bool netoMasImpuestos = false; // the letter adds the taxes to net prices
    int decimales = 2;
    // A line of a note to be invoiced: its net price is the note's chain with its surcharge
    // (core/RenglonCadena.h, to the cent); every figure after the net follows the letter as above.
    std::optional<Currency> recargo;
};

struct RenglonFacturaCifras {
    Currency neto;            // rfvPrecioSinIva
    Currency precioDtoBonIva; // "PU C/Dto.": the net price with taxes
    Currency precioUIva;      // "PU C/Imp"
    Currency subTotal;        // "Sub. Total"
    Currency total;           // "TOTAL"
};

// False (nothing computed) for a discount or bonus of 100 % or more, or below 0, or a surcharge
// below 0.
bool calcularRenglonFactura(const RenglonFacturaEntrada& in, RenglonFacturaCifras* out);

// The steps, for the callers that need one alone.
Currency renglonPrecioPesos(Currency precio, Currency cotizacion);
Currency renglonNeto(Currency precio, Currency descuento, Currency bonif, int decimales);
Currency renglonConImpuestos(Currency importe, const QList<Currency>& tasas, int decimales);
Currency renglonSinImpuestos(Currency importe, const QList<Currency>& tasas, int decimales);
// a x b rounded once to the decimals, halves away from zero.
Currency productoRedondeado(Currency a, Currency b, int decimales);

} // namespace qv
