#include "login/LoginWindows.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "login/frmHerrCargarRol.h"
#include "login/frmHerrCargarUsuario.h"
#include "login/frmHerrUsuariosMotivoRemitos.h"
#include "login/frmHerrUsuariosPuntoVenta.h"
#include "login/frmHerrUsuariosRoles.h"
#include "login/frmHerrVentasMantenimiento.h"
#include "login/frmUsuarioModificarPassword.h"
#include "core/WindowRegistry.h"

#include <QApplication>

namespace qv {

void registerLoginWindows()
{
    registerWindowClass<frmHerrCargarUsuario>(QStringLiteral("frmHerrCargarUsuario"));
    registerWindowClass<frmUsuarioModificarPassword>(QStringLiteral("frmUsuarioModificarPassword"));
    registerWindowClass<frmHerrUsuariosRoles>(QStringLiteral("frmHerrUsuariosRoles"));
    registerWindowClass<frmHerrCargarRol>(QStringLiteral("frmHerrCargarRol"));
    registerWindowClass<frmHerrUsuariosPuntoVenta>(QStringLiteral("frmHerrUsuariosPuntoVenta"));
    registerWindowClass<frmHerrUsuariosMotivoRemitos>(QStringLiteral("frmHerrUsuariosMotivoRemitos"));
    registerWindowClass<frmHerrVentasMantenimiento>(QStringLiteral("frmHerrVentasMantenimiento"));
}

} // namespace qv
