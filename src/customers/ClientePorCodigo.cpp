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

int filtroClientePorCodigo(const QString& codigo, QString* nombre)
{
    const QString t = codigo.trimmed();
    double n = -1;
    if (t.isEmpty() || (parseNumber(t, &n) && n == 0)) {
        if (nombre) nombre->clear();
        return 0;
    }
    return clientePorCodigo(t, nombre);
}

QString textoClienteInexistente()
{
    return QStringLiteral("No se encontró el cliente: elíjalo de la lista o escriba su código. Con el código en 0 se busca en "
                          "todos los clientes.");
}

} // namespace qv
