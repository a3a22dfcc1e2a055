#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace qv {

// What the sales report filters hand the report windows: the selection formulas (each begins
// with " and " because the report window appends it to the report's own) and the report a filter
// name stands for. Formulas carry only ids taken from the filters' own lists.

// "rptVentasVentasPorZona.rpt": the zone, or no formula for all zones (0).
QString formulaZona(int zonaId);
// The branch layouts that the period and projection reports open.
QString archivoPeriodo(const QString& rptName);
// The debt projections: the salesman (0 all).
QString formulaProyeccionVendedor(int vendedorId);
// The account filter: the marked zones, the marked provinces and the salesman (0 all).
QString formulaCtaCte(const QList<int>& zonas, const QList<int>& provincias, int vendedorId);
// The debt per salesman filter: "1 = 1", narrowed to the salesman when one is chosen.
QString formulaDeudaVendedor(std::optional<int> vendedorId);
// Collections by customer: the customer (-1 none: no formula).
QString formulaIngresosCliente(int clienteId);
// The freight report: the carrier.
QString formulaFlete(int transporteId);

// The salesman filter's print: which file, formula, id and title, and whether the sales data are
// prepared first.
struct PlanVendedor {
    QString reportName;
    QString formula;
    std::optional<int> id;
    QString caption;
    bool prepararVentas = false;
};
PlanVendedor planFiltroVendedor(const QString& rptName, int vendedorId, bool resumido, bool rentSuperada);

} // namespace qv
