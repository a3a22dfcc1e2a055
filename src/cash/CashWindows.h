#pragma once

namespace qv {

// Registers the cash module's windows with the window registry, by class name.
void registerCashWindows();

} // namespace qv
