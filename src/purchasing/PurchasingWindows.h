#pragma once

namespace qv {

// Registers the purchasing module's windows with the window registry, by class name.
void registerPurchasingWindows();

} // namespace qv
