#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include "core/AppRed.h"
#include "core/modConect.h"

namespace qv {

namespace {

// The first field of the first row as a number; 0 with no row or a null field.
int primerEntero(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return 0;
    const QVariant v = rs.at(0, 0);
    return v.isNull() ? 0 : v.toInt();
}

int entero(const Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QLatin1String(field));
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

int clsAppWebServicesAFIP::getCentroCostoByTipoDoc(int tipoDoc)
{
    return primerEntero(QStringLiteral("getCentroCostoByTipoDoc"), {tipoDoc});
}

int clsAppWebServicesAFIP::getPuntoVentaByCentroPcId(int CentroId)
{
    const QString ip = AppRed().LocalIP();
    return primerEntero(QStringLiteral("getVentasPuntoVentaByCentroIdPcIp"), {CentroId, ip});
}

int clsAppWebServicesAFIP::getPuntoVentaByCentroUserId(int CentroId, int usuarioId, int Electro)
{
    // The procedure takes the user first.
    return primerEntero(QStringLiteral("getVentasPuntoVentaByUsuIdCentroId"), {usuarioId, CentroId, Electro});
}

int clsAppWebServicesAFIP::getPuntoVentaByTipoDoc(int tipoDoc, int usuarioId, int* centro, bool* dePuesto)
{
    const int c = getCentroCostoByTipoDoc(tipoDoc);
    int punto = getPuntoVentaByCentroPcId(c);
    if (dePuesto) *dePuesto = punto != 0;
    if (punto == 0) punto = getPuntoVentaByCentroUserId(c, usuarioId, 0);
    if (centro) *centro = c;
    return punto;
}

int clsAppWebServicesAFIP::getTipoPuntoVentaByPtoVta(int PtoId)
{
    return primerEntero(QStringLiteral("getVentasTipoPuntoVtaByPtoId"), {PtoId});
}

void clsAppWebServicesAFIP::getPropiedadesByPuntoId(int ImpId, int& pPort, int& pBaudRate, int& pMaxChart,
                                                     QString& pprtTipoSalida, int& pprtCantCopias,
                                                     QString& pprtTipoForm, int& pprtTamanoCaracter, int& pMarca,
                                                     QString& ppvtFactura)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImpresoraFiscalByPuntoVentaId"), {ImpId});
    if (rs.RecordCount() == 0) {
        pPort = pBaudRate = pMaxChart = pprtCantCopias = pprtTamanoCaracter = pMarca = 0;
        pprtTipoSalida.clear();
        pprtTipoForm.clear();
        ppvtFactura.clear();
        return;
    }
    rs.MoveFirst();
    pPort = entero(rs, "prtPort");
    pBaudRate = entero(rs, "prtBaudRate");
    pMaxChart = entero(rs, "prtMaxCharPrd");
    pprtTipoSalida = rs.value(QStringLiteral("prtTipoSalida")).toString();
    pprtCantCopias = entero(rs, "prtCantCopias");
    pprtTipoForm = rs.value(QStringLiteral("prtTipoForm")).toString();
    pprtTamanoCaracter = entero(rs, "prtTamanoCaracter");
    pMarca = entero(rs, "prtMarca");
    ppvtFactura = rs.value(QStringLiteral("pvtFactura")).toString();
}

} // namespace qv
