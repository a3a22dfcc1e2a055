// The database on a three-node Galera cluster: what is loaded through one node is on every node,
// accounts reach every node, and workstations on different nodes saving at once get consecutive
// numbers with none twice and none lost, the data layer running again the saves that lost
// certification; a node stopped in the middle leaves the others working and catches up.
#include "TestDb.h"
#include "core/modConect.h"
#include "core/MD5.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using qvtest::TestDb;

namespace {

const QString kBase = QStringLiteral("qv_cluster_prueba");
const QString kLogin = QStringLiteral("qvt_cluster");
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

// A workstation: the test login's session on one server.
std::unique_ptr<qv::Connection> workstationOn(const QString& socket)
{
    auto c = std::make_unique<qv::Connection>();
    c->open(settings(socket, kLogin, qv::MD5().DigestStrToHexStr(kClave), kBase));
    return c;
}

// A save in the shape of every saving procedure: one transaction that takes the next number of a
// series under its lock and stores a document with it; the conflict handler passes 1213 on.
void createSaveProcedure(qv::Connection& admin)
{
    admin.executeStatement(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(kBase));
    admin.executeStatement(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS %1.documentos (docId INT AUTO_INCREMENT PRIMARY KEY, docNumero BIGINT NOT NULL, "
        "docPuesto INT NOT NULL, UNIQUE KEY uk_numero (docNumero)) ENGINE=InnoDB").arg(kBase));
    admin.executeStatement(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE %1.guardarDocumento(IN pPuesto INT) MODIFIES SQL DATA SQL SECURITY DEFINER "
        "BEGIN "
        "  DECLARE vNumero BIGINT; "
        "  DECLARE EXIT HANDLER FOR 1213 BEGIN ROLLBACK; RESIGNAL; END; "
        "  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; SELECT -1 AS Resultado; END; "
        "  START TRANSACTION; "
        "  CALL %2.setNumeracionSiguiente('FV', 901, 1, vNumero); "
        "  INSERT INTO %1.documentos (docNumero, docPuesto) VALUES (vNumero, pPuesto); "
        "  COMMIT; "
        "  SELECT vNumero AS Resultado; "
        "END").arg(kBase, TestDb::database()));
    admin.executeStatement(QStringLiteral("DELETE FROM %1.documentos").arg(kBase));
    admin.executeStatement(QStringLiteral("DELETE FROM %1.vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND pvtPuntoVentaId = 901")
                               .arg(TestDb::database()));
}

void createLoginOn(qv::Connection& admin)
{
    const QString hex = qv::MD5().DigestStrToHexStr(kClave);
    admin.executeStatement(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2'").arg(kLogin, hex));
    admin.executeStatement(QStringLiteral("GRANT EXECUTE ON `%1`.* TO '%2'@'%'").arg(kBase, kLogin));
}

QVariant scalarOn(qv::Connection& c, const QString& sql)
{
    qv::Recordset rs = c.query(sql);
    return rs.RecordCount() ? rs.at(0, 0) : QVariant();
}

// Saves `count` documents from one workstation; every answer must be a number.
struct Workstation {
    QString socket;
    int puesto;
    int count;
    std::atomic<int>* stored;
    QString error;

    void run()
    {
        try {
            auto c = workstationOn(socket);
            for (int i = 0; i < count; ++i) {
                qv::Recordset rs = c->callRecordset(QStringLiteral("guardarDocumento"), {puesto});
                const long long n = rs.RecordCount() ? rs.at(0, 0).toLongLong() : 0;
                if (n <= 0) {
                    error = QStringLiteral("respuesta %1").arg(n);
                    return;
                }
                ++*stored;
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
};

void expectConsecutive(qv::Connection& c, int expected)
{
    qv::Recordset rs = c.query(QStringLiteral("SELECT docNumero FROM %1.documentos ORDER BY docNumero").arg(kBase));
    ASSERT_EQ(rs.RecordCount(), expected);
    for (int r = 0; r < rs.RecordCount(); ++r) ASSERT_EQ(rs.at(r, 0).toLongLong(), r + 1) << "fila " << r;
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
        createSaveProcedure(TestDb::admin());
        createLoginOn(TestDb::admin());
    }
};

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
    createSaveProcedure(TestDb::admin());
    const long long antes = qv::conflictRetries();
    std::atomic<int> stored{0};
    Workstation a{nodeSocket(1), 1, 100, &stored, {}};
    Workstation b{nodeSocket(2), 2, 100, &stored, {}};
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
    expectConsecutive(TestDb::admin(), 200);
    auto n3 = adminOn(nodeSocket(3));
    n3->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n3, 200);
    const long long reintentos = qv::conflictRetries() - antes;
    std::cout << "[ cluster ] 200 guardados desde dos nodos en " << segundos << " s ("
              << 200 / segundos << " por segundo), " << reintentos << " reintentos por conflicto\n";

    // The same saves on the single server of the test run, for comparison.
    const QString single = qEnvironmentVariable("QV_SINGLE_SOCKET");
    if (!single.isEmpty() && QFileInfo::exists(single)) {
        auto admin = adminOn(single);
        createSaveProcedure(*admin);
        createLoginOn(*admin);
        std::atomic<int> s{0};
        Workstation c{single, 1, 100, &s, {}};
        Workstation d{single, 2, 100, &s, {}};
        t.restart();
        std::thread tc([&] { c.run(); });
        std::thread td([&] { d.run(); });
        tc.join();
        td.join();
        const double seg = t.nsecsElapsed() / 1e9;
        ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        expectConsecutive(*admin, 200);
        std::cout << "[ cluster ] el mismo trabajo en un solo servidor: " << seg << " s (" << 200 / seg
                  << " por segundo)\n";
        admin->executeStatement(QStringLiteral("DROP DATABASE %1").arg(kBase));
        admin->executeStatement(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(kLogin));
    }
}

TEST_F(Galera, UnNodoDetenidoNoFrenaALosOtrosYAlVolverSePoneAlDia)
{
    createSaveProcedure(TestDb::admin());
    std::atomic<int> stored{0};
    Workstation a{nodeSocket(1), 1, 150, &stored, {}};
    Workstation b{nodeSocket(2), 2, 150, &stored, {}};
    std::thread ta([&] { a.run(); });
    std::thread tb([&] { b.run(); });
    const bool detenido = runCluster({QStringLiteral("node-stop"), clusterDir(), QStringLiteral("3")});
    ta.join();
    tb.join();
    ASSERT_TRUE(detenido);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    expectConsecutive(TestDb::admin(), 300);

    ASSERT_TRUE(runCluster({QStringLiteral("node-start"), clusterDir(), QStringLiteral("3")}));
    auto n3 = adminOn(nodeSocket(3));
    n3->executeStatement(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    expectConsecutive(*n3, 300);
    EXPECT_EQ(scalarOn(*n3, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                           "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_SIZE'")).toInt(),
              3);
}

} // namespace
