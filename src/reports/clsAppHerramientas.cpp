/*
 * Answers two report lookups by running the same catalogue procedure and picking one named column
 * of its result; each lookup makes its own call, and an id without a row gives an empty text.
 */
#include "reports/clsAppHerramientas.h"
#include "core/Numbers.h"
#include "core/modConect.h"

namespace qv {

QString clsAppHerramientas::column(int informeId, const QString& name)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrInformesDescripByInformeId"), {informeId});
    if (rs.RecordCount() == 0) return QString();
    return CStr(rs.value(name)); // a null value reads as an empty text
}

QString clsAppHerramientas::getDescripInforme(int informeId) { return column(informeId, QStringLiteral("ifoDescripcion")); }

QString clsAppHerramientas::getArchivoInforme(int informeId) { return column(informeId, QStringLiteral("ifoNombreArchivo")); }

} // namespace qv
