#include "reports/ReportsWindows.h"
#include "reports/frmAppBuscarFecDesde.h"
#include "reports/frmAppBuscarFecDesdeFecHasta.h"
#include "reports/frmAppBuscarFechaDesde.h"
#include "reports/frmAppBuscarPeriodo.h"
#include "reports/frmAppBuscarProveeFecDesdeFecHasta.h"
#include "reports/frmAppBuscarProveedorTipo.h"
#include "reports/frmAppExportFile.h"
#include "reports/frmAppFile.h"
#include "reports/frmAppFileSave.h"
#include "reports/frmAppObservacion.h"
#include "reports/frmAppShowReport.h"
#include "reports/frmAppShowReportAll.h"
#include "reports/frmAppShowReportById.h"
#include "reports/frmAppShowReportFechaDesdeHasta.h"
#include "reports/frmAppShowReportParams.h"
#include "reports/frmAppShowReportWhitSeleccionFormula.h"
#include "reports/frmHerrInformes.h"
#include "core/WindowRegistry.h"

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
    registerWindowClass<frmAppBuscarPeriodo>(QStringLiteral("frmAppBuscarPeriodo"));
    registerWindowClass<frmAppBuscarFecDesdeFecHasta>(QStringLiteral("frmAppBuscarFecDesdeFecHasta"));
    registerWindowClass<frmAppExportFile>(QStringLiteral("frmAppExportFile"));
    registerWindowClass<frmAppBuscarFecDesde>(QStringLiteral("frmAppBuscarFecDesde"));
    registerWindowClass<frmAppBuscarProveeFecDesdeFecHasta>(QStringLiteral("frmAppBuscarProveeFecDesdeFecHasta"));
    registerWindowClass<frmAppBuscarFechaDesde>(QStringLiteral("frmAppBuscarFechaDesde"));
    registerWindowClass<frmAppBuscarProveedorTipo>(QStringLiteral("frmAppBuscarProveedorTipo"));
    registerWindowClass<frmAppFile>(QStringLiteral("frmAppFile"));
    registerWindowClass<frmAppFileSave>(QStringLiteral("frmAppFileSave"));
}

} // namespace qv
