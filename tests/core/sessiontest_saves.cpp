// Workstations at once on the test server: ten counters saving and numbering invoices of the
// same products, a workstation whose network goes silent inside a transaction, a lock wait that
// times out, a lost session, and the strict mode every session runs in.
#include "MessageRecorder.h"
#include "Relay.h"
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>

using qvtest::TestDb;

namespace {

qvtest::SalesLoadSetup s_setup;
qvtest::SalesLoadInvoice s_factura;

int guardadas(const QString& nota) { return qvtest::salesLoadStored(TestDb::admin(), nota); }

std::unique_ptr<qv::Connection> puesto(int i)
{
    auto c = std::make_unique<qv::Connection>();
    c->open(qvtest::salesLoadSettings(s_setup, i, TestDb::socket()));
    return c;
}

class Mostradores : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        qvtest::prepareSalesLoad(TestDb::admin(), s_setup, 10);
        s_factura = qvtest::salesLoadInvoice(s_setup, TestDb::socket());
    }
    // Stock back to its start and the point of sale's numbers free again.
    void SetUp() override { qvtest::prepareSalesLoad(TestDb::admin(), s_setup, 0); }
};

TEST_F(Mostradores, DiezPuestosVendenLosMismosProductosSinPerderNiRepetirNada)
{
    const qvtest::SalesLoadResult r = qvtest::runSalesLoad(s_setup, s_factura, QStringLiteral("diez"), 10, 15, {TestDb::socket()});
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.stored, 150);
    // What is stored, however the server scheduled the saves (a save it ran again after a conflict
    // counts once): 150 invoices, each whole and numbered once, the numbers 1..150, the stock right.
    const QStringList faltas = qvtest::checkSalesLoad(TestDb::admin(), s_setup, QStringLiteral("diez"), 150);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    std::cout << "[ carga ] 10 puestos, 150 facturas de 5 renglones: " << r.perSecond << " por segundo, p50 " << r.p50Ms
              << " ms, p99 " << r.p99Ms << " ms, " << r.conflictsRerun << " repetidas por conflicto\n";
}

// A workstation's network goes quiet after its save, inside the transaction the program holds: the
// server ends that transaction after its idle timeout (here 2 s for the session; 60 s on the
// servers), another counter's save of the same products passes, and the silent workstation gets
// the Spanish message of a lost session, nothing of its invoice stored; its next action opens a
// new session.
TEST_F(Mostradores, UnPuestoSinRedNoBloqueaALosDemas)
{
    const int puerto = TestDb::port();
    ASSERT_GT(puerto, 0);
    qvtest::Relay red(puerto);
    qv::Connection mudo;
    qvtest::openSalesLoadThroughRelay(mudo, s_setup, 1, red.port(), 4);
    mudo.executeStatement(QStringLiteral("SET SESSION idle_transaction_timeout = 2"));

    std::atomic<bool> guardo{false}, callado{false};
    int numero = 0;
    QString texto;
    std::thread t([&] {
        try {
            qv::runInTransaction(mudo, [&] {
                const int id = mudo.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(QStringLiteral("mudo")))
                                   .at(0, 0)
                                   .toInt();
                guardo = id > 0;
                while (!callado) QThread::msleep(10);
                mudo.callRecordset(QStringLiteral("getVentasNroFactura"), {id, 1, QStringLiteral("FV"), s_setup.puntoVenta});
                return true;
            });
        } catch (const qv::DbError& e) {
            numero = e.number();
            texto = e.description();
        }
        guardo = true;
    });
    while (!guardo) QThread::msleep(10);
    red.silence();
    callado = true;

    auto otro = puesto(2);
    QElapsedTimer reloj;
    reloj.start();
    const int id = qvtest::saveAndNumber(*otro, s_factura, QStringLiteral("otro"), s_setup.puntoVenta);
    const qint64 espera = reloj.elapsed();
    t.join();
    EXPECT_GT(id, 0);
    EXPECT_LT(espera, 10000) << "el otro puesto esperó " << espera << " ms";
    EXPECT_TRUE(qv::isConnectionLost(numero)) << numero << " " << texto.toStdString();
    EXPECT_EQ(texto, qv::connectionLostMessage());
    EXPECT_EQ(guardadas(QStringLiteral("mudo")), 0);
    EXPECT_EQ(guardadas(QStringLiteral("otro")), 1);
    // Connections made now forward again: the next action opens the session again, once.
    EXPECT_EQ(mudo.callRecordset(QStringLiteral("getVentasFacturaTipoById"), {1}).RecordCount(), 1);
}

