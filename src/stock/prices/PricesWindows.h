#pragma once

namespace qv {
// Registers the windows of the price lists, seller catalogues and price maintenance.
void registerPricesWindows();
}
