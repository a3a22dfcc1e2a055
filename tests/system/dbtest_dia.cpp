// A firm's day through the business objects, on the test server, against figures worked out by
// hand: a customer's delivery note invoiced, the invoice numbered at a point of sale and
// collected with cash and a cheque, the cheque deposited, one unit returned on a credit note;
// then stock per warehouse, the invoice's amounts and taxes,
// the customer's debt, the collection, the box and bank balances, the month's sales VAT book and
// the numbering series. The same day at ten workstations at once shares its steps and checks
// (tests/support/FirmDay).
#include "FirmDay.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;
using namespace qvtest::firmday;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency cur(const QString& sql, const QVariantList& a = {}) { return CCur(scalar(sql, a)); }

class DiaDeLaFirma : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        userId = TestDb::createLogin(QStringLiteral("qvt_dia"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_dia"), QStringLiteral("clave"));
        CurrentSession().usuUsuarioId = userId;
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    }
    static inline int userId = 0;
    MessageRecorder messages;
};

// A box's or account's balance in one payment form (1 cash, 2 cheques), cost centre 1, pesos.
Currency saldo(int caja, int forma)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = ? "
                              "AND cenCentroCostoId = 1 AND salMoneda = 0"),
               {caja, forma});
}

Currency stock(int prod, int dep)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?"), {prod, dep});
}

TEST_F(DiaDeLaFirma, TheDayBalancesToTheCent)
{
    setUpFirmDay(1, {userId});

    // The day's steps (qvtest::runFirmDay), with the figures by hand checked after each.
    const FirmDayRun dia = runFirmDay(kCliente, [&](FirmDayStep paso, const FirmDayRun& r) {
        const QVariantList id{r.factura};
        switch (paso) {
        case FirmDayStep::Remito:
            EXPECT_EQ(stock(1, 1), C("998"));
            EXPECT_EQ(stock(2, 1), C("996"));
            break;
        case FirmDayStep::Factura:
            // Invoicing a delivered note takes no stock a second time.
            EXPECT_EQ(stock(1, 1), C("998"));
            EXPECT_EQ(stock(2, 1), C("996"));
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), total());
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtImpuesto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), impuestos());
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtMonto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), neto());
            // The customer owes the invoice, in its instalments.
            EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(cuvMonto), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), id), total());
            break;
        case FirmDayStep::Cobro:
            // The first number of the series; collected in full: the cash and the cheque in the
            // collection, the cheque in the box's wallet.
            EXPECT_EQ(r.numero, 1);
            EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(d.dtcMonto), 0) FROM vel_detallecobro d JOIN vel_cobrofactura c "
                                         "ON c.cobCobroId = d.cobCobroId WHERE c.fvtFacturaVentaId = ?"), id),
                      total());
            EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(cheMonto), 0) FROM vel_cheques WHERE cheClienteId = ? AND cheEnCartera = 1 "
                                         "AND cajCajaId = ?"), {kCliente, kCaja}),
                      C("200"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ? AND cuvPagado = 0"), id).toInt(), 0);
            EXPECT_EQ(saldo(kCaja, 1), C("263"));
            EXPECT_EQ(saldo(kCaja, 2), C("200"));
            break;
        case FirmDayStep::Deposito:
            EXPECT_EQ(saldo(kCaja, 1), C("263"));
            EXPECT_EQ(saldo(kCaja, 2), C("0"));
            EXPECT_EQ(saldo(kCuenta, 2), C("200"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT cajCajaId FROM vel_cheques WHERE cheClienteId = ?"), {kCliente}).toInt(), kCuenta);
            break;
        case FirmDayStep::NotaCredito:
            // 100 net, 21 VAT, 121, linked to the invoice; the unit back in warehouse 1.
            EXPECT_EQ(cur(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {r.notaCredito}), C("121"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {r.notaCredito})
                          .toInt(),
                      r.factura);
            EXPECT_EQ(stock(1, 1), C("999"));
            EXPECT_EQ(stock(2, 1), C("996"));
            break;
        }
    });
    ASSERT_TRUE(dia.error.isEmpty()) << dia.error.toStdString() << " "
                                     << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_EQ(dia.guardadosMs.size(), 5u);
    // The month's sales VAT book of the point of sale, as its printout prepares it: the numbered
    // invoice, FC A 57-1, net 400, VAT 63, total 463 (the credit note has no number yet and is
    // not in the book).
    const QDate hoy = QDate::currentDate();
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"),
                         {QDate(hoy.year(), hoy.month(), 1).toString(QStringLiteral("yyyyMMdd")),
                          QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString(QStringLiteral("yyyyMMdd")), 1, kPuntoVenta});
    const Recordset libro = CallProcedureRecordset(QStringLiteral("getReportesLibroIva"), QVariantList{});
    ASSERT_EQ(libro.RecordCount(), 1);
    EXPECT_EQ(libro.value(QStringLiteral("Comprobante")).toString(), QStringLiteral("FC"));
    EXPECT_EQ(libro.value(QStringLiteral("Letra")).toString(), QStringLiteral("A"));
    EXPECT_EQ(libro.value(QStringLiteral("PuntoVenta")).toInt(), 57);
    EXPECT_EQ(libro.value(QStringLiteral("Numero")).toInt(), 1);
    EXPECT_EQ(CCur(libro.value(QStringLiteral("Neto"))), neto());
    EXPECT_EQ(CCur(libro.value(QStringLiteral("Exento"))), Currency());
    EXPECT_EQ(CCur(libro.value(QStringLiteral("Iva"))), impuestos());
    EXPECT_EQ(CCur(libro.value(QStringLiteral("Total"))), total());

    // The evening's checks the ten workstations' day shares: series "1", the balances.
    const QStringList faltas = checkFirmDays(1);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

