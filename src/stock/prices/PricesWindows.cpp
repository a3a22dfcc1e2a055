#include "stock/prices/PricesWindows.h"

#include "core/WindowRegistry.h"
#include "stock/prices/frmStockActualizaPrecios.h"
#include "stock/prices/frmStockActualizaPreciosMonedas.h"
#include "stock/prices/frmStockBuscarCatalogos.h"
#include "stock/prices/frmStockBuscarCatalogosVend.h"
#include "stock/prices/frmStockCargarCatalogo.h"
#include "stock/prices/frmStockCargarListaProductos.h"
#include "stock/prices/frmStockConsultarPrecios.h"
#include "stock/prices/frmStockFiltraActualizacion.h"
#include "stock/prices/frmStockInformeMonedaExtranjera.h"
#include "stock/prices/frmVentasListasPrecios.h"

namespace qv {

void registerPricesWindows()
{
    registerWindowClass<frmStockCargarListaProductos>(QStringLiteral("frmStockCargarListaProductos"));
    registerWindowClass<frmStockBuscarCatalogos>(QStringLiteral("frmStockBuscarCatalogos"));
    registerWindowClass<frmStockCargarCatalogo>(QStringLiteral("frmStockCargarCatalogo"));
    registerWindowClass<frmStockBuscarCatalogosVend>(QStringLiteral("frmStockBuscarCatalogosVend"));
    registerWindowClass<frmStockActualizaPrecios>(QStringLiteral("frmStockActualizaPrecios"));
    registerWindowClass<frmStockFiltraActualizacion>(QStringLiteral("frmStockFiltraActualizacion"));
    registerWindowClass<frmStockActualizaPreciosMonedas>(QStringLiteral("frmStockActualizaPreciosMonedas"));
    registerWindowClass<frmStockInformeMonedaExtranjera>(QStringLiteral("frmStockInformeMonedaExtranjera"));
    registerWindowClass<frmStockConsultarPrecios>(QStringLiteral("frmStockConsultarPrecios"));
    registerWindowClass<frmVentasListasPrecios>(QStringLiteral("frmVentasListasPrecios"));
}

} // namespace qv
