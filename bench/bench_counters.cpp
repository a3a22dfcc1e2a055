// Counters selling the same products at once: W workstations (threads, each its own login and
// connection) each saving and numbering 100 invoices of 5 lines at one point of sale, W = 1, 5,
// 10 and 20 side by side in one run, then the checks that nothing was lost or stored twice.
// Targets at W = 10: p99 of save + number under 100 ms, at least 3 times the throughput of W = 1,
// no deadlock. W = 10 runs again on a three-node cluster (CountersAtOnceCluster: the cluster of
// QV_BENCH_CLUSTER, a folder made by `scripts/cluster start DIR 3` with the database loaded
// through node 1, or else a private one this run starts and stops, tests/cluster/testcluster),
// each invoice also collected in cash into the shop's one box with its number, as the issuing
// dialog does (and, for comparison, the same on the one server): each workstation given the nodes
// in one list; the workstations spread over the nodes, one node each, as a load balancer would
// (either way every workstation writes through the node the cluster's addresses put first); and
// spread over two nodes while the third, one the workstations do not write through, is stopped a
// second into the run (it rejoins after it). Targets on the cluster: no error reaches a workstation, no invoice over
// 2 s, p99 within twice the one server's; the servers' deadlocks, certification failures and
// aborts for a replicated write are printed beside them, with the slowest invoice and, for each
// node, how long flow control held its commits and the longest row lock wait.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <map>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using qvtest::TestDb;

