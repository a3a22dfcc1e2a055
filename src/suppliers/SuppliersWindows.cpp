#include "suppliers/SuppliersWindows.h"
#include "core/WindowRegistry.h"
#include "suppliers/frmHerrCargarValor.h"
#include "suppliers/frmHerrProveeMantenimiento.h"
#include "suppliers/frmProveedorActualizarPrecios.h"
#include "suppliers/frmProveedorActualizarPreciosDesdeLista.h"
#include "suppliers/frmProveedorAcuerdoMarco.h"
#include "suppliers/frmProveedorAcuerdoMarcoExcel.h"
#include "suppliers/frmProveedorAcuerdoMarcoListar.h"
#include "suppliers/frmProveedorBuscar.h"
#include "suppliers/frmProveedorCargar.h"
#include "suppliers/frmProveedorCargarFormaPago.h"
#include "suppliers/frmProveedorListaProductos.h"

namespace qv {

void registerSuppliersWindows()
{
    registerWindowClass<frmProveedorCargar>(QStringLiteral("frmProveedorCargar"));
    registerWindowClass<frmProveedorBuscar>(QStringLiteral("frmProveedorBuscar"));
    registerWindowClass<frmHerrProveeMantenimiento>(QStringLiteral("frmHerrProveeMantenimiento"));
    registerWindowClass<frmProveedorCargarFormaPago>(QStringLiteral("frmProveedorCargarFormaPago"));
    registerWindowClass<frmHerrCargarValor>(QStringLiteral("frmHerrCargarValor"));
    registerWindowClass<frmProveedorListaProductos>(QStringLiteral("frmProveedorListaProductos"));
    registerWindowClass<frmProveedorAcuerdoMarco>(QStringLiteral("frmProveedorAcuerdoMarco"));
    registerWindowClass<frmProveedorAcuerdoMarcoListar>(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
    registerWindowClass<frmProveedorAcuerdoMarcoExcel>(QStringLiteral("frmProveedorAcuerdoMarcoExcel"));
    registerWindowClass<frmProveedorActualizarPrecios>(QStringLiteral("frmProveedorActualizarPrecios"));
    registerWindowClass<frmProveedorActualizarPreciosDesdeLista>(QStringLiteral("frmProveedorActualizarPreciosDesdeLista"));
}

} // namespace qv
