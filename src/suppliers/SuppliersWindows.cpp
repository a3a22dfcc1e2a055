#include "suppliers/SuppliersWindows.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerSuppliersWindows()
{
}

} // namespace qv
