#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

// What a price window asks of the report windows: the by-id window (a list or catalogue id, a
// from-date) or the window with a selection formula (a currency and its rate), with the report
// file and the caption. A new report window each time, modally, through the window registry.
struct PriceReportRequest {
    enum Window { ById, WithFormula } window = ById;
    QString reportName;
    QString caption;
    QString selectFormula;
    std::optional<int> id;
    std::optional<QDate> desde;
    std::optional<QString> moneda;
    double cotizacion = 0;
};

void openPriceReport(const PriceReportRequest& request);
// Tests replace who opens the report (an empty function restores the report windows).
void setPriceReportOpener(std::function<void(const PriceReportRequest&)> opener);

} // namespace qv
