// Counters selling the same products at once: W workstations (threads, each its own login and
// connection) each saving and numbering 100 invoices of 5 lines at one point of sale, W = 1, 5,
// 10 and 20 side by side in one run, then the checks that nothing was lost or stored twice.
// Targets at W = 10: p99 of save + number under 100 ms, at least 3 times the throughput of W = 1,
// no deadlock. W = 10 runs again on a three-node cluster (CountersAtOnceCluster: the cluster of
// QV_BENCH_CLUSTER, a folder made by `scripts/cluster start DIR 3` with the database loaded
// through node 1, or else a private one this run starts and stops, tests/cluster/testcluster),
// twice: each workstation given the nodes in one list, as a firm's workstations are (all work
// through the first node, the others stand by), and, for comparison, the workstations spread over
// the nodes, where saves of the same rows on two nodes collide at certification. Targets on the
// cluster: no error reaches a workstation, p99 under 500 ms, no action over 2 s; the servers'
// deadlocks, certification failures and aborts for a replicated write are printed beside them.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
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
    std::printf("%-16s %4s %11s %8s %8s %9s %10s %12s %10s %9s %9s %8s %s\n", "servidor", "W", "facturas/s", "p50 ms",
                "p99 ms", "max ms", "repetidas", "repropuestas", "deadlocks", "cert.fall", "abortadas", "errores",
                "controles");
    for (const auto& [clave, f] : filas())
        std::printf("%-16s %4d %11.1f %8.1f %8.1f %9.1f %10lld %12lld %10lld %9lld %9lld %8lld %s\n",
                    clave.substr(0, clave.find('#')).c_str(), f.r.workstations, f.r.perSecond, f.r.p50Ms, f.r.p99Ms,
                    f.r.maxMs, f.r.conflictsRerun, f.r.reproposals, f.r.deadlocks, f.r.certFailures, f.r.bfAborts,
                    static_cast<long long>(f.r.errors.size()),
                    f.faltas.isEmpty() ? "bien" : f.faltas.join(QStringLiteral("; ")).toUtf8().constData());
    std::fflush(stdout);
}

void correr(benchmark::State& state, const std::string& servidor, qv::Connection& admin, const QStringList& servers,
            const std::vector<qv::Connection*>& admins)
{
    const int w = int(state.range(0));
    qvtest::SalesLoadSetup s;
    static std::map<std::string, qvtest::SalesLoadInvoice> facturas;
    qvtest::prepareSalesLoad(admin, s, w);
    if (!facturas.count(servidor)) facturas[servidor] = qvtest::salesLoadInvoice(s, servers.first());
    // A note of this run alone: a server or cluster used for an earlier run keeps its invoices.
    const QString nota = QStringLiteral("carga %1 %2 %3").arg(QString::fromStdString(servidor)).arg(w)
                             .arg(QDateTime::currentMSecsSinceEpoch());
    Fila f;
    for (auto _ : state) f.r = qvtest::runSalesLoad(s, facturas[servidor], nota, w, kEach, servers, admins);
    f.faltas = qvtest::checkSalesLoad(admin, s, nota, w * kEach);
    state.counters["facturas_s"] = f.r.perSecond;
    state.counters["p50_ms"] = f.r.p50Ms;
    state.counters["p99_ms"] = f.r.p99Ms;
    state.counters["repetidas"] = double(f.r.conflictsRerun);
    state.counters["max_ms"] = f.r.maxMs;
    state.counters["deadlocks"] = double(f.r.deadlocks);
    state.counters["cert_fallidas"] = double(f.r.certFailures);
    state.counters["errores"] = double(f.r.errors.size());
    if (!f.r.errors.isEmpty()) std::fprintf(stderr, "%s\n", f.r.errors.first().toUtf8().constData());
    if (!f.faltas.isEmpty()) state.SkipWithError(f.faltas.join(QStringLiteral("; ")).toUtf8().constData());
    char clave[64];
    std::snprintf(clave, sizeof clave, "%s#%03d", servidor.c_str(), w);
    filas()[clave] = f;
}

void BM_CountersAtOnce(benchmark::State& state)
{
    correr(state, "un servidor", TestDb::admin(), {TestDb::socket()}, {&TestDb::admin()});
    if (state.range(0) == 20) imprimirTabla();
}
BENCHMARK(BM_CountersAtOnce)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The cluster of QV_BENCH_CLUSTER, or a private one started for this run (stopped at exit).
QString clusterDir()
{
    static QString dir = [] {
        QString d = qEnvironmentVariable("QV_BENCH_CLUSTER");
        if (!d.isEmpty()) return d;
        static QTemporaryDir propio;
        d = propio.filePath(QStringLiteral("cluster"));
        const QString script = QStringLiteral(QV_SOURCE_DIR "/tests/cluster/testcluster");
        std::printf("Iniciando un cluster de tres nodos en %s...\n", d.toUtf8().constData());
        std::fflush(stdout);
        if (QProcess::execute(script, {QStringLiteral("start"), d}) != 0) return QString();
        static std::string parar = "'" QV_SOURCE_DIR "/tests/cluster/testcluster' stop '" + d.toStdString() + "' >/dev/null 2>&1";
        std::atexit([] { (void)std::system(parar.c_str()); });
        return d;
    }();
    return dir;
}

void BM_CountersAtOnceCluster(benchmark::State& state)
{
    const QString dir = clusterDir();
    if (dir.isEmpty()) {
        state.SkipWithError("no se pudo iniciar el cluster");
        for (auto _ : state) {
        }
        return;
    }
    QStringList nodos;
    for (int i = 1; QFileInfo::exists(dir + QStringLiteral("/node%1/mysqld.sock").arg(i)); ++i)
        nodos << dir + QStringLiteral("/node%1/mysqld.sock").arg(i);
    std::vector<std::unique_ptr<qv::Connection>> admins;
    std::vector<qv::Connection*> punteros;
    for (const QString& nodo : nodos) {
        qv::ConnectionSettingsType a;
        a.server = nodo;
        a.database = QStringLiteral("qv_test");
        if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
        admins.push_back(std::make_unique<qv::Connection>());
        admins.back()->open(a);
        punteros.push_back(admins.back().get());
    }
    qv::Connection& admin = *admins.front();
    // The checks read through node 1 once it has applied the other nodes' last commits.
    admin.executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    if (state.range(1) == 0)
        correr(state, "cluster", admin, {nodos.join(QLatin1Char(','))}, punteros);
    else
        correr(state, "cluster-reparto", admin, nodos, punteros);
    imprimirTabla();
}
BENCHMARK(BM_CountersAtOnceCluster)->Args({10, 0})->Args({10, 1})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
