// Cash figures: the availability of a box holding 100,000 movements, read as the payment windows
// read it (summed from the movements) and as the availability window shows it (balances rebuilt,
// then the detailed and summary lists filled).
#include "TestDb.h"
#include "cash/clsAppCajaBancos.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace qv;
using qvtest::TestDb;

namespace {

int cajaGrande()
{
    static int caja = 0;
    if (caja) return caja;
    Connection& a = TestDb::admin();
    a.query(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Cien Mil', 1, 1)"));
    caja = TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    // Four forms of payment, both cost centres, pesos and dollars, a few not confirmed.
    a.query(QStringLiteral("INSERT INTO vel_movimientos (cajCajaId, movFecha, movDebe, movHaber, fcoFormaCobroId, monMonedasId, "
                           "cenCentroCostoId, movConfirmado) "
                           "SELECT ?, DATE('2020-01-01') + INTERVAL (seq % 2000) DAY, IF(seq % 3 = 0, 0, 10 + seq % 97), "
                           "IF(seq % 3 = 0, 5 + seq % 31, 0), 1 + seq % 4, IF(seq % 10 = 0, 1, NULL), 1 + seq % 2, "
                           "IF(seq % 50 = 0, 0, 1) FROM seq_1_to_100000"),
            {caja});
    const int user = TestDb::createLogin(QStringLiteral("qvt_bench_caja"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    a.query(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {caja, user});
    TestDb::connectAs(QStringLiteral("qvt_bench_caja"), QStringLiteral("clave"));
    CurrentSession().usuUsuarioId = user;
    return caja;
}

void BM_CashAvailabilityFromMovements(benchmark::State& state)
{
    const int caja = cajaGrande();
    clsAppCajaBancos obj;
    for (auto _ : state) benchmark::DoNotOptimize(obj.getCajaBancoSaldoV2(caja, 0, 1, 0));
}
BENCHMARK(BM_CashAvailabilityFromMovements)->Unit(benchmark::kMillisecond);

void BM_CashAvailabilityWindow(benchmark::State& state)
{
    const int caja = cajaGrande();
    clsAppCajaBancos obj;
    QTreeWidget detalle, resumen;
    obj.IniciaListaDisponibilidad(&detalle);
    obj.IniciaListaDisponibilidadResumen(&resumen);
    for (auto _ : state) {
        obj.setSaldosCaja(caja);
        obj.setGrillaDisponibilidad(caja, &detalle);
        benchmark::DoNotOptimize(obj.setGrillaDisponibilidadResumen(caja, &resumen));
    }
}
BENCHMARK(BM_CashAvailabilityWindow)->Unit(benchmark::kMillisecond);

} // namespace
