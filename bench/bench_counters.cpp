// Counters selling the same products at once: W workstations (threads, each its own login and
// connection) each saving and numbering 100 invoices (QV_BENCH_FACTURAS) of 5 lines at one point of sale, W = 1, 5,
// 10 and 20 side by side in one run, then the checks that nothing was lost or stored twice.
// Targets at W = 10: p99 of save + number under 100 ms, at least 3 times the throughput of W = 1,
// no deadlock. W = 10 runs again on a three-node cluster (CountersAtOnceCluster: the cluster of
// QV_BENCH_CLUSTER, a folder made by `scripts/cluster start DIR 3` with the database loaded
// through node 1, or else a private one this run starts and stops, tests/cluster/testcluster),
// each invoice also collected in cash into the shop's one box with its number, as the issuing
// dialog does (and, for comparison, the same on the one server): each workstation given the nodes
// in one list; the workstations spread over the nodes, one node each, as a load balancer would
// (either way every workstation writes through the node the database names); spread over two
// nodes while the third, one the workstations do not write through, is stopped a second into the
// run (it rejoins after it); and each given every node, lists starting at different nodes, with the
// node they write through stopped a second into the run, right after that node came back, and
// while a node whose data was emptied joins by a full state transfer from it. Targets on the
// cluster: nothing lost, numbered twice or left unnumbered, no invoice over 2 s, certification
// failures under 1 % of the invoices, p99 within twice the one server's; the servers' deadlocks,
// certification failures and aborts for a replicated write are printed beside them, with the
// lost-connection messages pressed again, the slowest invoice and, for each node, how long flow
// control held its commits and its row lock waits, and how long after the case's event the
// workstations last wrote through more than one node.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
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

// Invoices a counter: 100, or QV_BENCH_FACTURAS (the long runs: 1.000).
const int kEach = [] {
    const int n = qEnvironmentVariableIntValue("QV_BENCH_FACTURAS");
    return n > 0 ? n : 100;
}();

// While the checks' reads after a run (through a session that waits for the node to hold what
// the group committed before them) go unanswered past 3 s, what each node is doing, every 5 s:
// its processlist, its engine's status and its group's queues, to stderr. Their time is printed.
class VigiaDeLectura {
public:
    VigiaDeLectura(const QStringList& nodos, const std::string& caso) : m_nodos(nodos), m_caso(caso)
    {
        m_reloj.start();
        if (!m_nodos.isEmpty()) m_hilo = std::thread([this] { vigilar(); });
    }
    ~VigiaDeLectura()
    {
        m_fin = true;
        if (m_hilo.joinable()) m_hilo.join();
        if (!m_nodos.isEmpty())
            std::fprintf(stderr, "[%s] lecturas de control tras la carga: %lld ms\n", m_caso.c_str(), (long long)m_reloj.elapsed());
    }

private:
    void vigilar()
    {
        qint64 siguiente = 3000;
        while (!m_fin) {
            QThread::msleep(50);
            if (m_reloj.elapsed() < siguiente) continue;
            siguiente += 5000;
            for (const QString& n : m_nodos) volcar(n);
        }
    }
    void volcar(const QString& socket)
    {
        std::string out = "[" + m_caso + "] lectura sin respuesta tras " + std::to_string(m_reloj.elapsed()) + " ms; nodo " +
                          socket.toStdString() + "\n";
        try {
            qv::ConnectionSettingsType a;
            a.server = socket;
            a.sameNode = true;
            if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
            qv::Connection c;
            c.open(a);
            const auto filas = [&](const QString& sql) {
                qv::Recordset rs = c.query(sql);
                for (int r = 0; r < rs.RecordCount(); ++r) {
                    QStringList campos;
                    for (int k = 0; k < rs.fieldCount(); ++k) campos << rs.at(r, k).toString();
                    out += "  " + campos.join(QLatin1Char('|')).toStdString() + "\n";
                }
            };
            filas(QStringLiteral("SELECT VARIABLE_NAME, VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN "
                                 "('WSREP_LOCAL_RECV_QUEUE', 'WSREP_LOCAL_SEND_QUEUE', 'WSREP_FLOW_CONTROL_PAUSED', "
                                 "'WSREP_FLOW_CONTROL_PAUSED_NS', 'WSREP_LAST_COMMITTED', 'WSREP_LOCAL_STATE_COMMENT', "
                                 "'WSREP_CLUSTER_SIZE', 'WSREP_APPLIER_THREAD_COUNT') ORDER BY 1"));
            filas(QStringLiteral("SELECT 'wsrep_last_seen_gtid', WSREP_LAST_SEEN_GTID(), WSREP_LAST_WRITTEN_GTID()"));
            filas(QStringLiteral("SELECT ID, USER, COMMAND, TIME, IFNULL(STATE, ''), LEFT(IFNULL(INFO, ''), 120) "
                                 "FROM information_schema.PROCESSLIST WHERE COMMAND <> 'Sleep' ORDER BY TIME DESC"));
            filas(QStringLiteral("SHOW ENGINE INNODB STATUS"));
        } catch (const std::exception& e) {
            out += std::string("  no se pudo leer: ") + e.what() + "\n";
        }
        std::fputs(out.c_str(), stderr);
    }
    QStringList m_nodos;
    std::string m_caso;
    QElapsedTimer m_reloj;
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
};

