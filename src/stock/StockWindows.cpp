/*
 * Ties the class names of the stock lookup windows to their C++ classes, so that other code can
 * create them through the window registry without including their headers. It has to run before a
 * form asks for one of these windows by name.
 */
#include "stock/StockWindows.h"

#include "core/WindowRegistry.h"
#include "stock/frmStockBuscarFliaProductosFechas.h"
#include "stock/frmStockBuscarProducto.h"
#include "stock/frmStockBuscarProductoVenta.h"
#include "stock/frmStockConsultaMovimientoProducto.h"
#include "stock/frmStockConsultaMovimientoProductoCliente.h"
#include "stock/frmStockConsultaRapida.h"
#include "stock/frmStockConsultaRapidaProducto.h"
#include "stock/frmStockInformeProductos.h"
#include "stock/frmStockInformeProductosEtiquetas.h"
#include "stock/frmStockProductoBuscar.h"

namespace qv {

void registerStockWindows()
{
    // The text is the key callers use and must match theirs exactly. buscarProductoVenta asks for
    // this name and buscarProductoAvanzado for the next one; both return an empty code when the
    // registry gives them no window, so a misspelt name would show up as a search that does not
    // open.
    registerWindowClass<frmStockBuscarProductoVenta>(QStringLiteral("frmStockBuscarProductoVenta"));
    registerWindowClass<frmStockBuscarProducto>(QStringLiteral("frmStockBuscarProducto"));
    registerWindowClass<frmStockConsultaRapidaProducto>(QStringLiteral("frmStockConsultaRapidaProducto"));
    registerWindowClass<frmStockProductoBuscar>(QStringLiteral("frmStockProductoBuscar"));
    registerWindowClass<frmStockConsultaMovimientoProducto>(QStringLiteral("frmStockConsultaMovimientoProducto"));
    registerWindowClass<frmStockConsultaMovimientoProductoCliente>(QStringLiteral("frmStockConsultaMovimientoProductoCliente"));
    registerWindowClass<frmStockInformeProductos>(QStringLiteral("frmStockInformeProductos"));
    registerWindowClass<frmStockConsultaRapida>(QStringLiteral("frmStockConsultaRapida"));
    registerWindowClass<frmStockBuscarFliaProductosFechas>(QStringLiteral("frmStockBuscarFliaProductosFechas"));
    registerWindowClass<frmStockInformeProductosEtiquetas>(QStringLiteral("frmStockInformeProductosEtiquetas"));
}

} // namespace qv
