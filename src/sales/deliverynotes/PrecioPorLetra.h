#pragma once
// A delivery-note line invoiced under a letter other than A, B and X (C, M, E, or any type the
// firm adds), priced as the invoice window prices it: by the type's VAT-per-line flag, with only
// the taxes the type carries (C and E carry none, so their prices and totals are the net ones).
#include "core/Currency.h"

#include <QList>

namespace qv {

struct PrecioLetra {
    Currency precioDto; // the line's price after discount and bonus, as the invoice line stores it
    Currency precioImp; // the unit price with the type's taxes
    Currency sub;       // the line's amount without taxes
    Currency total;     // the line's amount with the type's taxes
};

// netos: the type's VAT-per-line flag (prices net of taxes, as A); otherwise prices carry the
// taxes (as B). conDto: the unit price net of taxes after discount and bonus; alicuotas: the
// product's rates the type carries (alicuotasProducto). The line's amounts are rounded to
// `decimales`, as the invoice window's line (2,5 m at 11,05 is 27,63).
PrecioLetra precioPorLetra(bool netos, Currency conDto, Currency cantidad, const QList<double>& alicuotas, int decimales = 2);

} // namespace qv
