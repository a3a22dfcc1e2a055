#include "app/AllWindows.h"
#include "reports/ReportsWindows.h"
#include "shell/ShellWindows.h"
#include "customers/CustomersWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerShellWindows();
    registerReportsWindows();
    registerCustomersWindows();
}

} // namespace qv
