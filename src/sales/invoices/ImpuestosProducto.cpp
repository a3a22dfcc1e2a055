#include "sales/invoices/ImpuestosProducto.h"

#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"

namespace qv {

QList<double> alicuotasProducto(int intProId, int tipoDoc)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {intProId, tipoDoc});
    const int c = rs.fieldIndex(QStringLiteral("impAlicuota"));
    QList<double> r;
    for (int i = 0; c >= 0 && i < rs.RecordCount(); ++i) r << CDbl(rs.at(i, c));
    return r;
}

Currency precioConImpuestos(Currency precio, const QList<double>& alicuotas)
{
    for (double a : alicuotas) precio = precio + Currency::fromDouble(a * precio.toDouble() / 100.0);
    return precio;
}

Currency precioSinImpuestos(Currency precio, const QList<double>& alicuotas)
{
    // One division in double for the product of the rates, rounded once at the end.
    double v = precio.toDouble();
    for (double a : alicuotas)
        if (100.0 + a != 0) v = v * 100.0 / (100.0 + a);
    return alicuotas.isEmpty() ? precio : Currency::fromDouble(v);
}

Currency precioConImpuestos(int tipoDoc, int intProId, Currency precio)
{
    return precioConImpuestos(precio, alicuotasProducto(intProId, tipoDoc));
}

Currency precioSinImpuestos(int tipoDoc, int intProId, Currency precio)
{
    return precioSinImpuestos(precio, alicuotasProducto(intProId, tipoDoc));
}

} // namespace qv
