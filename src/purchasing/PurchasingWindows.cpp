/*
 * Enters the purchasing dialogs in the window registry under text names, so that other code can
 * open them by name without including their headers. It also gives the report code a function that
 * finds a purchase order's branch. Both have to be in place before a purchasing window is opened
 * by name or a purchase order is printed.
 */
#include "purchasing/PurchasingWindows.h"
#include "core/WindowRegistry.h"
#include "purchasing/invoices/frmCompraBuscarFactura.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"
#include "purchasing/invoices/frmCompraImportarProductosRemitos.h"
#include "purchasing/invoices/frmComprasBuscarFacturasFechaDesdeHasta.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarNotaPedido.h"
#include "purchasing/orders/frmCompraBuscarPreNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConfirmar.h"
#include "purchasing/orders/frmComprasImportarNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoMensaje.h"
#include "purchasing/orders/frmCompraImportarPreNotaCompra.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/notes/frmCompraBuscarNotaCompra.h"
#include "purchasing/notes/frmCompraCargarNotaCredito.h"
#include "purchasing/notes/frmCompraCargarNotaDebito.h"
#include "purchasing/notes/frmCompraImportarProductosNotaDeCredito.h"
#include "purchasing/receipts/frmCompraBuscarLegajoRecepcion.h"
#include "purchasing/receipts/frmCompraBuscarRemito.h"
#include "purchasing/receipts/frmCompraCargarRemito.h"
#include "purchasing/receipts/frmCompraImprimirEtiquetas.h"
#include "reports/ReportHooks.h"

namespace qv {

void registerPurchasingWindows()
{
    // The class and its text name are paired by hand and the compiler does not compare them: a
    // misspelt name still builds, but the window cannot then be found under the name its callers
    // use. Rename both together, along with the callers.
    registerWindowClass<frmCompraCargarNotaPedidoConDatos>(QStringLiteral("frmCompraCargarNotaPedidoConDatos"));
    registerWindowClass<frmCompraCargarNotaPedidoMensaje>(QStringLiteral("frmCompraCargarNotaPedidoMensaje"));
    registerWindowClass<frmCompraImportarPreNotaCompra>(QStringLiteral("frmCompraImportarPreNotaCompra"));
    registerWindowClass<frmCompraBuscarNotaPedido>(QStringLiteral("frmCompraBuscarNotaPedido"));
    registerWindowClass<frmCompraCargarNotaPedido>(QStringLiteral("frmCompraCargarNotaPedido"));
    registerWindowClass<frmCompraBuscarPreNotaPedido>(QStringLiteral("frmCompraBuscarPreNotaPedido"));
    registerWindowClass<frmCompraCargarNotaPedidoConfirmar>(QStringLiteral("frmCompraCargarNotaPedidoConfirmar"));
    // Purchase invoices.
    registerWindowClass<frmCompraBuscarFactura>(QStringLiteral("frmCompraBuscarFactura"));
    registerWindowClass<frmCompraCargarFactura>(QStringLiteral("frmCompraCargarFactura"));
    registerWindowClass<frmCompraImportarProductosRemitos>(QStringLiteral("frmCompraImportarProductosRemitos"));
    registerWindowClass<frmComprasBuscarFacturasFechaDesdeHasta>(QStringLiteral("frmComprasBuscarFacturasFechaDesdeHasta"));
    registerWindowClass<frmCompraCargarNotaCredito>(QStringLiteral("frmCompraCargarNotaCredito"));
    registerWindowClass<frmCompraCargarNotaDebito>(QStringLiteral("frmCompraCargarNotaDebito"));
    // The credit note and debit note searches are two classes with an entry each, though no
    // include above is named after either of them.
    registerWindowClass<frmCompraBuscarNotaCredito>(QStringLiteral("frmCompraBuscarNotaCredito"));
    registerWindowClass<frmCompraBuscarNotaDebito>(QStringLiteral("frmCompraBuscarNotaDebito"));
    // Opened by no window: a product import of the credit note family.
    registerWindowClass<frmCompraImportarProductosNotaDeCredito>(QStringLiteral("frmCompraImportarProductosNotaDeCredito"));
    // Opened by no window: a picker of a supplier's pending orders.
    registerWindowClass<frmComprasImportarNotaPedido>(QStringLiteral("frmComprasImportarNotaPedido"));
    // The payment windows are entered by their own function, so calling
    // registerPurchasingWindows() is enough to have them too.
    registerPagosWindows();
    registerWindowClass<frmCompraBuscarLegajoRecepcion>(QStringLiteral("frmCompraBuscarLegajoRecepcion"));
    registerWindowClass<frmCompraCargarRemito>(QStringLiteral("frmCompraCargarRemito"));
    registerWindowClass<frmCompraBuscarRemito>(QStringLiteral("frmCompraBuscarRemito"));
    registerWindowClass<frmCompraImprimirEtiquetas>(QStringLiteral("frmCompraImprimirEtiquetas"));
    // The purchase order prints from the folder of its own branch.
    reports::reportPrintHooks().purchaseOrderBranch = [](int orderId) {
        // Each call loads the order afresh into a local object, so the branch is the stored one
        // and not that of an order being edited in some form. sucSucursalId is meaningful only
        // after load().
        clsAppComprasNotaPedido o;
        o.load(orderId);
        return o.sucSucursalId;
    };
}

} // namespace qv
