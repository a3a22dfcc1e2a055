#pragma once

namespace qv {

// Registers the commission settlement windows and the sales report filters.
void registerSupervisionWindows();

} // namespace qv
