#include "sales/invoices/InvoicesWindows.h"

#include "sales/invoices/frmVentasBuscarFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerInvoicesWindows()
{
    registerWindowClass<frmVentasCargarFactura>(QStringLiteral("frmVentasCargarFactura"));
    registerWindowClass<frmVentasBuscarFactura>(QStringLiteral("frmVentasBuscarFactura"));
}

} // namespace qv
