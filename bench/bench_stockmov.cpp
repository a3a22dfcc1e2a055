// Stock note figures: a 200-line internal delivery note from one warehouse to another stored
// ("addStockRemitoInterno": its lines, both warehouses' stock and their journal rows).
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kDestino = 97902;

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT IGNORE INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (?, 'OBRA BENCH', 1)"),
            {kDestino});
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva, prdOcultar) SELECT 97700 + seq, 'BR', seq, CONCAT('PRODUCTO ', seq), 1, 1, 1, 0 "
                           "FROM seq_1_to_200"));
    a.query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) SELECT 97700 + seq, 1, 1000000 "
                           "FROM seq_1_to_200"));
    TestDb::createLogin(QStringLiteral("qvt_bench_rmi"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_rmi"), QStringLiteral("clave"));
    CurrentSession().usuSucursal = 1;
}

void BM_InternalNote200LinesStore(benchmark::State& state)
{
    preparar();
    for (auto _ : state) {
        state.PauseTiming();
        clsAppStockRemitoInterno o;
        o.IniciaGrillaProductos(nullptr);
        for (int i = 1; i <= 200; ++i) o.addProducto(97700 + i, QStringLiteral("BR%1").arg(i), QStringLiteral("P"), 1.5, 0, Currency());
        state.ResumeTiming();
        if (o.addRemito(1, kDestino, QString(), 0, 0) <= 0) {
            state.SkipWithError("the internal note was refused");
            break;
        }
    }
}
BENCHMARK(BM_InternalNote200LinesStore)->Unit(benchmark::kMillisecond);

} // namespace
