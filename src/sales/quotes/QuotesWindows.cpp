/*
 * Registers the quote window classes under their own class names, so it has to run before one of
 * them is asked for by that name.
 */
#include "sales/quotes/QuotesWindows.h"

#include "core/WindowRegistry.h"
#include "sales/quotes/frmVentasBuscarPresupuesto.h"
#include "sales/quotes/frmVentasCargarPresupuesto.h"

namespace qv {

void registerQuotesWindows()
{
    registerWindowClass<frmVentasCargarPresupuesto>(QStringLiteral("frmVentasCargarPresupuesto"));
    registerWindowClass<frmVentasCargarPresupuestoMoneda>(QStringLiteral("frmVentasCargarPresupuestoMoneda"));
    registerWindowClass<frmVentasBuscarPresupuesto>(QStringLiteral("frmVentasBuscarPresupuesto"));
}

} // namespace qv
