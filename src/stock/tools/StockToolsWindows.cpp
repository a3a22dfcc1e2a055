/*
 * Registers the stock tool windows under their class names as text, the kind of name
 * WindowRegistry uses to create a window without its header. registerStockToolsWindows also adds
 * the offers windows. Registration has to happen before the first window is requested by name.
 */
#include "stock/tools/StockToolsWindows.h"

#include "core/WindowRegistry.h"
#include "stock/tools/frmStockBarcodes.h"
#include "stock/tools/frmStockBuscarDeposito.h"
#include "stock/tools/frmStockDepachos.h"
#include "stock/tools/frmStockDepositoGestion.h"
#include "stock/tools/frmStockModificarProducto.h"
#include "stock/tools/frmStockProductoCodigos.h"
#include "stock/tools/frmStockSetStockCero.h"
#include "stock/tools/frmStockStockExcelAjustar.h"

namespace qv {

void registerStockToolsWindowClasses()
{
    // The string is the lookup key, and the template argument is the type built for it. Renaming a
    // class does not change its key, so the two have to be kept in step by hand.
    registerWindowClass<frmStockModificarProducto>(QStringLiteral("frmStockModificarProducto"));
    registerWindowClass<frmStockSetStockCero>(QStringLiteral("frmStockSetStockCero"));
    registerWindowClass<frmStockProductoCodigos>(QStringLiteral("frmStockProductoCodigos"));
    registerWindowClass<frmStockBarcodes>(QStringLiteral("frmStockBarcodes"));
    registerWindowClass<frmStockDepositoGestion>(QStringLiteral("frmStockDepositoGestion"));
    registerWindowClass<frmStockBuscarDeposito>(QStringLiteral("frmStockBuscarDeposito"));
    registerWindowClass<frmStockStockExcelAjustar>(QStringLiteral("frmStockStockExcelAjustar"));
    registerWindowClass<frmStockDepachos>(QStringLiteral("frmStockDepachos"));
}

void registerStockToolsWindows()
{
    registerStockToolsWindowClasses();
    registerOffersWindows();
}

} // namespace qv
