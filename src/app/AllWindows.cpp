#include "app/AllWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
}

} // namespace qv
