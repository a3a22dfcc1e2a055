#pragma once
#include "core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The arithmetic of a sales order line, apart from the widgets: the price chain of the entry
// boxes, the unit price solved back from a typed final price, the recomputation of a line
// edited in the grid, the grid's quantity rule and the order totals. `decimals` is the firm's
// "CANT_DECIMALES"; taxes are the product's rates in the order the server lists them.
//
// Percentages apply in cascade (discount, then bonus, then surcharge), never added together.
// A line's figures are those the server stores and computes itself (core's RenglonCadena):
// each to the cent, halves away from zero, whatever "CANT_DECIMALES" shows.
class OrderLineMath {
public:
    // The price with its taxes as the invoice bills it (each rate on the net, each tax rounded to
    // `decimals`), and back to the net (price x 100 / (100 + the sum of the rates)):
    // clsCalculoPrecios's computation.
    static Currency conImpuestos(Currency precio, const QList<Currency>& alicuotas, int decimals);
    static Currency sinImpuestos(Currency precio, const QList<Currency>& alicuotas);

    struct Cadena {
        Currency puDto;      // after discount, bonus and surcharge: "PU C/Dto."
        Currency puImp;      // that price with taxes
        Currency subTotal;   // quantity x puDto, to the cent
        Currency total;      // the subtotal with taxes
    };
    // The entry line's chain: unit price U, discount D, bonus B, surcharge R, quantity Q.
    static Cadena cadena(Currency U, Currency D, Currency B, Currency R, double Q, const QList<Currency>& alicuotas);

    // The unit price before discounts that gives the typed final price (with taxes): the net
    // price, then divided back through bonus, discount and surcharge, each step rounded. A bonus
    // or discount of 100 cannot be divided back: the current unit price is kept.
    static Currency precioDesdeFinal(Currency finalConImp, Currency D, Currency B, Currency R,
                                     const QList<Currency>& alicuotas, int decimals, Currency precioActual);

    // A line edited in the grid: the same chain on its cells.
    static Cadena renglonGrilla(Currency precioU, Currency dto, Currency bon, Currency rec, double cantidad,
                                const QList<Currency>& alicuotas);

    // A quantity typed in the grid, under the product's quantity rule as the entry box takes it
    // (reglaCantidadProducto): a product sold by length keeps its decimals (3,5 m stays 3,5); one
    // sold in whole units, whose cell refuses a fraction in words, is kept whole (halves to the
    // even number). At least 1.
    static double cantidadGrilla(double valor, bool enteros);

    // The total shown under the grid: amount less the order's bonus percentage.
    static double totalConBonif(double monto, Currency bonif);

    // The words of a description search split at "+", each trimmed. False (no search) when the
    // trimmed text has fewer than 4 characters or there are more than three words.
    static bool palabrasBusqueda(const QString& texto, QStringList* palabras);
    // A supplier-code search runs from 2 typed characters (blanks counted).
    static bool buscaCodigoProveedor(const QString& texto) { return texto.size() >= 2; }
};

} // namespace qv
