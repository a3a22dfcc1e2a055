// The database on a three-node Galera cluster: what is loaded through one node is on every node,
// accounts reach every node, and workstations on different nodes saving at once get consecutive
// numbers with none twice and none lost (writing through one node, or, where a workstation keeps to
// its own node, the data layer running again the saves that lost certification); a node stopped in
// the middle leaves the others working and catches up; a node cut off from its group sends its
// workstations on to the next node in step, and takes none back when it returns; a node out of
// step is not chosen; a session whose node left its group does not try that node again; a session
// that moves keeps its report; a node joining by a full state transfer does not stop its donor;
// the nodes listen on ports that no outgoing connection is handed; the README's set-up through one
// node serves a login through another and the backup; the errors of a node leaving its group reach
// the clerk as a lost connection; a read that waits for its node says in words when it cannot.
#include "ProjectScript.h"
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "core/MD5.h"
#include "core/Session.h"
#include "login/clsSistema.h"
#include "reports/clsAppHerramientas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using qvtest::TestDb;

namespace {

const QString kClave = QStringLiteral("Clave.1");

QString clusterDir() { return qEnvironmentVariable("QV_CLUSTER_DIR"); }
QString nodeSocket(int i) { return clusterDir() + QStringLiteral("/node%1/mysqld.sock").arg(i); }

QString osUser()
{
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("root");
}

qv::ConnectionSettingsType settings(const QString& socket, const QString& user, const QString& password,
                                    const QString& base)
{
    qv::ConnectionSettingsType s;
    s.server = socket;
    s.sameNode = true;
    s.user = user;
    s.password = password;
    s.database = base;
    return s;
}

// An administrator session on one server, as the operating-system user over its socket.
std::unique_ptr<qv::Connection> adminOn(const QString& socket, const QString& base = TestDb::database())
{
    auto c = std::make_unique<qv::Connection>();
    c->open(settings(socket, osUser(), QString(), base));
    return c;
}

const int kPuntoVenta = 901;

// The counters of these tests: one login, product 1 at point of sale 901.
qvtest::SalesLoadSetup loadSetup()
{
    qvtest::SalesLoadSetup s;
    s.puntoVenta = kPuntoVenta;
    s.productos = {1};
    s.loginPrefix = QStringLiteral("qvt_cluster");
    s.clave = kClave;
    return s;
}

// The login's data on the server the tests run against (node 1 or the single one): the point of
// sale with its numbering cleared, product 1's price, enough stock for every save.
void prepararDatos(qv::Connection& admin) { qvtest::prepareSalesLoad(admin, loadSetup(), 1); }

// The same through node 1, then every other node caught up with it: an account and its grant are
// applied on the others a moment after node 1 answers, and a workstation may log in there at once.
void prepararDatosEnElCluster()
{
    prepararDatos(TestDb::admin());
    for (int i = 2; i <= 3; ++i) {
        auto c = adminOn(nodeSocket(i));
        c->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        int concedidos = 0;
        for (int k = 0; k < 100 && concedidos == 0; ++k) {
            qv::Recordset rs = c->query(QStringLiteral("SELECT COUNT(*) FROM mysql.db WHERE User = ? AND Db = ?"),
                                        {loadSetup().loginPrefix + QLatin1Char('1'), TestDb::database()});
            concedidos = rs.RecordCount() ? rs.at(0, 0).toInt() : 0;
            if (concedidos == 0) QThread::msleep(50);
        }
        ASSERT_EQ(concedidos, 1) << "el nodo " << i << " no recibió la cuenta de la prueba";
    }
}

// A workstation: the test login's session, given one server (or a list). On the cluster it writes
// through the node every workstation writes through; with `sameNode` it stays on the node it was
// given, as a workstation that cannot reach that node does.
std::unique_ptr<qv::Connection> workstationOn(const QString& socket, bool sameNode = false)
{
    auto c = std::make_unique<qv::Connection>();
    qv::ConnectionSettingsType s = qvtest::salesLoadSettings(loadSetup(), 1, socket);
    s.sameNode = sameNode;
    c->open(s);
    return c;
}

QVariant scalarOn(qv::Connection& c, const QString& sql)
{
    qv::Recordset rs = c.query(sql);
    return rs.RecordCount() ? rs.at(0, 0) : QVariant();
}

// One workstation saving `count` invoices and numbering each at the shared point of sale, as the
// issuing dialog does. The data layer runs again every call that lost a conflict.
struct Workstation {
    QString socket;
    int count;
    const qvtest::SalesLoadInvoice* factura;
    std::atomic<int>* stored;
    QString error;
    bool sameNode = false;

