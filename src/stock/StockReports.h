#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qv::stock {

// What a lookup window asks of the report windows: the by-id window (a product id, a warehouse,
// a date range), the window with a selection formula, or the list window (labels), each with
// its report file, title and selection fragment. Opened by class name through the window
// registry, a new instance each time, modally.
struct StockReportRequest {
    enum Window { ById, WithFormula, List } window = ById;
    QString reportName;
    QString caption;  // empty: the report window keeps its own title
    QString selectFormula;
    std::optional<int> id;
    std::optional<int> secondaryId;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
};

void openStockReport(const StockReportRequest& request);
// Tests replace who opens the report (an empty function restores the report windows).
using StockReportOpener = std::function<void(const StockReportRequest&)>;
void setStockReportOpener(StockReportOpener opener);

} // namespace qv::stock
