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

namespace {
QList<Currency> comoImportes(const QList<double>& alicuotas)
{
    QList<Currency> r;
    for (double a : alicuotas) r << Currency::fromDouble(a);
    return r;
}
} // namespace

Currency precioConImpuestos(Currency precio, const QList<double>& alicuotas)
{
    return clsCalculoPrecios::precioConImpuestos(precio, comoImportes(alicuotas));
}

Currency precioSinImpuestos(Currency precio, const QList<double>& alicuotas)
{
    return clsCalculoPrecios::precioSinImpuestos(precio, comoImportes(alicuotas));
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
