#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

// What a cash window asks of the report windows: the by-id window ("frmAppShowReportById",
// an id, a secondary id, a date range) or the list window ("frmAppShowReport", the six values of
// its pasarParametros), with the report file, caption and selection formula. The request is
// handed to the report windows by their names through the window registry and shown modally.
struct ReportRequest {
    enum Window { ById, List } window = ById;
    QString reportName;
    QString caption;
    QString selectFormula;
    // By-id window.
    std::optional<int> id;
    std::optional<int> secondaryId;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    // List window (pasarParametros).
    QString titulo;
    QDate fechaDesde;
    QDate fechaHasta;
    int intId = 0;
    double saldoAnterior = 0;
    int movimiento = 0;
};

// Opens the report window for the request, modally. Without the report windows in this
// installation it says so and opens nothing.
void openCashReport(const ReportRequest& request);
// Tests replace who opens the report (an empty function restores the report windows).
using ReportOpener = std::function<void(const ReportRequest&)>;
void setReportOpener(ReportOpener opener);

} // namespace qv
