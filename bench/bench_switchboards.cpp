// Switchboard job figures: a 200-line job with another cost saved, and loaded back into an entry
// object with its lines and costs, as the job window does.
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "switchboards/SwitchboardMath.h"
#include "switchboards/clsAppVentasTablero.h"

#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

constexpr int kCliente = 97060;

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                           "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                           "VALUES (?, 'TABLEROS BENCH', 1, 80, 1, 1, 2, 1, 1, 3)"),
            {kCliente});
    a.query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                           "eprEstadoProductoId, prdIva) SELECT 97060 + seq, 'BT', seq, CONCAT('TERMICA ', seq), 1, 1, 1 "
                           "FROM seq_1_to_2"));
    a.query(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                           "SELECT 1, 97060 + seq, 12.5, 30 FROM seq_1_to_2"));
    TestDb::createLogin(QStringLiteral("qvt_bench_tab"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_bench_tab"), QStringLiteral("clave"));
    SessionSettings().CANT_DECIMALES = 2;
    SessionSettings().MinimumProfit = Currency();
}

void llenar(clsAppVentasTablero& t)
{
    t.IniciaGrillaProductos(nullptr);
    t.IniciaGrillaOtrosGastos(nullptr);
    const Currency pu = Currency::fromString(QStringLiteral("12,5"));
    for (int i = 0; i < 200; ++i) {
        const double cant = 1 + i % 7;
        const auto l = SwitchboardMath::linea(pu, {}, {}, Currency(21), cant);
        const int prod = 97061 + i % 2;
        t.addProducto(prod, cant, QStringLiteral("BT%1").arg(prod), pu, {}, {}, l.puConDto, l.total, Currency(21), l.impIva, l.puConIva,
                      l.sTotalSinIva, l.totalIva, l.total, 1, {}, {}, 0, 0, 0);
    }
    t.addOtrosGastos(QStringLiteral("Mano de obra"), Currency(1000));
}

int guardar(clsAppVentasTablero& t)
{
    return t.addPresupuesto(kCliente, QDate::currentDate(), QDate::currentDate().addDays(30), QStringLiteral("bench"),
                            t.talImporteSinIva, {}, t.talImporteSinIva, t.talImporteIva, t.talImporteTotal, 1, 2, QString(),
                            QStringLiteral("Tablero bench"), t.talImporteManoObra);
}

void BM_SwitchboardJob200LinesSave(benchmark::State& state)
{
    preparar();
    for (auto _ : state) {
        state.PauseTiming();
        clsAppVentasTablero t;
        llenar(t);
        state.ResumeTiming();
        if (guardar(t) <= 0) {
            state.SkipWithError("the job was refused");
            break;
        }
    }
}
BENCHMARK(BM_SwitchboardJob200LinesSave)->Unit(benchmark::kMillisecond);

void BM_SwitchboardJob200LinesReload(benchmark::State& state)
{
    preparar();
    clsAppVentasTablero t;
    llenar(t);
    const int id = guardar(t);
    for (auto _ : state) {
        clsAppVentasTablero r;
        r.IniciaGrillaProductos(nullptr);
        r.IniciaGrillaOtrosGastos(nullptr);
        if (id <= 0 || !r.load(id)) {
            state.SkipWithError("the job did not load");
            break;
        }
        r.setPedido(id, r.cloCatalogoId);
        if (r.getProductosCount() != 200) state.SkipWithError("the job did not come back whole");
    }
}
BENCHMARK(BM_SwitchboardJob200LinesReload)->Unit(benchmark::kMillisecond);

} // namespace