// LANDING GUARD (remove the skip when goods received, purchase invoices and supplier payments
// are on main): the purchasing side of the day, the purchase order received, the supplier's
// invoice and the supplier paid by transfer, with the supplier's current account and the bank
// balance against the hand figures. Until then the goods received are the fixture stock rows
// of setUpFirmDay. Still to write on main's modules: the electronic authorisation through the
// tax agency's double.
TEST_F(DiaDeLaFirma, PurchasingAndMoneySideOfTheDay)
{
    GTEST_SKIP() << "goods received, purchase invoices and supplier payments are not on main yet";
}

// The same day at ten workstations at once: ten processes of this program, each its own login and
// connection, ten customers, one point of sale, one cash box and bank account. Every number of
// the series used once and none lost, and the balances ten times the single day's. The time of
// each save is printed (its goal on a quiet embedded server is a p99 under 100 ms; on a shared,
// loaded machine only a loose bound is held).
class DiezPuestos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDb::reset(); }
};

TEST_F(DiezPuestos, TheSameDayAtTenWorkstationsAtOnce)
{
    constexpr int n = 10;
    std::vector<int> usuarios;
    createFirmDayLogins(n, usuarios);
    setUpFirmDay(n, usuarios);
    const FirmDayLoad r = runFirmDayWorkstations(n, {QStringLiteral("--gtest_filter=PuestoDelDia.UnPuesto"), QStringLiteral("--gtest_brief=1")});
    EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.completos, n);
    EXPECT_EQ(r.notasRechazadas, 0) << "a conflict reached a workstation as a refused credit note";
    const QStringList faltas = checkFirmDays(n);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    std::printf("Diez puestos a la vez: %.1f s, guardados p50 %.1f ms, p99 %.1f ms, max %.1f ms, números propuestos de nuevo %d, "
                "notas de crédito rechazadas (-6) y guardadas de nuevo %d; p99 por paso (ms): %s\n",
                r.segundos, r.p50Ms, r.p99Ms, r.maxMs, r.numerosRepetidos, r.notasRechazadas, r.porPaso().toUtf8().constData());
    EXPECT_LT(r.p99Ms, 3000.0);
}

// One workstation of the ten: run only as a child process of the test above, which names its
// number in QV_DIA_PUESTO.
TEST(PuestoDelDia, UnPuesto)
{
    const int puesto = qEnvironmentVariableIntValue("QV_DIA_PUESTO");
    if (puesto <= 0) GTEST_SKIP() << "only as one of the ten workstations";
    EXPECT_EQ(firmDayWorkstationMain(puesto), 0);
}

} // namespace