struct Fila {
    qvtest::SalesLoadResult r;
    QStringList faltas;
    QString nodos; // on a cluster, each node's flow control and row lock waits, and the time to one writing node
    long long hastaUnNodoMs = 0;
};
std::map<std::string, Fila>& filas()
{
    static std::map<std::string, Fila> f;
    return f;
}

void imprimirTabla()
{
    std::printf("\nPuestos a la vez, %d facturas de 5 renglones cada uno (guardar + numerar):\n", kEach);
    std::printf("%-22s %4s %11s %8s %8s %9s %10s %12s %10s %9s %9s %8s %7s %s\n", "servidor", "W", "facturas/s", "p50 ms",
                "p99 ms", "max ms", "repetidas", "repropuestas", "deadlocks", "cert.fall", "abortadas", "errores",
                "avisos", "controles");
    for (const auto& [clave, f] : filas())
        std::printf("%-22s %4d %11.1f %8.1f %8.1f %9.1f %10lld %12lld %10lld %9lld %9lld %8lld %7d %s\n",
                    clave.substr(0, clave.find('#')).c_str(), f.r.workstations, f.r.perSecond, f.r.p50Ms, f.r.p99Ms,
                    f.r.maxMs, f.r.conflictsRerun, f.r.reproposals, f.r.deadlocks, f.r.certFailures, f.r.bfAborts,
                    static_cast<long long>(f.r.errors.size()), f.r.lostShown,
                    f.faltas.isEmpty() ? "bien" : f.faltas.join(QStringLiteral("; ")).toUtf8().constData());
    for (const auto& [clave, f] : filas())
        if (!f.nodos.isEmpty())
            std::printf("%-22s factura más lenta %.0f ms; %s\n", clave.substr(0, clave.find('#')).c_str(), f.r.maxMs,
                        f.nodos.toUtf8().constData());
    std::fflush(stdout);
}

