#include "app/AllWindows.h"
#include "cash/CashWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerCashWindows();
}

} // namespace qv
