#pragma once

namespace qv {

// Registers the stock movement windows (internal notes, stock in-notes and out-notes, their
// searches and the stock notes report filter) with the window registry.
void registerStockMovementWindows();

} // namespace qv