    void run()
    {
        try {
            auto c = workstationOn(socket, sameNode);
            for (int i = 0; i < count; ++i) {
                qvtest::saveAndNumber(*c, *factura, QStringLiteral("cluster"), kPuntoVenta);
                ++*stored;
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
};

// The numbered invoices of the point of sale are 1..expected, each once.
void expectConsecutive(qv::Connection& c, int expected)
{
    qv::Recordset rs = c.query(QStringLiteral("SELECT fvtNroFactura FROM %1.vel_facturaventa WHERE pvtPuntoVentaId = 901 "
                                              "AND tpfTipoFacturaId = 1 AND fvtNroFactura IS NOT NULL ORDER BY fvtNroFactura")
                                   .arg(TestDb::database()));
    ASSERT_EQ(rs.RecordCount(), expected);
    for (int r = 0; r < rs.RecordCount(); ++r) ASSERT_EQ(rs.at(r, 0).toLongLong(), r + 1) << "fila " << r;
}

QVariant scalarOnNode(int node, const QString& sql)
{
    auto c = adminOn(nodeSocket(node), QString());
    return scalarOn(*c, sql);
}

// The nodes, 1 to 3, in the order of their client addresses (all 127.0.0.1 here: by port), the
// order in which workstations choose the node they write through.
QList<int> nodesInAddressOrder()
{
    QList<QPair<int, int>> puertos;
    for (int i = 1; i <= 3; ++i) {
        const QString direccion = scalarOnNode(i, QStringLiteral("SELECT @@wsrep_node_incoming_address")).toString();
        puertos << qMakePair(direccion.section(QLatin1Char(':'), -1).toInt(), i);
    }
    std::sort(puertos.begin(), puertos.end());
    QList<int> out;
    for (const auto& p : puertos) out << p.second;
    return out;
}

QString nodeName(int node) { return QStringLiteral("node%1").arg(node); }

// Each node's certifications failed so far, summed.
long long certFailures()
{
    long long n = 0;
    for (int i = 1; i <= 3; ++i)
        n += scalarOnNode(i, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                            "WHERE VARIABLE_NAME = 'WSREP_LOCAL_CERT_FAILURES'")).toLongLong();
    return n;
}

// The node named for the workstations to write through (its client address), read on node 1
// once it holds every write of the group.
QString escritorNombrado()
{
    auto c = adminOn(nodeSocket(1));
    c->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    return scalarOn(*c, QStringLiteral("SELECT IFNULL(MAX(cesDireccion), '') FROM vel_clusterescritor")).toString();
}

QString direccionDe(int node) { return scalarOnNode(node, QStringLiteral("SELECT @@wsrep_node_incoming_address")).toString(); }

// No node named (or node `node` named), on every node before a workstation reads it.
void olvidarEscritor(int node = 0)
{
    auto n1 = adminOn(nodeSocket(1));
    n1->executeStatement(QStringLiteral("DELETE FROM vel_clusterescritor"));
    if (node) n1->query(QStringLiteral("INSERT INTO vel_clusterescritor VALUES (1, ?, NOW())"), {direccionDe(node)});
    for (int i = 2; i <= 3; ++i) {
        auto c = adminOn(nodeSocket(i));
        c->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        scalarOn(*c, QStringLiteral("SELECT COUNT(*) FROM vel_clusterescritor"));
    }
}

QString estadoDe(int node, const char* variable)
{
    return scalarOnNode(node, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = '%1'")
                                  .arg(QLatin1String(variable)))
        .toString();
}

bool esperarEstado(int node, const char* variable, const QString& valor)
{
    for (int i = 0; i < 600 && estadoDe(node, variable).compare(valor, Qt::CaseInsensitive) != 0; ++i) QThread::msleep(100);
    return estadoDe(node, variable).compare(valor, Qt::CaseInsensitive) == 0;
}

bool runCluster(const QStringList& args)
{
    QProcess p;
    p.start(QString::fromUtf8(qgetenv("QV_SOURCE_DIR")) + QStringLiteral("/scripts/cluster"), args);
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class Galera : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(clusterDir().isEmpty()) << "QV_CLUSTER_DIR is not set: run the tests through ctest";
        prepararDatosEnElCluster();
        factura = qvtest::salesLoadInvoice(loadSetup(), nodeSocket(1));
    }
    // Each test starts with no node named for the workstations to write through: the first
    // session names the first node in address order.
    void SetUp() override { olvidarEscritor(); }
    static qvtest::SalesLoadInvoice factura;
};
qvtest::SalesLoadInvoice Galera::factura;

TEST_F(Galera, LoCargadoPorUnNodoEstaEnTodos)
{
    const QString tablas = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'qv_test'");
    const QString rutinas = QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = 'qv_test'");
    const QString migraciones = QStringLiteral("SELECT COUNT(*) FROM qv_test.vel_migraciones");
    const int t1 = scalarOn(TestDb::admin(), tablas).toInt();
    const int r1 = scalarOn(TestDb::admin(), rutinas).toInt();
    ASSERT_GT(t1, 50);
    ASSERT_GT(r1, 100);
    for (int i = 2; i <= 3; ++i) {
        auto c = adminOn(nodeSocket(i));
        EXPECT_EQ(scalarOn(*c, tablas).toInt(), t1) << "nodo " << i;
        EXPECT_EQ(scalarOn(*c, rutinas).toInt(), r1) << "nodo " << i;
        EXPECT_EQ(scalarOn(*c, migraciones), scalarOn(TestDb::admin(), migraciones)) << "nodo " << i;
    }
}

TEST_F(Galera, UnUsuarioCreadoEnUnNodoEntraEnOtro)
{
    const int id = TestDb::createLogin(QStringLiteral("qvt_nodo1"), QStringLiteral("Otra.2"), {QStringLiteral("Ventas")});
    ASSERT_GT(id, 0);
    // The account reaches node 3 when that node has applied the writes before it: a read there
    // with causality checks waits for that (a workstation logging in moments later finds it).
    auto n3 = adminOn(nodeSocket(3));
    n3->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    EXPECT_EQ(n3->query(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'qvt_nodo1'")).at(0, 0).toInt(), 1);
    qv::Connection c;
    c.open(settings(nodeSocket(3), QStringLiteral("qvt_nodo1"), qv::MD5().DigestStrToHexStr(QStringLiteral("Otra.2")),
                    TestDb::database()));
    // The login's check on node 3 finds the user row written through node 1.
    const QString guardada = qv::MD5().DigestStrToHexStr(qv::MD5().DigestStrToHexStr(QStringLiteral("Otra.2")));
    qv::Recordset rs = c.callRecordset(QStringLiteral("getUserToLogin"), {QStringLiteral("qvt_nodo1"), guardada});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), 1);
}

TEST_F(Galera, DosPuestosEnDistintosNodosNumeranSinRepetirNiSaltear)
{
    prepararDatosEnElCluster();
    const long long antes = qv::conflictRetries();
    std::atomic<int> stored{0};
    Workstation a{nodeSocket(1), 100, &factura, &stored, {}, true};
    Workstation b{nodeSocket(2), 100, &factura, &stored, {}, true};
    QElapsedTimer t;
    t.start();
    std::thread ta([&] { a.run(); });
    std::thread tb([&] { b.run(); });
    ta.join();
    tb.join();
    const double segundos = t.nsecsElapsed() / 1e9;
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    EXPECT_EQ(stored.load(), 200);
    TestDb::admin().executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(TestDb::admin(), 200);
    auto n3 = adminOn(nodeSocket(3));
    n3->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n3, 200);
    const long long reintentos = qv::conflictRetries() - antes;
    std::cout << "[ cluster ] 200 facturas guardadas y numeradas desde dos nodos en " << segundos << " s ("
              << 200 / segundos << " por segundo), " << reintentos << " llamadas repetidas por conflicto\n";

