// Supplier payments and purchase receipts against the server: a payment with every kind of line,
// its deletion, the refusals, two workstations at once, receipts, the debt at a date, and the
// time a large payment takes.
#include "PagosFixture.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "purchasing/payments/clsAppComprasRecibo.h"

#include <QElapsedTimer>
#include <chrono>
#include <future>

using namespace qv;
using namespace pagostest;

namespace {

// Stores and deletes supplier payments and receipts on a live server, then reads the tables back
// with admin queries to check what was written. A payment goes through one path:
// setGrillaLoteFactura loads the supplier's open documents, addDetalleCobro adds the lines that
// pay them, setMontosGrillaFacturas spreads the lines over the documents, and addCobroLote stores
// it all. A positive result is the new id, while zero or a negative code is a refusal. The
// fixture's world is shared by the suite, so each test makes its own supplier and sets the cash it
// needs with fund. Some cases skip the payment object and call the stored procedure, to reach the
// server's own checks.
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class Pagos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world = makeWorld(); }
    void SetUp() override
    {
        // The login comes first, so that the payment object and its grids are set up under the
        // user whose box is world.caja. It also undoes the change of user that
        // TheServerRefusesWhatTheLinesCannotPay makes near its end.
        loginAs(QStringLiteral("qvt_tesorero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        obj = std::make_unique<clsAppComprasPagos>();
        obj->IniciaGrillaLoteFacturas();
        obj->IniciaGrillaDetalle();
        obj->IniciaGrillaCheques();
        obj->IniciaGrillaRecibos();
    }
    void TearDown() override
    {
        // The payment object goes before the recorder, so the recorder is still in place for any
        // message shown while the object is being destroyed.
        obj.reset();
        messages.reset();
    }
    // `doc` is the id of what the line spends: the credit note for form 4, the receipt for form 5,
    // the portfolio cheque for form 2. `cuenta` is the bank account for form 3 but the chequebook
    // for form 10. For form 8, `doc` carries the same 1 that fund and saldo take as their last
    // argument.
    void line(int forma, const char* monto, int doc = 0, int cuenta = 0, const QString& nro = {}, const char* moneda = "0")
    {
        obj->addDetalleCobro(forma, cur(monto), QStringLiteral("renglón"), doc, 1, cuenta, nro, QDate::currentDate(),
                             QDate::currentDate().addDays(30), cur(moneda), 1, QString());
    }
    // Imputes automatically and keeps the surplus as the generated receipt, as the form's save does.
    int save(int proveedor, int caja = 0)
    {
        obj->setMontosGrillaFacturas();
        // A negative dblMontoaCancelar means the lines exceed the debt: 1200 owed and 1220 in
        // lines leaves -20, which setRecibos takes as a receipt of 20. The other branch drops a
        // receipt that an earlier attempt may have left in the object.
        if (obj->dblMontoaCancelar < 0) obj->setRecibos(Currency::fromDouble(-obj->dblMontoaCancelar));
        else obj->delRecibos();
        return obj->addCobroLote(caja ? caja : world.caja, 1, proveedor, QStringLiteral("nota"), cur("2"));
    }
    int newSupplier()
    {
        // The counter lasts for the whole run, which gives each supplier a different name. Checks
        // that filter by supplier therefore never count rows stored by another test.
        static int n = 0;
        return adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre, trtTipoRetencionId) VALUES (?, 1)"),
                           {QStringLiteral("Proveedor de pagos %1").arg(++n)});
    }
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }

    // Built once per suite, so what a test leaves in it is seen by the tests that follow: box
    // balances, stored payments, cheques in the chequebook. fund sets a balance rather than adding
    // to it, which lets a test start from a known figure.
    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<clsAppComprasPagos> obj;
};
World Pagos::world;

} // namespace

