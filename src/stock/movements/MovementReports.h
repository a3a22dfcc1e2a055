#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qv::stock {

// What a stock movement window asks of the by-id report window: the report file, the caption,
// the document's id, and for a delivery note its document type code (5, numbered before it
// prints) and invoice type; or a date range and a selection fragment (the stock notes report).
struct MovementReport {
    QString reportName;
    QString caption;  // empty: the report window keeps its own
    std::optional<int> id;
    std::optional<int> documento;
    std::optional<int> tipoDoc;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    QString selectFormula;
};

// Opens a new report window modally (frmAppShowReportById); returns when it has closed.
void openMovementReport(const MovementReport& report);
// Tests replace who opens the report (an empty function restores the report window).
void setMovementReportOpener(std::function<void(const MovementReport&)> opener);

} // namespace qv::stock
