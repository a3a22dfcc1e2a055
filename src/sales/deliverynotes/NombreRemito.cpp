#include "sales/deliverynotes/NombreRemito.h"

#include "core/modConect.h"
#include "sales/invoices/ListaDocumentos.h"

namespace qv {

QString numeroRemito(const QVariant& puntoVenta, const QVariant& numero)
{
    return numeroComprobante(QString(), puntoVenta, numero);
}

QString nombreRemito(int rmvRemitoVentaId, const QString& documento)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoNumeroById"), {rmvRemitoVentaId});
    const bool hay = rs.RecordCount() > 0;
    const QVariant numero = hay ? rs.at(0, rs.fieldIndex(QStringLiteral("rmvNroFactura"))) : QVariant();
    const QString texto =
        documento + QLatin1Char(' ') + numeroRemito(hay ? rs.at(0, rs.fieldIndex(QStringLiteral("pvtNro"))) : QVariant(), numero);
    if (numero.isNull() || numero.toLongLong() == 0) return QStringLiteral("%1 (id %2)").arg(texto).arg(rmvRemitoVentaId);
    return texto;
}

} // namespace qv
