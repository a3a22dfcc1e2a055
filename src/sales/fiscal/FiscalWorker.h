#pragma once
#include <functional>

namespace qv::fiscal {

// Runs `work` on a thread of its own and waits for it with a local event loop, so the window keeps
// painting (the "Imprimiendo" animation) while the printer answers; user input waits meanwhile.
// An exception thrown by `work` is thrown again here. Called off the user-interface thread it
// simply runs `work`. Both brands' printer I/O goes through it.
void runOffUiThread(const std::function<void()>& work);

} // namespace qv::fiscal