    // The same saves on the single server of the test run, for comparison.
    const QString single = qEnvironmentVariable("QV_SINGLE_SOCKET");
    if (!single.isEmpty() && QFileInfo::exists(single)) {
        auto admin = adminOn(single);
        prepararDatos(*admin);
        std::atomic<int> s{0};
        Workstation c{single, 100, &factura, &s, {}};
        Workstation d{single, 100, &factura, &s, {}};
        t.restart();
        std::thread tc([&] { c.run(); });
        std::thread td([&] { d.run(); });
        tc.join();
        td.join();
        const double seg = t.nsecsElapsed() / 1e9;
        ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        expectConsecutive(*admin, 200);
        std::cout << "[ cluster ] el mismo trabajo en un solo servidor: " << seg << " s (" << 200 / seg
                  << " por segundo)\n";
        // The single server goes back to its seed for the tests that follow.
        admin->executeStatement(QStringLiteral("CALL qv_seed.reset_all()"));
        admin->executeStatement(QStringLiteral("DROP USER IF EXISTS 'qvt_cluster1'@'%'"));
    }
}

// A node the workstations do not write through stops while they save, given the other two nodes
// (node 1, where the suite's own session is, stays up).
TEST_F(Galera, UnNodoDetenidoNoFrenaALosOtrosYAlVolverSePoneAlDia)
{
    prepararDatosEnElCluster();
    const QList<int> orden = nodesInAddressOrder();
    const int parado = orden.last() != 1 ? orden.last() : orden.at(1);
    QList<int> quedan = orden;
    quedan.removeOne(parado);
    std::atomic<int> stored{0};
    Workstation a{nodeSocket(quedan.at(0)), 150, &factura, &stored, {}};
    Workstation b{nodeSocket(quedan.at(1)), 150, &factura, &stored, {}};
    std::thread ta([&] { a.run(); });
    std::thread tb([&] { b.run(); });
    const bool detenido = runCluster({QStringLiteral("node-stop"), clusterDir(), QString::number(parado)});
    ta.join();
    tb.join();
    ASSERT_TRUE(detenido);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    auto queda = adminOn(nodeSocket(quedan.at(1)));
    queda->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*queda, 300);

    ASSERT_TRUE(runCluster({QStringLiteral("node-start"), clusterDir(), QString::number(parado)}));
    auto n3 = adminOn(nodeSocket(parado));
    n3->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n3, 300);
    EXPECT_EQ(scalarOn(*n3, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                           "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_SIZE'")).toInt(),
              3);
}

// A lapsed proposal is removed by the numbering on whichever node it runs, whichever node wrote
// it: a proposal node 1 wrote, lapsed, whose number another invoice used, is removed when node 2
// proposes (as when the workstations moved from node 1 to node 2), and node 2 proposes the next.
TEST_F(Galera, LaNumeracionQuitaLasPropuestasVencidasDeOtroNodo)
{
    prepararDatosEnElCluster();
    auto p1 = workstationOn(nodeSocket(1), true);
    auto p2 = workstationOn(nodeSocket(2), true);
    const auto guardar = [&](qv::Connection& c) {
        return c.callRecordset(QStringLiteral("addVentaFacturaVenta"), factura.argumentos(QStringLiteral("propuestas"))).at(0, 0).toInt();
    };
    const auto proponer = [&](qv::Connection& c, int id) {
        return c.callRecordset(QStringLiteral("getVentasNroFactura"), {id, 1, QStringLiteral("FV"), kPuntoVenta}).at(0, 0).toInt();
    };
    const auto numerar = [&](qv::Connection& c, int id, int nro) {
        return c.callRecordset(QStringLiteral("setVentasNroFactura"), {id, double(nro), QStringLiteral("FV"), kPuntoVenta, 0, 0,
                                                                      QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0"), QStringLiteral("0")})
            .at(0, 0)
            .toInt();
    };
    const auto fila = [&](qv::Connection& c, int id) {
        return scalarOn(c, QStringLiteral("SELECT CONCAT(nprNodo, ' ', nprNumero) FROM qv_test.vel_numeracionpropuesta "
                                          "WHERE pvtPuntoVentaId = %1 AND nprDocumentoId = %2").arg(kPuntoVenta).arg(id)).toString();
    };
    const int a = guardar(*p1), b = guardar(*p1);
    ASSERT_EQ(proponer(*p1, a), 1);    // the dialog is cancelled
    ASSERT_EQ(numerar(*p1, b, 1), 1);  // another invoice takes the 1
    TestDb::admin().query(QStringLiteral("UPDATE vel_numeracionpropuesta SET nprVence = NOW() - INTERVAL 1 SECOND "
                                         "WHERE pvtPuntoVentaId = ?"),
                          {kPuntoVenta});
    auto n2 = adminOn(nodeSocket(2));
    n2->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    ASSERT_EQ(fila(*n2, a), QStringLiteral("node1 1"));

    const int c = guardar(*p2);
    EXPECT_EQ(proponer(*p2, c), 2);
    TestDb::admin().executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    EXPECT_EQ(fila(TestDb::admin(), c), QStringLiteral("node2 2"));
    EXPECT_EQ(fila(TestDb::admin(), a), QString()) << "la propuesta vencida del nodo 1 quedó";
    EXPECT_EQ(numerar(*p2, c, 2), 1);
    expectConsecutive(TestDb::admin(), 2);
}

// A call that lost a conflict with its transaction still open on the session (a node aborts a
// transaction for a replicated write between a procedure's statements, and the procedure's own
// handler never runs to undo it) runs again on a session whose transaction was ended: the rerun
// does not join the lost attempt's transaction (on a node every statement of that transaction is
// refused with 1213, so the workstation could never save again), and the lost attempt's row is
// not stored by it.
TEST_F(Galera, UnaLlamadaQuePerdioUnConflictoSeRepiteSinSuTransaccion)
{
    auto admin = adminOn(nodeSocket(1));
    admin->executeStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS qvt_conflicto (id INT AUTO_INCREMENT PRIMARY KEY, "
                                           "intento INT NOT NULL) ENGINE=InnoDB"));
    admin->executeStatement(QStringLiteral("DELETE FROM qvt_conflicto"));
    // The first attempt leaves its transaction open and fails as a lost conflict does.
    admin->executeStatement(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE qvt_conflictoAbierto() MODIFIES SQL DATA BEGIN "
        "  IF @qvtIntento IS NULL THEN "
        "    SET @qvtIntento = 1; START TRANSACTION; INSERT INTO qvt_conflicto (intento) VALUES (1); "
        "    SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'conflicto de prueba'; "
        "  END IF; "
        "  SELECT @@in_transaction AS abierta; "
        "END"));
    auto puesto = adminOn(nodeSocket(1));
    const long long antes = qv::conflictRetries();
    qv::Recordset rs = puesto->callRecordset(QStringLiteral("qvt_conflictoAbierto"), {});
    EXPECT_EQ(qv::conflictRetries() - antes, 1);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), 0) << "la llamada repetida corrió dentro de la transacción del intento perdido";
    EXPECT_EQ(scalarOn(*puesto, QStringLiteral("SELECT @@in_transaction")).toInt(), 0);
    EXPECT_EQ(scalarOn(*puesto, QStringLiteral("SELECT COUNT(*) FROM qvt_conflicto")).toInt(), 0);
    puesto.reset();
    admin->executeStatement(QStringLiteral("DROP PROCEDURE qvt_conflictoAbierto"));
    admin->executeStatement(QStringLiteral("DROP TABLE qvt_conflicto"));
}

