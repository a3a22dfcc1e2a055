#pragma once

namespace qv {

// Registers the suppliers module's windows with the window registry, by class name.
void registerSuppliersWindows();

} // namespace qv
