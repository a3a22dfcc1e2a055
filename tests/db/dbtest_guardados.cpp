// A save whose answer was lost, sent again by the clerk: the server answers what the first
// sending stored instead of storing it a second time, whether the answer was lost after the
// commit or the save never committed, called alone or inside the program's transaction.
#include "Relay.h"
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using qvtest::TestDb;

namespace {

qvtest::SalesLoadSetup s_setup;
qvtest::SalesLoadInvoice s_factura;

int guardadas(const QString& nota) { return qvtest::salesLoadStored(TestDb::admin(), nota); }

int guardar(qv::Connection& c, const QString& nota)
{
    return c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(nota)).at(0, 0).toInt();
}

long long sesionDe(qv::Connection& c) { return c.query(QStringLiteral("SELECT CONNECTION_ID()")).at(0, 0).toLongLong(); }

// Holds the last product's stock row on the admin session, so that a save waits inside its
// transaction, its invoice already written, until release().
struct StockRetenido {
    StockRetenido()
    {
        TestDb::admin().executeStatement(QStringLiteral("START TRANSACTION"));
        TestDb::admin().query(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ? FOR UPDATE"),
                              {s_setup.productos.last(), s_setup.deposito});
    }
    ~StockRetenido() { release(); }
    void release()
    {
        if (held) TestDb::admin().executeStatement(QStringLiteral("COMMIT"));
        held = false;
    }
    bool held = true;
};

// Until a save runs its stock statement, where it waits for the held stock row (at most 10 s).
bool esperaElStock()
{
    for (int i = 0; i < 1000; ++i) {
        if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist "
                                          "WHERE INFO LIKE 'INSERT INTO vel_stock %'")).toInt() > 0) {
            QThread::msleep(50);
            return true;
        }
        QThread::msleep(10);
    }
    return false;
}

class GuardadoRepetido : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        qvtest::prepareSalesLoad(TestDb::admin(), s_setup, 3);
        s_factura = qvtest::salesLoadInvoice(s_setup, TestDb::socket());
    }
};

// The network dies while the server finishes the save: the invoice is committed, its answer never
// arrives and the clerk reads that the connection was lost. The clerk's second press answers that
// invoice, nothing stored again; a third press, after an answer that arrived, is a new invoice.
TEST_F(GuardadoRepetido, LaRespuestaPerdidaDespuesDelCommitDevuelveLoGuardado)
{
    const int puerto = TestDb::port();
    ASSERT_GT(puerto, 0);
    qvtest::Relay red(puerto);
    qv::Connection c;
    qvtest::openSalesLoadThroughRelay(c, s_setup, 1, red.port(), 3);

    const QString nota = QStringLiteral("respuesta perdida");
    int perdida = 0, respuesta = 0;
    {
        StockRetenido stock;
        std::thread t([&] {
            try {
                respuesta = guardar(c, nota);
            } catch (const qv::DbError& e) {
                perdida = e.number();
            }
        });
        const bool espera = esperaElStock();
        red.silence();
        stock.release();
        t.join();
        ASSERT_TRUE(espera);
    }
    ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida << " / respuesta " << respuesta;
    ASSERT_EQ(guardadas(nota), 1);
    const int guardada = TestDb::scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_facturaventa WHERE fvtNota = ?"), {nota}).toInt();

    EXPECT_EQ(guardar(c, nota), guardada);
    EXPECT_EQ(guardadas(nota), 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa r JOIN vel_facturaventa f "
                                            "ON f.fvtFacturaVentaId = r.fvtFacturaVentaId WHERE f.fvtNota = ?"),
                             {nota}).toInt(),
              s_setup.productos.size());

    const int otra = guardar(c, nota);
    EXPECT_GT(otra, guardada);
    EXPECT_EQ(guardadas(nota), 2);
}

// The session is killed while the save waits, before its commit: the server undoes it, and the
// clerk's second press stores the invoice, once.
TEST_F(GuardadoRepetido, ElGuardadoCortadoAntesDelCommitSeGuardaAlRepetirlo)
{
    qv::Connection c;
    c.open(qvtest::salesLoadSettings(s_setup, 2, TestDb::socket()));
    const long long sesion = sesionDe(c);
    const QString nota = QStringLiteral("cortada antes");
    int perdida = 0;
    {
        StockRetenido stock;
        std::thread t([&] {
            try {
                guardar(c, nota);
            } catch (const qv::DbError& e) {
                perdida = e.number();
            }
        });
        const bool espera = esperaElStock();
        TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(sesion));
        t.join();
        ASSERT_TRUE(espera);
    }
    ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida;
    EXPECT_EQ(guardadas(nota), 0);
    EXPECT_GT(guardar(c, nota), 0);
    EXPECT_EQ(guardadas(nota), 1);
}

// Inside the program's transaction: the work committed on the server and the session went with the
// answer of its commit. The same work run again answers the invoice it stored, nothing twice.
TEST_F(GuardadoRepetido, LaTransaccionDelProgramaCuyoCommitSePerdioNoGuardaDosVeces)
{
    qv::Connection c;
    c.open(qvtest::salesLoadSettings(s_setup, 3, TestDb::socket()));
    const QString nota = QStringLiteral("commit perdido");
    int primera = 0, perdida = 0;
    try {
        qv::runInTransaction(c, [&] {
            primera = guardar(c, nota);
            // The commit reaches the server, its answer does not: the session ends right after it.
            c.executeStatement(QStringLiteral("COMMIT"));
            TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(sesionDe(c)));
            return true;
        });
    } catch (const qv::DbError& e) {
        perdida = e.number();
    }
    ASSERT_TRUE(qv::isConnectionLost(perdida)) << perdida;
    ASSERT_GT(primera, 0);
    ASSERT_EQ(guardadas(nota), 1);
    int segunda = 0;
    EXPECT_TRUE(qv::runInTransaction(c, [&] {
        segunda = guardar(c, nota);
        return segunda > 0;
    }));
    EXPECT_EQ(segunda, primera);
    EXPECT_EQ(guardadas(nota), 1);
}

// A key is its login's own: another login's session that sends it stores its own invoice and
// learns nothing of the other's.
TEST_F(GuardadoRepetido, LaClaveDeOtroUsuarioNoDevuelveSuFactura)
{
    qv::Connection a;
    a.open(qvtest::salesLoadSettings(s_setup, 1, TestDb::socket()));
    const QString nota = QStringLiteral("clave ajena");
    const int suya = guardar(a, nota);
    ASSERT_GT(suya, 0);
    const QString clave = TestDb::scalar(QStringLiteral("SELECT gdaClave FROM vel_guardados WHERE gdaId = ? AND gdaTabla = 'vel_facturaventa'"),
                                         {suya}).toString();
    ASSERT_FALSE(clave.isEmpty());

    qv::Connection b;
    b.open(qvtest::salesLoadSettings(s_setup, 2, TestDb::socket()));
    b.query(QStringLiteral("SET @qvClaveGuardado = ?"), {clave});
    const QVariantList args = s_factura.argumentos(nota);
    QString marcas;
    for (int i = 0; i < args.size(); ++i) marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
    const int otra = b.query(QStringLiteral("CALL addVentaFacturaVenta(%1)").arg(marcas), args).at(0, 0).toInt();
    EXPECT_GT(otra, 0);
    EXPECT_NE(otra, suya);
    EXPECT_EQ(guardadas(nota), 2);
}

} // namespace