TEST_F(Pagos, EveryKindOfLineWithWithholdingAndSurplusThenDeletedRestoresAll)
{
    const int prov = newSupplier();
    // The debt is 600 + 400 in two instalments plus a debit note of 200, hence three rows and 1200
    // to pay. The lines below add up to 300 + 100 + 250 + 150 + 100 + 200 + 100 + 20 = 1220, so 20
    // is left over.
    const int fac = addDocument(prov, {QStringLiteral("600"), QStringLiteral("400")});
    const int nd = addDocument(prov, {QStringLiteral("200")}, true);
    const int nc = addCreditNote(prov, QStringLiteral("300"));
    const int rec = addReceipt(prov, QStringLiteral("100"), world.caja);
    const int cheque = addPortfolioCheque(world.caja, world.centro, QStringLiteral("250"));
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    fund(world.caja, world.centro, 8, QStringLiteral("500"), 1);
    // The balances are taken after fund and before the payment, so the checks below measure just
    // what the payment moves and what its deletion gives back.
    const Currency efectivoAntes = saldo(world.caja, 1);
    const Currency cheAntes = saldo(world.caja, 2);

    obj->setGrillaLoteFactura(prov, 1);
    ASSERT_EQ(obj->rsProductos->RecordCount(), 3);
    EXPECT_DOUBLE_EQ(obj->dblDeudaTotal, 1200);
    line(4, "300", nc);
    line(5, "100", rec);
    line(2, "250", cheque);
    line(10, "150", 0, world.chequera, QStringLiteral("1007"));
    line(3, "100", 0, world.cuenta, QStringLiteral("TR-1"));
    line(1, "200");
    line(8, "100", 1, 0, {}, "1");
    // The withholding is added without the helper because it has no document, account or dates,
    // and the helper would fill in today's date and a collection date 30 days ahead.
    obj->addDetalleCobro(6, cur("20"), QStringLiteral("RETENCION"), 0, 0, 0, QStringLiteral("0"), {}, {}, {}, 0, {});
    EXPECT_EQ(obj->getDetallesCount(), 8);
    const int id = save(prov);
    ASSERT_GT(id, 0) << shown().join(QLatin1Char('|')).toStdString();

    const QList<int> q = cuotas(fac) + cuotas(nd, true);
    for (int c : q)
        EXPECT_EQ(dec(QStringLiteral("SELECT cucMonto - cucPagado FROM vel_cuotascompra WHERE cucCuotasCompra = ?"), {c}),
                  QStringLiteral("0.0000"));
    EXPECT_EQ(dec(QStringLiteral("SELECT nccMontoCancelado FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {nc}),
              QStringLiteral("300.0000"));
    EXPECT_EQ(dec(QStringLiteral("SELECT rccMontoCancelado FROM vel_recibocompra WHERE rccReciboCompraId = ?"), {rec}),
              QStringLiteral("100.0000"));
    // The two flags and the supplier are read as one string: "01" and the supplier's id means out
    // of the portfolio and handed over. After the deletion the same columns must read "10-", back
    // in the portfolio with no supplier.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(cheEnCartera, cheEnEgreso, proProveedorId) FROM vel_cheques WHERE cheChequeId = ?"),
                          {cheque}).toString(),
              QStringLiteral("01") + QString::number(prov));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_movimientos WHERE cheChequeId = ? AND movHaber = 250"), {cheque}).toInt(), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE chaChequeraId = ? AND cheNroCheque = '1007' "
                                         "AND chePropio = 1 AND proProveedorId = ?"),
                          {world.chequera, prov}).toInt(), 1);
    // FLOOR drops the decimals so that the text compares exactly. The base is the 1200 of debt
    // settled, not the 1220 paid, and the last 1 says that a certificate number was given.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(retTipo, '|', FLOOR(retMonto), '|', FLOOR(retBase), '|', retNroCertificado > 0) "
                                         "FROM vel_retenciones WHERE pagPagoId = ?"),
                          {id}).toString(),
              QStringLiteral("E|20|1200|1"));
    EXPECT_EQ(dec(QStringLiteral("SELECT rccMonto FROM vel_recibocompra WHERE pagPagoId = ?"), {id}), QStringLiteral("20.0000"));
    // The order's number, taken as the save ends, is on the order and on each of its movements
    // (the withholding's certificate number is taken before it and must not be mistaken for it).
    const int nro = adminScalar(QStringLiteral("SELECT pagNro FROM vel_pago WHERE pagPagoId = ?"), {id}).toInt();
    EXPECT_GT(nro, 0);
    // DISTINCT folds equal values into one, so the result matches only if all the movements of
    // this payment carry the same number and description. A single movement with another number
    // would add a second, comma-separated entry.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT(m.movNroComprobante, '|', m.movDescripcion)) "
                                         "FROM vel_movimientos m JOIN vel_detallepago d ON d.dpgDetallePagoId = m.dpgDetallePagoId "
                                         "WHERE d.pagPagoId = ?"),
                          {id}).toString(),
              QStringLiteral("%1|Pago Nro %1").arg(nro));
    // The total counts all the lines, including the 20 that became a receipt.
    EXPECT_EQ(dec(QStringLiteral("SELECT pagTotal FROM vel_pago WHERE pagPagoId = ?"), {id}), QStringLiteral("1220.0000"));
    // Of the 1220, just the 200 of form 1 leaves the cash. The portfolio cheque lowers the balance
    // of form 2 by 250, and form 8 goes from 500 to 400.
    EXPECT_EQ(saldo(world.caja, 1), efectivoAntes - cur("200"));
    EXPECT_EQ(saldo(world.caja, 2), cheAntes - cur("250"));
    EXPECT_EQ(saldo(world.caja, 8, 1), cur("400"));

    // The stored payment loads every kind of line back for its delete view.
    clsAppComprasPagos vista;
    // A second object is used so that what it shows can come from the database alone and not from
    // the lines still held by obj.
    vista.IniciaGrillaDetalle();
    int p = 0, t = 0;
    ASSERT_TRUE(vista.setCobroToEdit(id, &p, &t));
    EXPECT_EQ(p, prov);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(vista.getDetallesCount(), 8);
    EXPECT_EQ(vista.dblMontoDetalle, cur("1220"));
    const QString notas = vista.XMLPagosDetalleNotaCreditoByPago(id);
    // The amount is matched by its beginning, which leaves open how many decimals the server
    // writes. The two spaces after File are part of the expected text.
    EXPECT_TRUE(notas.startsWith(QStringLiteral("<ROOT><File  nccNotaCreditoCompraId=\"%1\" dpgMonto=\"300").arg(nc))) << notas.toStdString();
    EXPECT_TRUE(notas.endsWith(QStringLiteral("\" /></ROOT>"))) << notas.toStdString();

    {
        // The printouts of the stored payment: the order, the certificate, the single-document forms.
        qvtest::ShippedReports shipped;
        using P = reports::ParameterList;
        // The number beside each report is the rows it must produce: one for each of the eight
        // lines in the order and the single-document forms, and one for the certificate.
        const std::pair<const char*, int> informes[] = {{"rptComprasPagoLoteFactura.rpt", 8}, {"rptComprasComprobanteRetencion.rpt", 1},
                                                        {"rptComprasPagoFactura.rpt", 8}, {"rptComprasPagoNotaDebito.rpt", 8}};
        for (const auto& [file, rows] : informes) qvtest::expectReportOpens(QString::fromLatin1(file), P{{"intPedidoId", id}}, QString(), rows);
    }

    // Zero means the receipt of 20 generated by the payment has not been spent, which is what
    // allows the deletion. Delete answers with the id it was given when it succeeds.
    EXPECT_EQ(vista.chekRecibosEnCobro(id), 0);
    EXPECT_EQ(vista.Delete(id), id);
    for (int c : q)
        EXPECT_EQ(dec(QStringLiteral("SELECT cucPagado FROM vel_cuotascompra WHERE cucCuotasCompra = ?"), {c}), QStringLiteral("0.0000"));
    EXPECT_EQ(dec(QStringLiteral("SELECT nccMontoCancelado FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {nc}),
              QStringLiteral("0.0000"));
    EXPECT_EQ(dec(QStringLiteral("SELECT rccMontoCancelado FROM vel_recibocompra WHERE rccReciboCompraId = ?"), {rec}),
              QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(cheEnCartera, cheEnEgreso, IFNULL(proProveedorId, '-')) FROM vel_cheques "
                                         "WHERE cheChequeId = ?"),
                          {cheque}).toString(),
              QStringLiteral("10-"));
    // Cheque 1007 was issued by the payment, so it is removed and not returned to a portfolio. The
    // count covers the whole chequebook, so this must run before tests that leave cheques in it,
    // such as the one that inserts 1020.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE chaChequeraId = ?"), {world.chequera}).toInt(), 0);
    // Counts cannot be negative, so a sum of zero proves that all four are zero. The last one
    // covers the movements of any payment, not just this one, and so needs a database where no
    // other payment is stored yet.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM vel_pago WHERE pagPagoId = ?) + "
                                         "(SELECT COUNT(*) FROM vel_retenciones WHERE pagPagoId = ?) + "
                                         "(SELECT COUNT(*) FROM vel_recibocompra WHERE pagPagoId = ?) + "
                                         "(SELECT COUNT(*) FROM vel_movimientos WHERE dpgDetallePagoId IS NOT NULL)"),
                          {id, id, id}).toInt(),
              0);
    EXPECT_EQ(saldo(world.caja, 1), efectivoAntes);
    EXPECT_EQ(saldo(world.caja, 2), cheAntes);
    EXPECT_EQ(saldo(world.caja, 8, 1), cur("500"));
}

