// Numbers proposed at one point of sale: workstations asking at once are each proposed their own
// number, in turn; a proposal left unused (the dialog cancelled) is proposed again once it lapses,
// and one the series went past is not.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <gtest/gtest.h>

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

} // namespace
