// Counters selling the same products at once: W workstations (threads, each its own login and
// connection) each saving and numbering 100 invoices of 5 lines at one point of sale, W = 1, 5,
// 10 and 20 side by side in one run, then the checks that nothing was lost or stored twice.
// Targets at W = 10: p99 of save + number under 100 ms, at least 3 times the throughput of W = 1,
// no deadlock. With QV_BENCH_CLUSTER naming a cluster folder (scripts/cluster start DIR 3, the
// database loaded through node 1), W = 10 runs again on it twice: each workstation given the
// nodes in one list, as a firm's workstations are (all work through the first node, the others
// stand by), and, for comparison, the workstations spread over the nodes, where saves of the same
// rows on two nodes collide at certification (target: no error reaches a workstation, p99 under
// 300 ms).
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <pwd.h>
#include <unistd.h>

using qvtest::TestDb;

namespace {

const int kEach = 100;

struct Fila {
    qvtest::SalesLoadResult r;
    QStringList faltas;
};
std::map<std::string, Fila>& filas()
{
    static std::map<std::string, Fila> f;
    return f;
}

void imprimirTabla()
{
    std::printf("\nPuestos a la vez, %d facturas de 5 renglones cada uno (guardar + numerar):\n", kEach);
    std::printf("%-14s %6s %12s %10s %10s %10s %12s %8s %s\n", "servidor", "W", "facturas/s", "p50 ms", "p99 ms", "max ms",
                "repetidas", "errores", "controles");
    for (const auto& [clave, f] : filas())
        std::printf("%-14s %6d %12.1f %10.1f %10.1f %10.1f %12lld %8lld %s\n", clave.substr(0, clave.find('#')).c_str(),
                    f.r.workstations, f.r.perSecond, f.r.p50Ms, f.r.p99Ms, f.r.maxMs, f.r.conflictsRerun,
                    static_cast<long long>(f.r.errors.size()),
                    f.faltas.isEmpty() ? "bien" : f.faltas.join(QStringLiteral("; ")).toUtf8().constData());
    std::fflush(stdout);
}

void correr(benchmark::State& state, const std::string& servidor, qv::Connection& admin, const QStringList& servers)
{
    const int w = int(state.range(0));
    qvtest::SalesLoadSetup s;
    static std::map<std::string, qvtest::SalesLoadInvoice> facturas;
    qvtest::prepareSalesLoad(admin, s, w);
    if (!facturas.count(servidor)) facturas[servidor] = qvtest::salesLoadInvoice(s, servers.first());
    const QString nota = QStringLiteral("carga %1 %2").arg(QString::fromStdString(servidor)).arg(w);
    Fila f;
    for (auto _ : state) f.r = qvtest::runSalesLoad(s, facturas[servidor], nota, w, kEach, servers);
    f.faltas = qvtest::checkSalesLoad(admin, s, nota, w * kEach);
    state.counters["facturas_s"] = f.r.perSecond;
    state.counters["p50_ms"] = f.r.p50Ms;
    state.counters["p99_ms"] = f.r.p99Ms;
    state.counters["repetidas"] = double(f.r.conflictsRerun);
    state.counters["errores"] = double(f.r.errors.size());
    if (!f.r.errors.isEmpty()) std::fprintf(stderr, "%s\n", f.r.errors.first().toUtf8().constData());
    if (!f.faltas.isEmpty()) state.SkipWithError(f.faltas.join(QStringLiteral("; ")).toUtf8().constData());
    char clave[64];
    std::snprintf(clave, sizeof clave, "%s#%03d", servidor.c_str(), w);
    filas()[clave] = f;
}

void BM_CountersAtOnce(benchmark::State& state)
{
    correr(state, "un servidor", TestDb::admin(), {TestDb::socket()});
    if (state.range(0) == 20) imprimirTabla();
}
BENCHMARK(BM_CountersAtOnce)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CountersAtOnceCluster(benchmark::State& state)
{
    const QString dir = qEnvironmentVariable("QV_BENCH_CLUSTER");
    if (dir.isEmpty()) {
        state.SkipWithError("QV_BENCH_CLUSTER no indica un cluster");
        for (auto _ : state) {
        }
        return;
    }
    QStringList nodos;
    for (int i = 1; QFileInfo::exists(dir + QStringLiteral("/node%1/mysqld.sock").arg(i)); ++i)
        nodos << dir + QStringLiteral("/node%1/mysqld.sock").arg(i);
    qv::ConnectionSettingsType a;
    a.server = nodos.value(0);
    a.database = QStringLiteral("qv_test");
    if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
    qv::Connection admin;
    admin.open(a);
    if (state.range(1) == 0)
        correr(state, "cluster", admin, {nodos.join(QLatin1Char(','))});
    else
        correr(state, "cluster-reparto", admin, nodos);
    imprimirTabla();
}
BENCHMARK(BM_CountersAtOnceCluster)->Args({10, 0})->Args({10, 1})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