// While a load runs, through administrator connections of their own to each node: how long flow
// control held the node's commits (a node whose appliers fall behind holds every node's commits
// until they catch up), the node's row lock waits that ended meanwhile (the server's own counts:
// how many, their time in all, and the longest when it was one of them), and every 50 ms on which
// nodes the load's workstations run statements: how long after the run's event (a node stopped,
// started or joined; else the run's start) they last wrote through more than one node.
// With QV_BENCH_TRAZA=FILE it also appends to FILE, every 10 ms, each node's group view and its
// size, membership state (GATHER while the nodes agree on a new group), flow control time, last
// committed write set, receive and send queues, state and what its appliers are doing (each state
// but idle, and how many), from connections of its own, and after the run each invoice's start and
// time (one server's runs too): where the group's commits stood still, and why (a group change, a
// state transfer's stage, flow control), and which invoices it held, read beside the nodes' logs.
class EsperasDeNodos {
public:
    EsperasDeNodos(const QStringList& nodos, const QString& prefijoPuestos, const QString& nombre = {})
        : m_nodos(nodos), m_prefijo(prefijoPuestos)
    {
        for (int i = 0; i < int(nodos.size()); ++i) {
            m_conexiones.push_back(std::make_unique<qv::Connection>());
            abrir(size_t(i));
            m_antes.push_back(cuentas(*m_conexiones.back()));
        }
        m_evento = m_inicio = QDateTime::currentMSecsSinceEpoch();
        m_hilo = std::thread([this] { muestrear(); });
        const QString traza = qEnvironmentVariable("QV_BENCH_TRAZA");
        if (!traza.isEmpty()) m_trazador = std::thread([this, traza, nombre] { trazar(traza, nombre); });
    }
    ~EsperasDeNodos() { terminar(); }
    qint64 inicio() const { return m_inicio.load(); }
    // The run's event happened now (called by the work beside the load).
    void marcar() { m_evento = QDateTime::currentMSecsSinceEpoch(); }
    // Milliseconds from the event until the workstations last wrote through more than one node
    // (0: never after it); -1 when they still did at the end of the run.
    long long hastaUnSoloNodo() const
    {
        if (m_repartidoAlFinal) return -1;
        return std::max(0LL, m_ultimoRepartido.load() - m_evento.load());
    }
    QString terminar()
    {
        if (m_hilo.joinable()) {
            m_fin = true;
            m_hilo.join();
        }
        if (m_trazador.joinable()) m_trazador.join();
        QStringList partes;
        for (size_t i = 0; i < m_conexiones.size(); ++i) {
            if (!m_conexiones[i]->isOpen()) abrir(i);
            const Cuentas d = m_conexiones[i]->isOpen() ? cuentas(*m_conexiones[i]) : Cuentas{};
            const Cuentas& a = m_antes[i];
            // A node that was restarted counts from its start again.
            const bool seguidas = d.leidas && a.leidas && d.pausaNs >= a.pausaNs && d.esperas >= a.esperas;
            if (!seguidas) {
                partes << QStringLiteral("nodo %1: reiniciado o detenido, sin cuentas").arg(i + 1);
                continue;
            }
            const long long esperas = d.esperas - a.esperas;
            QString texto = QStringLiteral("nodo %1: commits detenidos por control de flujo %2 ms, %3 esperas de fila")
                                .arg(i + 1)
                                .arg((d.pausaNs - a.pausaNs) / 1000000)
                                .arg(esperas);
            if (esperas > 0) {
                texto += QStringLiteral(" (%1 ms en total").arg(d.esperaMs - a.esperaMs);
                if (d.esperaMaxMs > a.esperaMaxMs) texto += QStringLiteral(", la más larga %1 ms").arg(d.esperaMaxMs);
                texto += QLatin1Char(')');
            }
            partes << texto;
        }
        const long long uno = hastaUnSoloNodo();
        partes << (uno < 0 ? QStringLiteral("los puestos escribían por más de un nodo al terminar")
                           : QStringLiteral("un solo nodo escribe %1 ms después del evento").arg(uno));
        return partes.join(QStringLiteral("; "));
    }

private:
    struct Cuentas {
        bool leidas = false;
        long long pausaNs = 0, esperas = 0, esperaMs = 0, esperaMaxMs = 0;
    };
    // An administrator session of node i on c (the operating-system user, that node alone);
    // false when the node does not answer (stopped for the run: tried again later).
    bool abrirEn(qv::Connection& c, size_t i) const
    {
        qv::ConnectionSettingsType a;
        a.server = m_nodos.at(int(i));
        a.sameNode = true;
        if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
        try {
            c.open(a);
            return true;
        } catch (const std::exception&) {
            c.close();
            return false;
        }
    }
    void abrir(size_t i) { abrirEn(*m_conexiones[i], i); }
    static Cuentas cuentas(qv::Connection& c)
    {
        Cuentas n;
        try {
            qv::Recordset rs = c.query(QStringLiteral(
                "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_flow_control_paused_ns', 'Innodb_row_lock_waits', "
                "'Innodb_row_lock_time', 'Innodb_row_lock_time_max')"));
            for (int r = 0; r < rs.RecordCount(); ++r) {
                const QString nombre = rs.at(r, 0).toString().toLower();
                const long long v = rs.at(r, 1).toLongLong();
                if (nombre == QLatin1String("wsrep_flow_control_paused_ns")) n.pausaNs = v;
                else if (nombre == QLatin1String("innodb_row_lock_waits")) n.esperas = v;
                else if (nombre == QLatin1String("innodb_row_lock_time")) n.esperaMs = v;
                else n.esperaMaxMs = v;
            }
            n.leidas = true;
        } catch (const std::exception&) {
            c.close();
        }
        return n;
    }
    void muestrear()
    {
        // A node written through: one of the load's sessions runs a statement there (a session left
        // idle on a node, as the program's own, writes nothing).
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER LIKE '%1%' "
                                           "AND COMMAND <> 'Sleep'").arg(m_prefijo);
        while (!m_fin) {
            int conPuestos = 0;
            for (size_t i = 0; i < m_conexiones.size(); ++i) {
                if (!m_conexiones[i]->isOpen()) abrir(i);
                if (!m_conexiones[i]->isOpen()) continue;
                try {
                    qv::Recordset rs = m_conexiones[i]->query(sql);
                    if (rs.RecordCount() && rs.at(0, 0).toInt() > 0) ++conPuestos;
                } catch (const std::exception&) {
                    m_conexiones[i]->close();
                }
            }
            const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
            if (conPuestos > 1) m_ultimoRepartido = ahora;
            m_repartidoAlFinal = conPuestos > 1;
            QThread::msleep(50);
        }
    }
    // The trace of QV_BENCH_TRAZA: one line a sample and node, milliseconds since the run's start,
    // the event's moment marked by a line of its own.
    void trazar(const QString& archivo, const QString& nombre)
    {
        QFile f(archivo);
        if (!f.open(QIODevice::Append | QIODevice::Text)) return;
        f.write(QStringLiteral("# %1 inicio %2\n").arg(nombre).arg(m_inicio.load()).toUtf8());
        std::vector<std::unique_ptr<qv::Connection>> con;
        std::vector<qint64> reintento(size_t(m_nodos.size()), 0);
        for (int i = 0; i < int(m_nodos.size()); ++i) con.push_back(std::make_unique<qv::Connection>());
        const QString sql = QStringLiteral(
            "SELECT GROUP_CONCAT(VARIABLE_VALUE ORDER BY VARIABLE_NAME SEPARATOR ' ') FROM information_schema.GLOBAL_STATUS "
            "WHERE VARIABLE_NAME IN ('WSREP_CLUSTER_CONF_ID', 'WSREP_CLUSTER_SIZE', 'WSREP_EVS_STATE', "
            "'WSREP_FLOW_CONTROL_PAUSED_NS', 'WSREP_LAST_COMMITTED', 'WSREP_LOCAL_RECV_QUEUE', 'WSREP_LOCAL_SEND_QUEUE', "
            "'WSREP_LOCAL_STATE_COMMENT')");
        const QString aplicadores = QStringLiteral(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(REPLACE(e, ' ', '_'), '=', n) SEPARATOR ' '), '') FROM (SELECT IFNULL(STATE, '') e, "
            "COUNT(*) n FROM information_schema.PROCESSLIST WHERE USER = 'system user' AND IFNULL(STATE, '') NOT IN "
            "('', 'wsrep applier idle') GROUP BY e) x");
        qint64 eventoEscrito = m_evento.load();
        while (!m_fin) {
            const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
            if (m_evento.load() != eventoEscrito) {
                eventoEscrito = m_evento.load();
                f.write(QStringLiteral("%1 evento\n").arg(eventoEscrito - m_inicio.load()).toUtf8());
            }
            for (size_t i = 0; i < con.size(); ++i) {
                if (!con[i]->isOpen() && ahora >= reintento[i] && !abrirEn(*con[i], i)) reintento[i] = ahora + 200;
                if (!con[i]->isOpen()) continue;
                try {
                    // view, size, membership, flow control ns, last committed, receive and send queues, state
                    const QString v = con[i]->query(sql).at(0, 0).toString();
                    // What the node's appliers are doing, those not idle (a state and how many).
                    const QString aplicando = con[i]->query(aplicadores).at(0, 0).toString();
                    f.write(QStringLiteral("%1 nodo%2 %3 | %4\n").arg(QDateTime::currentMSecsSinceEpoch() - m_inicio.load())
                                .arg(i + 1).arg(v, aplicando).toUtf8());
                } catch (const std::exception&) {
                    con[i]->close();
                    reintento[i] = ahora + 200;
                }
            }
            QThread::msleep(10);
        }
    }
    QStringList m_nodos;
    QString m_prefijo;
    std::vector<std::unique_ptr<qv::Connection>> m_conexiones;
    std::vector<Cuentas> m_antes;
    std::atomic<qint64> m_inicio{0}, m_evento{0}, m_ultimoRepartido{0};
    std::atomic<bool> m_repartidoAlFinal{false};
    std::atomic<bool> m_fin{false};
    std::thread m_hilo, m_trazador;
};

