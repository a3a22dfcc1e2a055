#pragma once

namespace qv {

// Registers the report windows, the report catalogue and the note prompt with the window
// registry.
void registerReportsWindows();

} // namespace qv
