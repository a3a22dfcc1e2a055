#pragma once
#include "core/Currency.h"

namespace qv {

// The arithmetic of a quote line, apart from the widgets, shared by the quote windows in pesos
// and in foreign currency, their line grids, the import of another quote's lines, the
// conversion into a sales order and the profitability check. A line's amounts are core's
// renglonConIva, to the cent, as the server computes and checks them; `decimals` (the firm's
// "CANT_DECIMALES") rounds only what the server does not check (a line's cost).
class QuoteLineMath {
public:
    // The entry row: unit price PU, discount D, surcharge R (percent), quantity Q, VAT rate A.
    struct Renglon {
        Currency p1;          // after the discount
        Currency puDto;       // after the surcharge: "PU Con Dto."
        Currency impIva;      // VAT of one unit
        Currency puConIva;    // puDto + impIva
        Currency subTotal;    // Q x puDto, rounded once (2,5 x 11,05 is 27,63)
        Currency totalIva;    // A x subtotal / 100
        Currency total;       // subtotal + totalIva
    };
    static Renglon renglon(Currency PU, Currency D, Currency R, double Q, Currency A);

    // A line edited in the grid: the same line, and its cost from its unit cost.
    struct Grilla : Renglon {
        Currency precioCompra;
    };
    static Grilla grilla(Currency PU, Currency D, Currency R, double Q, Currency A, Currency costoUnitario, int decimals);

    // A line imported from another quote: as the entry row.
    static Renglon importado(Currency PU, Currency D, Currency R, double Q, Currency A);

    // A quantity typed in the grid, under the product's quantity rule as the entry box takes it
    // (reglaCantidadProducto): a product sold by length keeps its decimals (3,5 m stays 3,5); one
    // sold in whole units, whose cell refuses a fraction in words, is kept whole (halves to the
    // even number). At least 1 and at most 32767.
    static double cantidadGrilla(double valor, bool enteros);

    // The conversion's chain for one line: discount, the quote's global bonus, then surcharge,
    // each step rounded to the cent; the subtotal p3 x Q rounded once to the cent, as the sales
    // order stores it.
    struct Conversion {
        Currency p1, p2, p3;
        Currency subTotal;
    };
    static Conversion conversion(Currency PU, Currency D, Currency bonif, Currency R, double Q);

    // The tolerance the profitability check grants to a minimum amount M.
    static Currency tolerancia(Currency minimo);
    // Whether the subtotal reaches the minimum (cost raised by the average wanted profit) within
    // the tolerance. `activo` is "BOOL_AUTORIZACION": off, every quote passes.
    static bool rentabilidadSuficiente(Currency subTotal, Currency costo, Currency porcRent, bool activo);
    // The wanted profit of a list surcharge for a salesman with a minimum profit (0: no cap).
    static Currency rentDeseada(Currency recargoLista, Currency minimo);

    // The cost at which an offer line's subtotal earns exactly r percent (two decimals); a
    // profit of -100 leaves the subtotal as the cost.
    static Currency costoOferta(Currency subTotal, Currency r);
    // The profit an agreement line really earns over its cost (two decimals); 0 for cost 0.
    static Currency rentAcuerdo(Currency subTotal, Currency costo);

    // The cost review: unit cost and margin of a stored line, two decimals; 0 where the
    // quantity or the subtotal is 0.
    static Currency costoUnitario(Currency costo, double cantidad);
    static Currency margen(Currency subTotal, Currency costo);

    // The header totals after the global discount percentage (core's totalesConBonificacion).
    struct Totales {
        Currency subTotal, iva, total;
    };
    static Totales totales(Currency monto, Currency iva, Currency bonif);
};

} // namespace qv
