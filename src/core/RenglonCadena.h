#pragma once
#include "core/Currency.h"

#include <QList>

namespace qv {

// The lines priced in a chain (sales orders, notes to be invoiced, sales credit notes), as the
// server's saving procedures compute them (db/procedures/shared/renglones_cadena.sql): every
// figure a line stores is to the cent and is the one these give. `alicuotas` are the rates of
// the product's taxes that the document type carries, in the order the server lists them.
namespace RenglonCadena {

// The unit price less the discount, less the bonus, plus the surcharge, each step to the cent
// (halves away from zero; the bonus and the surcharge taken to four decimals first).
Currency neto(Currency precio, Currency descuento, Currency bonif, Currency recargo = Currency());
// Quantity times a unit price, rounded once to the cent (3,5 x 11,05 is 38,68).
Currency importe(Currency cantidad, Currency precio);
// A price or an amount with the taxes, as the invoice bills it (one rate on the price itself,
// several each on the net), and an amount with them inside back to the net, to the cent.
Currency conImpuestos(Currency precio, const QList<Currency>& alicuotas);
Currency sinImpuestos(Currency importe, const QList<Currency>& alicuotas);

struct Renglon {
    Currency neto;            // "PU C/Dto." as stored
    Currency netoConImpuestos; // "PU C/Imp" as stored
    Currency subTotal;        // "Sub. Total"
    Currency total;           // "TOTAL"
};

// A line of an order or a note to be invoiced: the chain with surcharge; the subtotal is the
// quantity times the net price, the total that amount with taxes.
Renglon conRecargo(Currency cantidad, Currency precio, Currency descuento, Currency bonif, Currency recargo,
                   const QList<Currency>& alicuotas);

// A line of a sales credit note. `netoEnRenglon` (a type that shows its lines net of VAT): as
// above without surcharge. Otherwise the net price is stated with taxes, `netoConImpuestos` is
// the price with taxes before the bonus and the discount, the total the quantity times the net
// price with taxes and the subtotal that total without them.
Renglon notaCredito(Currency cantidad, Currency precio, Currency descuento, Currency bonif,
                    const QList<Currency>& alicuotas, bool netoEnRenglon);

// Whether the percentages and the price can make a line: no price below 0, no discount or bonus
// below 0 or of 100 % or more, no surcharge below 0, a quantity above 0 (the server's refusals).
bool admisible(Currency cantidad, Currency precio, Currency descuento, Currency bonif, Currency recargo = Currency());

} // namespace RenglonCadena
} // namespace qv