// The work beside a load: it calls marcar() at the moment of its event (a node stopped, started or
// joined), from which the time to one writing node is counted.
using Durante = std::function<void(const std::function<void()>& marcar)>;

void correr(benchmark::State& state, const std::string& servidor, qv::Connection& admin, const QStringList& servers,
            const std::vector<qv::Connection*>& admins, int caja = 0, const QStringList& nodos = {},
            const Durante& durante = {}, bool insistir = false)
{
    const int w = int(state.range(0));
    qvtest::SalesLoadSetup s;
    s.cajaCobro = caja;
    s.pressAgainWhenLost = insistir;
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
        std::unique_ptr<EsperasDeNodos> esperas =
            nodos.isEmpty() ? nullptr : std::make_unique<EsperasDeNodos>(nodos, s.loginPrefix, QString::fromStdString(servidor));
        std::thread otro;
        if (durante) otro = std::thread([&] { durante([&] { if (esperas) esperas->marcar(); }); });
        f.r = qvtest::runSalesLoad(s, facturas[servidor], nota, w, kEach, servers, admins);
        if (otro.joinable()) otro.join();
        const QString traza = qEnvironmentVariable("QV_BENCH_TRAZA");
        if (!traza.isEmpty()) {
            // Each invoice in the trace: its start (ms since the run's start), its time and its workstation.
            QFile t(traza);
            qint64 inicio = esperas ? esperas->inicio() : QDateTime::currentMSecsSinceEpoch();
            if (!esperas)
                for (const auto& fa : f.r.invoices) inicio = std::min(inicio, fa.startMs);
            if (t.open(QIODevice::Append | QIODevice::Text)) {
                if (!esperas) t.write(QStringLiteral("# %1 inicio %2\n").arg(QString::fromStdString(servidor)).arg(inicio).toUtf8());
                for (const auto& fa : f.r.invoices)
                    t.write(QStringLiteral("%1 factura %2 %3\n").arg(fa.startMs - inicio)
                                .arg(fa.ms, 0, 'f', 1).arg(fa.workstation).toUtf8());
            }
        }
        if (esperas) {
            f.nodos = esperas->terminar();
            f.hastaUnNodoMs = esperas->hastaUnSoloNodo();
        }
    }
    {
        const VigiaDeLectura vigia(nodos, servidor);
        f.faltas = qvtest::checkSalesLoad(admin, s, nota, w * kEach);
    }
    if (!nodos.isEmpty()) {
        // A new session on the node the workstations wrote through, reading with causality
        // checks right after the busy spell, as a report opened then does.
        const VigiaDeLectura vigia(nodos, servidor + " sesión nueva");
        try {
            qv::ConnectionSettingsType a;
            a.server = nodos.join(QLatin1Char(','));
            a.database = QStringLiteral("qv_test");
            if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
            qv::Connection nueva;
            nueva.open(a);
            nueva.waitForClusterWrites();
            nueva.query(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtNota = ?"), {nota});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[%s] la lectura de una sesión nueva falló: %s\n", servidor.c_str(), e.what());
        }
    }
    state.counters["facturas_s"] = f.r.perSecond;
    state.counters["p50_ms"] = f.r.p50Ms;
    state.counters["p99_ms"] = f.r.p99Ms;
    state.counters["repetidas"] = double(f.r.conflictsRerun);
    state.counters["max_ms"] = f.r.maxMs;
    state.counters["deadlocks"] = double(f.r.deadlocks);
    state.counters["cert_fallidas"] = double(f.r.certFailures);
    state.counters["errores"] = double(f.r.errors.size());
    state.counters["avisos_conexion"] = double(f.r.lostShown);
    if (!nodos.isEmpty()) state.counters["hasta_un_nodo_ms"] = double(f.hastaUnNodoMs);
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
        // Run as root, the nodes run as an unprivileged account, which must reach their folders.
        QFile::setPermissions(propio.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther);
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

