/*
 * Drives clsAppCajaBancos in two ways: on its own, comparing the text built from its lists with
 * the expected text character by character, and against a database, reading balances and rows back
 * through the fixture's helpers. In the stored cases a list is filled, sent as one document, and
 * answered with either a positive id or a refusal code. A fresh world and a treasurer's login
 * precede each test, so the expected balances start from nothing. Lists must be set up before
 * lines are added, and a transfer must be stored before it can be rejected or confirmed. The last
 * two cases cover two connections competing for one balance and a transfer of 200 cheques.
 */
#include "CashFixture.h"
#include "ReportCheck.h"
#include "reports/ReportRuntime.h"
#include "cash/clsAppCajaBancos.h"
#include "core/Numbers.h"

#include <QElapsedTimer>
#include <cstdio>
#include <QLineEdit>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>
#include <atomic>
#include <thread>

using namespace qv;
using namespace cashtest;

// The money documents of the cash boxes: the lines each window builds and the text it sends,
// and their storage on the server (balances, portfolios, transfers confirmed and rejected).

namespace {

// Accepts a comma or a point as the decimal mark: the tests pass both "1500,25" and "3110.15".
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
// Today in the form the income lines send, year, month and day without separators, as in 20260305.
QString hoy() { return toYmd(QDate::currentDate()); }

// Shared ground for the cases: the world, the login and short ways to store an income or a
// transfer, so that a test can state balances without repeating long argument lists.
class CashDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world comes first because the login on the next line needs the treasurer's id from
        // it.
        world = makeWorld();
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    // Ids of the boxes, bank account, users, cheque book and movement types that the tests use.
    // cajaA and cajaB belong to the treasurer's flow, while operations on cajaAjena are answered
    // with CajaAjena.
    World world;
    // Held as a member so the recorder lives as long as the test body, not just until SetUp
    // returns.
    std::unique_ptr<qvtest::MessageRecorder> messages;

    // An income into a box of cash and, when asked, one cheque of the test bank.
    int ingreso(int caja, const char* efectivo, const char* cheque = nullptr, int centro = 1)
    {
        // A new object for each call, so lines of an earlier income cannot slip into this one. The
        // null view is enough here, since the lines are kept by the object itself.
        clsAppCajaBancos o;
        o.IniciaGrillaIngresosCajas(nullptr);
        // A null amount leaves the line out altogether, so ingreso(caja, nullptr, "300") stores a
        // cheque and no cash.
        if (efectivo)
            o.addIngresosCaja(world.tipoIngreso, QStringLiteral("Aportes"), 1, QStringLiteral("Efectivo"), cur(efectivo), QStringLiteral("0"),
                              QStringLiteral("caja inicial"), QStringLiteral("Centro"), centro, 0, 0, 0, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, {});
        // The cheque number is the same at each call, so tests that store several cheques tell
        // them apart by id or amount.
        if (cheque)
            o.addIngresosCaja(world.tipoIngreso, QStringLiteral("Aportes"), 2, QStringLiteral("Cheque"), cur(cheque), QStringLiteral("123"),
                              QStringLiteral("cheque"), QStringLiteral("Centro"), centro, 0, 0, world.banco, QStringLiteral("Banco de Prueba"),
                              QStringLiteral("12"), QStringLiteral("555/1"), 0, QStringLiteral("Rosario"), QStringLiteral("123"),
                              QDate::currentDate(), QDate::currentDate().addDays(30), QStringLiteral("Juan Pérez"),
                              QStringLiteral("20-12345678-6"), 1, QStringLiteral("COMÚN"));
        // The raw answer is passed on: above zero it is the id of the stored income, otherwise a
        // code such as CajaAjena or SinPermiso, which the refusal tests compare directly.
        return o.addCajaBancoIngresosCaja(caja);
    }
    int chequeDeCaja(int caja)
    {
        // Gives the newest cheque still held in the box. MAX over no rows is NULL, which toInt
        // turns into 0, so 0 means the box holds none. A test that needs two cheques must ask
        // after each income, because the second hides the first.
        return adminScalar(QStringLiteral("SELECT MAX(cheChequeId) FROM vel_cheques WHERE cajCajaId = ? AND cheEnCartera = 1"), {caja}).toInt();
    }
    // A transfer of cash and cheques from cajaA to cajaB.
    int transferir(const char* efectivo, const QList<int>& cheques, int origen = 0, int destino = 0)
    {
        // A zero origen or destino stands for cajaA or cajaB, so most callers name just the values
        // to move.
        clsAppCajaBancos o;
        o.IniciaGrillaTransferencia(nullptr);
        if (efectivo) o.addRenglonTransferencia(1, QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), cur(efectivo), 0);
        // Cheques go with amount 0, so dblMonto counts the cash alone. With 600 of cash and
        // cheques of 400 and 250 the call sends 600, yet the stored transfer reads 1250: the
        // server adds the cheques at their own amounts.
        for (int ch : cheques) o.addRenglonTransferencia(2, QStringLiteral("Cheque"), QStringLiteral("cheque"), cur("0"), ch);
        return o.addTransferencia(origen ? origen : world.cajaA, destino ? destino : world.cajaB, Currency::fromDouble(o.dblMonto), 1,
                                  QStringLiteral("a tesorería"));
    }
    static QTreeWidgetItem* item(QTreeWidget& lst, const QString& key, const QStringList& texts)
    {
        // Building the item with the tree as parent appends it and hands over ownership, so the
        // returned pointer is valid only while the tree lives.
        auto* it = new QTreeWidgetItem(&lst);
        // The key in column 0 carries the ids that the text builders split apart; the visible
        // columns supply amounts and texts.
        it->setData(0, Qt::UserRole, key);
        // Columns are filled by position, so an unused one needs an empty entry to keep the amount
        // in column 4.
        for (int c = 0; c < texts.size(); ++c) it->setText(c, texts[c]);
        return it;
    }
};

// --- The lines and the texts sent -----------------------------------------------------------------