// Another session holds a product's stock row longer than this session's lock wait (1 s): the
// save is run again by the data layer, called alone, inside a transaction of the program's, and
// through the invoice document inside the order invoicing's transaction, never shown as a
// failure; each stores its invoice once.
TEST_F(Mostradores, UnaEsperaDeBloqueoVencidaSeRepite)
{
    enum Modo { Sola, EnTransaccion, DesdeElDocumento };
    for (Modo modo : {Sola, EnTransaccion, DesdeElDocumento}) {
        SCOPED_TRACE(int(modo));
        const QString nota = QStringLiteral("espera%1").arg(int(modo));
        TestDb::connectAs(QStringLiteral("qvt_puesto3"), s_setup.clave);
        qv::Connection& c = qv::MainConnection();
        c.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        qv::clsAppVentasFactura doc;
        qvtest::fillSalesLoadDocument(doc, s_setup);
        qvtest::MessageRecorder mensajes;

        qv::Connection& admin = TestDb::admin();
        admin.executeStatement(QStringLiteral("START TRANSACTION"));
        admin.query(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ? FOR UPDATE"),
                    {s_setup.productos.last(), s_setup.deposito});
        const long long antes = qv::conflictRetries();
        int id = 0;
        std::thread t([&] {
            try {
                if (modo == Sola) {
                    id = c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(nota)).at(0, 0).toInt();
                } else if (modo == EnTransaccion) {
                    qv::runInTransaction(c, [&] {
                        id = c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(nota)).at(0, 0).toInt();
                        return id > 0;
                    });
                } else {
                    qv::runInTransaction(c, [&] {
                        QString acopio, cuotas;
                        id = doc.addFactura(qvtest::SalesLoadInvoice::kCliente, QDate(2025, 3, 10), 1, 1, qv::Currency(), 1, 1, 0, 2, 0, qv::Currency(),
                                            qv::Currency(), QString(), 1, nota, 0, 0, acopio, 1, cuotas, 1,
                                            QStringLiteral("<ROOT></ROOT>"), QString(), QString(), 0, 0);
                        return id > 0;
                    });
                }
            } catch (const qv::Error& e) {
                ADD_FAILURE() << e.text().toStdString();
            }
        });
        QThread::msleep(1600);
        admin.executeStatement(QStringLiteral("COMMIT"));
        t.join();
        EXPECT_GT(id, 0);
        EXPECT_GE(qv::conflictRetries() - antes, 1);
        EXPECT_EQ(guardadas(nota), 1);
        EXPECT_TRUE(mensajes.shown.empty()) << mensajes.shown.front().text.toStdString();
    }
}

