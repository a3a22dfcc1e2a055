// The report definitions of the price windows open against the server with the parameters and
// fragments those windows pass, and select the rows they should.
#include "PricesFixture.h"
#include "ReportCheck.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/frmStockInformeMonedaExtranjera.h"

#include <QDate>

using namespace qv;
using namespace pricestest;

namespace {

// Runs shipped report definitions against a small set of test data and checks how many rows each
// one returns. Two products are stored so that they differ in brand, supplier and stamp date, and
// a table of cases pairs each definition with its parameters, an optional filter fragment and the
// expected count. The differences make a filter that is ignored show up as 2 rows instead of 1.
TEST(PriceReports, EveryDefinitionOpensWithItsParameters)
{
    World w = makeWorld();
    const int a = producto(w, "CA", 1, "CABLE A", "100", w.marcaA, w.prov1);
    const int b = producto(w, "CA", 2, "CABLE B", "50", w.marcaB, w.prov2);
    enlace(a, w.prov1, "P-1", w.dolar, "2");
    enlace(b, w.prov2, "P-2", w.dolar, "3");
    // Row a is stamped now and row b in 2020, so a start date of today selects one row and a start
    // in 2019 selects both.
    exec("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpPrecioFinal, crpActualizado) "
         "VALUES (?, ?, 94.5, 114.35, NOW()), (?, ?, 47.25, 57.17, '2020-01-01')",
         {w.lista2, a, w.lista2, b});
    const int cat = insert("INSERT INTO vel_catalogovendedor (cvdNombre, cloCatalogoId) VALUES ('VENDEDOR', ?)", {w.lista2});
    exec("INSERT INTO vel_catalogovendedorproducto (cvdCatalogoVendId, cvpOrden, prdProductoId) VALUES (?, 1, ?), (?, 2, ?)",
         {cat, b, cat, a});

    // Lives until the end of the test, so it covers every case in the loop.
    qvtest::ShippedReports shipped;
    using P = reports::ParameterList;
    using F = frmStockInformeMonedaExtranjera::Filtro;
    const QDate hoy = QDate::currentDate();
    struct Case {
        const char* file;
        P params;
        QString fragment;
        int rows;
    };
    // The same parameter, intPedidoId, carries a price list id in the first two cases and a seller
    // catalogue id in the third.
    const Case cases[] = {
        {"rptCatalogoProductosCatalogo.rpt", P{{"intPedidoId", w.lista2}}, QString(), 2},
        {"rptCatalogoProductosCatalogoConFotos.rpt", P{{"intPedidoId", w.lista2}}, QString(), 2},
        {"rptStockCatalogVendedor.rpt", P{{"intPedidoId", cat}}, QString(), 2},
        {"rptCatalogoProductosMailAumentados.rpt", P{{"fechaDesde", hoy}}, QString(), 1},
        {"rptCatalogoCodigoPrecio.rpt", P{{"fechaDesde", QDate(2019, 1, 1)}}, QString(), 2},
        {"rptInformeProductosMonedaExtranjera.rpt", P{{"strMoneda", QStringLiteral("DOLAR PRUEBA")}, {"dblcotizacion", 1000.0}},
         frmStockInformeMonedaExtranjera::formula(F::Familia, w.rubro, w.sub, 0, w.marcaA, 0), 1},
        {"rptInformeProductosMonedaExtranjera.rpt", P{{"strMoneda", QStringLiteral("DOLAR PRUEBA")}, {"dblcotizacion", 1000.0}},
         frmStockInformeMonedaExtranjera::formula(F::Proveedor, 0, 0, 0, 0, w.prov2), 1},
    };
    for (const Case& c : cases) qvtest::expectReportOpens(QString::fromLatin1(c.file), c.params, c.fragment, c.rows);
}

} // namespace
