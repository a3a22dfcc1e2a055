#pragma once

namespace qv {

// Registers the invoice entry and invoice search windows with the window registry.
void registerInvoicesWindows();

} // namespace qv
