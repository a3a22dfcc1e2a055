#include "purchasing/PurchasingWindows.h"
#include "core/WindowRegistry.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarPreNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConfirmar.h"
#include "purchasing/orders/frmComprasImportarNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoMensaje.h"
#include "purchasing/orders/frmCompraImportarPreNotaCompra.h"
#include "purchasing/receipts/frmCompraBuscarLegajoRecepcion.h"
#include "purchasing/receipts/frmCompraBuscarRemito.h"
#include "purchasing/receipts/frmCompraCargarRemito.h"
#include "purchasing/receipts/frmCompraImprimirEtiquetas.h"
#include "reports/ReportHooks.h"

namespace qv {

void registerPurchasingWindows()
{
    registerWindowClass<frmCompraCargarNotaPedidoConDatos>(QStringLiteral("frmCompraCargarNotaPedidoConDatos"));
    registerWindowClass<frmCompraCargarNotaPedidoMensaje>(QStringLiteral("frmCompraCargarNotaPedidoMensaje"));
    registerWindowClass<frmCompraImportarPreNotaCompra>(QStringLiteral("frmCompraImportarPreNotaCompra"));
    registerWindowClass<frmCompraBuscarNotaPedido>(QStringLiteral("frmCompraBuscarNotaPedido"));
    registerWindowClass<frmCompraCargarNotaPedido>(QStringLiteral("frmCompraCargarNotaPedido"));
    registerWindowClass<frmCompraBuscarPreNotaPedido>(QStringLiteral("frmCompraBuscarPreNotaPedido"));
    registerWindowClass<frmCompraCargarNotaPedidoConfirmar>(QStringLiteral("frmCompraCargarNotaPedidoConfirmar"));
    // Opened by no window yet: a picker of a supplier's pending orders.
    registerWindowClass<frmComprasImportarNotaPedido>(QStringLiteral("frmComprasImportarNotaPedido"));
    registerWindowClass<frmCompraBuscarLegajoRecepcion>(QStringLiteral("frmCompraBuscarLegajoRecepcion"));
    registerWindowClass<frmCompraCargarRemito>(QStringLiteral("frmCompraCargarRemito"));
    registerWindowClass<frmCompraBuscarRemito>(QStringLiteral("frmCompraBuscarRemito"));
    registerWindowClass<frmCompraImprimirEtiquetas>(QStringLiteral("frmCompraImprimirEtiquetas"));
    // The purchase order prints from the folder of its own branch.
    reports::reportPrintHooks().purchaseOrderBranch = [](int orderId) {
        clsAppComprasNotaPedido o;
        o.load(orderId);
        return o.sucSucursalId;
    };
}

} // namespace qv
