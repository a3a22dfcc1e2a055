// Sales orders: saving a 100-line order and loading it back into an entry object (its lines
// through the list lookups, as the edit form does), each on the embedded server.
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kLineas = 100;

// 100 products in list 1 and a login that may enter orders.
void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva, prdPrecioCompraConDto) "
                           "SELECT 5000 + seq, 'BN', seq, CONCAT('PRODUCTO ', seq), 1, 1, 1, 10 + seq FROM seq_1_to_100"));
    a.query(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                           "SELECT 1, 5000 + seq, 20 + seq, 25 FROM seq_1_to_100"));
    TestDb::createLogin(QStringLiteral("qvt_bench_np"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_np"), QStringLiteral("clave"));
}

void llenar(clsAppVentasNotaPedido& o)
{
    o.IniciaGrillaProductos(nullptr, 0);
    for (int i = 1; i <= kLineas; ++i) {
        const Currency precio(20 + i);
        const Currency sub = precio * Currency(2);
        o.addProducto(5000 + i, QStringLiteral("BN%1").arg(i), precio, {}, {}, {}, precio, precio * Currency(121) / Currency(100), {},
                      2, sub, sub * Currency(121) / Currency(100), 0, 0, 0, 1, 1, 1, {}, {}, 0, QString(), {});
    }
}

void BM_OrderSave100Lines(benchmark::State& state)
{
    preparar();
    clsAppVentasNotaPedido o;
    llenar(o);
    for (auto _ : state) {
        const int id = o.addNotaPedido(2, 1, QDate::currentDate(), {}, {}, 2, QString(), 1, 0, QString(), 0, 1, 0, 0, 0);
        if (id <= 0) state.SkipWithError("the order was not saved");
    }
}
BENCHMARK(BM_OrderSave100Lines)->Unit(benchmark::kMillisecond);

void BM_OrderReload100Lines(benchmark::State& state)
{
    preparar();
    clsAppVentasNotaPedido o;
    llenar(o);
    const int id = o.addNotaPedido(2, 1, QDate::currentDate(), {}, {}, 2, QString(), 1, 0, QString(), 0, 1, 0, 0, 0);
    for (auto _ : state) {
        clsAppVentasNotaPedido e;
        e.IniciaGrillaProductos(nullptr, 0);
        e.load(id);
        e.setPedido(id, 1, 1);
        if (e.getProductosCount() != kLineas) state.SkipWithError("the order did not come back whole");
    }
}
BENCHMARK(BM_OrderReload100Lines)->Unit(benchmark::kMillisecond);

} // namespace
