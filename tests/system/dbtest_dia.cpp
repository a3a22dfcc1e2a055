// A firm's day through the business objects, on the test server, against figures worked out by
// hand: a supplier's purchase order, its goods received and the supplier's invoice; a customer's
// sales order invoiced through a delivery note, the invoice authorised by the tax agency's
// stand-in and collected with cash and a cheque; the cheque deposited; the supplier paid with a
// transfer; one unit returned on a credit note. Then stock per warehouse, the documents' amounts
// and taxes, both current accounts, the collection, the box and bank balances, the month's VAT
// books and the numbering series. The same day at ten workstations at once shares its steps and
// checks (tests/support/FirmDay).
#include "AfipDouble.h"
#include "FirmDay.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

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

// What the supplier is owed on its invoices' instalments.
Currency deudaProveedor(int prov)
{
    return cur(QStringLiteral("SELECT IFNULL(SUM(q.cucMonto - q.cucPagado), 0) FROM vel_cuotascompra q JOIN vel_facturacompra f "
                              "ON f.fcoFacturaCompraId = q.fcoFacturaCompraId WHERE f.proProveedorId = ?"),
               {prov});
}

TEST_F(DiaDeLaFirma, TheDayBalancesToTheCent)
{
    ASSERT_TRUE(firmDayAgency().ok());
    setUpFirmDay(1, {userId});
    cargarAfipServicios();
    const Currency cuentaInicial = saldoInicialCuenta();
    auto transferencias = [] {
        return cur(QStringLiteral("SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos WHERE cajCajaId = ? AND fcoFormaCobroId = 3"), {kCuenta});
    };

    // The day's steps (qvtest::runFirmDay), with the figures by hand checked after each.
    const FirmDayRun dia = runFirmDay(1, [&](FirmDayStep paso, const FirmDayRun& r) {
        const QVariantList id{r.factura};
        switch (paso) {
        case FirmDayStep::OrdenCompra:
            // 10 x 60 + 20 x 30 = 1200 net; nothing in the warehouse yet.
            EXPECT_EQ(cur(QStringLiteral("SELECT odcSubTotal FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {r.ordenCompra}), C("1200"));
            EXPECT_EQ(stock(1, 1), C("0"));
            break;
        case FirmDayStep::Recepcion:
            EXPECT_EQ(stock(1, 1), C("10"));
            EXPECT_EQ(stock(2, 1), C("20"));
            EXPECT_EQ(cur(QStringLiteral("SELECT SUM(rocCantidad - rocContidadRecibida) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"),
                          {r.ordenCompra}),
                      C("0"));
            break;
        case FirmDayStep::FacturaCompra:
            // Net 1200, VAT 126 + 63, total 1389, owed to the supplier; the stock is not moved again.
            EXPECT_EQ(cur(QStringLiteral("SELECT fcoSubTotalConDto FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {r.facturaCompra}),
                      netoCompra());
            EXPECT_EQ(cur(QStringLiteral("SELECT fcoImpuestos FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {r.facturaCompra}), ivaCompra());
            EXPECT_EQ(cur(QStringLiteral("SELECT fcoTotal FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {r.facturaCompra}), totalCompra());
            EXPECT_EQ(cur(QStringLiteral("SELECT ifcTotal FROM vel_facturacompraimpuesto WHERE fcoFacturaCompraId = ? AND impImpuestoId = 1"),
                          {r.facturaCompra}),
                      C("126"));
            EXPECT_EQ(deudaProveedor(kProveedor), totalCompra());
            EXPECT_EQ(stock(1, 1), C("10"));
            break;
        case FirmDayStep::NotaPedido:
            EXPECT_EQ(cur(QStringLiteral("SELECT odvSubTotal FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {r.notaPedido}), neto());
            EXPECT_EQ(stock(1, 1), C("10"));
            break;
        case FirmDayStep::Remito:
            // The order's goods go out with the delivery note, its lines fully sent; the invoice is the note's.
            EXPECT_GT(r.remito, 0);
            EXPECT_EQ(stock(1, 1), C("8"));
            EXPECT_EQ(stock(2, 1), C("16"));
            EXPECT_EQ(cur(QStringLiteral("SELECT SUM(rovCantidad - rovCantidadEnvio) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                          {r.notaPedido}),
                      C("0"));
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), total());
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtImpuesto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), impuestos());
            EXPECT_EQ(cur(QStringLiteral("SELECT fvtMonto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id), neto());
            // The customer owes the invoice, in its instalments.
            EXPECT_EQ(cur(QStringLiteral("SELECT IFNULL(SUM(cuvMonto), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), id), total());
            break;
        case FirmDayStep::Autorizacion: {
            // The agency's first number of point of sale 57, its code stored with the invoice.
            EXPECT_EQ(r.numero, 1);
            const QList<AfipDouble::Comprobante> v = firmDayAgency().comprobantes();
            ASSERT_EQ(v.size(), 1);
            EXPECT_EQ(v[0].ptoVta, 57);
            EXPECT_EQ(v[0].nro, 1);
            EXPECT_EQ(v[0].impTotal.toDouble(), 463.0);
            EXPECT_EQ(v[0].impNeto.toDouble(), 400.0);
            EXPECT_EQ(v[0].impIva.toDouble(), 63.0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT fvtCae FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id).toString(), v[0].cae);
            EXPECT_EQ(r.cae, v[0].cae);
            break;
        }
        case FirmDayStep::Cobro:
            // Collected in full: the cash and the cheque in the collection, the cheque in the box's wallet.
            EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), id).toInt(), 1);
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
        case FirmDayStep::PagoProveedor:
            // The transfer leaves the account (10000 - 1389), the supplier's account settles, the box is untouched.
            EXPECT_EQ(transferencias(), cuentaInicial - totalCompra());
            EXPECT_EQ(saldo(kCuenta, 2), C("200"));
            EXPECT_EQ(saldo(kCaja, 1), C("263"));
            EXPECT_EQ(deudaProveedor(kProveedor), C("0"));
            EXPECT_EQ(cur(QStringLiteral("SELECT pagTotal FROM vel_pago WHERE pagPagoId = ?"), {r.pago}), totalCompra());
            break;
        case FirmDayStep::NotaCredito:
            // 100 net, 21 VAT, 121, linked to the invoice; the unit back in warehouse 1.
            EXPECT_EQ(cur(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {r.notaCredito}), C("121"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {r.notaCredito})
                          .toInt(),
                      r.factura);
            EXPECT_EQ(stock(1, 1), C("9"));
            EXPECT_EQ(stock(2, 1), C("16"));
            break;
        }
    });
    ASSERT_TRUE(dia.error.isEmpty()) << dia.error.toStdString() << " "
                                     << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_EQ(dia.guardadosMs.size(), size_t(firmDaySteps().size()));
    EXPECT_EQ(dia.numerosRepetidos, 0);
    // The month's sales VAT book of the point of sale, as its printout prepares it: the
    // authorised invoice, FC A 57-1, net 400, VAT 63, total 463 (the credit note has no number yet
    // and is not in the book).
    const QDate hoy = QDate::currentDate();
    const QDate desde(hoy.year(), hoy.month(), 1), hasta(hoy.year(), hoy.month(), hoy.daysInMonth());
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"),
                         {desde.toString(QStringLiteral("yyyyMMdd")), hasta.toString(QStringLiteral("yyyyMMdd")), 1, kPuntoVenta});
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

    // The month's purchase VAT book: its printout lists the supplier's invoice alone, by its
    // book date, with net 1200, VAT 189, total 1389.
    {
        ShippedReports shipped;
        expectReportOpens(QStringLiteral("rptCompraLibroIvaResumido.rpt"),
                          {{QStringLiteral("fechaDesde"), desde}, {QStringLiteral("fechaHasta"), hasta}}, {}, 1);
    }
    const Recordset compras = TestDb::admin().query(
        QStringLiteral("SELECT proProveedorId, fcoSubTotalConDto, fcoImpuestos, fcoTotal FROM vel_facturacompra "
                       "WHERE fcoAnulada = 0 AND fcoFechaLibroIva BETWEEN ? AND ?"),
        {desde, hasta});
    ASSERT_EQ(compras.RecordCount(), 1);
    EXPECT_EQ(compras.at(0, 0).toInt(), kProveedor);
    EXPECT_EQ(CCur(compras.at(0, 1)), netoCompra());
    EXPECT_EQ(CCur(compras.at(0, 2)), ivaCompra());
    EXPECT_EQ(CCur(compras.at(0, 3)), totalCompra());

    // The evening's checks the ten workstations' day shares: series "1" authorised once, both
    // accounts, the balances, the stock.
    const QStringList faltas = checkFirmDays(1);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

// The same day at ten workstations at once: ten processes of this program, each its own login and
// connection, ten suppliers (one each: every supplier's account settles as in the single day)
// and ten customers, one electronic point of sale whose numbers the agency's stand-in hands out
// one at a time (a number taken first by another workstation is refused and asked again), one
// cash box and bank account. Every number of the series used once, authorised once and none lost,
// and the balances ten times the single day's. The time of each save is printed (its goal on a
// quiet embedded server is a p99 under 100 ms; on a shared, loaded machine only a loose bound is
// held).
class DiezPuestos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDb::reset(); }
};

TEST_F(DiezPuestos, TheSameDayAtTenWorkstationsAtOnce)
{
    constexpr int n = 10;
    ASSERT_TRUE(firmDayAgency().ok());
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
