#include "sales/fiscal/hasar/AppImpresoraHasar.h"
#include "sales/fiscal/FiscalText.h"

#include "core/Error.h"
#include "core/Recordset.h"
#include "core/modConect.h"

namespace qv::fiscal {

namespace {

// First row's column as a whole number; a null value is an error of the lookup (the routine's
// failure path reports it), no row reads 0.
int codigoDe(const QString& procedimiento, int id, const char* columna)
{
    Recordset rs = CallProcedureRecordset(procedimiento, {id});
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    const QVariant v = rs.value(QString::fromLatin1(columna));
    if (v.isNull())
        throw Error(94, QStringLiteral("Uso no válido de Null (") + QString::fromLatin1(columna) + QLatin1Char(')'));
    return v.toInt();
}

} // namespace

int AppImpresoraHasar::getTipoCuit(int icoIndentConpradorId)
{
    return codigoDe(QStringLiteral("getVentasIdentificadoCompradorById"), icoIndentConpradorId, "icoLetraImpFiscalHasar");
}

int AppImpresoraHasar::getTipoResponsabilidad(int civCondIvaId)
{
    return codigoDe(QStringLiteral("getVentasCondIva"), civCondIvaId, "civLetraImpFiscalHasar");
}

QString AppImpresoraHasar::getLetraFacturaByPuntoId(int pvtPuntoVentaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImpresoraFiscalByPuntoVentaId"), {pvtPuntoVentaId});
    if (rs.RecordCount() == 0) return QString();
    rs.MoveFirst();
    return rs.value(QStringLiteral("pvtFactura")).toString();
}

QString AppImpresoraHasar::letraTipoDocumento(int codigo)
{
    switch (codigo) {
    case 32: case 48: case 49: case 50: case 52: case 67: return QString(QChar(codigo));
    default: return QString();
    }
}

QString AppImpresoraHasar::letraResponsabilidad(int codigo)
{
    switch (codigo) {
    case 67: case 69: case 73: case 77: return QString(QChar(codigo));
    default: return QString();
    }
}

QString AppImpresoraHasar::limpiarTexto(const QString& texto)
{
    return printableText(texto);
}

} // namespace qv::fiscal