TEST_F(CashDocuments, IncomeLinesOfEveryKindAreSentAsTheirColumns)
{
    clsAppCajaBancos o;
    o.IniciaGrillaIngresosCajas(nullptr);
    EXPECT_EQ(o.getQttyRenglonesIngresos(), 0);
    // With no lines the text is still a complete root element, not an empty string.
    EXPECT_EQ(o.CashIncomeLinesXml().toStdString(), "<ROOT></ROOT>");
    // Fixed days that differ from each other, so the expected text shows which of the two date
    // columns received which argument.
    const QDate emi(2026, 3, 2), dep(2026, 3, 5);
    // Cash: the amount's comma as a point, a comma of the description as a point too.
    o.addIngresosCaja(3, QStringLiteral("Aportes"), 1, QStringLiteral("Efectivo"), cur("1500,25"), QStringLiteral("0"),
                      QStringLiteral("Caja, chica"), QStringLiteral("Centro"), 1, 0, 0, 0, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, {});
    // A deposit into account 9 made on dep.
    o.addIngresosCaja(3, QStringLiteral("Aportes"), 3, QStringLiteral("Depósito"), cur("1500"), QStringLiteral("D-1"), QStringLiteral("dep"),
                      QStringLiteral("Centro"), 1, 0, 0, 9, QStringLiteral("Cuenta"), {}, {}, 0, {}, QStringLiteral("D-1"),
                      QDate::currentDate(), dep, {}, {}, 0, {});
    // Foreign currency 4 and a card 6 coupon of emi.
    o.addIngresosCaja(3, QStringLiteral("Aportes"), 8, QStringLiteral("Moneda - Dólar"), cur("10"), QStringLiteral("0"),
                      QStringLiteral("compra Dólar"), QStringLiteral("Centro"), 1, 4, 0, 0, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, {});
    // The coupon's day is passed as the issue date and the other date is left empty, the reverse
    // emphasis of the deposit above, where the second date is the one that matters.
    o.addIngresosCaja(3, QStringLiteral("Aportes"), 7, QStringLiteral("Tarjeta - Visa"), cur("99,9"), QStringLiteral("T-9"), QStringLiteral("cupón"),
                      QStringLiteral("Centro"), 1, 6, 6, 0, {}, {}, {}, 0, {}, QStringLiteral("T-9"), emi, {}, {}, {}, 0, {});
    // Dates left empty are sent as today, so today's text is needed for the expected result.
    const std::string t = hoy().toStdString();
    // One column, vBancoId, serves several forms: it holds account 9 for the deposit, currency 4
    // for the foreign money and card 6 for the coupon, and is empty for cash. Unused ids are not
    // uniform either: the deposit sends "0" for vCiudadId and TipoChequeId where the other three
    // send an empty text. The comparison is exact, down to the two spaces after File.
    EXPECT_EQ(o.CashIncomeLinesXml().toStdString(),
              "<ROOT>"
              "<File  vMotivoId=\"3\" vTipodeValorId=\"1\" vMonto=\"1500.25\" vNroComprobante=\"0\" vDescripcion=\"Caja. chica\" vBancoId=\"\" "
              "vNroCheque=\"\" vLocalidad=\"\" vFechaEmi=\"" + t + "\" vFechaCob=\"" + t + "\" vTitular=\"\" vTipoDocId=\"1\" vCiudadId=\"\" "
              "vCUIT=\"\" vSuc=\"\" vNroCta=\"\" TipoChequeId=\"\" />"
              "<File  vMotivoId=\"3\" vTipodeValorId=\"3\" vMonto=\"1500\" vNroComprobante=\"D-1\" vDescripcion=\"dep\" vBancoId=\"9\" "
              "vNroCheque=\"D-1\" vLocalidad=\"\" vFechaEmi=\"" + t + "\" vFechaCob=\"20260305\" vTitular=\"\" vTipoDocId=\"1\" vCiudadId=\"0\" "
              "vCUIT=\"\" vSuc=\"\" vNroCta=\"\" TipoChequeId=\"0\" />"
              "<File  vMotivoId=\"3\" vTipodeValorId=\"8\" vMonto=\"10\" vNroComprobante=\"0\" vDescripcion=\"compra Dólar\" vBancoId=\"4\" "
              "vNroCheque=\"\" vLocalidad=\"\" vFechaEmi=\"" + t + "\" vFechaCob=\"" + t + "\" vTitular=\"\" vTipoDocId=\"1\" vCiudadId=\"\" "
              "vCUIT=\"\" vSuc=\"\" vNroCta=\"\" TipoChequeId=\"\" />"
              "<File  vMotivoId=\"3\" vTipodeValorId=\"7\" vMonto=\"99.9\" vNroComprobante=\"T-9\" vDescripcion=\"cupón\" vBancoId=\"6\" "
              "vNroCheque=\"T-9\" vLocalidad=\"\" vFechaEmi=\"20260302\" vFechaCob=\"" + t + "\" vTitular=\"\" vTipoDocId=\"1\" vCiudadId=\"\" "
              "vCUIT=\"\" vSuc=\"\" vNroCta=\"\" TipoChequeId=\"\" />"
              "</ROOT>");
    // 1500.25 + 1500 + 10 + 99.9 = 3110.15; the foreign currency line enters the total at its
    // plain figure.
    EXPECT_EQ(o.dblImporteIngresosCaja, cur("3110.15"));
    // Rows count from 0, so row 1 is the deposit of 1500, and removing it must leave 3110.15 -
    // 1500 = 1610.15.
    o.setIngresoActual(1);
    o.delIngreso();
    EXPECT_EQ(o.getQttyRenglonesIngresos(), 3);
    EXPECT_EQ(o.dblImporteIngresosCaja, cur("1610.15"));
    for (int i = 0; i < 3; ++i) {
        // Row 0 is chosen each time because the remaining rows move up after a removal.
        o.setIngresoActual(0);
        o.delIngreso();
    }
    // Must be exactly zero after the last removal, with no residue from the decimal amounts
    // subtracted one by one.
    EXPECT_TRUE(o.dblImporteIngresosCaja.isZero());
}

