#pragma once

namespace qv {

// Registers the system tools module's windows with the window registry, by class name.
void registerToolsWindows();

} // namespace qv
