/*
 * Ties each stock movement window class to a text name in the window registry, so that other code
 * can create the window by name without including its header. It has to run before any of these
 * windows is asked for.
 */
#include "stock/movements/StockMovementWindows.h"

#include "core/WindowRegistry.h"
#include "stock/movements/frmAppBuscarRemitos.h"
#include "stock/movements/frmStockBuscarRemitoEgreso.h"
#include "stock/movements/frmStockBuscarRemitoIngreso.h"
#include "stock/movements/frmStockBuscarRemitoInterno.h"
#include "stock/movements/frmStockCargarRemitoEgreso.h"
#include "stock/movements/frmStockCargarRemitoIngreso.h"
#include "stock/movements/frmStockCargarRemitoInterno.h"
#include "stock/movements/frmStockCargarRemitoInternoRecepcion.h"

namespace qv {

void registerStockMovementWindows()
{
    // The compiler does not check the text against the class. Renaming a class therefore means
    // keeping the text in step with every place that asks for the window by that name.
    registerWindowClass<frmStockCargarRemitoInterno>(QStringLiteral("frmStockCargarRemitoInterno"));
    registerWindowClass<frmStockCargarRemitoInternoRecepcion>(QStringLiteral("frmStockCargarRemitoInternoRecepcion"));
    registerWindowClass<frmStockBuscarRemitoInterno>(QStringLiteral("frmStockBuscarRemitoInterno"));
    registerWindowClass<frmStockCargarRemitoIngreso>(QStringLiteral("frmStockCargarRemitoIngreso"));
    registerWindowClass<frmStockBuscarRemitoIngreso>(QStringLiteral("frmStockBuscarRemitoIngreso"));
    registerWindowClass<frmStockCargarRemitoEgreso>(QStringLiteral("frmStockCargarRemitoEgreso"));
    registerWindowClass<frmStockBuscarRemitoEgreso>(QStringLiteral("frmStockBuscarRemitoEgreso"));
    registerWindowClass<frmAppBuscarRemitos>(QStringLiteral("frmAppBuscarRemitos"));
}

} // namespace qv