namespace {

const int kEach = 100;

struct Fila {
    qvtest::SalesLoadResult r;
    QStringList faltas;
    QString nodos; // on a cluster, each node's commits held by flow control and longest row lock wait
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
    for (const auto& [clave, f] : filas())
        if (!f.nodos.isEmpty())
            std::printf("%-16s factura más lenta %.0f ms; %s\n", clave.substr(0, clave.find('#')).c_str(), f.r.maxMs,
                        f.nodos.toUtf8().constData());
    std::fflush(stdout);
}

// While a load runs, through connections of their own to each node: how long flow control held
// the node's commits (a node whose appliers fall behind holds every node's commits until they catch
// up), and the longest row lock wait (each node's transactions every 50 ms, to the second, as the
// server dates it).
class EsperasDeNodos {
public:
    explicit EsperasDeNodos(const QStringList& nodos)
    {
        for (const QString& nodo : nodos) {
            qv::ConnectionSettingsType a;
            a.server = nodo;
            a.sameNode = true;
            if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
            m_conexiones.push_back(std::make_unique<qv::Connection>());
            m_conexiones.back()->open(a);
            m_pausaAntes.push_back(pausaNs(*m_conexiones.back()));
        }
        m_bloqueo.assign(nodos.size(), 0);
        m_hilo = std::thread([this] { muestrear(); });
    }
    ~EsperasDeNodos() { terminar(); }
    QString terminar()
    {
        if (m_hilo.joinable()) {
            m_fin = true;
            m_hilo.join();
        }
        QStringList partes;
        for (size_t i = 0; i < m_conexiones.size(); ++i) {
            const long long pausa = m_conexiones[i]->isOpen() ? pausaNs(*m_conexiones[i]) - m_pausaAntes[i] : -1;
            partes << QStringLiteral("nodo %1: commits detenidos por control de flujo %2, bloqueo %3 s")
                          .arg(i + 1)
                          .arg(pausa < 0 ? QStringLiteral("?") : QStringLiteral("%1 ms").arg(pausa / 1000000))
                          .arg(m_bloqueo[i]);
        }
        return partes.join(QStringLiteral("; "));
    }

private:
    static long long pausaNs(qv::Connection& c)
    {
        try {
            qv::Recordset rs = c.query(QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_flow_control_paused_ns'"));
            return rs.RecordCount() ? rs.at(0, 1).toLongLong() : 0;
        } catch (const std::exception&) {
            c.close();
            return 0;
        }
    }
    void muestrear()
    {
        while (!m_fin) {
            for (size_t i = 0; i < m_conexiones.size(); ++i) {
                try {
                    if (!m_conexiones[i]->isOpen()) continue;
                    st_mysql* db = m_conexiones[i]->handle();
                    if (mysql_query(db, "SELECT IFNULL(MAX(TIMESTAMPDIFF(SECOND, trx_wait_started, NOW())), 0) "
                                        "FROM information_schema.INNODB_TRX WHERE trx_wait_started IS NOT NULL") != 0)
                        throw std::runtime_error(mysql_error(db));
                    if (MYSQL_RES* res = mysql_store_result(db)) {
                        if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) m_bloqueo[i] = std::max(m_bloqueo[i], atoi(row[0]));
                        mysql_free_result(res);
                    }
                } catch (const std::exception&) {
                    // A node stopped for the run: its connection is closed, the others go on.
                    m_conexiones[i]->close();
                }
            }
            QThread::msleep(50);
        }
    }
    std::vector<std::unique_ptr<qv::Connection>> m_conexiones;
    std::vector<long long> m_pausaAntes;
    std::vector<int> m_bloqueo;
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
};

void correr(benchmark::State& state, const std::string& servidor, qv::Connection& admin, const QStringList& servers,
            const std::vector<qv::Connection*>& admins, int caja = 0, const QStringList& nodos = {},
            const std::function<void()>& durante = {})
{
    const int w = int(state.range(0));
    qvtest::SalesLoadSetup s;
    s.cajaCobro = caja;
    static std::map<std::string, qvtest::SalesLoadInvoice> facturas;
    qvtest::prepareSalesLoad(admin, s, w);
    // On a cluster each node has applied the logins before a workstation logs in there.
    for (qv::Connection* a : admins) {
        a->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = IF(@@wsrep_on, 1, 0)"));
        a->query(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv"));
    }
    if (!facturas.count(servidor)) facturas[servidor] = qvtest::salesLoadInvoice(s, servers.first());
    // A note of this run alone: a server or cluster used for an earlier run keeps its invoices.
    const QString nota = QStringLiteral("carga %1 %2 %3").arg(QString::fromStdString(servidor)).arg(w)
                             .arg(QDateTime::currentMSecsSinceEpoch());
    Fila f;
    for (auto _ : state) {
        std::unique_ptr<EsperasDeNodos> esperas = nodos.isEmpty() ? nullptr : std::make_unique<EsperasDeNodos>(nodos);
        std::thread otro;
        if (durante) otro = std::thread(durante);
        f.r = qvtest::runSalesLoad(s, facturas[servidor], nota, w, kEach, servers, admins);
        if (otro.joinable()) otro.join();
        if (esperas) f.nodos = esperas->terminar();
    }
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

const int kCaja = 9801;

// The cluster rows' load on the one server: each invoice collected in cash with its number.
void BM_CountersAtOnceCollecting(benchmark::State& state)
{
    correr(state, "un servidor+cobro", TestDb::admin(), {TestDb::socket()}, {&TestDb::admin()}, kCaja);
}
BENCHMARK(BM_CountersAtOnceCollecting)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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

bool clusterScript(const QStringList& args)
{
    return QProcess::execute(QStringLiteral(QV_SOURCE_DIR "/scripts/cluster"), args) == 0;
}

// Range 1: 0 the nodes listed, 1 spread over the nodes, 2 spread over two nodes with the third
// stopped a second into the run.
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
        a.sameNode = true;
        if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
        admins.push_back(std::make_unique<qv::Connection>());
        admins.back()->open(a);
        punteros.push_back(admins.back().get());
    }
    qv::Connection& admin = *admins.front();
    // The checks read through node 1 once it has applied the other nodes' last commits.
    admin.executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    if (state.range(1) == 0) {
        correr(state, "cluster", admin, {nodos.join(QLatin1Char(','))}, punteros, kCaja, nodos);
    } else if (state.range(1) == 1) {
        correr(state, "cluster-reparto", admin, nodos, punteros, kCaja, nodos);
    } else if (nodos.size() >= 3) {
        // The node stopped is the last in the order the workstations choose the node they write
        // through (the writer goes on working); the workstations are given the other two, and the
        // servers' counts are read on those.
        QStringList direcciones;
        for (qv::Connection* a : punteros)
            direcciones << a->query(QStringLiteral("SELECT @@wsrep_node_incoming_address")).at(0, 0).toString();
        const int detenido = int(direcciones.indexOf(qv::clusterWriterOrder(direcciones).last()));
        QStringList dados;
        std::vector<qv::Connection*> quedan;
        for (int i = 0; i < int(nodos.size()); ++i)
            if (i != detenido) {
                dados << nodos.at(i);
                quedan.push_back(punteros[size_t(i)]);
            }
        const QString numero = QString::number(detenido + 1);
        correr(state, "cluster-nodo-cae", *quedan.front(), dados.mid(0, 2), quedan, kCaja, nodos, [&] {
            QThread::sleep(1);
            clusterScript({QStringLiteral("node-stop"), dir, numero});
        });
        if (!clusterScript({QStringLiteral("node-start"), dir, numero})) state.SkipWithError("el nodo detenido no volvió");
    }
    imprimirTabla();
}
BENCHMARK(BM_CountersAtOnceCluster)->Args({10, 0})->Args({10, 1})->Args({10, 2})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
