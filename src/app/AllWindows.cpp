#include "app/AllWindows.h"
#include "reports/ReportsWindows.h"
#include "shell/ShellWindows.h"
#include "products/ProductsWindows.h"
#include "customers/CustomersWindows.h"
#include "cash/CashWindows.h"
#include "login/LoginWindows.h"
#include "stock/StockWindows.h"
#include "stock/tools/StockToolsWindows.h"
#include "stock/movements/StockMovementWindows.h"
#include "sales/collections/CollectionsWindows.h"
#include "sales/invoices/InvoicesWindows.h"
#include "sales/einvoicing/EInvoicingWindows.h"
#include "sales/orders/OrdersWindows.h"
#include "sales/orders/entry/OrderEntryWindows.h"
#include "sales/orders/web/OrdersWebWindows.h"
#include "sales/issuing/IssuingWindows.h"
#include "sales/deliverynotes/DeliveryNotesWindows.h"
#include "sales/debitnotes/DebitNotesWindows.h"
#include "sales/quotes/QuotesWindows.h"
#include "sales/fiscal/epson/EpsonWindows.h"
#include "sales/fiscal/hasar/HasarWindows.h"
#include "sales/creditnotes/CreditNotesWindows.h"
#include "suppliers/SuppliersWindows.h"
#include "purchasing/PurchasingWindows.h"
#include "switchboards/SwitchboardsWindows.h"
#include "tools/ToolsWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerShellWindows();
    registerReportsWindows();
    registerProductsWindows();
    registerCustomersWindows();
    registerCashWindows();
    registerLoginWindows();
    registerStockWindows();
    registerStockToolsWindows();
    registerStockMovementWindows();
    registerCollectionsWindows();
    registerInvoicesWindows();
    registerEInvoicingWindows();
    registerOrdersWindows();
    registerOrdersEntryWindows();
    registerOrdersWebWindows();
    registerIssuingWindows();
    registerDeliveryNotesWindows();
    registerDebitNotesWindows();
    registerQuotesWindows();
    registerEpsonWindows();
    registerHasarWindows();
    registerCreditNotesWindows();
    registerSuppliersWindows();
    registerPurchasingWindows();
    registerSwitchboardsWindows();
    registerToolsWindows();
}

} // namespace qv