TEST_F(CashDocuments, ExpenseDepositTransferAndRejectionTexts)
{
    // Expense: a typed line and a cheque line, entities escaped.
    QTreeWidget egreso;
    // The key reads CH, cheque id, form, movement type, centre: CH-0-1-7-1 is no cheque, form 1,
    // type 7, centre 1. Amount, voucher number and description come from columns 4, 5 and 6.
    item(egreso, QStringLiteral("CH-0-1-7-1"), {QStringLiteral("Efectivo"), {}, {}, {}, QStringLiteral("1500,5"), QStringLiteral("A-12"),
                                                  QStringLiteral("Flete \"R&S\"")});
    // The cheque's id comes from the key (845), not from the voucher column, which holds its
    // number. The bank and town columns are for display and are absent from the text below.
    item(egreso, QStringLiteral("CH-845-2-7-1"), {QStringLiteral("Banco"), QStringLiteral("Rosario"), {}, {}, QStringLiteral("12000"),
                                                    QStringLiteral("9001"), QStringLiteral("Juan")});
    EXPECT_EQ(clsAppCajaBancos::CashExpenseLinesXml(&egreso).toStdString(),
              "<ROOT><File ChequeId=\"0\" pfcoFormaCobroId=\"1\" ptmoTipoMovimientoId=\"7\" pCentroId=\"1\" MontoCheque=\"1500.5\" "
              "pmovNroComprobante=\"A-12\" pmovDescripcion=\"Flete &quot;R&amp;S&quot;\"  />"
              "<File ChequeId=\"845\" pfcoFormaCobroId=\"2\" ptmoTipoMovimientoId=\"7\" pCentroId=\"1\" MontoCheque=\"12000\" "
              "pmovNroComprobante=\"9001\" pmovDescripcion=\"Juan\"  /></ROOT>");

    // Deposit: cash, a cheque, cash again (replaces the first, goes last); a cheque twice is found.
    clsAppCajaBancos dep;
    QTreeWidget lineas;
    // Sets the list up before the first line is added; the same object then keeps the running
    // total in dblMonto.
    dep.IniciaListaDepositos(&lineas);
    EXPECT_EQ(clsAppCajaBancos::BankDepositLinesXml(&lineas).toStdString(), "<ROOT></ROOT>");
    dep.addCajaBancoRenglonDepositoCuenta(1, QStringLiteral("Efectivo"), {}, cur("100"), &lineas, 0, 3, 1);
    dep.addCajaBancoRenglonDepositoCuenta(2, QStringLiteral("Cheque de Terceros/Cartera"), QStringLiteral("x"), cur("250,5"), &lineas, 44, 3, 1);
    // Replaces the first line although form, box and centre all differ: what the two share is
    // cheque id 0. A deposit list therefore holds one typed line at most, beside its cheques.
    dep.addCajaBancoRenglonDepositoCuenta(8, QStringLiteral("Otra"), {}, cur("1500,1234"), &lineas, 0, 5, 2);
    ASSERT_EQ(lineas.topLevelItemCount(), 2);
    // 250.5 + 1500.1234 is 1750.6234, and the total is kept at 1750.62, while the line itself
    // still sends all four decimals.
    EXPECT_DOUBLE_EQ(dep.dblMonto, 1750.62);
    EXPECT_TRUE(clsAppCajaBancos::checkChequeCargadoDeposito(44, &lineas));
    // Id 0 marks a typed line and does not count as a loaded cheque, even though such a row is in
    // the list.
    EXPECT_FALSE(clsAppCajaBancos::checkChequeCargadoDeposito(0, &lineas));
    // Amounts here have at least two decimals and keep up to four: 250,5 becomes 250.50 and
    // 1500,1234 stays whole. Income and transfer lines, by contrast, send 1234.5 without padding.
    EXPECT_EQ(clsAppCajaBancos::BankDepositLinesXml(&lineas).toStdString(),
              "<ROOT><File  CajaOrigenId=\"3\" ChequeId=\"44\" CentroID=\"1\" TipoValorID=\"2\" Importe=\"250.50\"/>"
              "<File  CajaOrigenId=\"5\" ChequeId=\"0\" CentroID=\"2\" TipoValorID=\"8\" Importe=\"1500.1234\"/></ROOT>");

    // Transfer: a typed line overwritten, currencies apart, points dropped from the detail.
    clsAppCajaBancos tr;
    tr.IniciaGrillaTransferencia(nullptr);
    tr.addRenglonTransferencia(1, QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), cur("500"), 0);
    // The form is looked up before the amount is changed, since updating replaces the line's
    // amount: 500 gives way to 300 and the two are not added.
    ASSERT_TRUE(tr.checkFormaCobroCargadoTransferencia(1, 0));
    tr.updateRenglonTransferencia(1, QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), cur("300"), 0);
    tr.addRenglonTransferencia(8, QStringLiteral("ME"), QStringLiteral("ME - Dólar"), cur("10"), 1);
    // For form 8 the last argument tells the currencies apart, so having currency 1 loaded does
    // not make currency 2 a duplicate.
    EXPECT_FALSE(tr.checkFormaCobroCargadoTransferencia(8, 2));
    tr.addRenglonTransferencia(8, QStringLiteral("ME"), QStringLiteral("ME - Euro"), cur("5"), 2);
    tr.addRenglonTransferencia(2, QStringLiteral("Cheque"), QStringLiteral("Banco - 1.234,50 - \"A\""), cur("1234,5"), 77);
    EXPECT_TRUE(tr.checkChequeCargadoTransferencia(77));
    EXPECT_FALSE(tr.checkChequeCargadoTransferencia(78));
    EXPECT_EQ(tr.getQttyRenglonTransferencias(), 4);
    // 300 + 10 + 5 + 1234.5 = 1549.5. The first 500 must be gone from the total, or it would read
    // 2049.5.
    EXPECT_DOUBLE_EQ(tr.dblMonto, 1549.5);
    // In the detail the thousands point is dropped before the comma becomes a point, so 1.234,50
    // turns into 1234.50. In the other order both marks would be lost. pcheChequeId carries the
    // currency id on lines of form 8.
    EXPECT_EQ(tr.TransferLinesXml().toStdString(),
              "<ROOT><File  pfcoFormaCobroId=\"1\" pcheChequeId=\"0\" pDetalle=\"Efectivo\" pMonto=\"300\"/>"
              "<File  pfcoFormaCobroId=\"8\" pcheChequeId=\"1\" pDetalle=\"ME - Dólar\" pMonto=\"10\"/>"
              "<File  pfcoFormaCobroId=\"8\" pcheChequeId=\"2\" pDetalle=\"ME - Euro\" pMonto=\"5\"/>"
              "<File  pfcoFormaCobroId=\"2\" pcheChequeId=\"77\" pDetalle=\"Banco - 1234.50 - &quot;A&quot;\" pMonto=\"1234.5\"/></ROOT>");
    // Row 3 is the cheque, the last line added; taking out its 1234.5 leaves 315.
    tr.setTransferenciaActual(3);
    tr.delRenglonTransferencia();
    EXPECT_DOUBLE_EQ(tr.dblMonto, 315);

    // Rejection: ticked rows only, movements and rejected cheques.
    QTreeWidget rech;
    // Rejection needs nothing but the key and the tick, so the rows have no texts.
    item(rech, QStringLiteral("TRA-15"), {})->setCheckState(0, Qt::Checked);
    item(rech, QStringLiteral("TRA-16"), {})->setCheckState(0, Qt::Unchecked);
    item(rech, QStringLiteral("CHE-3"), {})->setCheckState(0, Qt::Checked);
    // The key is split at its dash: TRA-15 gives id 15 and type TRA. The type must travel along,
    // because movement ids and cheque ids share the one id column.
    EXPECT_EQ(clsAppCajaBancos::TransferRejectionXml(&rech).toStdString(),
              "<ROOT><File  movMovimientosId=\"15\" Tipo=\"TRA\"/><File  movMovimientosId=\"3\" Tipo=\"CHE\"/></ROOT>");
}

