#include "purchasing/PurchasingWindows.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerPurchasingWindows()
{
}

} // namespace qv
