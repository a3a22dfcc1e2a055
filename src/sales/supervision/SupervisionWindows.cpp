#include "sales/supervision/SupervisionWindows.h"

#include "core/WindowRegistry.h"
#include "sales/supervision/frmVentasAutorizar.h"
#include "sales/supervision/frmVentasBuscarLiquidacionesCom.h"
#include "sales/supervision/frmVentasCargarFacturaAutorizar.h"
#include "sales/supervision/frmVentasCargarPresupuestoAutorizar.h"
#include "sales/supervision/frmVentasCargarVentaIncial.h"
#include "sales/supervision/frmVentasPerformanceVendedor.h"
#include "sales/supervision/frmVentasInformarPendientes.h"
#include "sales/supervision/frmVentasSeguimientoInfoDeuda.h"
#include "sales/supervision/frmVentasSolicitarInfoDeuda.h"
#include "sales/supervision/frmVentasFiltrarClienteFecha.h"
#include "sales/supervision/frmVentasFiltrarCtaCteCliente.h"
#include "sales/supervision/frmVentasFiltrarDeudaPorVendedor.h"
#include "sales/supervision/frmVentasFiltrarFlete.h"
#include "sales/supervision/frmVentasFiltrarLibroConvenio.h"
#include "sales/supervision/frmVentasFiltrarLibroRosario.h"
#include "sales/supervision/frmVentasFiltrarVendFecDesdeFecHasta.h"
#include "sales/supervision/frmVentasFiltroClienteFecDesdeFecHasta.h"
#include "sales/supervision/frmVentasFiltroLibroIva.h"
#include "sales/supervision/frmVentasFiltroZonasFecDesdeFecHasta.h"
#include "sales/supervision/frmVentasLiquidarComisiones.h"
#include "sales/supervision/frmVentasLiquidarComisionesCliente.h"
#include "sales/supervision/frmVentasLiquidarComisionesClienteBuscar.h"

namespace qv {

void registerSupervisionWindows()
{
    // The task board opens a new desk per double click, with vDoc, vDocumentoID and ClienteID.
    registerWindowClass<frmVentasAutorizar>(QStringLiteral("frmVentasAutorizar"));
    // The task board opens these two with ClienteID and FacturaId.
    registerWindowClass<frmVentasCargarFacturaAutorizar>(QStringLiteral("frmVentasCargarFacturaAutorizar"));
    registerWindowClass<frmVentasCargarPresupuestoAutorizar>(QStringLiteral("frmVentasCargarPresupuestoAutorizar"));
    registerWindowClass<frmVentasLiquidarComisiones>(QStringLiteral("frmVentasLiquidarComisiones"));
    registerWindowClass<frmVentasBuscarLiquidacionesCom>(QStringLiteral("frmVentasBuscarLiquidacionesCom"));
    registerWindowClass<frmVentasLiquidarComisionesCliente>(QStringLiteral("frmVentasLiquidarComisionesCliente"));
    registerWindowClass<frmVentasLiquidarComisionesClienteBuscar>(QStringLiteral("frmVentasLiquidarComisionesClienteBuscar"));
    registerWindowClass<frmVentasFiltroLibroIva>(QStringLiteral("frmVentasFiltroLibroIva"));
    registerWindowClass<frmVentasFiltrarLibroConvenio>(QStringLiteral("frmVentasFiltrarLibroConvenio"));
    registerWindowClass<frmVentasFiltrarLibroRosario>(QStringLiteral("frmVentasFiltrarLibroRosario"));
    registerWindowClass<frmVentasFiltrarCtaCteCliente>(QStringLiteral("frmVentasFiltrarCtaCteCliente"));
    registerWindowClass<frmVentasFiltrarDeudaPorVendedor>(QStringLiteral("frmVentasFiltrarDeudaPorVendedor"));
    registerWindowClass<frmVentasFiltrarClienteFecha>(QStringLiteral("frmVentasFiltrarClienteFecha"));
    registerWindowClass<frmVentasFiltroClienteFecDesdeFecHasta>(QStringLiteral("frmVentasFiltroClienteFecDesdeFecHasta"));
    registerWindowClass<frmVentasFiltrarVendFecDesdeFecHasta>(QStringLiteral("frmVentasFiltrarVendFecDesdeFecHasta"));
    registerWindowClass<frmVentasFiltroZonasFecDesdeFecHasta>(QStringLiteral("frmVentasFiltroZonasFecDesdeFecHasta"));
    registerWindowClass<frmVentasFiltrarFlete>(QStringLiteral("frmVentasFiltrarFlete"));
    registerWindowClass<frmVentasCargarVentaIncial>(QStringLiteral("frmVentasCargarVentaIncial"));
    registerWindowClass<frmVentasPerformanceVendedor>(QStringLiteral("frmVentasPerformanceVendedor"));
    registerWindowClass<frmVentasSolicitarInfoDeuda>(QStringLiteral("frmVentasSolicitarInfoDeuda"));
    registerWindowClass<frmVentasSeguimientoInfoDeuda>(QStringLiteral("frmVentasSeguimientoInfoDeuda"));
    registerWindowClass<frmVentasInformarPendientes>(QStringLiteral("frmVentasInformarPendientes"));
}

} // namespace qv
