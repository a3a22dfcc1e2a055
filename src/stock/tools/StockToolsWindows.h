#pragma once

namespace qv {

// The windows of src/stock/tools (StockToolsWindows.cpp) and of src/products/offers.
void registerStockToolsWindowClasses();
void registerOffersWindows();

// Both.
void registerStockToolsWindows();

} // namespace qv