// A call that loses one conflict after another while the node goes on committing other work (here
// each lost attempt commits a row first, as another workstation's save would) lost to work that
// went on: it is run again past the tries that a stalled node gets, and succeeds.
TEST_F(Galera, UnaLlamadaQuePierdeMientrasElClusterAvanzaNoSeRinde)
{
    auto admin = adminOn(nodeSocket(1));
    admin->executeStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS qvt_avance (id INT AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB"));
    admin->executeStatement(QStringLiteral("DELETE FROM qvt_avance"));
    const int perdidas = qv::conflictRetryPolicy().tries + 5;
    admin->executeStatement(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE qvt_pierdeMientrasAvanza() MODIFIES SQL DATA BEGIN "
        "  SET @qvtIntentos = IFNULL(@qvtIntentos, 0) + 1; "
        "  IF @qvtIntentos <= %1 THEN "
        "    INSERT INTO qvt_avance VALUES (NULL); "
        "    SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'conflicto de prueba'; "
        "  END IF; "
        "  SELECT @qvtIntentos AS intentos; "
        "END").arg(perdidas));
    auto puesto = adminOn(nodeSocket(1));
    int intentos = 0;
    try {
        intentos = puesto->callRecordset(QStringLiteral("qvt_pierdeMientrasAvanza"), {}).at(0, 0).toInt();
    } catch (const qv::Error& e) {
        ADD_FAILURE() << "la llamada se rindió mientras el nodo seguía confirmando: " << e.text().toStdString();
    }
    EXPECT_EQ(intentos, perdidas + 1);
    puesto.reset();
    admin->executeStatement(QStringLiteral("DROP PROCEDURE qvt_pierdeMientrasAvanza"));
    admin->executeStatement(QStringLiteral("DROP TABLE qvt_avance"));
}

// Every numbering of a point of sale writes its series row, and on a cluster a replicated numbering
// that finds that row locked aborts the transaction holding it: a numbering holds it only while it
// ends. Here a numbering with its collection waits for the cash box (locked as a rebuild of the box's
// balances locks it); meanwhile the series row is free, and once the box is free the invoice is
// numbered and collected.
TEST_F(Galera, UnaNumeracionQueEsperaLaCajaNoRetieneLaSerie)
{
    qvtest::SalesLoadSetup s = loadSetup();
    s.cajaCobro = 9901;
    qvtest::prepareSalesLoad(TestDb::admin(), s, 1);
    auto puesto = workstationOn(nodeSocket(1), true);
    // A first invoice numbered and collected: the series row and the box's balance row exist.
    ASSERT_GT(qvtest::saveAndNumber(*puesto, factura, QStringLiteral("serie"), kPuntoVenta, s.cajaCobro), 0);
    const int id = puesto->callRecordset(QStringLiteral("addVentaFacturaVenta"), factura.argumentos(QStringLiteral("serie")))
                       .at(0, 0)
                       .toInt();
    ASSERT_GT(id, 0);
    const QString monto = QString::number(factura.total, 'f', 2);

    const long long sesion = scalarOn(*puesto, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    auto caja = adminOn(nodeSocket(1));
    caja->executeStatement(QStringLiteral("START TRANSACTION"));
    caja->query(QStringLiteral("SELECT cajCajaId FROM vel_cajas WHERE cajCajaId = ? FOR UPDATE"), {s.cajaCobro});
    int resultado = 0;
    QString error;
    std::thread numera([&] {
        try {
            resultado = puesto->callRecordset(QStringLiteral("setVentasNroFactura"),
                                              {id, 2, QStringLiteral("FV"), kPuntoVenta, 1, s.cajaCobro,
                                               QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"%1\"/></ROOT>").arg(monto),
                                               monto, QStringLiteral("0")})
                            .at(0, 0)
                            .toInt();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    });
    auto otro = adminOn(nodeSocket(1));
    // The numbering stands in a statement of its session: it waits for the box.
    bool esperando = false;
    for (int k = 0; k < 600 && !esperando; ++k) {
        esperando = scalarOn(*otro, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                                   "AND INFO IS NOT NULL AND TIME_MS > 500").arg(sesion))
                        .toInt() > 0;
        if (!esperando) QThread::msleep(50);
    }
    EXPECT_TRUE(esperando) << "la numeración no llegó a esperar la caja";
    otro->executeStatement(QStringLiteral("START TRANSACTION"));
    QString serie;
    try {
        otro->query(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND pvtPuntoVentaId = ? "
                                   "AND tpfTipoFacturaId = 1 FOR UPDATE NOWAIT"),
                    {kPuntoVenta});
    } catch (const qv::Error& e) {
        serie = e.text();
    }
    otro->executeStatement(QStringLiteral("ROLLBACK"));
    caja->executeStatement(QStringLiteral("ROLLBACK"));
    numera.join();
    EXPECT_TRUE(serie.isEmpty()) << "la numeración retiene la fila de la serie mientras espera la caja: " << serie.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GT(resultado, 1) << "la factura no quedó numerada y cobrada";
    EXPECT_EQ(scalarOn(TestDb::admin(), QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = %1").arg(id))
                  .toInt(),
              2);
    EXPECT_EQ(scalarOn(TestDb::admin(), QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' "
                                                       "AND pvtPuntoVentaId = %1 AND tpfTipoFacturaId = 1").arg(kPuntoVenta))
                  .toInt(),
              2);
}

