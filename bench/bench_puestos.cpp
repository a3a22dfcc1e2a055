// Twenty workstations issuing on one point of sale at once: each saves an invoice of 5 lines,
// numbers it at the shared point of sale and collects it in cash into the shop's one box with
// the number (the issuing dialog's road), 50 invoices each. Targets: no workstation gives up (no
// error reaches one), no invoice is left unnumbered or uncollected, the numbers are 1..N each once;
// the figures (invoices a second, p50/p99/max of one issue, saves run again after a conflict,
// numbers proposed again and the most one invoice needed) are printed at the end.
#include "SalesLoad.h"
#include "TestDb.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>

using qvtest::TestDb;

namespace {

const int kPuestos = 20;
const int kCada = 50;

void BM_TwentyWorkstationsIssueOnOnePointOfSale(benchmark::State& state)
{
    qvtest::SalesLoadSetup s;
    s.puntoVenta = 9802;
    s.cajaCobro = 9802;
    s.loginPrefix = QStringLiteral("qvt_emisor");
    qvtest::prepareSalesLoad(TestDb::admin(), s, kPuestos);
    const qvtest::SalesLoadInvoice f = qvtest::salesLoadInvoice(s, TestDb::socket());
    const QString nota = QStringLiteral("veinte puestos %1").arg(QDateTime::currentMSecsSinceEpoch());
    qvtest::SalesLoadResult r;
    for (auto _ : state) r = qvtest::runSalesLoad(s, f, nota, kPuestos, kCada, {TestDb::socket()}, {&TestDb::admin()});
    const QStringList faltas = qvtest::checkSalesLoad(TestDb::admin(), s, nota, kPuestos * kCada);
    state.counters["facturas_s"] = r.perSecond;
    state.counters["p50_ms"] = r.p50Ms;
    state.counters["p99_ms"] = r.p99Ms;
    state.counters["repetidas"] = double(r.conflictsRerun);
    state.counters["repropuestas"] = double(r.reproposals);
    state.counters["deadlocks"] = double(r.deadlocks);
    state.counters["errores"] = double(r.errors.size());
    std::printf("\n%d puestos emiten en un punto de venta, %d facturas de 5 renglones cada uno (guardar + numerar + "
                "cobrar en efectivo): %d emitidas, %.1f por segundo, p50 %.1f ms, p99 %.1f ms, max %.1f ms, %lld repetidas "
                "por conflicto, %lld números propuestos de nuevo (a lo sumo %d para una factura), %lld deadlocks en el servidor, "
                "%lld errores; controles: %s\n",
                kPuestos, kCada, r.stored, r.perSecond, r.p50Ms, r.p99Ms, r.maxMs, r.conflictsRerun, r.reproposals, r.maxReproposals,
                r.deadlocks,
                static_cast<long long>(r.errors.size()),
                faltas.isEmpty() ? "bien" : faltas.join(QStringLiteral("; ")).toUtf8().constData());
    if (!r.errors.isEmpty()) std::fprintf(stderr, "%s\n", r.errors.first().toUtf8().constData());
    std::fflush(stdout);
    if (!r.errors.isEmpty() || !faltas.isEmpty())
        state.SkipWithError(r.errors.isEmpty() ? faltas.first().toUtf8().constData() : r.errors.first().toUtf8().constData());
}
BENCHMARK(BM_TwentyWorkstationsIssueOnOnePointOfSale)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
