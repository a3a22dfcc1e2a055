#include "sales/supervision/FiltrosVentas.h"

namespace qv {

QString formulaZona(int zonaId)
{
    return zonaId == 0 ? QString() : QStringLiteral(" and {vel_clientes.zonZonaId} = ") + QString::number(zonaId);
}

QString archivoPeriodo(const QString& rptName)
{
    if (rptName == QLatin1String("rptVentasProyeccionDeuda.rpt")) return QStringLiteral("rptVentasProyeccionDeudaSucursal.rpt");
    if (rptName == QLatin1String("rptVentasProyeccionDeudaDetallado.rpt"))
        return QStringLiteral("rptVentasProyeccionDeudaDetalladoSucursal.rpt");
    if (rptName == QLatin1String("rptVentasVentasPorPeriodo.rpt")) return QStringLiteral("rptVentasVentasPorPeriodoSucursal.rpt");
    if (rptName == QLatin1String("rptVentasVentasPorPeriodoDetallada.rpt"))
        return QStringLiteral("rptVentasVentasPorPeriodoDetalladaSucursal.rpt");
    return rptName;
}

QString formulaProyeccionVendedor(int vendedorId)
{
    return vendedorId == 0 ? QString() : QStringLiteral(" and {vel_clientes.venVendedorId} = ") + QString::number(vendedorId);
}

namespace {
QString grupo(const QList<int>& ids, const QString& campo)
{
    QString f;
    for (int i = 0; i < ids.size(); ++i)
        f += (i == 0 ? QStringLiteral(" AND ({%1} = ") : QStringLiteral(" or {%1} = ")).arg(campo) + QString::number(ids[i]);
    if (!ids.isEmpty()) f += QLatin1Char(')');
    return f;
}
} // namespace

QString formulaCtaCte(const QList<int>& zonas, const QList<int>& provincias, int vendedorId)
{
    QString f = grupo(zonas, QStringLiteral("vel_clientes.zonZonaId")) + grupo(provincias, QStringLiteral("vel_clientes.prvProvinciaId"));
    if (vendedorId != 0) f += QStringLiteral(" AND {vel_clientes.venVendedorId} = ") + QString::number(vendedorId);
    return f;
}

QString formulaDeudaVendedor(std::optional<int> vendedorId)
{
    QString f = QStringLiteral("1 = 1");
    if (vendedorId) f += QStringLiteral(" AND {view_ventas_deuda_total_por_cliente.venVendedorId}  = ") + QString::number(*vendedorId);
    return f;
}

QString formulaIngresosCliente(int clienteId)
{
    return clienteId == -1 ? QString()
                           : QStringLiteral(" AND {view_caja_y_bancos_ingresos.cliClienteId} = ") + QString::number(clienteId);
}

QString formulaFlete(int transporteId)
{
    return QStringLiteral(" and {view_ventas_fletes_clientes.rmvTransporteId} = ") + QString::number(transporteId);
}

PlanVendedor planFiltroVendedor(const QString& rptName, int vendedorId, bool resumido, bool rentSuperada)
{
    PlanVendedor p;
    const QString id = QString::number(vendedorId);
    if (rptName == QLatin1String("rptCajaBancosIngresosCobros.rpt")) {
        p.reportName = rptName;
        if (vendedorId != 0) p.formula = QStringLiteral(" and {view_caja_y_bancos_cobros.venVendedorId} = ") + id;
    } else if (rptName == QLatin1String("rptVentasComisiones.rpt")) {
        p.reportName = resumido ? QStringLiteral("rptVentasComisionesResumido.rpt") : QStringLiteral("rptVentasComisiones.rpt");
        if (vendedorId != 0) p.formula = QStringLiteral(" and {vel_vendedores.venVendedorId} = ") + id;
        p.id = rentSuperada ? 1 : 0;
        p.caption = QStringLiteral("Comisiones");
    } else {
        p.prepararVentas = true;
        p.reportName = rptName;
        if (vendedorId != 0) p.formula = QStringLiteral(" and {vel_vendedores.venVendedorId} = ") + id;
        p.caption = QStringLiteral("Ventas Por Vendedores");
    }
    return p;
}

} // namespace qv
