#include "suppliers/SuppliersWindows.h"
#include "core/WindowRegistry.h"
#include "suppliers/frmHerrCargarValor.h"
#include "suppliers/frmHerrProveeMantenimiento.h"
#include "suppliers/frmProveedorBuscar.h"
#include "suppliers/frmProveedorCargar.h"
#include "suppliers/frmProveedorCargarFormaPago.h"

namespace qv {

void registerSuppliersWindows()
{
    registerWindowClass<frmProveedorCargar>(QStringLiteral("frmProveedorCargar"));
    registerWindowClass<frmProveedorBuscar>(QStringLiteral("frmProveedorBuscar"));
    registerWindowClass<frmHerrProveeMantenimiento>(QStringLiteral("frmHerrProveeMantenimiento"));
    registerWindowClass<frmProveedorCargarFormaPago>(QStringLiteral("frmProveedorCargarFormaPago"));
    registerWindowClass<frmHerrCargarValor>(QStringLiteral("frmHerrCargarValor"));
}

} // namespace qv
