/*
 * Enters the window classes of the products module in the window registry, each under a text key
 * spelled like its class.
 */
#include "products/ProductsWindows.h"
#include "products/frmHerrCargarCategoria.h"
#include "products/frmHerrCargarClasificacion.h"
#include "products/frmHerrCargarDeposito.h"
#include "products/frmHerrCargarMarca.h"
#include "products/frmHerrCargarRubro.h"
#include "products/frmHerrCargarUnidad.h"
#include "products/frmHerrMantenimiento.h"
#include "products/frmStockCargarBulto.h"
#include "products/frmStockCargarEmpaque.h"
#include "products/frmStockCargarMotivo.h"
#include "products/frmStockCargarProducto.h"
#include "products/frmStockCopiarFlia.h"
#include "core/WindowRegistry.h"

namespace qv {

// The registry knows these windows by name only once this has run, so it has to come before the
// first request for one of them.
void registerProductsWindows()
{
    // The stock tables window (menu code "mnHerrManteniminetoStock") and its dialogs.
    registerWindowClass<frmHerrMantenimiento>(QStringLiteral("frmHerrMantenimiento"));
    // The compiler does not compare the key with the class, so after renaming a class check its
    // string and the places that ask for the window by that text.
    registerWindowClass<frmHerrCargarRubro>(QStringLiteral("frmHerrCargarRubro"));
    registerWindowClass<frmHerrCargarCategoria>(QStringLiteral("frmHerrCargarCategoria"));
    registerWindowClass<frmHerrCargarClasificacion>(QStringLiteral("frmHerrCargarClasificacion"));
    registerWindowClass<frmHerrCargarMarca>(QStringLiteral("frmHerrCargarMarca"));
    registerWindowClass<frmHerrCargarUnidad>(QStringLiteral("frmHerrCargarUnidad"));
    registerWindowClass<frmHerrCargarDeposito>(QStringLiteral("frmHerrCargarDeposito"));
    registerWindowClass<frmStockCargarBulto>(QStringLiteral("frmStockCargarBulto"));
    registerWindowClass<frmStockCargarEmpaque>(QStringLiteral("frmStockCargarEmpaque"));
    registerWindowClass<frmStockCargarMotivo>(QStringLiteral("frmStockCargarMotivo"));
    // Product families (menu code "mnCargarProducto").
    registerWindowClass<frmStockCargarProducto>(QStringLiteral("frmStockCargarProducto"));
    // A further window of this module needs its header included above and its own registration
    // here.
    registerWindowClass<frmStockCopiarFlia>(QStringLiteral("frmStockCopiarFlia"));
}

} // namespace qv
