#include "sales/invoices/ImpuestosProducto.h"

#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"
#include "products/clsCalculoPrecios.h"

#include <QSet>

namespace qv {

QList<double> alicuotasProducto(int intProId, int tipoDoc)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {intProId, tipoDoc});
    const int c = rs.fieldIndex(QStringLiteral("impAlicuota"));
    const int cId = rs.fieldIndex(QStringLiteral("impImpuestoId"));
    QList<double> r;
    if (c < 0 || rs.RecordCount() == 0) return r;
    // Only the taxes the document type carries: a letter without VAT (C, E, X) adds none to a
    // line's price, as its totals add none.
    QSet<int> delTipo;
    const Recordset tipo = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {tipoDoc});
    const int tId = tipo.fieldIndex(QStringLiteral("impImpuestoId"));
    for (int i = 0; tId >= 0 && i < tipo.RecordCount(); ++i) delTipo.insert(CLng(tipo.at(i, tId)));
    for (int i = 0; i < rs.RecordCount(); ++i)
        if (cId < 0 || delTipo.contains(CLng(rs.at(i, cId)))) r << CDbl(rs.at(i, c));
    return r;
}

Currency precioConImpuestos(Currency precio, const QList<double>& alicuotas)
{
    // Worked out exactly and rounded once to the cent, halves away from zero, as the invoice bills
    // a line's tax (101,19 at 10,5 % is 111,81; rounding to four places first gave 111,82). One
    // rate is the price lists' rule (clsCalculoPrecios::precioConIva).
    if (alicuotas.isEmpty()) return precio;
    if (alicuotas.size() == 1) return clsCalculoPrecios::precioConIva(precio, Currency::fromDouble(alicuotas.front()));
    if (alicuotas.size() > 4) {
        double v = precio.toDouble();
        for (double a : alicuotas) v += v * a / 100.0;
        return Currency::fromDouble(v).rounded(2);
    }
    __int128 num = precio.units(), den = 1;
    for (double a : alicuotas) {
        num *= __int128((Currency(100) + Currency::fromDouble(a)).units());
        den *= __int128(Currency(100).units());
    }
    // To cents: the price's units are 1/10000.
    den *= 100;
    const bool negativo = num < 0;
    const __int128 n = negativo ? -num : num;
    const __int128 centavos = (n * 2 + den) / (den * 2);
    return Currency::fromUnits(int64_t(negativo ? -centavos : centavos) * 100);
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
