#include "customers/ClientePorCodigo.h"

#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"

namespace qv {

int clientePorCodigo(const QString& codigo, QString* nombre)
{
    const QString t = codigo.trimmed();
    if (!IsNumeric(t)) return -1;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    if (nombre) *nombre = CStr(rs.value(QStringLiteral("cliNombre"))).trimmed();
    return CLng(rs.value(QStringLiteral("cliClienteId")));
}

} // namespace qv
