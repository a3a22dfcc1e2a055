#pragma once
#include <functional>

namespace qv {

// Registers the windows of users, roles and permissions with the window registry.
void registerLoginWindows();

// Runs a handler of a form; an error of the data layer is shown with its number and
// description (the program's convention for trapped errors) instead of escaping the event.
void runGuarded(const std::function<void()>& handler);

} // namespace qv