TEST_F(Pagos, DeletionRefusedOnceItsSurplusReceiptIsUsed)
{
    const int prov = newSupplier();
    addDocument(prov, {QStringLiteral("100")});
    fund(world.caja, world.centro, 1, QStringLiteral("10000"));
    obj->setGrillaLoteFactura(prov, 1);
    // Paying 150 against a debt of 100 makes save generate a receipt of 50, which the second
    // payment then spends in part.
    line(1, "150");
    const int id = save(prov);
    ASSERT_GT(id, 0);
    const int generado = adminScalar(QStringLiteral("SELECT rccReciboCompraId FROM vel_recibocompra WHERE pagPagoId = ?"), {id}).toInt();
    ASSERT_GT(generado, 0);

    // A later payment spends the generated receipt.
    addDocument(prov, {QStringLiteral("30")});
    clsAppComprasPagos segundo;
    segundo.IniciaGrillaLoteFacturas();
    segundo.IniciaGrillaDetalle();
    segundo.IniciaGrillaRecibos();
    segundo.setGrillaLoteFactura(prov, 1);
    // The receipt covers the new debt of 30 exactly, so there is no surplus and setRecibos is not
    // needed. From here 30 of the generated 50 is used.
    segundo.addDetalleCobro(5, cur("30"), {}, generado, 1, 0, {}, {}, {}, {}, 0, {});
    segundo.setMontosGrillaFacturas();
    ASSERT_GT(segundo.addCobroLote(world.caja, 1, prov, {}, Currency()), 0);

    EXPECT_EQ(obj->chekRecibosEnCobro(id), 1);
    // Deleting the first payment would remove a receipt that another payment relies on, so it is
    // refused with -3 and the payment stays stored.
    EXPECT_EQ(obj->Delete(id), -3);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE pagPagoId = ?"), {id}).toInt(), 1);
    // The generated receipt cannot be deleted on its own either; a receipt used answers -11.
    clsAppComprasRecibo recibo;
    // This receipt is both generated by a payment and partly used, and the answer is -12: its
    // origin is reported ahead of its use.
    EXPECT_EQ(recibo.Delete(generado), -12);
    const int usado = addReceipt(prov, QStringLiteral("40"), world.caja);
    // The use is written straight into the table. With 10 of 40 spent, the receipt shows that
    // partial use is enough to block the deletion.
    adminExec(QStringLiteral("UPDATE vel_recibocompra SET rccMontoCancelado = 10 WHERE rccReciboCompraId = ?"), {usado});
    EXPECT_EQ(recibo.Delete(usado), -11);
    EXPECT_TRUE(shown().contains(QStringLiteral("NO PUEDE ALIMINAR EL RECIBO, EL RECIBO FUE GENERADO POR UN PAGO")));
    EXPECT_TRUE(shown().contains(QStringLiteral("NO PUEDE ALIMINAR EL RECIBO, EL RECIBO FUE UTILIZADO EN UN PAGO")));
}

