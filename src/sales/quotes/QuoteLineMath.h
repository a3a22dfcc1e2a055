#pragma once
#include "core/Currency.h"

namespace qv {

// The arithmetic of a quote line, apart from the widgets, shared by the quote windows in pesos
// and in foreign currency, their line grids, the import of another quote's lines, the
// conversion into a sales order and the profitability check. `decimals` is the firm's
// "CANT_DECIMALES": each step said to be rounded goes to that many decimals, halves away from
// zero; the VAT rate is the line's one rate.
class QuoteLineMath {
public:
    // The entry row: unit price PU, discount D, surcharge R (percent), quantity Q, VAT rate A.
    struct Renglon {
        Currency p1;          // after the discount, rounded
        Currency puDto;       // after the surcharge, rounded: "PU Con Dto."
        Currency impIva;      // VAT of one unit, rounded
        Currency puConIva;    // puDto + impIva
        double subTotal = 0;  // Q x puDto, not rounded
        Currency totalIva;    // A x subtotal / 100, rounded
        Currency total;       // subtotal + totalIva
    };
    static Renglon renglon(Currency PU, Currency D, Currency R, double Q, Currency A, int decimals);

    // A line edited in the grid: the same chain on its cells, the subtotal rounded too, and the
    // line's cost from its unit cost.
    struct Grilla {
        Currency puDto, impIva, puConIva, subTotal, totalIva, total, precioCompra;
    };
    static Grilla grilla(Currency PU, Currency D, Currency R, double Q, Currency A, Currency costoUnitario, int decimals);

    // A line imported from another quote: as the entry row, the line VAT from the unrounded
    // subtotal.
    static Renglon importado(Currency PU, Currency D, Currency R, double Q, Currency A, int decimals);

    // A quantity typed in the grid, under the product's quantity rule as the entry box takes it
    // (reglaCantidadProducto): a product sold by length keeps its decimals (3,5 m stays 3,5); one
    // sold in whole units, whose cell refuses a fraction in words, is kept whole (halves to the
    // even number). At least 1 and at most 32767.
    static double cantidadGrilla(double valor, bool enteros);

    // The conversion's chain for one line: discount, the quote's global bonus, then surcharge,
    // each step rounded; the subtotal p3 x Q left as it is.
    struct Conversion {
        Currency p1, p2, p3;
        Currency subTotal;
    };
    static Conversion conversion(Currency PU, Currency D, Currency bonif, Currency R, double Q, int decimals);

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

    // The header totals after the global discount percentage (each rounded).
    struct Totales {
        Currency subTotal, iva, total;
    };
    static Totales totales(Currency monto, Currency iva, Currency bonif, int decimals);
};

} // namespace qv
