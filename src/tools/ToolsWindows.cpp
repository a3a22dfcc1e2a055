#include "tools/ToolsWindows.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerToolsWindows()
{
}

} // namespace qv
