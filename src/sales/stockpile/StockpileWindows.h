#pragma once

namespace qv {
// Registers the stockpile windows: delivery note, return, delivery against an invoice and the
// stockpile sale without invoice.
void registerStockpileWindows();
}