// The node every workstation writes through cut off from the others (as when its network fails)
// leaves its group and answers every statement with 1047: a workstation that lists the three nodes
// hears the Spanish message of a lost server, never the node's English text, and its next save
// goes through the next node in the workstations' order, as does the next session of one given
// only the last node; the node comes back, holds what was saved meanwhile, and takes the
// workstation back.
TEST_F(Galera, UnNodoFueraDeSuGrupoPasaElPuestoAlSiguiente)
{
    prepararDatosEnElCluster();
    const QList<int> orden = nodesInAddressOrder();
    const QString lista = nodeSocket(1) + QLatin1Char(',') + nodeSocket(2) + QLatin1Char(',') + nodeSocket(3);
    auto puesto = workstationOn(lista);
    const auto nodo = [](qv::Connection& c) { return scalarOn(c, QStringLiteral("SELECT @@wsrep_node_name")).toString(); };
    ASSERT_EQ(nodo(*puesto), nodeName(orden.first()));
    ASSERT_GT(qvtest::saveAndNumber(*puesto, factura, QStringLiteral("aislado"), kPuntoVenta), 0);

    auto n1 = adminOn(nodeSocket(orden.first()), QString());
    const auto estado = [&](const char* variable) {
        return scalarOn(*n1, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = '%1'")
                                 .arg(QLatin1String(variable)))
            .toString();
    };
    const auto esperar = [&](const char* variable, const QString& valor) {
        for (int i = 0; i < 600 && estado(variable).compare(valor, Qt::CaseInsensitive) != 0; ++i) QThread::msleep(100);
        return estado(variable).compare(valor, Qt::CaseInsensitive) == 0;
    };
    n1->executeStatement(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=1'"));
    const bool aislado = esperar("WSREP_READY", QStringLiteral("OFF"));
    // The others see the node gone before a workstation asks them whom to write through.
    for (int i = 0; aislado && i < 600 && scalarOnNode(orden.last(), QStringLiteral(
                                               "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                               "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_SIZE'")).toInt() != 2; ++i)
        QThread::msleep(100);
    QString texto;
    int numero = 0;
    if (aislado) {
        try {
            puesto->callRecordset(QStringLiteral("getVentasFacturaTipoById"), {1});
        } catch (const qv::DbError& e) {
            numero = e.number();
            texto = e.description();
        }
    }
    int segunda = 0;
    QString nodoSegunda, nodoOtro;
    if (aislado) {
        segunda = qvtest::saveAndNumber(*puesto, factura, QStringLiteral("aislado"), kPuntoVenta);
        nodoSegunda = nodo(*puesto);
        auto otro = workstationOn(nodeSocket(orden.last()));
        nodoOtro = nodo(*otro);
    }
    n1->executeStatement(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0'"));
    ASSERT_TRUE(aislado) << "el nodo no dejó su grupo";
    ASSERT_TRUE(esperar("WSREP_LOCAL_STATE_COMMENT", QStringLiteral("Synced"))) << "el nodo no volvió a su grupo";

    EXPECT_TRUE(qv::isConnectionLost(numero)) << numero << " " << texto.toStdString();
    EXPECT_EQ(texto, qv::connectionLostMessage());
    EXPECT_GT(segunda, 0);
    EXPECT_EQ(nodoSegunda, nodeName(orden.at(1)));
    EXPECT_EQ(nodoOtro, nodeName(orden.at(1)));
    n1->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n1, 2);

    // Back in its group, the node takes nobody back: the working session stays where the
    // workstations moved at its next check, and a new session given only that node goes there too.
    EXPECT_EQ(escritorNombrado(), direccionDe(orden.at(1)));
    const qv::ConnectionTimeouts normales = qv::connectionTimeouts();
    qv::ConnectionTimeouts seguido = normales;
    seguido.writerCheckSeconds = 1;
    qv::setConnectionTimeouts(seguido);
    QThread::msleep(1200);
    const QString despues = nodo(*puesto);
    qv::setConnectionTimeouts(normales);
    EXPECT_EQ(despues, nodeName(orden.at(1)));
    EXPECT_EQ(nodo(*workstationOn(nodeSocket(orden.first()))), nodeName(orden.at(1)));
    EXPECT_GT(qvtest::saveAndNumber(*puesto, factura, QStringLiteral("aislado"), kPuntoVenta), 0);
    expectConsecutive(*n1, 3);
}

// A session whose node left its group (answering 1047, as a node shutting down does first) opens
// the next one through the other nodes given and names the next node in order at once, without
// connecting to the node that left again, neither as the first server given nor as the node named
// (a node shutting down accepts a connection and drops it a second later, while the others may
// still list it): that node counts no connection meanwhile.
TEST_F(Galera, UnPuestoNoVuelveAProbarElNodoQueDejoSuGrupo)
{
    prepararDatosEnElCluster();
    const QList<int> orden = nodesInAddressOrder();
    const QString lista = nodeSocket(orden.first()) + QLatin1Char(',') + nodeSocket(orden.at(1)) + QLatin1Char(',')
                          + nodeSocket(orden.last());
    auto puesto = workstationOn(lista);
    const auto nodo = [](qv::Connection& c) { return scalarOn(c, QStringLiteral("SELECT @@wsrep_node_name")).toString(); };
    ASSERT_EQ(nodo(*puesto), nodeName(orden.first()));

    auto n1 = adminOn(nodeSocket(orden.first()), QString());
    const auto estado = [&](const char* variable) {
        return scalarOn(*n1, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = '%1'")
                                 .arg(QLatin1String(variable)))
            .toString();
    };
    n1->executeStatement(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=1'"));
    bool aislado = false;
    for (int i = 0; i < 600 && !aislado; ++i) {
        aislado = estado("WSREP_READY").compare(QStringLiteral("OFF"), Qt::CaseInsensitive) == 0;
        if (!aislado) QThread::msleep(100);
    }
    int numero = 0, guardada = 0;
    long long intentos = -1;
    QString nodoDespues;
    if (aislado) {
        const long long antes = estado("CONNECTIONS").toLongLong();
        try {
            puesto->callRecordset(QStringLiteral("getVentasFacturaTipoById"), {1});
        } catch (const qv::DbError& e) {
            numero = e.number();
        }
        guardada = qvtest::saveAndNumber(*puesto, factura, QStringLiteral("dejo su grupo"), kPuntoVenta);
        nodoDespues = nodo(*puesto);
        intentos = estado("CONNECTIONS").toLongLong() - antes;
    }
    n1->executeStatement(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0'"));
    ASSERT_TRUE(aislado) << "el nodo no dejó su grupo";
    ASSERT_TRUE(esperarEstado(orden.first(), "WSREP_LOCAL_STATE_COMMENT", QStringLiteral("Synced"))) << "el nodo no volvió a su grupo";

    EXPECT_TRUE(qv::isConnectionLost(numero)) << numero;
    EXPECT_GT(guardada, 0);
    EXPECT_EQ(nodoDespues, nodeName(orden.at(1)));
    EXPECT_EQ(intentos, 0) << "el puesto volvió a conectarse al nodo que dejó su grupo";
    EXPECT_EQ(escritorNombrado(), direccionDe(orden.at(1)));
}

// A node that is not in step with the others (here desynchronised, as a node giving a joining node
// its state is) is passed by when the workstations' node is chosen; once chosen, a node stays the
// workstations' while it gives its state, and a node back in step takes nobody back.
TEST_F(Galera, UnNodoQueNoEstaAlDiaNoSeEligeParaEscribir)
{
    const QList<int> orden = nodesInAddressOrder();
    const auto nodo = [](qv::Connection& c) { return scalarOn(c, QStringLiteral("SELECT @@wsrep_node_name")).toString(); };
    const auto desync = [&](int n, bool on) {
        adminOn(nodeSocket(n), QString())->executeStatement(QStringLiteral("SET GLOBAL wsrep_desync = %1").arg(on ? 1 : 0));
        return esperarEstado(n, "WSREP_LOCAL_STATE", on ? QStringLiteral("2") : QStringLiteral("4"));
    };
    ASSERT_TRUE(desync(orden.first(), true));
    const QString elegido = nodo(*workstationOn(nodeSocket(orden.first())));
    const QString entrando =
        nodo(*workstationOn(nodeSocket(orden.first()) + QLatin1Char(',') + nodeSocket(orden.last()), true));
    ASSERT_TRUE(desync(orden.first(), false));
    EXPECT_EQ(elegido, nodeName(orden.at(1)));
    EXPECT_EQ(entrando, nodeName(orden.last())) << "se entró por un nodo que no estaba al día";
    EXPECT_EQ(escritorNombrado(), direccionDe(orden.at(1)));
    EXPECT_EQ(nodo(*workstationOn(nodeSocket(orden.first()))), nodeName(orden.at(1)));

    auto puesto = workstationOn(nodeSocket(orden.last()));
    ASSERT_TRUE(desync(orden.at(1), true));
    const QString nuevo = nodo(*workstationOn(nodeSocket(orden.first())));
    const qv::ConnectionTimeouts normales = qv::connectionTimeouts();
    qv::ConnectionTimeouts seguido = normales;
    seguido.writerCheckSeconds = 1;
    qv::setConnectionTimeouts(seguido);
    QThread::msleep(1200);
    const QString trabajando = nodo(*puesto);
    qv::setConnectionTimeouts(normales);
    ASSERT_TRUE(desync(orden.at(1), false));
    EXPECT_EQ(nuevo, nodeName(orden.at(1)));
    EXPECT_EQ(trabajando, nodeName(orden.at(1)));
}

// A session moved to the node the workstations write through between two calls of a report keeps
// what the first call prepared: the report's key goes with it, and the new node holds the rows.
TEST_F(Galera, UnPuestoQueCambiaDeNodoConservaLoPreparadoDelInforme)
{
    prepararDatosEnElCluster();
    const QList<int> orden = nodesInAddressOrder();
    const auto nodo = [](qv::Connection& c) { return scalarOn(c, QStringLiteral("SELECT @@wsrep_node_name")).toString(); };
    auto puesto = workstationOn(nodeSocket(orden.first()));
    ASSERT_EQ(nodo(*puesto), nodeName(orden.first()));
    ASSERT_GT(qvtest::saveAndNumber(*puesto, factura, QStringLiteral("informe"), kPuntoVenta), 0);
    puesto->callExecute(QStringLiteral("RptCuentaCorrienteCliente"), {qvtest::SalesLoadInvoice::kCliente});
    const QString clave = scalarOn(*puesto, QStringLiteral("SELECT @qvRptClaveConexion")).toString();
    ASSERT_EQ(clave.size(), 36);
    const QString otro = direccionDe(orden.at(1));
    adminOn(nodeSocket(orden.first()))->query(QStringLiteral("UPDATE vel_clusterescritor SET cesDireccion = ?"), {otro});
    const qv::ConnectionTimeouts normales = qv::connectionTimeouts();
    qv::ConnectionTimeouts seguido = normales;
    seguido.writerCheckSeconds = 1;
    qv::setConnectionTimeouts(seguido);
    QThread::msleep(1200);
    qv::Recordset informe = puesto->callRecordset(QStringLiteral("getRptCuentaCorrienteCliente"), {qvtest::SalesLoadInvoice::kCliente});
    qv::setConnectionTimeouts(normales);
    EXPECT_EQ(nodo(*puesto), nodeName(orden.at(1)));
    EXPECT_EQ(scalarOn(*puesto, QStringLiteral("SELECT @qvRptClaveConexion")).toString(), clave);
    EXPECT_GT(informe.RecordCount(), 0) << "el informe preparado se perdió al cambiar de nodo";
}

// A node that lost its data joins by a full state transfer while a workstation saves through the
// node every workstation writes through, chosen as its donor: that node goes on saving while it
// gives its state (a transfer that blocked the donor would hold every save until it ended), and
// the joined node holds every invoice.
TEST_F(Galera, UnNodoQueSeUnePorTransferenciaCompletaNoDetieneAlDonante)
{
    prepararDatosEnElCluster();
    const QList<int> orden = nodesInAddressOrder();
    const int nuevo = orden.last() != 1 ? orden.last() : orden.at(1);
    ASSERT_NE(orden.first(), nuevo);
    ASSERT_TRUE(runCluster({QStringLiteral("node-stop"), clusterDir(), QString::number(nuevo)}));
    std::atomic<bool> uniendo{true};
    std::atomic<int> durante{0}, guardadas{0};
    QString error;
    std::thread puesto([&] {
        try {
            auto c = workstationOn(nodeSocket(orden.first()));
            while (uniendo || guardadas < 20) {
                qvtest::saveAndNumber(*c, factura, QStringLiteral("sst"), kPuntoVenta);
                ++guardadas;
                // Saved while the writing node was giving its state (Donor/Desynced).
                if (uniendo && estadoDe(orden.first(), "WSREP_LOCAL_STATE") == QLatin1String("2")) ++durante;
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            uniendo = false;
        }
    });
    const bool unido =
        runCluster({QStringLiteral("node-replace"), clusterDir(), QString::number(nuevo), QString::number(orden.first())});
    uniendo = false;
    puesto.join();
    ASSERT_TRUE(unido) << "el nodo no se unió";
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GE(durante.load(), 5) << "el donante apenas guardó mientras daba su estado";
    auto n = adminOn(nodeSocket(nuevo));
    n->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n, guardadas.load());
}

// Every port a node listens on (SQL, group, incremental and full state transfer) lies outside the
// range the system hands out to outgoing connections: a transfer listener whose port a client
// connection of the moment had taken could not open, and the joining node gave its transfer up.
TEST_F(Galera, LosPuertosDeLosNodosNoChocanConLosDeLasConexionesSalientes)
{
    QFile rango(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    ASSERT_TRUE(rango.open(QIODevice::ReadOnly));
    const QStringList limites = QString::fromLatin1(rango.readAll()).simplified().split(QLatin1Char(' '));
    ASSERT_EQ(limites.size(), 2);
    const int desde = limites.at(0).toInt(), hasta = limites.at(1).toInt();
    QSet<int> todos;
    for (int i = 1; i <= 3; ++i) {
        QFile f(clusterDir() + QStringLiteral("/node%1/ports").arg(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QStringList puertos = QString::fromLatin1(f.readAll()).simplified().split(QLatin1Char(' '));
        ASSERT_EQ(puertos.size(), 4) << "nodo " << i;
        for (const QString& p : puertos) {
            EXPECT_TRUE(p.toInt() > 0 && (p.toInt() < desde || p.toInt() > hasta))
                << "nodo " << i << ": el puerto " << p.toStdString() << " está entre " << desde << " y " << hasta;
            todos.insert(p.toInt());
        }
    }
    // And no port given twice, to two nodes or to one.
    EXPECT_EQ(todos.size(), 12);
}

// Workstations given different nodes, one each (as a load balancer shares them out), and one given
// the three in another order, all write through the same node, the first in address order: saving
// and numbering at once at one point of sale, none loses a certification to another and the
// numbers run 1..N once each; a tool that asks for the node it names stays there.
TEST_F(Galera, PuestosDadosNodosDistintosEscribenPorElMismoNodo)
{
    prepararDatosEnElCluster();
    const QString primero = nodeName(nodesInAddressOrder().first());
    const QStringList dados{nodeSocket(1), nodeSocket(2), nodeSocket(3),
                            nodeSocket(3) + QLatin1Char(',') + nodeSocket(2) + QLatin1Char(',') + nodeSocket(1)};
    for (const QString& dado : dados)
        EXPECT_EQ(scalarOn(*workstationOn(dado), QStringLiteral("SELECT @@wsrep_node_name")).toString(), primero) << dado.toStdString();
    EXPECT_EQ(scalarOn(*workstationOn(nodeSocket(2), true), QStringLiteral("SELECT @@wsrep_node_name")).toString(),
              nodeName(2));

    const long long fallasAntes = certFailures();
    std::atomic<int> stored{0};
    std::vector<Workstation> puestos;
    for (const QString& dado : dados) puestos.push_back(Workstation{dado, 40, &factura, &stored, {}});
    std::vector<std::thread> hilos;
    for (Workstation& p : puestos) hilos.emplace_back([&p] { p.run(); });
    for (std::thread& h : hilos) h.join();
    for (const Workstation& p : puestos) ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(stored.load(), 160);
    EXPECT_EQ(certFailures() - fallasAntes, 0) << "dos nodos escribieron las mismas filas";
    auto n = adminOn(nodeSocket(3));
    n->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n, 160);
}

// The README's cluster set-up: scripts/server-setup through one node's socket; the first
// administrator then logs in through another node (given every node, as a workstation's ini lists
// them), makes a backup, and the maintenance and report accounts, with their rights, are on every
// node.
TEST_F(Galera, LaPuestaEnMarchaPorUnNodoSirveEnTodos)
{
    QTemporaryDir datos;
    const QString base = QStringLiteral("qvt_firma");
    QString out;
    ASSERT_EQ(qvtest::runProjectScript(QStringLiteral("server-setup"), {nodeSocket(1), base, datos.filePath(QStringLiteral("datos"))}, &out,
                                       {QStringLiteral("QUELVORANT_ADMIN=qvt_jefe"), QStringLiteral("QUELVORANT_ADMIN_PASSWORD=la primera")}),
              0) << out.toStdString();

    qv::ConnectionSettingsType& s = qv::ConnectionSettings();
    const qv::ConnectionSettingsType antes = s;
    s = qv::ConnectionSettingsType();
    s.driver = QStringLiteral("MariaDB");
    s.server = nodeSocket(2) + QLatin1Char(',') + nodeSocket(3) + QLatin1Char(',') + nodeSocket(1);
    s.database = base;
    s.user = QStringLiteral("qvt_jefe");
    s.password = qv::MD5().DigestStrToHexStr(QStringLiteral("la primera"));
    bool entro = false;
    QString copia, error;
    try {
        qv::OpenConnections();
        entro = qv::clsSistema().login(s.user, s.password);
        QDir(datos.path()).mkpath(QStringLiteral("copias"));
        copia = QDir(datos.filePath(QStringLiteral("copias"))).filePath(qv::clsAppHerramientas().crearBackup(datos.filePath(QStringLiteral("copias"))));
    } catch (const qv::Error& e) {
        error = e.text();
    }
    s = antes;
    EXPECT_TRUE(entro) << error.toStdString();
    EXPECT_TRUE(QFileInfo(copia).isFile()) << error.toStdString();
    for (int i = 1; i <= 3; ++i) {
        auto c = adminOn(nodeSocket(i), QString());
        c->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        EXPECT_EQ(scalarOn(*c, QStringLiteral("SELECT COUNT(*) FROM mysql.db WHERE Db IN ('qvt_firma', 'qvt\\_firma\\_restauracion') "
                                              "AND User IN ('mantenimiento', 'reporte', 'qvt_jefe')")).toInt(), 3)
            << "nodo " << i;
        EXPECT_EQ(scalarOn(*c, QStringLiteral("SELECT COUNT(*) FROM mysql.tables_priv WHERE Db = 'qvt_firma' AND User = 'reporte'")).toInt() > 0,
                  true) << "nodo " << i;
    }
    TestDb::admin().executeStatement(QStringLiteral("DROP DATABASE IF EXISTS qvt_firma"));
    TestDb::admin().executeStatement(QStringLiteral("DROP USER IF EXISTS 'qvt_jefe'@'%', 'mantenimiento'@'%', 'reporte'@'%'"));
}

// The errors a node answers while it leaves its group, or shuts down (its commit not replicated,
// 1180; a statement in flight ended, 1053; one interrupted by the group's library, 1317), reach
// the clerk as the lost-connection message with nothing stored, as for a session lost (2013); the
// save pressed again goes through another node when the node left its group, and is stored once.
TEST_F(Galera, LosErroresDeUnNodoQueDejaSuGrupoSonUnaConexionPerdida)
{
    prepararDatosEnElCluster();
    TestDb::admin().executeStatement(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE qvt_nodo_responde(IN pNodo VARCHAR(64), IN pNumero INT, IN pTexto VARCHAR(200)) "
        "BEGIN IF @@wsrep_node_name = pNodo THEN SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = pNumero, MESSAGE_TEXT = pTexto; "
        "END IF; END"));
    const QList<int> orden = nodesInAddressOrder();
    auto puesto = workstationOn(nodeSocket(orden.first()) + QLatin1Char(',') + nodeSocket(orden.at(1)) + QLatin1Char(',')
                                + nodeSocket(orden.last()));
    const auto nodo = [](qv::Connection& c) { return scalarOn(c, QStringLiteral("SELECT @@wsrep_node_name")).toString(); };
    struct Caso { int numero; const char* texto; bool otroNodo; };
    const Caso casos[] = {
        {1180, "Error while appending streaming replication fragment(provider status: Not connected to Primary Component)", true},
        {1053, "Server shutdown in progress", true},
        {1317, "Query execution was interrupted", false},
    };
    auto n1 = adminOn(nodeSocket(1));
    n1->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    const auto guardadas = [&](const QString& nota) {
        return scalarOn(*n1, QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtNota = '%1'").arg(nota)).toInt();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // A note of this run alone: the cluster keeps the invoices of earlier runs.
        const QString nota = QStringLiteral("nodo responde %1 %2").arg(c.numero).arg(QDateTime::currentMSecsSinceEpoch());
        const QString antes = nodo(*puesto);
        int numero = 0;
        QString texto;
        try {
            qv::runInTransaction(*puesto, [&] {
                puesto->callRecordset(QStringLiteral("addVentaFacturaVenta"), factura.argumentos(nota));
                puesto->callRecordset(QStringLiteral("qvt_nodo_responde"),
                                      {antes, c.numero, QString::fromLatin1(c.texto)});
                return true;
            });
        } catch (const qv::DbError& e) {
            numero = e.number();
            texto = e.description();
        }
        EXPECT_TRUE(qv::isConnectionLost(numero)) << numero << " " << texto.toStdString();
        EXPECT_EQ(texto, qv::connectionLostMessage());
        EXPECT_EQ(guardadas(nota), 0);
        EXPECT_GT(qvtest::saveAndNumber(*puesto, factura, nota, kPuntoVenta), 0);
        EXPECT_EQ(guardadas(nota), 1);
        if (c.otroNodo) EXPECT_NE(nodo(*puesto), antes);
    }
    TestDb::admin().executeStatement(QStringLiteral("DROP PROCEDURE qvt_nodo_responde"));
}

// A report's reads wait for their node to hold what the group committed before them; a node that
// cannot apply it (here its appliers held by a read lock on every table) answers within its bound
// of a few seconds, and the clerk reads so in words: no conflict run again, no two minutes' wait.
// Once the node applies again the same session reads.
TEST_F(Galera, UnaLecturaQueElNodoNoPuedeAlcanzarLoDiceEnPalabras)
{
    const QList<int> orden = nodesInAddressOrder();
    auto informe = std::make_unique<qv::Connection>();
    qv::ConnectionSettingsType a = settings(nodeSocket(orden.first()), osUser(), QString(), TestDb::database());
    a.sameNode = false;
    informe->open(a);
    informe->waitForClusterWrites();
    ASSERT_EQ(scalarOn(*informe, QStringLiteral("SELECT @@wsrep_node_name")).toString(), nodeName(orden.first()));
    auto bloqueo = adminOn(nodeSocket(orden.first()));
    auto otro = adminOn(nodeSocket(orden.last()));
    bloqueo->executeStatement(QStringLiteral("FLUSH TABLES WITH READ LOCK"));
    otro->executeStatement(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('mientras el nodo espera')"));
    int numero = 0;
    QString texto;
    try {
        informe->query(QStringLiteral("SELECT COUNT(*) FROM vel_marcas"));
    } catch (const qv::DbError& e) {
        numero = e.number();
        texto = e.description();
    }
    bloqueo->executeStatement(QStringLiteral("UNLOCK TABLES"));
    EXPECT_EQ(numero, 1969) << texto.toStdString();
    EXPECT_EQ(texto, qv::causalReadTimeoutMessage());
    EXPECT_EQ(scalarOn(*informe, QStringLiteral("SELECT COUNT(*) FROM vel_marcas WHERE marDescripcion = 'mientras el nodo espera'")).toInt(), 1);
    otro->executeStatement(QStringLiteral("DELETE FROM vel_marcas WHERE marDescripcion = 'mientras el nodo espera'"));
}

} // namespace