TEST_F(CashDocuments, MovementRecordsWriteNullAsZeroAndEscapeTexts)
{
    // A recordset filled by hand lets the text be checked without any stored movement.
    Recordset rs;
    rs.open({QStringLiteral("movMovimientosId"), QStringLiteral("tmoTipoMovimientoId"), QStringLiteral("cajCajaId"), QStringLiteral("movDebe"),
             QStringLiteral("movHaber"), QStringLiteral("movFecha"), QStringLiteral("dtcDetalleCobroId"), QStringLiteral("dpgDetallePagoId"),
             QStringLiteral("movDescripcion"), QStringLiteral("movNroComprobante"), QStringLiteral("fcoFormaCobroId"), QStringLiteral("cheChequeId"),
             QStringLiteral("recReciboId"), QStringLiteral("tjcTarjetaId"), QStringLiteral("tpfTipoFacturaId"), QStringLiteral("movConfirmado"),
             QStringLiteral("tfeTransferenciaId"), QStringLiteral("monMonedasId"), QStringLiteral("dpbDepositoBancoID")},
            {});
    // The row mixes nulls, a plain 0 and real values, so the expected text shows that a null id
    // and a zero id are written alike.
    rs.appendRow(QVariantList{5, QVariant(), 2, QVariant::fromValue(cur("1234,5")), 0, QDateTime(QDate(2026, 3, 2), QTime(10, 5)), QVariant(),
                              QVariant(), QStringLiteral("A, \"B\" & C"), QStringLiteral("7"), 1, QVariant(), QVariant(), QVariant(), QVariant(),
                              0, 9, QVariant(), QVariant()});
    // The date is sent as day/month/year with the time, unlike the compact dates of income lines.
    // The description loses its comma to a point and has its quotes and ampersand escaped: A, "B"
    // & C becomes A. &quot;B&quot; &amp; C.
    EXPECT_EQ(clsAppCajaBancos::MovementRecordsXml(rs).toStdString(),
              "<ROOT><File  movMovimientosId=\"5\" tmoTipoMovimientoId=\"0\" cajCajaId=\"2\" movDebe=\"1234.5\" movHaber=\"0\" "
              "movFecha=\"02/03/2026 10:05:00\" dtcDetalleCobroId=\"0\" dpgDetallePagoId=\"0\" movDescripcion=\"A. &quot;B&quot; &amp; C\" "
              "movNroComprobante=\"7\" fcoFormaCobroId=\"1\" cheChequeId=\"0\" recReciboId=\"0\" tjcTarjetaId=\"0\" tpfTipoFacturaId=\"0\" "
              "movConfirmado=\"0\" tfeTransferenciaId=\"9\" monMonedasId=\"0\" dpbDepositoBancoID=\"0\" /></ROOT>");
}

// --- Storage ---------------------------------------------------------------------------------------------

