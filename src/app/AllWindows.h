#pragma once

namespace qv {

// Registers the window classes of every module with the window registry. Called once at
// start-up, and by tests that open windows by menu code.
void registerAllWindows();

} // namespace qv
