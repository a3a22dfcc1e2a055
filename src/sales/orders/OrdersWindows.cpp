/*
 * Makes the sales order windows and data reachable from code that knows them only by class name or
 * through the report hooks. registerOrdersWindows does both in one call, which has to come before
 * a window is opened by name or an order is printed through the hooks. Each hook builds its own
 * business object per call, so calls share no state here.
 */
#include "sales/orders/OrdersWindows.h"

#include "customers/clsAppClientesClientes.h"
#include "reports/ReportHooks.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/frmAppBuscarNotasPedido.h"
#include "sales/orders/frmVentasBuscarNotaPedido.h"
#include "sales/orders/frmVentasCargarNotaPedidoAutorizar.h"
#include "sales/orders/frmVentasCargarNotaPedidoExcel.h"
#include "sales/orders/frmVentasCargarNotaPedidoMovil.h"
#include "sales/orders/frmVentasModificarRentabilidad.h"
#include "core/modConect.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerOrdersWindows()
{
    registerWindowClass<frmVentasBuscarNotaPedido>(QStringLiteral("frmVentasBuscarNotaPedido"));
    // Opened by class name with ClienteID set: no menu entry leads to it.
    registerWindowClass<frmVentasCargarNotaPedidoAutorizar>(QStringLiteral("frmVentasCargarNotaPedidoAutorizar"));
    registerWindowClass<frmVentasCargarNotaPedidoExcel>(QStringLiteral("frmVentasCargarNotaPedidoExcel"));
    registerWindowClass<frmAppBuscarNotasPedido>(QStringLiteral("frmAppBuscarNotasPedido"));
    registerWindowClass<frmVentasCargarNotaPedidoMovil>(QStringLiteral("frmVentasCargarNotaPedidoMovil"));
    // Opened by the authorisation desk with vDocId and vTipoDoc 4; it reads vBoolActualizar.
    registerWindowClass<frmVentasModificarRentabilidad>(QStringLiteral("frmVentasModificarRentabilidad"));

    // Held by reference: assigning to a copy would leave the shared hooks unset.
    auto& hooks = reports::reportPrintHooks();
    hooks.loadSalesOrder = [](int orderId) -> std::optional<reports::SalesOrderInfo> {
        clsAppVentasNotaPedido o;
        // nullopt tells the caller the order could not be loaded, as distinct from an order with
        // zero amounts.
        if (!o.load(orderId)) return std::nullopt;
        reports::SalesOrderInfo i;
        i.odvOrdenVentaId = o.odvOrdenVentaId;
        i.cliClienteId = o.cliClienteId;
        i.odvMonto = Currency::fromDouble(o.odvMonto);
        i.odvEstadoId = o.odvEstadoId;
        i.odvPasoAutorizacion = o.odvPasoAutorizacion;
        i.mavMotivoId = o.mavMotivoId;
        // An order without a customer object still loads; its term and debt limit keep the
        // defaults of SalesOrderInfo.
        if (o.objCliente) {
            i.cliPlazoDias = o.objCliente->cliPlazoDias;
            i.cliDeudaMaxima = o.objCliente->cliDeudaMaxima;
        }
        return i;
    };
    hooks.requestOrderAuthorisation = [](int orderId, const QString& reason, int motive) {
        clsAppVentasNotaPedido o;
        return o.solicitarAutorizacion(orderId, reason, motive);
    };
    // The customer's account, asked before an order prints.
    hooks.customerDebt = [](int customerId) {
        clsAppClientesClientes cliente;
        return cliente.getDeudaTotal(customerId);
    };
    hooks.checkCustomer = [](int customerId) {
        clsAppClientesClientes cliente;
        reports::CreditCheckResult r;
        Currency disponible;
        // The message and the motive come back through reference arguments into the result;
        // disponible is required by the call but not passed on.
        r.passed = cliente.validarClienteHabilitado(r.message, r.motive, customerId, disponible);
        return r;
    };
    hooks.stampSalesOrder = [](int orderId) {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("setFechaImpresionNotaPedido"), {orderId});
        // Stamped means a row came back with a positive first column; the count is tested first
        // because at(0, 0) needs a row.
        return rs.RecordCount() > 0 && rs.at(0, 0).toInt() > 0;
    };
}

} // namespace qv
