#include "app/AllWindows.h"
#include "login/LoginWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerLoginWindows();
}

} // namespace qv
