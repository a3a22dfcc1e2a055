#pragma once
#include <functional>

namespace qv {

// Runs `work` on a thread of its own and waits for it with a local event loop, so the window keeps
// painting (the fiscal printer's "Imprimiendo" animation, the salespeople notice of a goods
// receipt) while a device or a server answers; user input waits meanwhile. An exception thrown by
// `work` is thrown again here. Called off the user-interface thread it simply runs `work`.
void runOffUiThread(const std::function<void()>& work);

} // namespace qv
