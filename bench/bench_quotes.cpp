// Quote figures: a 200-line quote stored in one call, and converted into a sales order (the
// order rebuilt with each product's taxes, stored and linked to the quote in one transaction).
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                         "VALUES (1, 1, 100, 30), (1, 2, 200, 10)"));
    TestDb::createLogin(QStringLiteral("qvt_bench_pr"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_pr"), QStringLiteral("clave"));
    SessionSettings().CANT_DECIMALES = 2;
}

void doscientos(clsAppVentasPresupuesto& q)
{
    q.IniciaGrillaProductos(nullptr, false);
    for (int i = 0; i < 200; ++i) {
        const Currency pu = Currency(100 + i);
        const Currency iva = roundAmount(pu * Currency(21) / Currency(100), 2);
        Currency costo, cotiz;
        q.addProducto(1 + i % 2, 1, QStringLiteral("ZZ%1").arg(1 + i % 2), pu, {}, {}, pu, pu + iva, Currency(21), iva, pu + iva, pu,
                      iva, pu + iva, 1, costo, {}, 0, 0, 0, QString(), 0, QString(), cotiz);
    }
}

int guardar(clsAppVentasPresupuesto& q)
{
    return q.addPresupuesto(1, QDate::currentDate(), QDate::currentDate(), QString(), q.dblMonto, {}, q.dblMonto, q.prsMontoIva,
                            q.prsTotal, 1, 2, QString(), QString(), 0, 0, 0);
}

void BM_Quote200LinesStore(benchmark::State& state)
{
    preparar();
    clsAppVentasPresupuesto q;
    doscientos(q);
    for (auto _ : state) benchmark::DoNotOptimize(guardar(q));
}
BENCHMARK(BM_Quote200LinesStore)->Unit(benchmark::kMillisecond);

void BM_Quote200LinesConvert(benchmark::State& state)
{
    preparar();
    clsAppVentasPresupuesto q;
    doscientos(q);
    for (auto _ : state) {
        state.PauseTiming();
        const int id = guardar(q);
        state.ResumeTiming();
        benchmark::DoNotOptimize(q.setPresupuestoToPedido(1, id, {}, 2, {}, {}, 1, 2, 1, 0));
    }
}
BENCHMARK(BM_Quote200LinesConvert)->Unit(benchmark::kMillisecond);

} // namespace
