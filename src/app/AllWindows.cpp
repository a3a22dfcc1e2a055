#include "app/AllWindows.h"
#include "reports/ReportsWindows.h"
#include "shell/ShellWindows.h"
#include "cash/CashWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerShellWindows();
    registerReportsWindows();
    registerCashWindows();
}

} // namespace qv
