// Numbers proposed at one point of sale: workstations asking at once are each proposed their own
// number, in turn; a proposal left unused (the dialog cancelled) is proposed again once it lapses,
// and one the series went past is not; a proposal never waits for a save that holds the series.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using qvtest::TestDb;

namespace {

class Propuestas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        qvtest::prepareSalesLoad(TestDb::admin(), s, 2);
        f = qvtest::salesLoadInvoice(s, TestDb::socket());
        c.open(qvtest::salesLoadSettings(s, 1, TestDb::socket()));
        otro.open(qvtest::salesLoadSettings(s, 2, TestDb::socket()));
    }
    int factura(qv::Connection& k)
    {
        return k.callRecordset(QStringLiteral("addVentaFacturaVenta"), f.argumentos(QStringLiteral("propuestas"))).at(0, 0).toInt();
    }
    int propuesta(qv::Connection& k, int id)
    {
        return k.callRecordset(QStringLiteral("getVentasNroFactura"), {id, 1, QStringLiteral("FV"), s.puntoVenta}).at(0, 0).toInt();
    }
    int numerar(qv::Connection& k, int id, int nro)
    {
        return k.callRecordset(QStringLiteral("setVentasNroFactura"), {id, double(nro), QStringLiteral("FV"), s.puntoVenta, 0, 0,
                                                                      QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0"), QStringLiteral("0")})
            .at(0, 0)
            .toInt();
    }
    void caducar() { TestDb::admin().query(QStringLiteral("UPDATE vel_numeracionpropuesta SET nprVence = NOW() - INTERVAL 1 SECOND")); }

    qvtest::SalesLoadSetup s;
    qvtest::SalesLoadInvoice f;
    qv::Connection c, otro;
};

TEST_F(Propuestas, CadaPuestoTieneSuNumeroYLoGuardaEnSuTurno)
{
    const int a = factura(c), b = factura(otro);
    EXPECT_EQ(propuesta(c, a), 1);
    EXPECT_EQ(propuesta(otro, b), 2);
    EXPECT_EQ(propuesta(c, a), 1);  // asked again: still its own
    // The second stores first; the first's number waits for it.
    EXPECT_EQ(numerar(otro, b, 2), 1);
    EXPECT_EQ(propuesta(c, a), 1);
    EXPECT_EQ(numerar(c, a, 1), 1);
    EXPECT_EQ(propuesta(c, factura(c)), 3);
}

TEST_F(Propuestas, UnaPropuestaAbandonadaSeVuelveAProponerAlCaducar)
{
    const int a = factura(c), b = factura(otro), d = factura(otro);
    EXPECT_EQ(propuesta(c, a), 1);  // the dialog is cancelled: 1 stays unused
    EXPECT_EQ(propuesta(otro, b), 2);
    caducar();
    EXPECT_EQ(propuesta(otro, d), 1);
    EXPECT_EQ(numerar(otro, d, 1), 1);
    // The first workstation comes back: its lapsed number went to another invoice, so it is refused
    // and it is proposed the lowest one free (the second's, lapsed too).
    EXPECT_EQ(numerar(c, a, 1), -16);
    EXPECT_EQ(propuesta(c, a), 2);
    // A number typed above a gap moves the series past the proposals below it: they are not
    // proposed again.
    EXPECT_EQ(numerar(otro, b, 5), 1);
    caducar();
    EXPECT_EQ(propuesta(otro, factura(otro)), 6);
}

// Saves holding their transaction open (inside the program's transaction: an invoice numbered
// with its proposal, another with a number typed for a pre-printed form) while three other
// invoices are proposed numbers: each proposal is answered while the saves still hold the series
// (proposals touch no row a save locks, nor each other's), each a number of its own, held in its
// invoice's one row; asked again once the saves committed, none is proposed a saved number, and
// each stores its own.
TEST_F(Propuestas, UnaPropuestaNoEsperaAUnGuardado)
{
    const int a = factura(c), a2 = factura(c), b = factura(otro), d = factura(otro);
    qv::Connection tercero;
    tercero.open(qvtest::salesLoadSettings(s, 1, TestDb::socket()));
    const int e = factura(tercero);
    ASSERT_EQ(propuesta(c, a), 1);
    c.executeStatement(QStringLiteral("START TRANSACTION"));
    ASSERT_EQ(numerar(c, a, 1), 1);
    ASSERT_EQ(numerar(c, a2, 2), 1);

    std::atomic<int> pb{0}, pd{0}, pe{0};
    std::thread t([&] {
        pb = propuesta(otro, b);
        pe = propuesta(tercero, e);
        pd = propuesta(otro, d);
    });
    // A hang bound: the proposals come back while the save's transaction is still open.
    QElapsedTimer reloj;
    reloj.start();
    while (pd == 0 && reloj.elapsed() < 8000) QThread::msleep(20);
    const bool respondidas = pd != 0;
    c.executeStatement(QStringLiteral("COMMIT"));
    t.join();
    ASSERT_TRUE(respondidas) << "una propuesta esperó al guardado";
    EXPECT_NE(pb.load(), pe.load());
    EXPECT_NE(pd.load(), pe.load());
    EXPECT_NE(pb.load(), pd.load());
    const auto filas = [&](const QString& que) {
        return TestDb::scalar(QStringLiteral("SELECT %1 FROM vel_numeracionpropuesta WHERE pvtPuntoVentaId = ? "
                                             "AND nprDocumentoId IN (?, ?, ?)").arg(que),
                              {s.puntoVenta, b, d, e})
            .toInt();
    };
    EXPECT_EQ(filas(QStringLiteral("COUNT(*)")), 3);
    EXPECT_EQ(filas(QStringLiteral("COUNT(DISTINCT nprNumero)")), 3);
    // The saves' 1 and 2 are committed: whoever was proposed one moves on, the others keep theirs.
    const int nb = propuesta(otro, b), nd = propuesta(otro, d), ne = propuesta(tercero, e);
    EXPECT_EQ(QSet<int>({nb, nd, ne}), QSet<int>({3, 4, 5}));
    EXPECT_EQ(numerar(otro, d, nd), 1);
    EXPECT_EQ(numerar(tercero, e, ne), 1);
    EXPECT_EQ(numerar(otro, b, nb), 1);
    // A stored invoice's proposal is gone with its save.
    EXPECT_EQ(filas(QStringLiteral("COUNT(*)")), 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_numeracionpropuesta WHERE nprDocumentoId = ?"), {a}).toInt(), 0);
}

// Two saves, each holding its transaction, number two series at once (as kinds and points of sale
// are named by the saving procedures, and as an invoice is given back its number): each locks its
// own series' row alone, so the second never waits for the first (here a lock wait of 1 s would
// answer 1205).
TEST_F(Propuestas, CadaSerieBloqueaSoloSuFila)
{
    qv::Connection& a = TestDb::admin();
    qv::Connection b;
    TestDb::openAdmin(b);
    b.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    for (qv::Connection* k : {&a, &b}) k->executeStatement(QStringLiteral("START TRANSACTION"));
    a.executeStatement(QStringLiteral("SET @tipo = 'FV'"));
    a.executeStatement(QStringLiteral("CALL setNumeracionSiguiente(@tipo, 9901, 0, @n)"));
    b.executeStatement(QStringLiteral("SET @tipo = 'FV'"));
    QString error;
    try {
        b.executeStatement(QStringLiteral("CALL setNumeracionSiguiente(@tipo, 9902, 0, @n)"));
        b.executeStatement(QStringLiteral("CALL setNumeracionUsado(@tipo, 9903, 0, 7)"));
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    for (qv::Connection* k : {&a, &b}) k->executeStatement(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace
