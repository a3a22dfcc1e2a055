#include "tools/ToolsWindows.h"
#include "core/WindowRegistry.h"
#include "tools/frmHerrAuditoriaVentas.h"
#include "tools/frmHerrCargarCiudad.h"
#include "tools/frmHerrCargarSucursal.h"
#include "tools/frmHerrExportarModuloWeb.h"
#include "tools/frmHerrExportarModulos.h"
#include "tools/frmHerrMantenimientoSistema.h"
#include "tools/frmHerrOpciones.h"
#include "tools/frmHerrPuntoVenta.h"
#include "tools/frmHerrRespaldo.h"
#include "tools/frmHerrSucursalesMantenimiento.h"

namespace qv {

void registerToolsWindows()
{
    registerWindowClass<frmHerrSucursalesMantenimiento>(QStringLiteral("frmHerrSucursalesMantenimiento"));
    registerWindowClass<frmHerrCargarSucursal>(QStringLiteral("frmHerrCargarSucursal"));
    registerWindowClass<frmHerrPuntoVenta>(QStringLiteral("frmHerrPuntoVenta"));
    registerWindowClass<frmHerrMantenimientoSistema>(QStringLiteral("frmHerrMantenimientoSistema"));
    registerWindowClass<frmHerrCargarCiudad>(QStringLiteral("frmHerrCargarCiudad"));
    registerWindowClass<frmHerrOpciones>(QStringLiteral("frmHerrOpciones"));
    registerWindowClass<frmHerrAuditoriaVentas>(QStringLiteral("frmHerrAuditoriaVentas"));
    registerWindowClass<frmHerrExportarModuloMovil>(QStringLiteral("frmHerrExportarModuloMovil"));
    registerWindowClass<frmHerrExportarModuloNetbook>(QStringLiteral("frmHerrExportarModuloNetbook"));
    registerWindowClass<frmHerrExportarModuloWeb>(QStringLiteral("frmHerrExportarModuloWeb"));
    registerWindowClass<frmHerrBackupRestore>(QStringLiteral("frmHerrBackupRestore"));
    registerWindowClass<frmHerrRestaurarBase>(QStringLiteral("frmHerrRestaurarBase"));
}

} // namespace qv
