#pragma once

namespace qv {
// Registers the customer module's windows with the window registry by class name.
void registerCustomersWindows();
}
