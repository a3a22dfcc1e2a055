#include "app/AllWindows.h"
#include "customers/CustomersWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerCustomersWindows();
}

} // namespace qv
