// The invoice's members that the authorisation desk uses.
#include "sales/invoices/clsAppVentasFactura.h"

#include "core/Numbers.h"
#include "core/modConect.h"

namespace qv {

// Joins three columns of the first row, so the procedure's row order decides which entry is shown.
QString clsAppVentasFactura::getLogsAutorizar(int intFacId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLogsFacturaVentaByNotaId"), {intFacId});
    if (rs.RecordCount() == 0) return QString();
    rs.MoveFirst();
    // The line ends in a bare carriage return, with no line feed after it.
    return CStr(rs.value(QStringLiteral("fvlFecha"))) + QStringLiteral(" - ") + CStr(rs.value(QStringLiteral("fvlUsuario"))) +
           QStringLiteral(" - ") + CStr(rs.value(QStringLiteral("fvlDesc"))) + QChar(13);
}

// Only the presence of rows counts: one row is enough for true, and its columns are not read.
bool clsAppVentasFactura::getRentSuperadaByFvId(int intFacId)
{
    return CallProcedureRecordset(QStringLiteral("getVentasFacturaVentaRentabilidadSuperada"), {intFacId}).RecordCount() > 0;
}

} // namespace qv