TEST_F(Pagos, TheServerRefusesWhatTheLinesCannotPay)
{
    const int prov = newSupplier();
    const int fac = addDocument(prov, {QStringLiteral("500")});
    const int cuota = cuotas(fac).at(0);
    const int nc = addCreditNote(prov, QStringLiteral("50"));
    const int ajeno = addPortfolioCheque(world.cajaAjena, world.centro, QStringLiteral("80"));
    fund(world.caja, world.centro, 1, QStringLiteral("100"));
    adminExec(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, chePropio, chaChequeraId, cajCajaId, cheEnCartera) "
                             "VALUES ('1020', 5, 1, ?, ?, 0)"),
              {world.chequera, world.cuenta});
    // Calling the procedure directly passes by the checks the payment object makes first, such as
    // the funds check, so the codes below are the server's own.
    const QString call = QStringLiteral("CALL addCompraPagoLote(?, ?, ?, '<ROOT></ROOT>', ?, 1, '', ?, 0)");
    // IDFac holds the instalment's id, not the invoice's. Only %1 is filled here, so `doc` remains
    // a template and each case supplies its amount with doc.arg(150).
    const QString doc = QStringLiteral("<ROOT><File  IDFac=\"%1\" Pago=\"%2\" Doc=\"FC\" /></ROOT>").arg(cuota);
    // The markers are filled by number and not by position in the text: %4 is the account or
    // chequebook that goes into idCaja, and %5 the cheque number, although %5 appears first.
    auto linea = [](int forma, const char* monto, int docId = 0, int cuenta = 0, const char* nro = "") {
        return QStringLiteral("<ROOT><File  FormaPago=\"%1\" Monto=\"%2\" intRecCheNCId=\"%3\" FechaEmision=\"20261201\" "
                              "FechaCobro=\"20261231\" NroCheque=\"%5\" idCaja=\"%4\" pDescripcion=\"x\" vMontoMoneda=\"0\" "
                              "idTipoCheque=\"1\"/></ROOT>")
            .arg(forma).arg(QString::fromLatin1(monto)).arg(docId).arg(cuenta).arg(QString::fromLatin1(nro));
    };
    struct Caso {
        const char* caso;
        QString cuotas;
        QString detalle;
        int caja;
        const char* total;
        int code;
    };
    // The instalment owes 500 and the box holds 100, so the amounts are chosen to reach one
    // refusal at a time. The last case breaks two limits, 600 being over both the debt and the
    // cash, and expects -2: the instalment is reported ahead of the funds. The cases share one
    // state, which works because a refusal changes nothing.
    const Caso casos[] = {
        {"cash over the box's funds", doc.arg(150), linea(1, "150"), world.caja, "150", -21},
        {"a box not the user's", doc.arg(50), linea(1, "50"), world.cajaAjena, "50", -16},
        {"an account not the user's", doc.arg(50), linea(3, "50", 0, world.cajaAjena), world.caja, "50", -18},
        {"a chequebook not the user's", doc.arg(50), linea(10, "50", 0, world.chequeraAjena, "9"), world.caja, "50", -18},
        {"an own cheque number already issued", doc.arg(50), linea(10, "50", 0, world.chequera, "1020"), world.caja, "50", -17},
        {"a cheque of another box", doc.arg(80), linea(2, "80", ajeno), world.caja, "80", -7},
        {"a credit note over what it has left", doc.arg(60), linea(4, "60", nc), world.caja, "60", -6},
        {"a total that is not the lines'", doc.arg(50), linea(1, "50"), world.caja, "60", -14},
        {"more than the instalment owes", doc.arg(600), linea(1, "600"), world.caja, "600", -2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MainConnection().query(call, {prov, c.cuotas, c.detalle, c.caja, QString::fromLatin1(c.total)}).at(0, 0).toInt(), c.code)
            << c.caso;
    // Nothing half-stored.
    EXPECT_EQ(dec(QStringLiteral("SELECT cucPagado FROM vel_cuotascompra WHERE cucCuotasCompra = ?"), {cuota}), QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 0);
    EXPECT_EQ(saldo(world.caja, 1), cur("100"));

    // The call is one the box could pay, 50 out of 100, so the user is what makes the server
    // answer -20.
    loginAs(QStringLiteral("qvt_sinpagos"), world.otro);
    EXPECT_EQ(MainConnection().query(call, {prov, doc.arg(50), linea(1, "50"), world.caja, QStringLiteral("50")}).at(0, 0).toInt(), -20);
}

