#pragma once

namespace qv {

// Registers the windows of the main-window module with the window registry.
void registerShellWindows();

} // namespace qv