// A bulk insert that loses a deadlock while it waits for a table's auto-increment lock gets 1467,
// not 1213, its transaction rolled back all the same: a conflict the data layer runs again.
TEST_F(Mostradores, UnInterbloqueoEnElAutoincrementoSeRepite)
{
    qv::Connection& admin = TestDb::admin();
    admin.executeStatement(QStringLiteral("CREATE OR REPLACE TABLE qvt_autoinc_intentos (n INT NOT NULL) ENGINE=InnoDB"));
    admin.executeStatement(QStringLiteral("INSERT INTO qvt_autoinc_intentos VALUES (0)"));
    admin.executeStatement(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE qvt_autoinc_una_vez() BEGIN "
        "  UPDATE qvt_autoinc_intentos SET n = n + 1; "
        "  IF (SELECT n FROM qvt_autoinc_intentos) = 1 THEN "
        "    SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1467, MESSAGE_TEXT = 'Failed to read auto-increment value from storage engine'; "
        "  END IF; "
        "  SELECT 7 AS Resultado; "
        "END"));
    const long long antes = qv::conflictRetries();
    EXPECT_EQ(admin.callRecordset(QStringLiteral("qvt_autoinc_una_vez"), {}).at(0, 0).toInt(), 7);
    EXPECT_EQ(qv::conflictRetries() - antes, 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT n FROM qvt_autoinc_intentos")).toInt(), 2);
    admin.executeStatement(QStringLiteral("DROP PROCEDURE qvt_autoinc_una_vez"));
    admin.executeStatement(QStringLiteral("DROP TABLE qvt_autoinc_intentos"));
}

// A session the server dropped: the clerk reads the Spanish message without the number, and the
// next action opens a new session; when the server cannot be reached, the same message again.
TEST_F(Mostradores, UnaConexionPerdidaSeInformaEnCastellanoYSeReabreUnaVez)
{
    const int puerto = TestDb::port();
    ASSERT_GT(puerto, 0);
    auto red = std::make_unique<qvtest::Relay>(puerto);
    qv::ConnectionSettings() = qvtest::salesLoadSettings(s_setup, 4, QStringLiteral("127.0.0.1"), red->port());
    qv::OpenConnections();
    auto sesion = [] { return qv::MainConnection().query(QStringLiteral("SELECT CONNECTION_ID()")).at(0, 0).toLongLong(); };
    const auto cortar = [&] {
        TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(sesion()));
    };
    const auto llamar = [] { qv::CallProcedureRecordset(QStringLiteral("getVentasFacturaTipoById"), {1}); };

    const long long primera = sesion();
    cortar();
    {
        qvtest::MessageRecorder mensajes;
        qv::runGuarded(llamar);
        ASSERT_EQ(mensajes.shown.size(), 1u);
        EXPECT_EQ(mensajes.shown[0].text, qv::connectionLostMessage());
    }
    EXPECT_NO_THROW(llamar());
    EXPECT_NE(sesion(), primera);

    cortar();
    red.reset(); // the server out of reach from now on
    for (int i = 0; i < 2; ++i) {
        qvtest::MessageRecorder mensajes;
        qv::runGuarded(llamar);
        ASSERT_EQ(mensajes.shown.size(), 1u) << "intento " << i;
        EXPECT_EQ(mensajes.shown[0].text, qv::connectionLostMessage()) << "intento " << i;
    }
}

// Every session runs strict, whatever the server's own mode: an impossible or zero date is
// refused, nothing stored; and the servers this system starts keep every commit and end idle
// transactions within a minute.
// Waits (briefly, polling) until a save runs its stock statement, where it waits for the stock
// row held by the other session.
bool guardaEsperandoStock()
{
    for (int i = 0; i < 500; ++i) {
        if (TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist "
                                          "WHERE INFO LIKE 'INSERT INTO vel_stock %'")).toInt() > 0) {
            QThread::msleep(50);
            return true;
        }
        QThread::msleep(10);
    }
    return false;
}

