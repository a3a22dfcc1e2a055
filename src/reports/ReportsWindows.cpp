#include "reports/ReportsWindows.h"
#include "reports/frmAppObservacion.h"
#include "reports/frmAppShowReport.h"
#include "reports/frmAppShowReportAll.h"
#include "reports/frmAppShowReportById.h"
#include "reports/frmAppShowReportFechaDesdeHasta.h"
#include "reports/frmAppShowReportParams.h"
#include "reports/frmAppShowReportWhitSeleccionFormula.h"
#include "reports/frmHerrInformes.h"
#include "shell/WindowRegistry.h"

namespace qv {

void registerReportsWindows()
{
    registerWindowClass<frmAppShowReportById>(QStringLiteral("frmAppShowReportById"));
    registerWindowClass<frmAppShowReport>(QStringLiteral("frmAppShowReport"));
    registerWindowClass<frmAppShowReportWhitSeleccionFormula>(QStringLiteral("frmAppShowReportWhitSeleccionFormula"));
    registerWindowClass<frmAppShowReportParams>(QStringLiteral("frmAppShowReportParams"));
    registerWindowClass<frmAppShowReportAll>(QStringLiteral("frmAppShowReportAll"));
    registerWindowClass<frmAppShowReportFechaDesdeHasta>(QStringLiteral("frmAppShowReportFechaDesdeHasta"));
    registerWindowClass<frmHerrInformes>(QStringLiteral("frmHerrInformes"));
    registerWindowClass<frmAppObservacion>(QStringLiteral("frmAppObservacion"));
}

} // namespace qv