// The funds check sums the cash lines of one form: two of 600 against 1000 are refused before the
// server is asked, and a failed save keeps the payment as it was.
TEST_F(Pagos, CashLinesAreCheckedTogetherAndARefusalKeepsThePayment)
{
    const int prov = newSupplier();
    addDocument(prov, {QStringLiteral("2000")});
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    obj->setGrillaLoteFactura(prov, 1);
    line(1, "600");
    EXPECT_EQ(obj->formaSinFondos(world.caja), 0);
    line(1, "400");
    EXPECT_EQ(obj->formaSinFondos(world.caja), 0); // equal passes
    // 600 + 400 + 0.01 is one cent over the 1000 in the box, though no single line is. save gives
    // 0 and the three lines remain in the object, so the user can correct them.
    line(1, "0.01");
    EXPECT_EQ(save(prov), 0);
    EXPECT_TRUE(shown().contains(QStringLiteral("No posee fondos suficientes para hacer el pago: el centro FISCAL de la caja tiene "
                                                "$ 1.000,00 en Efectivo")))
        << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(obj->getDetallesCount(), 3);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 0);
}

TEST_F(Pagos, TwoWorkstationsSpendingTheLastCashOrOneInstalment_OneIsRefused)
{
    const QString call = QStringLiteral("CALL addCompraPagoLote(?, ?, ?, '<ROOT></ROOT>', ?, 1, '', ?, 0)");
    const QString doc = QStringLiteral("<ROOT><File  IDFac=\"%1\" Pago=\"%2\" Doc=\"FC\" /></ROOT>");
    const QString efectivo = QStringLiteral("<ROOT><File  FormaPago=\"1\" Monto=\"%1\" intRecCheNCId=\"0\" FechaEmision=\"\" "
                                            "FechaCobro=\"\" NroCheque=\"\" idCaja=\"\" pDescripcion=\"\" vMontoMoneda=\"0\" "
                                            "idTipoCheque=\"\"/></ROOT>");
    struct Caso {
        const char* nombre;
        bool mismaCuota;
        const char* fondos;
        int rechazo;
    };
    // Each case leaves one thing to compete for. With the same instalment there is cash for both
    // payments, 1000 against 200, so the refusal must come from the debt. With the last cash each
    // payment has its own instalment, but the 100 covers just one of them.
    const Caso casos[] = {{"the same instalment", true, "1000", -15}, {"the last cash", false, "100", -21}};
    for (const Caso& c : casos) {
        const int prov = newSupplier();
        const int q1 = cuotas(addDocument(prov, {QStringLiteral("100")})).at(0);
        const int q2 = c.mismaCuota ? q1 : cuotas(addDocument(prov, {QStringLiteral("100")})).at(0);
        fund(world.caja, world.centro, 1, QString::fromLatin1(c.fondos));
        auto a = otherConnection(QStringLiteral("qvt_tesorero"));
        auto b = otherConnection(QStringLiteral("qvt_tesorero"));
        // The open transaction keeps the first payment uncommitted, so its locks are still held
        // when the second one arrives.
        a->executeStatement(QStringLiteral("START TRANSACTION"));
        const int first = a->query(call, {prov, doc.arg(q1).arg(100), efectivo.arg(100), world.caja, QStringLiteral("100")}).at(0, 0).toInt();
        ASSERT_GT(first, 0) << c.nombre;
        // std::launch::async is needed: a deferred call would not start until get(), and wait_for
        // would report deferred instead of timeout.
        auto second = std::async(std::launch::async, [&] {
            return b->query(call, {prov, doc.arg(q2).arg(100), efectivo.arg(100), world.caja, QStringLiteral("100")}).at(0, 0).toInt();
        });
        // Still running after 300 ms means the second payment is waiting for the first. This must
        // stay an EXPECT: an ASSERT would leave before the COMMIT, and the future's destructor
        // would then wait for a call that is itself blocked by the open transaction.
        EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << c.nombre;
        a->executeStatement(QStringLiteral("COMMIT"));
        EXPECT_EQ(second.get(), c.rechazo) << c.nombre;
        EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 1) << c.nombre;
        // When both wanted the same instalment, it shows the first payment's 100. When the cash
        // ran out, q2 belongs to the refused payment and must still be at zero.
        EXPECT_EQ(dec(QStringLiteral("SELECT cucPagado FROM vel_cuotascompra WHERE cucCuotasCompra = ?"), {q2}),
                  c.mismaCuota ? QStringLiteral("100.0000") : QStringLiteral("0.0000")) << c.nombre;
    }
}