// Two sessions lock each other's stock rows: the server picks the save as the loser of a real
// deadlock (the other transaction has changed far more rows), the save's transaction is undone,
// and the data layer runs the save again; it is stored once, and the clerk is told nothing.
TEST_F(Mostradores, UnInterbloqueoRealSeRepiteYSeGuardaUnaVez)
{
    qv::Connection& admin = TestDb::admin();
    admin.executeStatement(QStringLiteral("CREATE OR REPLACE TABLE qvt_peso (n INT NOT NULL PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB"));
    admin.executeStatement(QStringLiteral("INSERT INTO qvt_peso SELECT seq, 0 FROM seq_1_to_3000"));
    TestDb::connectAs(QStringLiteral("qvt_puesto3"), s_setup.clave);
    qv::Connection& c = qv::MainConnection();
    const long long antes = qv::conflictRetries();
    admin.executeStatement(QStringLiteral("START TRANSACTION"));
    admin.executeStatement(QStringLiteral("UPDATE qvt_peso SET v = v + 1"));
    const QString stock = QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ? FOR UPDATE");
    admin.query(stock, {s_setup.productos.last(), s_setup.deposito});
    int id = 0;
    QString error;
    std::thread t([&] {
        try {
            id = c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(QStringLiteral("interbloqueo"))).at(0, 0).toInt();
        } catch (const qv::Error& e) {
            error = e.text();
        }
    });
    // The save holds the first products' stock rows and waits for the last one's.
    const bool espera = guardaEsperandoStock();
    bool adminPerdio = false;
    try {
        admin.query(stock, {s_setup.productos.first(), s_setup.deposito});
    } catch (const qv::DbError& e) {
        adminPerdio = e.number() == 1213;
    }
    admin.executeStatement(QStringLiteral("COMMIT"));
    t.join();
    admin.executeStatement(QStringLiteral("DROP TABLE qvt_peso"));
    ASSERT_TRUE(espera) << error.toStdString() << " id " << id;
    ASSERT_FALSE(adminPerdio) << "the server chose the other transaction";
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GT(id, 0);
    EXPECT_GE(qv::conflictRetries() - antes, 1);
    EXPECT_EQ(guardadas(QStringLiteral("interbloqueo")), 1);
}

// A lock wait that the server ends otherwise than as a conflict (here the session's statement time
// limit, error 1969) is a failure of the server, not of the document: the invoice's and the
// collection's saves pass it on as it is (it used to come back as the step's code: -10 "stock",
// -2 "the amount to collect changed"), nothing is stored, and it is not run again.
TEST_F(Mostradores, UnaFallaDelServidorSeDiceComoTalYNoComoFaltaDelDocumento)
{
    qv::Connection& admin = TestDb::admin();
    TestDb::connectAs(QStringLiteral("qvt_puesto3"), s_setup.clave);
    qv::Connection& c = qv::MainConnection();
    // An invoice with its instalment, to be collected below; a box of the clerk's.
    const int factura = c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(QStringLiteral("a cobrar"))).at(0, 0).toInt();
    ASSERT_GT(factura, 0);
    const qv::Recordset cuota = admin.query(
        QStringLiteral("SELECT c.cuvCuotaVentaId, f.cliClienteId, c.cuvMonto FROM vel_cuotasventa c "
                       "JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId WHERE c.fvtFacturaVentaId = ?"),
        {factura});
    ASSERT_EQ(cuota.RecordCount(), 1);
    admin.query(QStringLiteral("INSERT IGNORE INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (9803, 'CAJA PUESTO 3', 1, 1)"));
    admin.query(QStringLiteral("INSERT IGNORE INTO vel_cajausuarios (cajCajaId, usuUsuarioId) "
                               "SELECT 9803, usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_puesto3'"));
    const QString monto = cuota.at(0, 2).toString();
    const QVariantList cobro{cuota.at(0, 1),
                             QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"1\" Pago=\"%2\" CuotaID=\"%3\"/></ROOT>")
                                 .arg(factura).arg(monto).arg(cuota.at(0, 0).toInt()),
                             QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"%1\"/></ROOT>").arg(monto),
                             QStringLiteral("20250310"), 9803, 1};

    struct Caso {
        const char* que;
        const char* bloqueo;
        int fila;
        std::function<int()> guardar;
        std::function<int()> guardados;
    };
    const Caso casos[] = {
        {"factura", "SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1 FOR UPDATE",
         s_setup.productos.last(),
         [&] { return c.callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(QStringLiteral("sin tiempo"))).at(0, 0).toInt(); },
         [&] { return guardadas(QStringLiteral("sin tiempo")); }},
        {"cobro", "SELECT cuvPagado FROM vel_cuotasventa WHERE cuvCuotaVentaId = ? FOR UPDATE", cuota.at(0, 0).toInt(),
         [&] { return c.callRecordset(QStringLiteral("addVentaCobro"), cobro).at(0, 0).toInt(); },
         [&] { return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobrofactura WHERE fvtFacturaVentaId = ?"), {factura}).toInt(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        admin.executeStatement(QStringLiteral("START TRANSACTION"));
        admin.query(QString::fromLatin1(k.bloqueo), {k.fila});
        c.executeStatement(QStringLiteral("SET SESSION max_statement_time = 0.5"));
        const long long antes = qv::conflictRetries();
        int respuesta = 0, numero = 0;
        try {
            respuesta = k.guardar();
        } catch (const qv::DbError& e) {
            numero = e.number();
        }
        c.executeStatement(QStringLiteral("SET SESSION max_statement_time = 0"));
        admin.executeStatement(QStringLiteral("COMMIT"));
        EXPECT_EQ(respuesta, 0) << "answered as a fault of the document";
        EXPECT_EQ(numero, 1969);
        EXPECT_EQ(qv::conflictRetries(), antes);
        EXPECT_EQ(k.guardados(), 0);
        // The same save once the row is free.
        EXPECT_GT(k.guardar(), 0);
    }
}

