#pragma once
#include "core/MessageBox.h" // runGuarded, the forms' error handler
#include <functional>

namespace qv {

// Registers the windows of users, roles and permissions with the window registry.
void registerLoginWindows();

} // namespace qv
