/*
 * Ties the module's window classes to the text names under which the window registry creates them,
 * in a single call that must run before one of those names is looked up.
 */
#include "switchboards/SwitchboardsWindows.h"

#include "core/WindowRegistry.h"
#include "switchboards/frmTableroAutorizarProductos.h"
#include "switchboards/frmTableroBuscar.h"
#include "switchboards/frmTableroBuscarPedido.h"
#include "switchboards/frmTableroCargar.h"
#include "switchboards/frmTableroDevolverProductos.h"
#include "switchboards/frmTableroPedirProductos.h"
#include "switchboards/frmTableroRentabilidad.h"

namespace qv {

void registerSwitchboardsWindows()
{
    // The key is plain text that the build does not compare with the class, so a renamed class
    // needs its string changed by hand together with the places that ask for it.
    registerWindowClass<frmTableroBuscar>(QStringLiteral("frmTableroBuscar"));
    registerWindowClass<frmTableroCargar>(QStringLiteral("frmTableroCargar"));
    registerWindowClass<frmTableroPedirProductos>(QStringLiteral("frmTableroPedirProductos"));
    registerWindowClass<frmTableroBuscarPedido>(QStringLiteral("frmTableroBuscarPedido"));
    registerWindowClass<frmTableroDevolverProductos>(QStringLiteral("frmTableroDevolverProductos"));
    registerWindowClass<frmTableroAutorizarProductos>(QStringLiteral("frmTableroAutorizarProductos"));
    registerWindowClass<frmTableroRentabilidad>(QStringLiteral("frmTableroRentabilidad"));
}

} // namespace qv
