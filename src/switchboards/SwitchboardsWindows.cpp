#include "switchboards/SwitchboardsWindows.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerSwitchboardsWindows()
{
}

} // namespace qv
