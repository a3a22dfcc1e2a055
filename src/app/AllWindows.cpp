#include "app/AllWindows.h"
#include "reports/ReportsWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerReportsWindows();
}

} // namespace qv