TEST_F(Mostradores, ModoEstrictoYServidorDurable)
{
    qv::Connection& admin = TestDb::admin();
    const QString global = admin.query(QStringLiteral("SELECT @@GLOBAL.sql_mode")).at(0, 0).toString();
    admin.executeStatement(QStringLiteral("SET GLOBAL sql_mode = ''"));
    auto c = puesto(5);
    admin.query(QStringLiteral("SET GLOBAL sql_mode = ?"), {global});
    const QString modo = c->query(QStringLiteral("SELECT @@SESSION.sql_mode")).at(0, 0).toString();
    for (const char* m : {"STRICT_ALL_TABLES", "NO_ZERO_DATE", "NO_ZERO_IN_DATE", "ERROR_FOR_DIVISION_BY_ZERO"})
        EXPECT_TRUE(modo.split(QLatin1Char(',')).contains(QLatin1String(m))) << m << " en " << modo.toStdString();

    for (const char* fecha : {"20260231", "00000000", "20261301", "20260100"}) {
        const QString nota = QStringLiteral("fecha ") + QLatin1String(fecha);
        int r = 0;
        try {
            r = c->callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(nota, QLatin1String(fecha))).at(0, 0).toInt();
        } catch (const qv::DbError&) {
            r = -1;
        }
        EXPECT_LE(r, 0) << fecha;
        EXPECT_EQ(guardadas(nota), 0) << fecha;
    }
    EXPECT_GT(c->callRecordset(QStringLiteral("addVentaFacturaVenta"), s_factura.argumentos(QStringLiteral("fecha buena"), QStringLiteral("20260228")))
                  .at(0, 0)
                  .toInt(),
              0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFecha = '0000-00-00'")).toInt(), 0);

    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT @@GLOBAL.innodb_flush_log_at_trx_commit")).toInt(), 1);
    const int ocioso = TestDb::scalar(QStringLiteral("SELECT @@GLOBAL.idle_transaction_timeout")).toInt();
    EXPECT_GT(ocioso, 0);
    EXPECT_LE(ocioso, 60);
    // A lock wait ends well before the program's read timeout (120 s) gives the call up.
    EXPECT_LT(TestDb::scalar(QStringLiteral("SELECT @@GLOBAL.innodb_lock_wait_timeout")).toInt(), 60);
}

} // namespace
