#include "sales/orders/web/OrdersWebWindows.h"

#include "sales/orders/web/frmVentasImportarPedidosWeb.h"
#include "sales/orders/web/frmVistaPreviaEnvioCotizacionWeb.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerOrdersWebWindows()
{
    registerWindowClass<frmVentasImportarPedidosWeb>(QStringLiteral("frmVentasImportarPedidosWeb"));
    registerWindowClass<frmVistaPreviaEnvioCotizacionWeb>(QStringLiteral("frmVistaPreviaEnvioCotizacionWeb"));
}

} // namespace qv
