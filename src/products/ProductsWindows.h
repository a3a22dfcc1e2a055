#pragma once

namespace qv {
// Registers the windows of the products module with the window registry.
void registerProductsWindows();
}
