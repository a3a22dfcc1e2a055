#pragma once

namespace qv {

// The sales quote windows: the quote in pesos and in foreign currency, and the quote search.
void registerQuotesWindows();

} // namespace qv
