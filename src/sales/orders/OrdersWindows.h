#pragma once

namespace qv {

// Registers the sales order windows with the window registry and fills the report window's
// hooks for printing a sales order (load, authorisation request, print stamp, the customer's
// debt and credit check).
void registerOrdersWindows();

} // namespace qv
