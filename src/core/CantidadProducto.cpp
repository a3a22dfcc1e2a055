#include "core/CantidadProducto.h"

#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/modConect.h"

namespace qv {

int reglaCantidadProducto(int prdProductoId)
{
    if (prdProductoId <= 0) return NumberDecimals;
    try {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoFraccionadoById"), {prdProductoId});
        if (rs.RecordCount() > 0 && rs.at(0, 0).toInt() != 0) return NumberDecimals;
    } catch (const Error&) {
        // Asked while painting a grid: a lost server keeps the stricter rule instead of failing.
    }
    return NumberWhole;
}

} // namespace qv
