/*
 * Ties the stockpile window classes to the names under which the window registry creates them.
 */
#include "sales/stockpile/StockpileWindows.h"

#include "core/WindowRegistry.h"
#include "sales/stockpile/frmVentasAcopioDevolucion.h"
#include "sales/stockpile/frmVentasAcopioVentas.h"
#include "sales/stockpile/frmVentasCargarAcopio.h"
#include "sales/stockpile/frmVentasRemitoFactura.h"

namespace qv {

// Has to run before a window is asked for by name. These strings are the keys that other code
// passes to the registry, so renaming a class means keeping its key or changing the callers too.
void registerStockpileWindows()
{
    // "mnVentasRemitoVentaFacAcopio" (and the stockpile delivery-note search, to show or delete one).
    registerWindowClass<frmVentasAcopioVentas>(QStringLiteral("frmVentasAcopioVentas"));
    // "mnVentasRemitoVentaAcopioDevolucion".
    registerWindowClass<frmVentasAcopioDevolucion>(QStringLiteral("frmVentasAcopioDevolucion"));
    // "mnVentasRemitoVentaFacturaCargar".
    registerWindowClass<frmVentasRemitoFactura>(QStringLiteral("frmVentasRemitoFactura"));
    // "mnVentasAcopioSinFactura".
    registerWindowClass<frmVentasCargarAcopio>(QStringLiteral("frmVentasCargarAcopio"));
}

} // namespace qv
