#pragma once

namespace qv {

// Registers the switchboard jobs module's windows with the window registry, by class name.
void registerSwitchboardsWindows();

} // namespace qv
