#pragma once
#include "core/Currency.h"

#include <functional>

namespace qv {

// The arithmetic of a line typed in the stockpile windows, without the window: the product
// entry row of the stockpile delivery note and the lines of the stockpile sale without invoice.
// Prices are rounded to `decimales` ("CANT_DECIMALES") at each step the windows round; conImp
// adds the product's tax rates one after the other, sinImp undoes them.
struct RenglonAcopio {
    Currency neto;            // unit price after discount and bonus, without taxes
    Currency precioDtoBonIva; // "Precio" / TXTPRECIODTOBONIVA: the net unit price with taxes
    Currency precioUIva;      // TXTPRECIOUIVA (sale without invoice only)
    Currency subTotal;        // amount without taxes
    Currency total;           // amount with taxes
};
using Impuestos = std::function<Currency(Currency)>;

// Product entry row of the stockpile delivery note. tipoFactura 1 prices from the net without
// taxes; any other type from the unit price with taxes.
RenglonAcopio calcularRenglonRemitoAcopio(Currency precio, Currency dto, Currency bon, Currency cant, int tipoFactura,
                                          int decimales, const Impuestos& conImp, const Impuestos& sinImp);

// Lines of the stockpile sale without invoice. ivaEnFactura: taxes shown apart (invoice type 1);
// otherwise the line prices include them and the unit price before bonus and discount is
// recovered by dividing by 100 - bonus and 100 - discount: false (nothing computed) when either
// is 100 or more.
bool calcularRenglonAcopioSinFactura(Currency precio, Currency dto, Currency bon, Currency cant, bool ivaEnFactura,
                                     int decimales, const Impuestos& conImp, const Impuestos& sinImp, RenglonAcopio* out);

} // namespace qv