// The nodes of a cluster folder, in the order the workstations choose the node they write through,
// the node they write through first (the one the database names, else the first in address
// order): indexes into nodos.
QList<int> ordenDeEscritura(const std::vector<qv::Connection*>& admins)
{
    QStringList direcciones;
    for (qv::Connection* a : admins)
        direcciones << a->query(QStringLiteral("SELECT @@wsrep_node_incoming_address")).at(0, 0).toString();
    QList<int> orden;
    for (const QString& d : qv::clusterWriterOrder(direcciones)) orden << int(direcciones.indexOf(d));
    try {
        const int nombrado = int(direcciones.indexOf(
            admins.front()->query(QStringLiteral("SELECT IFNULL(MAX(cesDireccion), '') FROM vel_clusterescritor")).at(0, 0).toString()));
        if (nombrado >= 0) orden.move(orden.indexOf(nombrado), 0);
    } catch (const std::exception&) {
        // A database without the writer's row: the address order alone.
    }
    return orden;
}

// Each workstation given every node, each list starting at another node (as workstations set up
// one by one are): workstation i's list begins at node i.
QStringList listasRotadas(const QStringList& nodos)
{
    QStringList listas;
    for (int i = 0; i < int(nodos.size()); ++i) listas << (nodos.mid(i) + nodos.mid(0, i)).join(QLatin1Char(','));
    return listas;
}

