#pragma once

namespace qv {
// Registers every window of the product lookup module with the window registry.
void registerStockWindows();
}
