#pragma once

namespace qv {

// The sales order entry windows: the peso and foreign-currency order forms, the import of a
// customer's pending order lines and the special order form.
void registerOrdersEntryWindows();

} // namespace qv