// Range 1: 0 the nodes listed; 1 spread over the nodes; 2 spread over two nodes with the third, one
// the workstations do not write through, stopped a second into the run; 3 each given every node
// (lists starting at different nodes) with the node they write through stopped a second into the
// run (a clerk who hears the connection was lost presses again); 4 the same right after that node
// came back (stopped, the workstations having failed to reach it, and started again just before
// the run); 5 the same while the last node of the order, its data folder emptied, joins by a full
// state transfer from the node the workstations write through, started a second into the run; 6
// the same from the donor the group chooses (each node's own donor setting).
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
    for (int i = 1; QFileInfo::exists(dir + QStringLiteral("/node%1/mysqld.sock").arg(i)) || QFileInfo::exists(dir + QStringLiteral("/node%1/ports").arg(i)); ++i)
        nodos << dir + QStringLiteral("/node%1/mysqld.sock").arg(i);
    // Every node up and in step before each case (an earlier case may have left one stopped).
    for (int i = 1; i <= int(nodos.size()); ++i) clusterScript({QStringLiteral("node-start"), dir, QString::number(i)});
    std::vector<std::unique_ptr<qv::Connection>> admins;
    std::vector<qv::Connection*> punteros;
    // An administrator session of node i (opened again after the node restarted).
    const auto abrirAdmin = [&](int i) {
        qv::ConnectionSettingsType a;
        a.server = nodos.at(i);
        a.database = QStringLiteral("qv_test");
        a.sameNode = true;
        if (const passwd* pw = getpwuid(geteuid())) a.user = QString::fromLocal8Bit(pw->pw_name);
        admins[size_t(i)]->open(a);
    };
    for (int i = 0; i < int(nodos.size()); ++i) {
        admins.push_back(std::make_unique<qv::Connection>());
        abrirAdmin(i);
        punteros.push_back(admins.back().get());
    }
    const int caso = int(state.range(1));
    if (caso == 0) {
        punteros.front()->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        correr(state, "cluster", *punteros.front(), {nodos.join(QLatin1Char(','))}, punteros, kCaja, nodos);
    } else if (caso == 1) {
        punteros.front()->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        correr(state, "cluster-reparto", *punteros.front(), nodos, punteros, kCaja, nodos);
    } else if (nodos.size() >= 3) {
        const QList<int> orden = ordenDeEscritura(punteros);
        const int escritor = orden.first(), ultimo = orden.last();
        // The node a case stops or replaces, and those whose counts are read (the others).
        const int fuera = caso == 2 || caso >= 5 ? ultimo : escritor;
        std::vector<qv::Connection*> quedan;
        QStringList dados;
        for (int i = 0; i < int(nodos.size()); ++i)
            if (i != fuera || caso == 4) {
                dados << nodos.at(i);
                quedan.push_back(punteros[size_t(i)]);
            }
        // The checks read through a node that stays, once it has applied the others' last commits.
        qv::Connection& lector = *punteros[size_t((fuera + 1) % int(nodos.size()))];
        lector.executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        const QString numero = QString::number(fuera + 1);
        if (caso == 2) {
            correr(state, "cluster-nodo-cae", lector, dados.mid(0, 2), quedan, kCaja, nodos, [&](const std::function<void()>& marcar) {
                QThread::sleep(1);
                clusterScript({QStringLiteral("node-stop"), dir, numero});
                marcar();
            });
        } else if (caso == 3) {
            correr(state, "cluster-escritor-cae", lector, listasRotadas(nodos), quedan, kCaja, nodos,
                   [&](const std::function<void()>& marcar) {
                       QThread::sleep(1);
                       clusterScript({QStringLiteral("node-stop"), dir, numero});
                       marcar();
                   },
                   true);
        } else if (caso == 4) {
            // The writing node stopped; each login's workstation tries it (the one given it first
            // hears it is gone, the others pass it by); it comes back just before the run.
            clusterScript({QStringLiteral("node-stop"), dir, numero});
            qvtest::SalesLoadSetup s;
            for (int w = 1; w <= int(state.range(0)); ++w) {
                qv::Connection c;
                try {
                    c.open(qvtest::salesLoadSettings(s, w, listasRotadas(nodos).at((w - 1) % nodos.size())));
                } catch (const std::exception&) {
                }
            }
            if (!clusterScript({QStringLiteral("node-start"), dir, numero})) state.SkipWithError("el nodo detenido no volvió");
            abrirAdmin(fuera);
            correr(state, "cluster-nodo-vuelve", lector, listasRotadas(nodos), quedan, kCaja, nodos, {}, true);
        } else if (caso >= 5) {
            // 5: from the node the workstations write through; 6: from the donor the group chooses.
            QStringList reemplazo{QStringLiteral("node-replace"), dir, numero};
            if (caso == 5) reemplazo << QString::number(escritor + 1);
            clusterScript({QStringLiteral("node-stop"), dir, numero});
            correr(state, caso == 5 ? "cluster-nodo-sst" : "cluster-nodo-sst-elegido", lector, listasRotadas(nodos), quedan,
                   kCaja, nodos,
                   [&](const std::function<void()>& marcar) {
                       QThread::sleep(1);
                       marcar();
                       if (!clusterScript(reemplazo)) std::fprintf(stderr, "el nodo reemplazado no se unió\n");
                   },
                   true);
        }
        // Every node back for the next case.
        for (int i = 1; i <= int(nodos.size()); ++i) clusterScript({QStringLiteral("node-start"), dir, QString::number(i)});
    }
    imprimirTabla();
}
BENCHMARK(BM_CountersAtOnceCluster)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({10, 3})
    ->Args({10, 4})
    ->Args({10, 5})
    ->Args({10, 6})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
