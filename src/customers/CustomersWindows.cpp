#include "customers/CustomersWindows.h"
#include "customers/frmClientesAutorizarCuentaCorriente.h"
#include "customers/frmClientesBuscar.h"
#include "customers/frmClientesBuscarPeriodo.h"
#include "customers/frmClientesCargar.h"
#include "customers/frmClientesCargarFormaPago.h"
#include "customers/frmClientesCargarTipo.h"
#include "customers/frmClientesCargarTransporte.h"
#include "customers/frmClientesCargarVendedor.h"
#include "customers/frmClientesCargarZona.h"
#include "customers/frmClientesGenerarEnviarCuentaWEB.h"
#include "customers/frmHerrClienteMantenimiento.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerCustomersWindows()
{
    registerWindowClass<frmClientesCargar>(QStringLiteral("frmClientesCargar"));
    registerWindowClass<frmClientesBuscar>(QStringLiteral("frmClientesBuscar"));
    registerWindowClass<frmClientesCargarZona>(QStringLiteral("frmClientesCargarZona"));
    registerWindowClass<frmClientesCargarTipo>(QStringLiteral("frmClientesCargarTipo"));
    registerWindowClass<frmClientesCargarFormaPago>(QStringLiteral("frmClientesCargarFormaPago"));
    registerWindowClass<frmClientesCargarVendedor>(QStringLiteral("frmClientesCargarVendedor"));
    registerWindowClass<frmClientesCargarTransporte>(QStringLiteral("frmClientesCargarTransporte"));
    registerWindowClass<frmHerrClienteMantenimiento>(QStringLiteral("frmHerrClienteMantenimiento"));
    registerWindowClass<frmClientesAutorizarCuentaCorriente>(QStringLiteral("frmClientesAutorizarCuentaCorriente"));
    registerWindowClass<frmClientesBuscarPeriodo>(QStringLiteral("frmClientesBuscarPeriodo"));
    registerWindowClass<frmClientesGenerarEnviarCuentaWEB>(QStringLiteral("frmClientesGenerarEnviarCuentaWEB"));
}

} // namespace qv
