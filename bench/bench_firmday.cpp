// The firm's day at W workstations at once (W = 1 and 10): each workstation a process of this
// program with its own login and connection, running the day's steps through the business
// objects for its own supplier and customer at the one shared electronic point of sale, whose
// numbers the agency's stand-in (in this process, over loopback HTTPS) authorises one at a time
// (the steps and checks of the whole-system test, tests/support/FirmDay). Rounds on a fresh
// database each; then the checks that every number was used and authorised once and the
// balances are W times the single day's.
// Second argument 1: every workstation first works an earlier day on the same session, untimed
// (the steady state of a workstation open since the morning; 0 times a session's first day,
// whose first call of each procedure also loads it into the session).
// Target at W = 10: p99 of every save of the day (purchase order, goods received, purchase
// invoice, sales order, delivery note and invoice, authorisation, number and collection,
// deposit, supplier payment, credit note) under 100 ms on the embedded server.
#include "FirmDay.h"
#include "TestDb.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

using qvtest::TestDb;

namespace {

const int kRounds = 3;

void BM_FirmDayAtOnce(benchmark::State& state)
{
    const int w = int(state.range(0));
    // 1: each workstation has already worked an earlier day on its session (untimed).
    const bool previo = state.range(1) != 0;
    const int dias = previo ? 2 * w : w;
    qvtest::FirmDayLoad total;
    QStringList faltas;
    double segundos = 0;
    std::vector<double> p99s;
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            state.PauseTiming();
            TestDb::reset();
            std::vector<int> usuarios;
            qvtest::createFirmDayLogins(w, usuarios);
            qvtest::setUpFirmDay(dias, usuarios);
            state.ResumeTiming();
            const qvtest::FirmDayLoad r = qvtest::runFirmDayWorkstations(w, {}, previo);
            segundos += r.segundos;
            total.completos += r.completos;
            total.numerosRepetidos += r.numerosRepetidos;
            total.notasRechazadas += r.notasRechazadas;
            total.errores << r.errores;
            total.p50Ms = std::max(total.p50Ms, r.p50Ms);
            total.maxMs = std::max(total.maxMs, r.maxMs);
            p99s.push_back(r.p99Ms);
            std::printf("ronda %d: p50 %.1f ms, p99 %.1f ms; p50/p99 por paso (ms): %s\n", i + 1, r.p50Ms, r.p99Ms,
                        r.porPaso().toUtf8().constData());
            for (const QString& f : qvtest::checkFirmDays(dias)) faltas << QStringLiteral("ronda %1: %2").arg(i + 1).arg(f);
        }
    }
    std::sort(p99s.begin(), p99s.end());
    const double p99 = p99s.empty() ? 0 : p99s.back();
    state.counters["p99_ms"] = p99;
    state.counters["dias_s"] = segundos > 0 ? total.completos / segundos : 0;
    state.counters["errores"] = double(total.errores.size());
    state.counters["nc_rechazadas"] = double(total.notasRechazadas);
    std::printf("\nEl día de la firma en %d puesto(s) a la vez%s, %d rondas: %d días completos, guardados p50 %.1f ms, "
                "p99 %.1f ms (peor ronda; objetivo < 100), max %.1f ms, números propuestos de nuevo %d, "
                "notas de crédito rechazadas (-6) y guardadas de nuevo %d, controles: %s\n",
                w, previo ? " (tras un día previo en cada puesto)" : "", kRounds, total.completos, total.p50Ms, p99, total.maxMs, total.numerosRepetidos, total.notasRechazadas,
                faltas.isEmpty() ? "bien" : faltas.join(QStringLiteral("; ")).toUtf8().constData());
    std::fflush(stdout);
    if (!total.errores.isEmpty()) std::fprintf(stderr, "%s\n", total.errores.first().toUtf8().constData());
    if (!faltas.isEmpty() || !total.errores.isEmpty() || total.notasRechazadas > 0)
        state.SkipWithError((faltas + total.errores).join(QStringLiteral("; ")).toUtf8().constData());
}
BENCHMARK(BM_FirmDayAtOnce)->Args({1, 0})->Args({10, 0})->Args({10, 1})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