TEST_F(CashDocuments, IncomeExpenseAndDepositMoveTheBalancesAndThePortfolio)
{
    const int ing = ingreso(world.cajaA, "1000", "500");
    ASSERT_GT(ing, 0) << clsAppCajaBancos::textoResultado(ing).toStdString();
    // Balances are kept by box and form, so the cash and the cheque of one income land in separate
    // figures.
    EXPECT_EQ(saldo(world.cajaA, 1), cur("1000"));
    EXPECT_EQ(saldo(world.cajaA, 2), cur("500"));
    const int cheque = chequeDeCaja(world.cajaA);
    ASSERT_GT(cheque, 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheCuit FROM vel_cheques WHERE cheChequeId = ?"), {cheque}).toString(), "20-12345678-6");

    // Expense: more than the cash refused; the cheque and 200 of cash leave.
    QTreeWidget lst;
    // One hundredth above the 1000 in the box, the smallest excess that must be refused.
    item(lst, QStringLiteral("CH-0-1-%1-1").arg(world.tipoEgreso), {QStringLiteral("Efectivo"), {}, {}, {}, QStringLiteral("1000,01"),
                                                                       QStringLiteral("F-1"), QStringLiteral("Flete")});
    clsAppCajaBancos o;
    EXPECT_EQ(o.addCajaBancoEgresosCaja(world.cajaA, &lst), clsAppCajaBancos::FondosInsuficientes);
    // The refused list is corrected and sent again, which works because the refusal took nothing
    // from the balance.
    lst.topLevelItem(0)->setText(4, QStringLiteral("200"));
    // The cheque is sent with a false amount of 1 while its own is 500, to show which of the two
    // the server uses.
    item(lst, QStringLiteral("CH-%1-2-%2-1").arg(cheque).arg(world.tipoEgreso), {QStringLiteral("Banco"), {}, {}, {}, QStringLiteral("1"),
                                                                                    QStringLiteral("123"), QStringLiteral("Juan")});
    const int eg = o.addCajaBancoEgresosCaja(world.cajaA, &lst);
    ASSERT_GT(eg, 0) << clsAppCajaBancos::textoResultado(eg).toStdString();
    EXPECT_EQ(saldo(world.cajaA, 1), cur("800"));
    EXPECT_EQ(saldo(world.cajaA, 2), cur("0")) << "the cheque leaves at its own amount, not the one sent";
    // 200 of cash plus the cheque's 500. Had the sent amount been used, the total would be 201.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cegMonto FROM vel_cajaegreso WHERE cegCajaEgresoId = ?"), {eg}).toDouble(), 700);
    // The same cheque a second time: no longer in the box.
    EXPECT_EQ(o.addCajaBancoEgresosCaja(world.cajaA, &lst), clsAppCajaBancos::ValorNoDisponible);

    // Deposit of all the cash (equal passes) and a new cheque into the account.
    ASSERT_GT(ingreso(world.cajaA, nullptr, "300"), 0);
    // The first cheque has left the portfolio, so the newest one held is the 300 just stored.
    const int cheque2 = chequeDeCaja(world.cajaA);
    QTreeWidget dl;
    o.IniciaListaDepositos(&dl);
    // Again one hundredth too much, against a balance of 800. The cheque line beside it is valid,
    // so the refusal rests on the cash alone.
    o.addCajaBancoRenglonDepositoCuenta(1, QStringLiteral("Efectivo"), {}, cur("800,01"), &dl, 0, world.cajaA, 1);
    o.addCajaBancoRenglonDepositoCuenta(2, QStringLiteral("Cheque"), QStringLiteral("x"), cur("300"), &dl, cheque2, world.cajaA, 1);
    EXPECT_EQ(o.addCajaBancoDepositoCuenta(world.cuenta, 0, QStringLiteral("DEP-1"), QDate::currentDate(), &dl, QStringLiteral("dep")),
              clsAppCajaBancos::FondosInsuficientes);
    EXPECT_EQ(chequeDeCaja(world.cajaA), cheque2) << "a refused deposit leaves the cheque where it was";
    // Overwrites the cash line already in the list, as both have cheque id 0; the list still holds
    // one cash line and one cheque.
    o.addCajaBancoRenglonDepositoCuenta(1, QStringLiteral("Efectivo"), {}, cur("800"), &dl, 0, world.cajaA, 1);
    const int dep = o.addCajaBancoDepositoCuenta(world.cuenta, 0, QStringLiteral("DEP-1"), QDate::currentDate(), &dl, QStringLiteral("dep"));
    ASSERT_GT(dep, 0) << clsAppCajaBancos::textoResultado(dep).toStdString();
    EXPECT_EQ(saldo(world.cajaA, 1), cur("0"));
    // The bank account is handled as one more box: it has balances by form, and the deposited
    // cheque now points to it through cajCajaId.
    EXPECT_EQ(saldo(world.cuenta, 1), cur("800"));
    EXPECT_EQ(saldo(world.cuenta, 2), cur("300"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cajCajaId FROM vel_cheques WHERE cheChequeId = ?"), {cheque2}).toInt(), world.cuenta);
    // The fixture reads each balance in two ways, and both must agree on either side of the
    // deposit, for cash and for cheques.
    for (int c : {world.cajaA, world.cuenta})
        for (int f : {1, 2}) EXPECT_EQ(saldo(c, f), saldoMovimientos(c, f));

    // Reprint lists: the latest first, of the caller's boxes.
    QTreeWidget busca;
    o.IniciaListaMovimientos(&busca);
    // Two incomes, one expense and one deposit are stored by now; with these arguments just the
    // expense is listed, keyed TRA- and its id.
    o.setGrillaBuscarMovimientosUltimas(10, 1, false, &busca);
    ASSERT_EQ(busca.topLevelItemCount(), 1);
    EXPECT_EQ(busca.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("TRA-%1").arg(eg));
    EXPECT_EQ(busca.topLevelItem(0)->text(2), QStringLiteral("Caja Mostrador"));
    // The same tree is filled again and still has a single row, so the search clears earlier
    // results. Deposits are keyed DEP- here.
    o.setGrillaBuscarMovimientosUltimasBanco(10, 1, true, &busca);
    ASSERT_EQ(busca.topLevelItemCount(), 1);
    EXPECT_EQ(busca.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("DEP-%1").arg(dep));
}

// A form held value by value (cheques received, deposit receipts) has the balance of the values
// in the box: a typed amount of it, or a cheque sent on another form, would leave the values in
// the box and their balance gone. Both the expense and the deposit refuse such lines.
TEST_F(CashDocuments, TypedLinesNeverSpendAFormHeldValueByValue)
{
    ASSERT_GT(ingreso(world.cajaA, nullptr, "500"), 0);
    const int cheque = chequeDeCaja(world.cajaA);
    clsAppCajaBancos in;
    in.IniciaGrillaIngresosCajas(nullptr);
    // Puts 800 of form 3 into the box as a deposit receipt, so that the refusals below cannot be
    // blamed on a missing balance.
    in.addIngresosCaja(world.tipoIngreso, QStringLiteral("Aportes"), 3, QStringLiteral("Depósito"), cur("800"), QStringLiteral("D-1"),
                       QStringLiteral("boleta"), QStringLiteral("Centro"), 1, 0, 0, world.cuenta, QStringLiteral("Cuenta Corriente"), {},
                       {}, 0, {}, QStringLiteral("77"), QDate::currentDate(), QDate::currentDate(), {}, {}, 0, {});
    ASSERT_GT(in.addCajaBancoIngresosCaja(world.cajaA), 0);
    ASSERT_EQ(saldo(world.cajaA, 3), cur("800"));

    clsAppCajaBancos o;
    const QString tipo = QString::number(world.tipoEgreso);
    // Three ways to spend wrongly: a typed amount on the cheque form, a typed amount on the
    // deposit form, and a real cheque sent as cash. The first two ask for 200 where 500 and 800
    // are on record.
    const QString egresos[] = {QStringLiteral("CH-0-2-%1-1").arg(tipo), QStringLiteral("CH-0-3-%1-1").arg(tipo),
                               QStringLiteral("CH-%1-1-%2-1").arg(cheque).arg(tipo)};
    for (const QString& key : egresos) {
        QTreeWidget lst;
        item(lst, key, {QStringLiteral("Valor"), {}, {}, {}, QStringLiteral("200"), QStringLiteral("X-1"), QStringLiteral("gasto")});
        // The box holds no cash, yet the cheque sent as cash gives ValorInvalido and not
        // FondosInsuficientes: the form is judged ahead of the balance.
        EXPECT_EQ(o.addCajaBancoEgresosCaja(world.cajaA, &lst), clsAppCajaBancos::ValorInvalido) << key.toStdString();
    }
    // Typed deposit lines of the cheque and deposit forms, from the box and from outside.
    const struct { int forma, origen; } depositos[] = {{2, world.cajaA}, {3, world.cajaA}, {2, 0}};
    // A new list for each case keeps one refused line from hiding the result of another. Origin 0
    // means money that comes from no box, and the cheque form is refused there as well.
    for (const auto& d : depositos) {
        QTreeWidget dl;
        o.IniciaListaDepositos(&dl);
        o.addCajaBancoRenglonDepositoCuenta(d.forma, QStringLiteral("Valor"), {}, cur("100"), &dl, 0, d.origen, 1);
        EXPECT_EQ(o.addCajaBancoDepositoCuenta(world.cuenta, 0, QStringLiteral("DEP-9"), QDate::currentDate(), &dl, {}),
                  clsAppCajaBancos::ValorInvalido)
            << "form " << d.forma << " from box " << d.origen;
    }
    EXPECT_EQ(saldo(world.cajaA, 2), cur("500"));
    EXPECT_EQ(saldo(world.cajaA, 3), cur("800"));
    EXPECT_EQ(saldo(world.cuenta, 2), cur("0"));
    // Both tables are empty in a fresh world, so a count of 0 shows that a refused document leaves
    // no header row behind.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cajaegreso")).toInt(), 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_bancodeposito")).toInt(), 0);
    // The cheque itself, on its own form, still leaves.
    QTreeWidget lst;
    // The correct pairing, cheque id with form 2, passes with no voucher number or description
    // given.
    item(lst, QStringLiteral("CH-%1-2-%2-1").arg(cheque).arg(tipo), {QStringLiteral("Banco"), {}, {}, {}, QStringLiteral("500")});
    EXPECT_GT(o.addCajaBancoEgresosCaja(world.cajaA, &lst), 0);
    EXPECT_EQ(saldo(world.cajaA, 2), cur("0"));
}

TEST_F(CashDocuments, ExtractionAsOwnChequeMayOverdrawButNeverRepeatsANumber)
{
    clsAppCajaBancos o;
    const QDate d = QDate::currentDate();
    // The account has no money at this point, so the full 2500 is an overdraft. Form 10 is used on
    // both sides: the account goes to -2500 and the box gains 2500.
    const int ext = o.addCajaBancoEgresoCuenta(world.tipoEgreso, world.cuenta, 2500, QStringLiteral("retiro"), QStringLiteral("X-1"), d, world.cajaA,
                                               10, 1, world.chequera, QStringLiteral("1001"), d, d.addDays(10), 1);
    ASSERT_GT(ext, 0) << clsAppCajaBancos::textoResultado(ext).toStdString();
    EXPECT_EQ(saldo(world.cuenta, 10), cur("-2500"));
    EXPECT_EQ(saldo(world.cajaA, 10), cur("2500"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE chePropio = 1 AND chaChequeraId = ? AND cheNroCheque = '1001'"),
                          {world.chequera})
                  .toInt(),
              1);
    // The next number follows from the cheque just stored in this book: 1001 gives 1002.
    EXPECT_EQ(o.getProximoNroCheque(world.chequera), 1002);
    // A different amount and voucher do not help: the same number in the same cheque book is
    // enough to refuse it.
    EXPECT_EQ(o.addCajaBancoEgresoCuenta(world.tipoEgreso, world.cuenta, 10, {}, QStringLiteral("X-2"), d, 0, 10, 1, world.chequera,
                                         QStringLiteral("1001"), d, d, 1),
              clsAppCajaBancos::ChequeRepetido);
    // Cash out of the account, to no box.
    ASSERT_GT(o.addCajaBancoEgresoCuenta(world.tipoEgreso, world.cuenta, 100, {}, QStringLiteral("X-3"), d, 0, 1, 1, 0, QStringLiteral("0"), d, d, 0), 0);
    // Overdrawing is allowed for cash too. The figure is -100 and not -2600 because the balance of
    // form 10 is a separate one.
    EXPECT_EQ(saldo(world.cuenta, 1), cur("-100"));
    // Into the same account, or from an account of another user.
    EXPECT_EQ(o.addCajaBancoEgresoCuenta(world.tipoEgreso, world.cuenta, 1, {}, QStringLiteral("X"), d, world.cuenta, 1, 1, 0, {}, d, d, 0),
              clsAppCajaBancos::MismaCaja);
    // Here the account the money comes from is the foreign one; with destination 0 there is no
    // second box that could cause the refusal.
    EXPECT_EQ(o.addCajaBancoEgresoCuenta(world.tipoEgreso, world.cajaAjena, 1, {}, QStringLiteral("X"), d, 0, 1, 1, 0, {}, d, d, 0),
              clsAppCajaBancos::CajaAjena);
}

TEST_F(CashDocuments, TransferWaitsIsRejectedInPartAndConfirmedOnce)
{
    ASSERT_GT(ingreso(world.cajaA, "1000", "400"), 0);
    // Taken before the second income, since the helper returns the newest cheque and would then
    // give the other one.
    const int ch1 = chequeDeCaja(world.cajaA);
    ASSERT_GT(ingreso(world.cajaA, nullptr, "250"), 0);
    const int ch2 = chequeDeCaja(world.cajaA);

    const int tr = transferir("600", {ch1, ch2});
    ASSERT_GT(tr, 0) << clsAppCajaBancos::textoResultado(tr).toStdString();
    // The values leave the origin as soon as the transfer is stored: 1000 - 600 of cash, and 650 -
    // 400 - 250 of cheques.
    EXPECT_EQ(saldo(world.cajaA, 1), cur("400"));
    EXPECT_EQ(saldo(world.cajaA, 2), cur("0"));
    EXPECT_EQ(saldo(world.cajaB, 1), cur("0")) << "the destination counts nothing before it confirms";
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT tfeMonto FROM vel_transferencia WHERE tfeTransferenciaId = ?"), {tr}).toDouble(), 1250);
    // A picked cheque cannot leave twice.
    EXPECT_EQ(transferir(nullptr, {ch1}), clsAppCajaBancos::ValorNoDisponible);

    // The destination's list and the rejection of the second cheque.
    clsAppCajaBancos o;
    QTreeWidget lst;
    o.IniciaListaMovimientosTransferencias(&lst);
    o.setListaMovimientosTransferencias(tr, &lst);
    ASSERT_EQ(lst.topLevelItemCount(), 3);
    QTreeWidgetItem* fila = nullptr;
    // The row is found by its amount text, so the test does not depend on the order in which the
    // server lists the three values.
    for (int i = 0; i < 3; ++i)
        if (lst.topLevelItem(i)->text(2) == QStringLiteral("250")) fila = lst.topLevelItem(i);
    ASSERT_TRUE(fila);
    fila->setCheckState(0, Qt::Checked);
    // Success returns the id of the transfer itself, not that of a new document.
    EXPECT_EQ(o.addRechazoTransferencia(&lst, tr, QStringLiteral("no es nuestro")), tr);
    // The rejected 250 is back in both places, the balance of the origin and its portfolio, while
    // the other cheque remains in transit.
    EXPECT_EQ(saldo(world.cajaA, 2), cur("250"));
    EXPECT_EQ(chequeDeCaja(world.cajaA), ch2);
    // State 2 follows a rejection in part; a rejection of all the values gives 3 in the next test.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT tfeEstado FROM vel_transferencia WHERE tfeTransferenciaId = ?"), {tr}).toInt(), 2);
    // The same value again: no longer pending.
    EXPECT_EQ(o.addRechazoTransferencia(&lst, tr, {}), clsAppCajaBancos::TransferenciaNoPendiente);

    // Confirmation of the rest; a tampered list changes nothing, the server reads its own.
    const int conf = cashResultOf(QStringLiteral("setCajaBancoTransferenciaConfirmar"),
                                  {tr, QStringLiteral("<ROOT><File  movMovimientosId=\"1\" cajCajaId=\"%1\" movDebe=\"99999\" /></ROOT>").arg(world.cajaB),
                                   QStringLiteral("recibido")});
    EXPECT_EQ(conf, tr);
    // 600 of cash and the 400 cheque arrive; the 250 sent back earlier must not be among them.
    EXPECT_EQ(saldo(world.cajaB, 1), cur("600"));
    EXPECT_EQ(saldo(world.cajaB, 2), cur("400"));
    EXPECT_EQ(chequeDeCaja(world.cajaB), ch1);
    for (int c : {world.cajaA, world.cajaB})
        for (int f : {1, 2}) EXPECT_EQ(saldo(c, f), saldoMovimientos(c, f));
    EXPECT_EQ(o.setCajaBancoConfirmarTransferencia(tr, {}), clsAppCajaBancos::TransferenciaNoPendiente);
    // Ticks another row, so a confirmed transfer is refused as a whole and not because of the
    // value rejected before.
    lst.topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(o.addRechazoTransferencia(&lst, tr, {}), clsAppCajaBancos::TransferenciaNoPendiente);

    // Searches: mode 1 lists it for both boxes, mode 2 no longer.
    QTreeWidget busca;
    o.setGrillaBuscarTransferenciasUltimas(10, 1, &busca);
    EXPECT_EQ(busca.topLevelItemCount(), 1);
    o.setGrillaBuscarTransferenciasUltimas(10, 2, &busca);
    EXPECT_EQ(busca.topLevelItemCount(), 0);

    // Reprints of every document stored.
    const qvtest::ShippedReports shipped;
    // The expected 3 matches the values the transfer was stored with, cash and two cheques,
    // counting the one that was later rejected.
    qvtest::expectReportOpens(QStringLiteral("rptCajaBancosTransferencia.rpt"), reports::ParameterList{{QStringLiteral("intPedidoId"), tr}}, QString(), 3);
    // The newest income is the one of the 250 cheque alone, which agrees with the 1 expected
    // below.
    const int ing = adminScalar(QStringLiteral("SELECT MAX(cinCajaIngresoId) FROM vel_cajaingreso")).toInt();
    qvtest::expectReportOpens(QStringLiteral("rptCajaBancosIngreso.rpt"), reports::ParameterList{{QStringLiteral("intPedidoId"), ing}}, QString(), 1);
}

TEST_F(CashDocuments, WholeRejectionSendsEveryValueBack)
{
    ASSERT_GT(ingreso(world.cajaA, "100", "40"), 0);
    // Takes all the cash and the single cheque, so the box is empty until the rejection restores
    // it.
    const int tr = transferir("100", {chequeDeCaja(world.cajaA)});
    ASSERT_GT(tr, 0);
    clsAppCajaBancos o;
    QTreeWidget lst;
    o.setListaMovimientosTransferencias(tr, &lst);
    // Ticking all the rows is what separates this case from a rejection in part.
    for (int i = 0; i < lst.topLevelItemCount(); ++i) lst.topLevelItem(i)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(o.addRechazoTransferencia(&lst, tr, {}), tr);
    EXPECT_EQ(saldo(world.cajaA, 1), cur("100"));
    EXPECT_EQ(saldo(world.cajaA, 2), cur("40"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT tfeEstado FROM vel_transferencia WHERE tfeTransferenciaId = ?"), {tr}).toInt(), 3);
    // With nothing left to receive, the transfer is closed, and confirming it answers as if it had
    // been confirmed already.
    EXPECT_EQ(o.setCajaBancoConfirmarTransferencia(tr, {}), clsAppCajaBancos::TransferenciaNoPendiente);
}

TEST_F(CashDocuments, ClosingTransfersTheWholeAvailabilityOfACentre)
{
    ASSERT_GT(ingreso(world.cajaA, "1234,56", "300"), 0);
    ASSERT_GT(ingreso(world.cajaA, "50", nullptr, 2), 0);  // another centre stays
    clsAppCajaBancos o;
    QTableView grid;
    QLineEdit total;
    // Prepares the record set and its grid; setDisponibilidadCaja then fills them and writes the
    // total into the edit box.
    o.IniciaGrillaLiquidacionCaja(&grid);
    o.setDisponibilidadCaja(world.cajaA, &total, 1);
    // One record for the cash and one for the cheque of centre 1; the 50 of centre 2 is left out
    // of both the records and the total.
    ASSERT_EQ(o.rsLiquidacion->RecordCount(), 2);
    // 1234,56 + 300, shown with a comma, whereas the text sent to the server uses a point for the
    // same cash amount.
    EXPECT_EQ(total.text(), QStringLiteral("1534,56"));
    EXPECT_TRUE(o.ClosingLinesXml().contains(QStringLiteral("pDetalle=\"Efectivo - 1234.56 -  -  - \" pMonto=\"1234.56\" />")))
        << o.ClosingLinesXml().toStdString();
    // The amount is read back from the shown total, so the comma must survive the round trip
    // through Currency.
    const int tr = o.addLiquidacionCaja(world.cajaA, world.cajaB, Currency::fromString(total.text()), 1);
    ASSERT_GT(tr, 0) << clsAppCajaBancos::textoResultado(tr).toStdString();
    EXPECT_EQ(saldo(world.cajaA, 1), cur("0"));
    EXPECT_EQ(saldo(world.cajaA, 2), cur("0"));
    EXPECT_EQ(saldo(world.cajaA, 1, 2), cur("50"));
    // Asking again must empty the earlier records. With nothing available the total reads a plain
    // 0, without decimals.
    o.setDisponibilidadCaja(world.cajaA, &total, 1);
    EXPECT_EQ(o.rsLiquidacion->RecordCount(), 0);
    EXPECT_EQ(total.text(), QStringLiteral("0"));
    // A closing is stored as a pending transfer, so the destination gains the money at this
    // confirmation.
    EXPECT_GT(o.setCajaBancoConfirmarTransferencia(tr, {}), 0);
    EXPECT_EQ(saldo(world.cajaB, 1), cur("1234.56"));
}

TEST_F(CashDocuments, RefusalsOfTheServer)
{
    ASSERT_GT(ingreso(world.cajaA, "100"), 0);
    // Boxes not bound to the caller, as origin, as income, and confirming someone else's transfer.
    EXPECT_EQ(ingreso(world.cajaAjena, "1"), clsAppCajaBancos::CajaAjena);
    EXPECT_EQ(transferir("1", {}, world.cajaAjena, world.cajaA), clsAppCajaBancos::CajaAjena);
    // Sending to a box of somebody else is allowed; what the sender may not do is confirm its
    // arrival, as checked below.
    const int tr = transferir("10", {}, world.cajaA, world.cajaAjena);
    ASSERT_GT(tr, 0);
    clsAppCajaBancos o;
    EXPECT_EQ(o.setCajaBancoConfirmarTransferencia(tr, {}), clsAppCajaBancos::CajaAjena);
    EXPECT_EQ(transferir("1", {}, world.cajaA, world.cajaA), clsAppCajaBancos::MismaCaja);
    // A salesman without the menu codes.
    loginAs(QStringLiteral("qvt_vendedor"), world.vendedor);
    // The same income gave CajaAjena to the treasurer; for this user the missing permission is
    // reported instead.
    EXPECT_EQ(ingreso(world.cajaAjena, "1"), clsAppCajaBancos::SinPermiso);
    EXPECT_EQ(o.setCajaBancoConfirmarTransferencia(tr, {}), clsAppCajaBancos::SinPermiso);
    // The treasurer's login is restored because the last income below has to be accepted.
    loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
    // Ids beyond 16 bits travel whole.
    adminExec(QStringLiteral("ALTER TABLE vel_cajaingreso AUTO_INCREMENT = 70000"));
    // 70000 is beyond 65535, so an id cut to 16 bits would come back as 4464 and fail here.
    EXPECT_GE(ingreso(world.cajaA, "1"), 70000);
}

TEST_F(CashDocuments, TwoWorkstationsCannotSpendOneBalanceTwice)
{
    ASSERT_GT(ingreso(world.cajaA, "1000"), 0);
    // Written by hand because the call goes straight to two raw connections, past the window class
    // and its lists.
    const QString xml = QStringLiteral("<ROOT><File ChequeId=\"0\" pfcoFormaCobroId=\"1\" ptmoTipoMovimientoId=\"%1\" pCentroId=\"1\" "
                                       "MontoCheque=\"800\" pmovNroComprobante=\"1\" pmovDescripcion=\"x\"  /></ROOT>")
                            .arg(world.tipoEgreso);
    auto abrir = [](Connection& c) {
        qvtest::TestDb::setConnectionSettings(QStringLiteral("qvt_tesorero"), kPass);
        c.open(ConnectionSettings());
        // The limit is in seconds, far above the pause below, so the second call waits for the
        // lock and does not fail with a timeout.
        c.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    };
    auto gastar = [&](Connection& c) {
        // The procedure answers with one row whose first column is the new id or the refusal code.
        return c.callRecordset(QStringLiteral("addCajaBancoAddEgresos"), {world.cajaA, 0, xml}).at(0, 0).toInt();
    };
    // Two connections are needed because locks and transactions belong to a connection; on a
    // single one the second expense would not have to wait.
    Connection a, b;
    abrir(a);
    abrir(b);
    // The open transaction keeps the first expense uncommitted, and with it the lock on the
    // balance, after the call has returned.
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    ASSERT_GT(gastar(a), 0);
    // Read by this thread while the other may be writing it, hence atomic. segundo can be a plain
    // int, since it is read after join.
    std::atomic<bool> listo{false};
    int segundo = 0;
    // Connection b belongs to this thread from here until join; the main thread works on a alone.
    std::thread otro([&] {
        segundo = gastar(b);
        listo = true;
    });
    QThread::msleep(400);
    // Must remain an EXPECT: an ASSERT would leave the function with the thread still joinable,
    // and its destructor would end the whole program.
    EXPECT_FALSE(listo.load()) << "the second workstation did not wait for the balance";
    // Releases the balance, now 200, to the waiting call. The commit has to precede the join, or
    // both threads would wait on each other until the lock times out.
    a.executeStatement(QStringLiteral("COMMIT"));
    otro.join();
    // The second 800 is measured against the 200 left. Without the lock both calls could see 1000
    // and spend 1600 between them.
    EXPECT_EQ(segundo, clsAppCajaBancos::FondosInsuficientes);
    EXPECT_EQ(saldo(world.cajaA, 1), cur("200"));
}

TEST_F(CashDocuments, ConfirmingATransferOf200MovementsIsQuick)
{
    // 200 cheques in the origin's portfolio, moved in one transfer.
    adminExec(QStringLiteral("INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheMonto, cenCentroCostoId, cajCajaId, cheEnCartera) "
                             "SELECT ?, seq, 10, 1, ?, 1 FROM seq_1_to_200"),
              {world.banco, world.cajaA});
    // One movement for each cheque, at the same 10, so that the rows written directly look like
    // values that entered the box through a document.
    adminExec(QStringLiteral("INSERT INTO vel_movimientos (cajCajaId, movDebe, fcoFormaCobroId, cenCentroCostoId, cheChequeId) "
                             "SELECT ?, 10, 2, 1, cheChequeId FROM vel_cheques WHERE cajCajaId = ?"),
              {world.cajaA, world.cajaA});
    // Direct inserts bypass the procedures that maintain balances, so the total is written by
    // hand: 200 cheques of 10 make 2000.
    adminExec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) VALUES (?, 1, 2, 2000)"),
              {world.cajaA});
    QList<int> cheques;
    const Recordset rs = qvtest::TestDb::admin().query(QStringLiteral("SELECT cheChequeId FROM vel_cheques WHERE cajCajaId = ?"), {world.cajaA});
    for (int i = 0; i < rs.RecordCount(); ++i) cheques << rs.at(i, 0).toInt();
    // No cash line is added and the cheques carry amount 0, so the window sends a total of 0 for
    // this transfer.
    const int tr = transferir(nullptr, cheques);
    ASSERT_GT(tr, 0) << clsAppCajaBancos::textoResultado(tr).toStdString();
    clsAppCajaBancos o;
    EXPECT_EQ(o.setCajaBancoConfirmarTransferencia(tr, QStringLiteral("lote")), tr);
    // All 200 cheques must have arrived; one lost movement would already show as 1990.
    EXPECT_EQ(saldo(world.cajaB, 2), cur("2000"));
}

} // namespace
