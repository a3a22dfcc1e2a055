#pragma once
#include <QString>
#include <functional>

namespace qv::stock {

// What the stock tools ask of the by-id report window: a report file, a caption, the document's
// id and, for a delivery note to be numbered before it prints, its document type code and
// invoice type. Opened modally, a new window each time.
struct ToolsReport {
    QString reportName;
    QString caption;
    int id = 0;
    int strDocumento = 0; // 0: no numbering step
    int strTipoDoc = 0;
};
void openToolsReport(const ToolsReport& report);
// Tests replace who opens the reports (an empty function restores the report window).
void setToolsReportOpener(std::function<void(const ToolsReport&)> opener);

// The message of a store's answer -20.
QString sinPermiso();

} // namespace qv::stock