TEST_F(Pagos, AReceiptIsStoredWithItsLinesAndDeleted)
{
    const int prov = newSupplier();
    fund(world.caja, world.centro, 1, QStringLiteral("500"));
    const int cheque = addPortfolioCheque(world.caja, world.centro, QStringLiteral("70"));
    clsAppComprasRecibo r;
    r.IniciaGrillaDetalle();
    r.addDetalleCobro(1, cur("100"), QStringLiteral("a cuenta"));
    // chekDocEnGrilla answers 0 before the cheque is in the grid and 1 afterwards, which is how a
    // caller can avoid adding the same cheque twice.
    EXPECT_EQ(r.chekDocEnGrilla(cheque, 2), 0);
    r.addDetalleCobro(2, cur("70"), QStringLiteral("cheque"), cheque, 1);
    EXPECT_EQ(r.chekDocEnGrilla(cheque, 2), 1);
    r.addDetalleCobro(10, cur("30"), QStringLiteral("propio"), 0, 1, world.chequera, QString(), QDate::currentDate(), QDate::currentDate());
    r.addDetalleCobro(1, cur("5"));
    // delProducto removes the current row, so the grid is moved to the line of 5 first. What
    // remains is 100 + 70 + 30 = 200.
    r.rsDetalle->MoveLast();
    r.delProducto();
    EXPECT_EQ(r.rccMonto, cur("200"));
    // A total of 201 against lines of 200 is refused with -14. The object keeps its lines, so the
    // next call stores the same receipt with the right total.
    EXPECT_EQ(r.Add(prov, QStringLiteral("Anticipo"), cur("201"), 1, world.caja), -14);
    const int id = r.Add(prov, QStringLiteral("Anticipo"), r.rccMonto, 1, world.caja);
    ASSERT_GT(id, 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(world.caja, 1), cur("400"));
    // The own cheque took the chequebook's next number, past every number it gave before.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheNroCheque > 1020 FROM vel_cheques WHERE chaChequeraId = ? AND proProveedorId = ?"),
                          {world.chequera, prov}).toInt(),
              1);
    EXPECT_EQ(clsAppComprasPagos().getReciboMonto(id), 200);
    {
        qvtest::ShippedReports shipped;
        qvtest::expectReportOpens(QStringLiteral("rptComprasRecibo.rpt"), reports::ParameterList{{"intPedidoId", id}}, QString(), 3);
    }

    EXPECT_EQ(r.Delete(id), id);
    EXPECT_EQ(saldo(world.caja, 1), cur("500"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheEnCartera FROM vel_cheques WHERE cheChequeId = ?"), {cheque}).toInt(), 1);
    // Zero covers both cheques: the receipt's own cheque is gone, and the portfolio cheque no
    // longer names the supplier.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE proProveedorId = ?"), {prov}).toInt(), 0);
}

// A payment that used a credit note settles the debt once: the note's total and the payment's
// other lines, not the note again inside the payment's total.
TEST_F(Pagos, DebtAtADateAfterAPaymentThatUsedACreditNote)
{
    const int prov = newSupplier();
    addDocument(prov, {QStringLiteral("1000")});
    const int nc = addCreditNote(prov, QStringLiteral("300"));
    fund(world.caja, world.centro, 1, QStringLiteral("10000"));
    obj->setGrillaLoteFactura(prov, 1);
    line(4, "300", nc);
    line(1, "700");
    ASSERT_GT(save(prov), 0);
    // The first call prepares the figures for the date and the second reads them, so the order
    // matters and both go through the same connection.
    MainConnection().query(QStringLiteral("CALL setComprasTablaTmpInformeDeudaAFecha(?)"),
                           {QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))});
    Recordset rs = MainConnection().query(QStringLiteral("CALL getRptComprasDeudaAFecha()"));
    // A supplier that owes nothing must not be listed at all. Counting the note twice would settle
    // 300 + 1000 against a debt of 1000 and leave a difference of 300, which would bring the
    // supplier into the report.
    for (int r = 0; r < rs.RecordCount(); ++r)
        EXPECT_NE(rs.at(r, 0).toInt(), prov) << "debt left: " << rs.at(r, 5).toString().toStdString();
}

TEST_F(Pagos, APaymentOf200InstalmentsAnd20LinesStores)
{
    const int prov = newSupplier();
    QList<QString> montos;
    for (int i = 0; i < 200; ++i) montos << QStringLiteral("10");
    addDocument(prov, montos);
    fund(world.caja, world.centro, 1, QStringLiteral("100000"));
    obj->setGrillaLoteFactura(prov, 1);
    ASSERT_EQ(obj->rsProductos->RecordCount(), 200);
    // 20 lines of 100 equal 200 instalments of 10, so nothing is left over and addCobroLote can be
    // called without preparing a receipt. Each line has to be spread over ten instalments.
    for (int i = 0; i < 20; ++i) line(1, "100");
    obj->setMontosGrillaFacturas();
    const int id = obj->addCobroLote(world.caja, 1, prov, {}, Currency());
    ASSERT_GT(id, 0);
}
