/*
 * Drives the cash entry windows through their widgets with GoogleTest and checks what they say,
 * what they show and what they store. A test seeds boxes, cheques and movements through admin
 * helpers, fills a window by object name, presses its buttons, and then compares messages, print
 * requests and balances with hand-worked amounts. The fixture gives every test a new world, a
 * logged-in treasurer and recorders for messages and reports, so a window has to be opened after
 * SetUp has run. Order matters inside the windows too: a box is chosen and loaded before lines are
 * added, and lines are added before the save.
 */
#include "CashFixture.h"
#include "Controls.h"
#include "MenuDrive.h"
#include "app/AllWindows.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "cash/frmCajaBancoCargarDeposito.h"
#include "cash/frmCajaBancoCargarEgreso.h"
#include "cash/frmCajaBancoCargarExtraccion.h"
#include "cash/frmCajaBancoCargarIngreso.h"
#include "cash/frmCajaBancoConsultaDetallada.h"
#include "cash/frmCajaBancoLiquidarCaja.h"
#include "cash/frmCajaBancoTransferenciaCaja.h"
#include "cash/frmCajaBancoTransferenciaCajaRechazar.h"
#include "core/Numbers.h"
#include "reports/frmAppObservacion.h"
#include "core/modConectErrors.h"

#include <QApplication>
#include <QRegularExpression>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace qv;
using namespace cashtest;

// The money windows used as a clerk uses them, offscreen, with the pickers writing into the
// real windows.

namespace {

using qvtest::child;
// Sends a real press and release, so a disabled button ignores it and the test sees no effect,
// just as a clerk would.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
// setText replaces the whole text and emits textChanged but not textEdited, and no key events.
// Tests that depend on typing, such as the city lists, use QTest::keyClicks instead.
void type(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
// Chooses the item whose item data is id, as a click in the list does.
void choose(QWidget* w, const char* combo, int id)
{
    // The lookup goes by item data, which holds the database id, so a test doesn't depend on the
    // order or wording of a list.
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    // findData gives -1 for an absent id, and setCurrentIndex(-1) would quietly clear the combo.
    // Throwing ends the test at the real cause and names the combo.
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
    // setCurrentIndex never emits activated, which Qt keeps for user choices, so it is emitted by
    // hand. It goes out even when the item was already current, whereas currentIndexChanged would
    // stay silent.
    emit c->activated(i);
}

// Shared setting of the window tests: it seeds the data, logs in, replaces the dialogs that would
// block an unattended run, and offers helpers for cheques, cash and the cheque picker.
class CashDocumentWindows : public ::testing::Test {
protected:
    // Runs once for the whole suite, before the first SetUp; registration is not repeated per
    // test.
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        // The world comes first because the login below needs world.tesorero, the user id it
        // creates.
        world = makeWorld();
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        reports = std::make_unique<ReportRecorder>();
        // Answers a request for a note with an accepted "nota", with no dialog to wait for. The
        // rejection test looks for this very text in tfeNotaConfirmacion.
        reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{true, QStringLiteral("nota")}; });
    }
    void TearDown() override
    {
        // The responder is replaced by an empty one so that it doesn't carry over to later tests;
        // the recorders then go in the reverse order of their creation.
        reports::setNoteResponder({});
        reports.reset();
        messages.reset();
    }
    // Gives an empty string when nothing was shown, since back() on an empty container is
    // undefined. A comparison with an expected text then fails normally instead of crashing.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    // Presses Guardar; when the window says what it stored (a message opening with `stored`), the
    // server goes: the session ends and no new one opens. What the window said, in order.
    QStringList guardarPerdiendoElServidor(QWidget* w, const QString& stored)
    {
        // The connection id is read before the save, while the session still lives, because the
        // responder below needs it to kill exactly this session from the admin side.
        const long long sesion = MainConnection().query(QStringLiteral("SELECT CONNECTION_ID()")).at(0, 0).toLongLong();
        QStringList dichos;
        // Takes the place of the recorder's responder during the save, so these messages land in
        // dichos and not in messages->shown. It holds references to locals of this method and must
        // be replaced before the method returns.
        setMessageResponder([&](const MessageRequest& r) {
            dichos << r.text;
            if (r.text.startsWith(stored)) {
                // The lock goes before the kill. ACCOUNT LOCK refuses new logins but leaves open
                // sessions alone, so killing first would leave a moment in which the window could
                // reconnect.
                adminExec(QStringLiteral("ALTER USER 'qvt_tesorero'@'%' ACCOUNT LOCK"));
                adminExec(QStringLiteral("KILL CONNECTION %1").arg(sesion));
            }
            return int(vbOK);
        });
        // The click returns once the window's handler has finished, so the loss of the server and
        // the reset after it happen inside this call.
        click(w, "cmdGuardar");
        // Unlocking lets the test log in again. The killed session does not come back, so a caller
        // that goes on working calls loginAs afterwards.
        adminExec(QStringLiteral("ALTER USER 'qvt_tesorero'@'%' ACCOUNT UNLOCK"));
        // Restores recording by hand with a responder that captures only this, which outlives the
        // call, in place of the one bound to locals.
        setMessageResponder([this](const MessageRequest& r) {
            messages->shown.push_back(r);
            return messages->answer;
        });
        return dichos;
    }
    // Puts a cheque numbered 9001 of centre 1 into a box and returns its id. It takes two records
    // that point at each other's data: the cheque itself, held in the box, and a movement of form
    // 2 that carries its amount.
    int cheque(int caja, const char* monto)
    {
        const int id = adminInsert(QStringLiteral("INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheMonto, cenCentroCostoId, cajCajaId, cheEnCartera) "
                                                  "VALUES (?, '9001', ?, 1, ?, 1)"),
                                   {world.banco, QString::fromLatin1(monto), caja});
        const int mov = addMovement(caja, QStringLiteral("2026-03-01"), QString::fromLatin1(monto), QStringLiteral("0"), 2);
        // addMovement is given no cheque, so the link is written afterwards. Without it the
        // movement would be an amount of form 2 tied to no cheque.
        adminExec(QStringLiteral("UPDATE vel_movimientos SET cheChequeId = ? WHERE movMovimientosId = ?"), {id, mov});
        return id;
    }
    // Adds cash, form 1, to a box. The amount is written with a decimal point, as the database
    // takes it, while the windows are typed into with a comma.
    void efectivo(int caja, const char* monto)
    {
        addMovement(caja, QStringLiteral("2026-03-01"), QString::fromLatin1(monto), QStringLiteral("0"), 1);
    }
    // Prepares a cheque picker for a box in centre 1, with its fields set before it is shown. The
    // tests pass modo 2 for an expense, 4 for a transfer and 5 for a deposit, and must call
    // setDestino before importing.
    std::unique_ptr<frmCajaBancoBuscarCheque> picker(int modo, int caja)
    {
        auto f = std::make_unique<frmCajaBancoBuscarCheque>();
        f->vAccion = modo;
        f->intCajaId = caja;
        f->intEnCartera = 0;
        f->intCentroID = 1;
        return f;
    }
    // Finds the cheques from number 9001 on and imports them into the destination. It shows the
    // picker itself, so one picker can be used again, which the tests do to try importing the same
    // cheque twice.
    static void importarTodos(frmCajaBancoBuscarCheque* f)
    {
        f->show();
        type(f, "txtNroDesde", QStringLiteral("9001"));
        click(f, "cmbBuscar");
        // ASSERT_GT needs a function returning void and leaves only this helper when it fails. The
        // calling test goes on, and its own line counts then fail too.
        ASSERT_GT(child<QTreeWidget>(f, "lvCheques")->topLevelItemCount(), 0) << "the picker lists the box's cheque";
        click(f, "Command12");
        click(f, "cmdImport");
    }

    // Ids of the boxes, account, bank, chequebook and movement types seeded for the running test.
    World world;
    // Keeps the messages shown, in order, and holds the answer given to them. Tests that expect
    // silence compare the size of shown before and after.
    std::unique_ptr<qvtest::MessageRecorder> messages;
    // Keeps the print requests in place of real reports; a request's id tells the test which
    // record was stored.
    std::unique_ptr<ReportRecorder> reports;
};

// Goes through the refusals one by one, then saves. The press on an empty form must name the
// movement type first, and a press with an amount of 0 must be refused although the other fields
// are filled.
TEST_F(CashDocumentWindows, IncomeChecksItsLinesAndStartsAfreshAfterTheSave)
{
    frmCajaBancoCargarIngreso w;
    w.show();
    ASSERT_TRUE(messages->shown.empty()) << lastMessage().toStdString();
    click(&w, "cmdAgrIngreso");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo TIPO MOVIMIENTO es obligatorio"));
    choose(&w, "tmoTipoMovimientoId", world.tipoIngreso);
    choose(&w, "fcoFormaCobroId", 1);
    choose(&w, "cboCentro", 1);
    type(&w, "movDebe", QStringLiteral("0"));
    click(&w, "cmdAgrIngreso");
    EXPECT_EQ(lastMessage(), QStringLiteral("Monto debe ser Mayor a 0"));
    // The decimal sign is a comma, and the total is shown with two decimals: 150,5 typed becomes
    // 150,50.
    type(&w, "movDebe", QStringLiteral("150,5"));
    click(&w, "cmdAgrIngreso");
    EXPECT_EQ(w.caja()->getQttyRenglonesIngresos(), 1);
    EXPECT_EQ(child<QLineEdit>(&w, "txtTotalIngresos")->text(), QStringLiteral("150,50"));
    EXPECT_EQ(w.caja()->rsIngresos->at(0, 5).toString(), QStringLiteral("0")) << "an empty receipt number is stored as 0";
    // A card coupon outside centre 1 is refused.
    const int tarjeta = adminInsert(QStringLiteral("INSERT INTO vel_tarjetas (tjcDescrip) VALUES ('Visa')"));
    // Starts the income over, so the line of 150,50 is dropped and never stored. That is why the
    // box ends with 10 and not 160,50.
    w.initForm();
    choose(&w, "tmoTipoMovimientoId", world.tipoIngreso);
    choose(&w, "fcoFormaCobroId", 7);
    // Everything but the centre is filled in for the coupon, so the refusal can come only from
    // centre 2.
    choose(&w, "cboCentro", 2);
    choose(&w, "cboTarjetas", tarjeta);
    type(&w, "movDebe", QStringLiteral("10"));
    type(&w, "txtNroTicket", QStringLiteral("T1"));
    click(&w, "cmdAgrIngreso");
    EXPECT_EQ(lastMessage(), QStringLiteral("Puede ingresar cupones de tarjeta solo en el centro 1"));
    EXPECT_EQ(w.caja()->getQttyRenglonesIngresos(), 0);
    // The amount is not typed again: the refused coupon has to leave the 10 in movDebe for this
    // cash line to be accepted.
    choose(&w, "fcoFormaCobroId", 1);
    choose(&w, "cboCentro", 1);
    click(&w, "cmdAgrIngreso");
    // Saving without a destination box must neither store nor print. The single report request
    // counted further down shows that this first press made none.
    click(&w, "Command9");
    EXPECT_EQ(lastMessage(), QStringLiteral("El campo CAJA DESTINO es obligatorio"));
    EXPECT_EQ(w.caja()->getQttyRenglonesIngresos(), 1) << "the lines stay";
    choose(&w, "cajCajaId", world.cajaA);
    click(&w, "Command9");
    ASSERT_EQ(reports->requests.size(), 1u);
    // "Guardar e Imprimir" says what it stored too, before the print.
    EXPECT_EQ(lastMessage(), QStringLiteral("Ingresos Registrador Correctamente: ingreso de caja (id %1) por $ 10,00").arg(*reports->requests[0].id));
    EXPECT_EQ(reports->requests[0].reportName, QStringLiteral("rptCajaBancosIngreso.rpt"));
    // After the save the window holds a new income with no lines and no box chosen, so pressing
    // again can't store the same lines twice.
    EXPECT_EQ(w.caja()->getQttyRenglonesIngresos(), 0);
    EXPECT_EQ(child<QComboBox>(&w, "cajCajaId")->currentIndex(), -1);
    EXPECT_EQ(saldo(world.cajaA, 1), Currency(10));
}

// The server is lost right after an income is stored and said so: the window still holds a new,
// empty income, its total box empty too, whatever the lists it reads again could not get.
TEST_F(CashDocumentWindows, AnIncomeStoredAsTheServerIsLostLeavesTheWindowWhollyReset)
{
    // One income line of 10,01 is prepared, then the server goes while the window is still
    // reporting the save. The checks after it look at the stored balance and at each part of the
    // screen that must be empty.
    frmCajaBancoCargarIngreso w;
    w.show();
    choose(&w, "tmoTipoMovimientoId", world.tipoIngreso);
    choose(&w, "fcoFormaCobroId", 1);
    choose(&w, "cboCentro", 1);
    type(&w, "movDebe", QStringLiteral("10,01"));
    click(&w, "cmdAgrIngreso");
    ASSERT_EQ(child<QLineEdit>(&w, "txtTotalIngresos")->text(), QStringLiteral("10,01"));
    choose(&w, "cajCajaId", world.cajaA);
    const QStringList dichos = guardarPerdiendoElServidor(&w, QStringLiteral("Ingresos Registrador Correctamente"));
    // The list must hold something before first() and last() are used, as both are invalid on an
    // empty list.
    ASSERT_FALSE(dichos.isEmpty());
    EXPECT_TRUE(dichos.first().startsWith(QStringLiteral("Ingresos Registrador Correctamente"))) << dichos.join(QLatin1Char('|')).toStdString();
    // The lost server is told as what it is: the income stored, the window reset.
    const QString ingreso = QRegularExpression(QStringLiteral("\\(id (\\d+)\\)")).match(dichos.first()).captured(1);
    // The id is taken from the first message, so "(id 12)" there means "el ingreso de caja (id
    // 12)" in the last one. Messages in between are allowed; only the first and the last are
    // fixed.
    EXPECT_EQ(dichos.last(), connectionLostAfterSaveMessage(QStringLiteral("el ingreso de caja (id %1)").arg(ingreso)))
        << dichos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(world.cajaA, 1), Currency::fromString(QStringLiteral("10.01")));
    EXPECT_TRUE(child<QLineEdit>(&w, "txtTotalIngresos")->text().isEmpty()) << child<QLineEdit>(&w, "txtTotalIngresos")->text().toStdString();
    EXPECT_EQ(child<QTableView>(&w, "grdIngresos")->model()->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(&w, "movDebe")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QComboBox>(&w, "cajCajaId")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(&w, "tmoTipoMovimientoId")->currentIndex(), -1);
    // The old session was killed, so the expense half needs a new one before it opens its window.
    loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);

    // The expense too: its lines and amounts leave the screen.
    efectivo(world.cajaA, "50");
    // Same course for an expense of 20 out of 50 in cash, with the box loaded by Command2 before
    // the line is added.
    frmCajaBancoCargarEgreso e;
    e.show();
    choose(&e, "cajCajaId", world.cajaA);
    click(&e, "Command2");
    choose(&e, "tmoTipoMovimientoId", world.tipoEgreso);
    choose(&e, "cboCentro", 1);
    choose(&e, "fcoFormaCobroId", 1);
    type(&e, "txtImporte", QStringLiteral("20"));
    click(&e, "cmdAgrIngreso");
    ASSERT_EQ(child<QTreeWidget>(&e, "ListView1")->topLevelItemCount(), 1);
    const QStringList egreso = guardarPerdiendoElServidor(&e, QStringLiteral("Se registró el egreso de caja"));
    ASSERT_FALSE(egreso.isEmpty());
    EXPECT_TRUE(egreso.first().startsWith(QStringLiteral("Se registró el egreso de caja"))) << egreso.join(QLatin1Char('|')).toStdString();
    // The last message must say both that the expense was stored and that the form was cleared, so
    // that the clerk doesn't enter it a second time.
    EXPECT_TRUE(egreso.last().startsWith(QStringLiteral("Se guardó el egreso de caja (id ")) &&
                egreso.last().contains(QStringLiteral("el formulario se limpió")))
        << egreso.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(child<QTreeWidget>(&e, "ListView1")->topLevelItemCount(), 0);
    EXPECT_EQ(child<QLineEdit>(&e, "movDebe")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QComboBox>(&e, "cajCajaId")->currentIndex(), -1);
    loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
}

// With 500 in cash and a cheque of 70 in the box, checks the limits of the typed amount, the
// replacing of that amount, the import of the cheque and the saved total.
TEST_F(CashDocumentWindows, ExpenseTakesPickedChequesAndOneTypedAmountWithinTheBalance)
{
    efectivo(world.cajaA, "500");
    const int ch = cheque(world.cajaA, "70");
    frmCajaBancoCargarEgreso w;
    w.show();
    // A new firm's expense reasons are there from the start, beside the firm's own.
    EXPECT_GE(child<QComboBox>(&w, "tmoTipoMovimientoId")->findText(QStringLiteral("GASTOS VARIOS")), 0);
    click(&w, "Command9");
    EXPECT_EQ(lastMessage(), QStringLiteral("Debe seleccionar una caja"));
    choose(&w, "cajCajaId", world.cajaA);
    // Loads the chosen box. The available amount is read after this and after cash is chosen as
    // the form.
    click(&w, "Command2");
    choose(&w, "tmoTipoMovimientoId", world.tipoEgreso);
    choose(&w, "cboCentro", 1);
    choose(&w, "fcoFormaCobroId", 1);
    EXPECT_EQ(child<QLineEdit>(&w, "txtDisponible")->text(), QStringLiteral("500,00"));
    // Boundary cases around a balance of 500: one cent more is refused for lack of funds, and zero
    // is refused as no amount at all.
    const struct { const char* importe; const char* mensaje; } casos[] = {
        {"500,01", "No posee fondos suficientes"}, {"0", "Ingrese un importe mayor a 0"}};
    for (const auto& c : casos) {
        type(&w, "txtImporte", QString::fromLatin1(c.importe));
        click(&w, "cmdAgrIngreso");
        EXPECT_EQ(lastMessage(), QString::fromLatin1(c.mensaje));
    }
    type(&w, "txtImporte", QStringLiteral("100"));
    click(&w, "cmdAgrIngreso");
    // Only one typed amount is kept. Were 499,90 added to the earlier 100, the sum of 599,90 would
    // exceed the 500 available; replacing it leaves 499,90, which fits.
    type(&w, "txtImporte", QStringLiteral("499,9"));
    click(&w, "cmdAgrIngreso");
    EXPECT_EQ(child<QTreeWidget>(&w, "ListView1")->topLevelItemCount(), 1) << "the second amount replaces the first";
    choose(&w, "fcoFormaCobroId", 2);
    auto p = picker(2, world.cajaA);
    // The window is passed as the interface through which the picker hands over its cheques, so
    // the import writes into this window's own list.
    p->setDestino(static_cast<DestinoChequesEgreso*>(&w));
    importarTodos(p.get());
    // The second import of the same cheque must add nothing. The list stays at two lines and the
    // total at 499,90 + 70,00 = 569,90, not 639,90.
    importarTodos(p.get());
    EXPECT_EQ(child<QTreeWidget>(&w, "ListView1")->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLineEdit>(&w, "movDebe")->text(), QStringLiteral("569,90")) << "the total in the lines' amount form";
    // The picked cheque's bank shows whole in the expense's list.
    QTreeWidget* lineas = child<QTreeWidget>(&w, "ListView1");
    EXPECT_GE(lineas->columnWidth(0), QFontMetrics(lineas->font()).horizontalAdvance(lineas->topLevelItem(1)->text(0)))
        << lineas->topLevelItem(1)->text(0).toStdString();
    // The typed and the picked amounts with their two decimals.
    EXPECT_EQ(lineas->topLevelItem(0)->text(4), QStringLiteral("499,90"));
    EXPECT_EQ(lineas->topLevelItem(1)->text(4), QStringLiteral("70,00"));
    click(&w, "Command9");
    ASSERT_EQ(reports->requests.size(), 1u) << lastMessage().toStdString();
    EXPECT_EQ(reports->requests[0].caption, QStringLiteral("Egresos de Caja"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Se registró el egreso de caja (id %1) por $ 569,90").arg(*reports->requests[0].id));
    // Of the 500 in cash 499,90 left, so 0,10 remains. The cheque of 70 counts under form 2 and
    // doesn't touch this balance.
    EXPECT_EQ(saldo(world.cajaA, 1), Currency::fromString(QStringLiteral("0.1")));
    // The cheque is not only taken from the list: its own record is marked as gone out in an
    // expense.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheEnEgreso FROM vel_cheques WHERE cheChequeId = ?"), {ch}).toInt(), 1);
    // The data frame is locked after the save, which keeps the stored lines from being changed or
    // saved again.
    EXPECT_FALSE(child<QWidget>(&w, "frmDatos")->isEnabled());
}

// Cheques, deposit receipts and card coupons leave a box value by value: after cash (which
// offers the typed amount) no such form offers it, and only cheques open the picker.
TEST_F(CashDocumentWindows, ExpenseOffersATypedAmountOnlyForFormsNotHeldValueByValue)
{
    frmCajaBancoCargarEgreso w;
    w.show();
    choose(&w, "cajCajaId", world.cajaA);
    click(&w, "Command2");
    // For each form: whether an amount may be typed, and whether the cheque picker may be opened.
    // Cash closes the table as the one case where typing is allowed.
    const struct { int forma; bool tecleado, cheques; } casos[] = {
        {2, false, true}, {3, false, false}, {7, false, false}, {1, true, false}};
    for (const auto& c : casos) {
        // Cash is chosen before each case so that the amount box starts enabled. A form that
        // failed to disable it would otherwise pass on the state left by the case before.
        choose(&w, "fcoFormaCobroId", 1);
        choose(&w, "fcoFormaCobroId", c.forma);
        EXPECT_EQ(child<QWidget>(&w, "cmdAgrIngreso")->isEnabled(), c.tecleado) << "form " << c.forma;
        EXPECT_EQ(child<QWidget>(&w, "txtImporte")->isEnabled(), c.tecleado) << "form " << c.forma;
        EXPECT_EQ(child<QWidget>(&w, "Command1")->isEnabled(), c.cheques) << "form " << c.forma;
    }
}

// Moves 300 in cash and a cheque of 40 from a box to the bank account, checking how the available
// cash follows the typed line and how the lines are displayed.
TEST_F(CashDocumentWindows, DepositOfCashAndPickedCheques)
{
    efectivo(world.cajaA, "300");
    cheque(world.cajaA, "40");
    // The reason is inserted before the window exists, so that the window finds it when it reads
    // its list. Its tmoDebe is 0, where the extraction tests use 1.
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Depósitos', 0, 0)"));
    frmCajaBancoCargarDeposito w;
    w.show();
    // In this window cajCajaId is the bank account that receives the deposit.
    choose(&w, "cajCajaId", world.cuenta);
    choose(&w, "tmoTipoMovimientoId", motivo);
    // Despite its name, txtNroCheque takes the voucher number: the movements are looked up at the
    // end by movNroComprobante = 'D-77'.
    type(&w, "txtNroCheque", QStringLiteral("D-77"));
    // Typed as day/month/year, so 01/03/2026 is the 2026-03-01 expected in the account's
    // movements.
    type(&w, "txtFechaEmision", QStringLiteral("01/03/2026"));
    // The money comes out of this box, although the combo is named as a destination: its cash is
    // what txtMontoDisponible shows.
    choose(&w, "cajCajaDestinoId", world.cajaA);
    choose(&w, "cboCentro", 1);
    choose(&w, "cboTipoValor", 1);
    click(&w, "Command5");
    EXPECT_EQ(child<QLineEdit>(&w, "txtMontoDisponible")->text(), QStringLiteral("300,00"));
    // One cent above the 300 in the box, the smallest amount that must be refused.
    type(&w, "txtMontoDto", QStringLiteral("300,01"));
    click(&w, "Command3");
    EXPECT_EQ(lastMessage(), QStringLiteral("No posee fondos suficientes"));
    // The available cash follows the cash line loaded, and a new line replaces it.
    type(&w, "txtMontoDto", QStringLiteral("200"));
    click(&w, "Command3");
    EXPECT_EQ(child<QLineEdit>(&w, "txtMontoDisponible")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(child<QLineEdit>(&w, "txtMonto")->text(), QStringLiteral("200,00")) << "the amount in its lines' form";
    // The new line is measured against the full 300, not against the 100 left after the first. It
    // replaces the 200, so the whole 300 is accepted and 0,00 remains.
    type(&w, "txtMontoDto", QStringLiteral("300"));
    click(&w, "Command3");
    EXPECT_EQ(child<QLineEdit>(&w, "txtMontoDisponible")->text(), QStringLiteral("0,00"));
    auto p = picker(5, world.cajaA);
    p->setDestino(static_cast<DestinoChequesDeposito*>(&w));
    importarTodos(p.get());
    type(&w, "txtMonto", CStr(w.caja()->dblMonto));  // the window shows it when the picker closes
    // The lines show their amounts with two decimals, their kind and bank whole, beside an amount
    // column no wider than its amounts.
    QTreeWidget* lineas = child<QTreeWidget>(&w, "ListView1");
    // The indexes used below depend on both lines being there: the cash line first, the imported
    // cheque second.
    ASSERT_EQ(lineas->topLevelItemCount(), 2);
    EXPECT_EQ(lineas->topLevelItem(0)->text(2), QStringLiteral("300,00"));
    EXPECT_EQ(lineas->topLevelItem(1)->text(2), QStringLiteral("40,00"));
    for (int col : {0, 1})
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(lineas->columnWidth(col), QFontMetrics(lineas->font()).horizontalAdvance(lineas->topLevelItem(i)->text(col)))
                << lineas->topLevelItem(i)->text(col).toStdString();
    EXPECT_FALSE(lineas->header()->stretchLastSection());
    // Each of the two lines is stored as a pair of movements, one in the account and one in the
    // box. Hence the four "ok" expected from the query after the save.
    click(&w, "cmdGuardar");
    EXPECT_EQ(saldo(world.cuenta, 1), Currency(300)) << lastMessage().toStdString();
    // The save says what it stored: the deposit's number and its amount.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Se registró el depósito (id "))) << lastMessage().toStdString();
    // The message gives the whole deposit, 300 in cash plus 40 in the cheque, while the account's
    // balances are kept apart by form of value.
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" por $ 340,00"))) << lastMessage().toStdString();
    EXPECT_EQ(saldo(world.cuenta, 2), Currency(40));
    EXPECT_EQ(child<QTreeWidget>(&w, "ListView1")->topLevelItemCount(), 0);
    // The account's movements carry the typed day at the time of the save (they were stored at
    // 00:00:00 and listed first in the day); the boxes' movements leave now.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(IF(DATE(movFecha) = IF(cajCajaId = ?, '2026-03-01', CURDATE()) "
                                         "AND ABS(TIME_TO_SEC(TIMEDIFF(TIME(movFecha), CURTIME()))) < 600, 'ok', movFecha) "
                                         "ORDER BY movMovimientosId) FROM vel_movimientos WHERE movNroComprobante = 'D-77'"),
                          {world.cuenta})
                  .toString(),
              QStringLiteral("ok,ok,ok,ok"));
}

// A cheque with a long description leaves the amount column inside the deposit's list: the
// description shows its beginning (the bank) and carries the whole text as its tip.
TEST_F(CashDocumentWindows, ALongChequeDescriptionLeavesTheDepositAmountInSight)
{
    // The amount of 300 is short while the cheque's place and holder are long, so the description
    // competes with the amount column for the list's width.
    const int ch = cheque(world.cajaA, "300");
    adminExec(QStringLiteral("UPDATE vel_cheques SET cheLocalidad = 'San Miguel de Tucumán', cheTitular = 'Distribuidora del Noroeste Argentino SRL', "
                             "cheFachaEmision = '2026-03-01', cheFechaCobro = '2026-03-30' WHERE cheChequeId = ?"),
              {ch});
    frmCajaBancoCargarDeposito w;
    w.show();
    choose(&w, "cajCajaDestinoId", world.cajaA);
    choose(&w, "cboCentro", 1);
    auto p = picker(5, world.cajaA);
    p->setDestino(static_cast<DestinoChequesDeposito*>(&w));
    importarTodos(p.get());
    QTreeWidget* lineas = child<QTreeWidget>(&w, "ListView1");
    ASSERT_EQ(lineas->topLevelItemCount(), 1);
    QTreeWidgetItem* linea = lineas->topLevelItem(0);
    EXPECT_EQ(linea->text(2), QStringLiteral("300,00"));
    // Left edge plus width is the right edge of the amount column; it must lie within the
    // viewport, so that no horizontal scrolling is needed to read it.
    EXPECT_LE(lineas->header()->sectionViewportPosition(2) + lineas->columnWidth(2), lineas->viewport()->width());
    EXPECT_GE(lineas->columnWidth(2), QFontMetrics(lineas->font()).horizontalAdvance(linea->text(2)));
    // The description may be cut, but not before the bank's name, so the column must be at least
    // as wide as that name.
    EXPECT_GE(lineas->columnWidth(1), QFontMetrics(lineas->font()).horizontalAdvance(QStringLiteral("Banco de Prueba")));
    // The cell keeps its complete text as data and only its drawing is cut, so tip and text must
    // be equal.
    EXPECT_EQ(linea->toolTip(1), linea->text(1));
}

// Follows one transfer through both ends: entry with its refusals, cancelling, entry again and
// saving, and then the rejection of one of its two lines in the other window.
TEST_F(CashDocumentWindows, TransferEntryRejectionAndConfirmation)
{
    efectivo(world.cajaA, "1000");
    const int ch = cheque(world.cajaA, "250");
    frmCajaBancoTransferenciaCaja w;
    w.show();
    choose(&w, "cboCajaOrigen", world.cajaA);
    choose(&w, "cboCajaDestino", world.cajaA);
    choose(&w, "cboCentro", 1);
    // Command5 accepts the header. With the same box on both sides it is refused; repeated with
    // cajaB it loads the origin's available cash.
    click(&w, "Command5");
    EXPECT_EQ(lastMessage(), QStringLiteral("Caja origen y destino no pueden ser iguales"));
    choose(&w, "cboCajaDestino", world.cajaB);
    click(&w, "Command5");
    EXPECT_EQ(child<QLineEdit>(&w, "txtMontoDisponible")->text(), QStringLiteral("1.000,00"));
    choose(&w, "fcoFormaCobroId", 1);
    // One cent above the 1.000,00 available, so the line is refused.
    type(&w, "txtMonto", QStringLiteral("1000,01"));
    click(&w, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("No hay fondos suficientes"));
    type(&w, "txtMonto", QStringLiteral("500"));
    click(&w, "Command1");
    // Typed after 500, the 600 must replace it: together they would make 1100, more than the box
    // holds. One line remains.
    type(&w, "txtMonto", QStringLiteral("600"));
    click(&w, "Command1");
    EXPECT_EQ(w.caja()->getQttyRenglonTransferencias(), 1);
    choose(&w, "fcoFormaCobroId", 2);
    auto p = picker(4, world.cajaA);
    p->setDestino(static_cast<DestinoTransferencia*>(&w));
    importarTodos(p.get());
    // A second import of the same cheque leaves it in the transfer once, so there are two lines:
    // cash and cheque.
    importarTodos(p.get());
    EXPECT_EQ(w.caja()->getQttyRenglonTransferencias(), 2);
    // "Cancelar" drops the lines with the header.
    click(&w, "Command2");
    EXPECT_EQ(w.caja()->getQttyRenglonTransferencias(), 0);
    // Cancelling dropped the header as well, so boxes and centre are chosen again and accepted
    // before any line can be added.
    choose(&w, "cboCajaOrigen", world.cajaA);
    choose(&w, "cboCajaDestino", world.cajaB);
    choose(&w, "cboCentro", 1);
    click(&w, "Command5");
    choose(&w, "fcoFormaCobroId", 1);
    type(&w, "txtMonto", QStringLiteral("600"));
    click(&w, "Command1");
    choose(&w, "fcoFormaCobroId", 2);
    // The same picker serves again, since its destination is still this window. The cheque can be
    // picked anew because the cancelled transfer never stored it.
    importarTodos(p.get());
    type(&w, "txtNota", QStringLiteral("cierre de turno"));
    click(&w, "Command6");
    ASSERT_EQ(reports->requests.size(), 1u) << lastMessage().toStdString();
    // The transfer's id comes from the print request; the message and the rejection window below
    // both rely on it.
    const int tr = *reports->requests[0].id;
    EXPECT_EQ(lastMessage(), QStringLiteral("Se registró la transferencia (id %1) por $ 850,00").arg(tr));
    // The cash has left the origin, 1000 - 600 = 400, before the destination has given any answer.
    // The 850,00 of the message is 600 plus the cheque's 250.
    EXPECT_EQ(saldo(world.cajaA, 1), Currency(400));
    EXPECT_EQ(w.caja()->getQttyRenglonTransferencias(), 0);

    // The destination sends the cheque back and keeps the cash.
    frmCajaBancoTransferenciaCajaRechazar r;
    // The transfer is set before show, so that the window knows which lines to list.
    r.lngTransfId = tr;
    r.show();
    auto* lst = child<QTreeWidget>(&r, "ListView1");
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    // The cheque is found by its amount, which this list shows as plain "250" without decimals.
    // Only that line is ticked; the cash line stays unticked and is kept.
    for (int i = 0; i < 2; ++i)
        if (lst->topLevelItem(i)->text(2) == QStringLiteral("250")) lst->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Saving sends back the ticked line, which then leaves the list, and stores the note given by
    // the fixture's responder.
    click(&r, "cmdGuardar");
    EXPECT_EQ(lst->topLevelItemCount(), 1);
    // The cheque's own record has to name the origin box again, or it couldn't be used from there.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cajCajaId FROM vel_cheques WHERE cheChequeId = ?"), {ch}).toInt(), world.cajaA);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT tfeNotaConfirmacion FROM vel_transferencia WHERE tfeTransferenciaId = ?"), {tr}).toString(),
              QStringLiteral("nota"));
}

// The closing window keeps its buttons disabled until an availability is loaded, refuses equal
// boxes, sends the 80 and ends disabled again, so that the same closing isn't sent twice.
TEST_F(CashDocumentWindows, ClosingLoadsTheAvailabilityAndSendsIt)
{
    efectivo(world.cajaA, "80");
    frmCajaBancoLiquidarCaja w;
    w.show();
    EXPECT_FALSE(child<QWidget>(&w, "frmBotones")->isEnabled());
    choose(&w, "cboCajaOrigen", world.cajaA);
    choose(&w, "cboCajaDestino", world.cajaA);
    click(&w, "Command2");
    EXPECT_EQ(lastMessage(), QStringLiteral("La caja origen debe ser distinta a la caja destino"));
    choose(&w, "cboCajaDestino", world.cajaB);
    choose(&w, "cboCentro", 1);
    click(&w, "Command2");
    // This total is shown without padding: 80, not 80,00. The fuller closing test reads 1878,81
    // from the same box.
    EXPECT_EQ(child<QLineEdit>(&w, "txtTotal")->text(), QStringLiteral("80"));
    // Command6 both stores and asks for the print, which gives the one report request; cmdGuardar,
    // used in the next closing test, is pressed where no report is checked.
    click(&w, "Command6");
    ASSERT_EQ(reports->requests.size(), 1u) << lastMessage().toStdString();
    EXPECT_EQ(saldo(world.cajaA, 1), Currency(0));
    EXPECT_FALSE(child<QWidget>(&w, "frmBotones")->isEnabled());
}

// An own cheque drawn from the bank account into a cash box, through the extraction window as a
// clerk types it (the chequebook is chosen by its number).
void extraerChequePropio(int cuenta, int caja, int chequera, const QString& monto)
{
    // The reason must exist before the window is built, and its tmoDebe of 1 marks the opposite
    // direction to the deposit's reason.
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    frmCajaBancoCargarExtraccion w;
    w.show();
    choose(&w, "cajCajaId", cuenta);
    choose(&w, "tmoTipoMovimientoId", motivo);
    // Form 10 is the own cheque, and the chequebook list is read after choosing it.
    choose(&w, "fcoFormaCobroId", 10);
    auto* chequeras = child<QComboBox>(&w, "cboCtaBanco");
    // itemText(0) is read next, so the count is settled first. A failure leaves only this helper;
    // the caller notices through the message it expects.
    ASSERT_EQ(chequeras->count(), 1);
    EXPECT_EQ(chequeras->itemText(0), QStringLiteral("77")) << "the chequebook is named by its number, not its cheque count";
    choose(&w, "cboCtaBanco", chequera);
    // Choosing the chequebook fills in the number of the cheque to draw, here 1000. The box
    // txtNroCheque below takes the voucher number instead.
    EXPECT_EQ(child<QLineEdit>(&w, "txtNro")->text(), QStringLiteral("1000"));
    type(&w, "txtNroCheque", QStringLiteral("CP-1"));
    choose(&w, "cboTipoDoc", 1);
    type(&w, "txtMonto", monto);
    choose(&w, "cajCajaDestinoId", caja);
    click(&w, "cmdGuardar");
}

// The availability of a box in one cost centre as the detailed query lists it: kind of value
// and amount, in order.
QStringList disponibilidadMostrada(int caja, const QString& centro)
{
    // Opens a new window on each call, so the figures are read afresh and a call after the closing
    // can't show the rows of one made before it.
    auto w = std::make_unique<frmCajaBancoConsultaDetallada>();
    w->show();
    choose(w.get(), "cboCaja", caja);
    click(w.get(), "Command5");
    QStringList filas;
    auto* lista = child<QTreeWidget>(w.get(), "ListView1");
    // Column 0 is the centre, 1 the kind of value and 3 the amount; a row becomes a text of kind,
    // space and amount, comparable with the closing's sums.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(0) == centro)
            filas << lista->topLevelItem(i)->text(1) + QStringLiteral(" ") + lista->topLevelItem(i)->text(3);
    return filas;
}

// The closing moves every value of the box's availability in the centre: its rows, summed by kind
// of value, are the availability's rows to the cent (an own cheque drawn into the box included),
// and nothing of the centre is left in the box afterwards.
TEST_F(CashDocumentWindows, ClosingMovesEveryValueOfTheAvailabilityAnOwnChequeIncluded)
{
    // Three kinds of value go into the box: 1378,81 in cash, a cheque of 300 and an own cheque of
    // 200, which make 1878,81 in all.
    efectivo(world.cajaA, "1378.81");
    cheque(world.cajaA, "300");
    extraerChequePropio(world.cuenta, world.cajaA, world.chequera, QStringLiteral("200"));
    ASSERT_TRUE(lastMessage().startsWith(QStringLiteral("Se registró la extracción"))) << lastMessage().toStdString();
    const QStringList antes = disponibilidadMostrada(world.cajaA, QStringLiteral("FISCAL"));
    // One row per kind is needed: a missing own cheque has to fail here, since comparing two lists
    // that both lack it would prove nothing.
    ASSERT_EQ(antes.size(), 3) << antes.join(QLatin1Char('|')).toStdString();

    frmCajaBancoLiquidarCaja w;
    w.show();
    choose(&w, "cboCajaOrigen", world.cajaA);
    choose(&w, "cboCajaDestino", world.cajaB);
    choose(&w, "cboCentro", 1);
    click(&w, "Command2");
    auto* grid = child<QTableView>(&w, "grdMov");
    // The grid may list several rows of one kind, while the availability gives one sum per kind,
    // so the rows are added up by kind. Currency keeps the sums exact to the cent.
    QMap<QString, Currency> porTipo;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        Currency monto;
        // An amount that can't be read stops the test with its text. Otherwise it would be added
        // as zero and look like a missing value.
        ASSERT_TRUE(parseAmount(grid->model()->index(r, 9).data().toString(), &monto)) << grid->model()->index(r, 9).data().toString().toStdString();
        porTipo[grid->model()->index(r, 2).data().toString().trimmed()] += monto;
    }
    QStringList liquidadas;
    // Amounts are written in the number format of the cash windows, so that they match the texts
    // read from the detailed query.
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        liquidadas << it.key() + QStringLiteral(" ") + Format(it.value().toDouble(), cashNumberFormat());
    // The map is walked in the order of its keys, while the query has an order of its own. Sorting
    // a copy makes the comparison independent of it and leaves antes as it was shown.
    QStringList esperadas = antes;
    esperadas.sort();
    EXPECT_EQ(liquidadas.join(QLatin1Char('|')).toStdString(), esperadas.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(child<QLineEdit>(&w, "txtTotal")->text(), QStringLiteral("1878,81"));
    click(&w, "cmdGuardar");
    EXPECT_TRUE(disponibilidadMostrada(world.cajaA, QStringLiteral("FISCAL")).isEmpty())
        << disponibilidadMostrada(world.cajaA, QStringLiteral("FISCAL")).join(QLatin1Char('|')).toStdString();
    // The same 1878,81 as the database returns it: with a decimal point and four decimals.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT tfeMonto FROM vel_transferencia WHERE cajCajaId = ?"), {world.cajaA}).toString(),
              QStringLiteral("1878.8100"));
    // The own cheque is counted under form 10, so its balance is checked apart from the ordinary
    // cheques: nothing may stay behind.
    EXPECT_EQ(saldo(world.cajaA, 10), Currency());
}

// Enter moves on to the next control in every entry window, and the grids carry their captions.
TEST_F(CashDocumentWindows, EntryWindowsMoveOnWithEnterAndCaptionTheirGrids)
{
    struct Caso {
        // Builds the window only when its case runs; the caller takes ownership of the pointer.
        std::function<QDialog*()> abrir;
        const char* caja;   // a box that Enter leaves
        const char* titulo; // the grid's caption label
        const char* texto;
    };
    // A null caja skips the Enter check and a null titulo skips the caption check, as for the
    // closing window, which has only a caption here.
    const Caso casos[] = {
        {[] { return new frmCajaBancoCargarIngreso; }, "movDescripcion", "lblGrdIngresos", "INGRESOS"},
        {[] { return new frmCajaBancoCargarEgreso; }, "movDebe", nullptr, nullptr},
        {[] { return new frmCajaBancoCargarExtraccion; }, "movDescripcion", nullptr, nullptr},
        {[] { return new frmCajaBancoCargarDeposito; }, "txtNroCheque", nullptr, nullptr},
        {[] { return new frmCajaBancoTransferenciaCaja; }, "txtNota", "lblGrdIngresos", "Detalle"},
        {[] { return new frmCajaBancoLiquidarCaja; }, nullptr, "lblGrdMov", "CAJA"},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> w(c.abrir());
        // The unique_ptr owns the window. If closing it deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        const std::string nombre = w->metaObject()->className();
        if (c.caja) {
            // Focus moves only within an active window, and offscreen no user activates it, so it
            // is done by hand.
            QApplication::setActiveWindow(w.get());
            QLineEdit* box = child<QLineEdit>(w.get(), c.caja);
            box->setFocus();
            ASSERT_EQ(w->focusWidget(), box) << nombre;
            QWidget* siguiente = box->nextInFocusChain();
            // Works out the expected target from the tab chain, passing over controls that are
            // disabled, hidden, in another window, without tab focus or with a focus proxy. The
            // walk stops on returning to the box, so it ends even when nothing else qualifies.
            while (siguiente != box && !((siguiente->focusPolicy() & Qt::TabFocus) && siguiente->isEnabled() && siguiente->isVisible()
                                         && siguiente->window() == w.get() && !siguiente->focusProxy()))
                siguiente = siguiente->nextInFocusChain();
            // In a QDialog, Enter can also press a default button. A button that complained would
            // add a message, so an unchanged count shows that Enter only moved the focus.
            const size_t antes = messages->shown.size();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(w->focusWidget(), siguiente) << nombre << ": Enter moves to " << siguiente->objectName().toStdString();
            EXPECT_EQ(messages->shown.size(), antes) << nombre << ": Enter pressed no button";
        }
        if (c.titulo) {
            auto* titulo = child<QLabel>(w.get(), c.titulo);
            EXPECT_EQ(titulo->text(), QString::fromLatin1(c.texto)) << nombre;
            EXPECT_TRUE(titulo->isVisible()) << nombre;
        }
    }
}

// A cheque's city: the Down arrow enters the shown list, which offers its first city; Enter
// takes it and returns to the city box; entering the postal code hides the name list, which
// also hides when it is left. Enter in the bank list settles the bank and stays there.
TEST_F(CashDocumentWindows, IncomeCityListsAreReachedWithTheDownArrowAndAnswerEnter)
{
    // The test adds its own province and city, with a name and code chosen to be found by a few
    // typed characters.
    const int prv = adminInsert(QStringLiteral("INSERT INTO vel_provincias (prvNombre) VALUES ('Prov Caja')"));
    const int ciudad = adminInsert(
        QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Villa Qzcaja', '7781', ?)"), {prv});
    frmCajaBancoCargarIngreso w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Cheque is chosen as the form so that the bank and city boxes are in use; a hidden box
    // couldn't take the focus.
    choose(&w, "fcoFormaCobroId", 2);
    auto* cp = child<QLineEdit>(&w, "txtCp");
    auto* nombre = child<QLineEdit>(&w, "txtCiudad");
    auto* codigos = child<QListWidget>(&w, "lstCodPostal");
    auto* nombres = child<QListWidget>(&w, "txtCiudadLista");
    cp->setFocus();
    // Real key presses are needed here, as setText would not count as editing by the user.
    QTest::keyClicks(cp, QStringLiteral("778"));
    ASSERT_TRUE(codigos->isVisible());
    QTest::keyClick(cp, Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), codigos);
    EXPECT_EQ(codigos->currentRow(), 0);
    // The id is already set when the arrow enters the list, before Enter confirms it.
    EXPECT_EQ(w.intCiudadId, ciudad);
    QTest::keyClick(codigos, Qt::Key_Return);
    EXPECT_FALSE(codigos->isVisible());
    EXPECT_EQ(w.focusWidget(), nombre);
    EXPECT_EQ(nombre->text(), QStringLiteral("Villa Qzcaja"));
    // A click below the entries chooses no city.
    codigos->show();
    // Two pixels above the bottom edge, which lies below the few entries found, so the click hits
    // empty space. It must also undo the city chosen before, leaving id 0 and no name.
    QTest::mouseClick(codigos->viewport(), Qt::LeftButton, {}, QPoint(5, codigos->viewport()->height() - 2));
    EXPECT_EQ(w.intCiudadId, 0);
    EXPECT_TRUE(nombre->text().isEmpty());
    codigos->hide();

    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("Villa Qz"));
    ASSERT_TRUE(nombres->isVisible());
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), nombres);
    QTest::keyClick(nombres, Qt::Key_Return);
    EXPECT_FALSE(nombres->isVisible());
    EXPECT_EQ(w.focusWidget(), nombre);
    // The list is opened again because Enter closed it; this time it has to close by the move to
    // the postal code.
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("Villa Qz"));
    ASSERT_TRUE(nombres->isVisible());
    cp->setFocus();
    EXPECT_FALSE(nombres->isVisible()) << "entering the postal code hides the name list";
    // A list left open by its box closes when the box is left for another field.
    QTest::keyClicks(cp, QStringLiteral("778"));
    ASSERT_TRUE(codigos->isVisible());
    child<QLineEdit>(&w, "txtTitular")->setFocus();
    // Lets pending events run before looking, so that a list closed by a deferred step counts as
    // closed.
    QApplication::processEvents();
    EXPECT_FALSE(codigos->isVisible()) << "leaving the postal code closes its list";

    // The bank combo is the exception to the movement with Enter: the key leaves the focus where
    // it is.
    auto* bancos = child<QComboBox>(&w, "cboBancos");
    bancos->setFocus();
    QTest::keyClick(bancos, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), bancos);
}

// The income's cheque, deposit and city boxes select their whole text when entered.
TEST_F(CashDocumentWindows, IncomeBoxesSelectTheirTextOnEntry)
{
    frmCajaBancoCargarIngreso w;
    w.show();
    QApplication::setActiveWindow(&w);
    // One loop serves all nine boxes, and the box's name is added to a failure so that it can be
    // told apart.
    for (const char* n : {"txtNroCta", "txtCuit", "txtNroDeposito", "txtFechaEmision", "txtFechaCobro", "txtFechaDeposito", "txtCiudad",
                          "txtCp", "txtNroCheque"}) {
        auto* box = child<QLineEdit>(&w, n);
        // Some boxes lie in frames hidden for the current form, and a hidden widget can't take the
        // focus. The box and its parents up to the window are shown first.
        for (QWidget* p = box; p && p != &w; p = p->parentWidget()) p->setVisible(true);
        box->setText(QStringLiteral("12"));
        // Clears any selection, so that what is selected afterwards can come only from the box
        // being entered.
        box->deselect();
        box->setFocus();
        EXPECT_EQ(box->selectedText(), QStringLiteral("12")) << n;
        // Moves the focus elsewhere, so that the next setFocus is a true entry into a box.
        child<QComboBox>(&w, "cajCajaId")->setFocus();
    }
}

} // namespace

// A cash extraction from the bank account into a cash box says what it stored.
TEST_F(CashDocumentWindows, ACashExtractionSaysWhatItStored)
{
    // The account is given 1000 in cash first, enough to cover the 120 drawn.
    addMovement(world.cuenta, QStringLiteral("2026-03-01"), QStringLiteral("1000"), QStringLiteral("0"), 1);
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    frmCajaBancoCargarExtraccion w;
    w.show();
    choose(&w, "cajCajaId", world.cuenta);
    choose(&w, "tmoTipoMovimientoId", motivo);
    choose(&w, "fcoFormaCobroId", 1);
    // As in the deposit, this is the voucher number; the query at the end finds both movements by
    // 'E-1'.
    type(&w, "txtNroCheque", QStringLiteral("E-1"));
    type(&w, "txtFechaEmision", QStringLiteral("01/03/2026"));
    auto* tipo = child<QComboBox>(&w, "cboTipoDoc");
    ASSERT_GT(tipo->count(), 0);
    // Any document type will do. Unlike choose, this emits no activated signal, only the index
    // change if there is one.
    tipo->setCurrentIndex(0);
    type(&w, "txtMonto", QStringLiteral("120"));
    choose(&w, "cajCajaDestinoId", world.cajaA);
    // Empties the record, so that lastMessage can come only from the save.
    messages->shown.clear();
    click(&w, "cmdGuardar");
    // Read only to be printed if the message check fails; no expectation depends on it.
    const int id = adminScalar(QStringLiteral("SELECT MAX(movMovimientosId) FROM vel_movimientos WHERE cajCajaId = ?"), {world.cuenta}).toInt();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Se registró la extracción (id "))) << lastMessage().toStdString() << " " << id;
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" por $ 120,00 en el centro FISCAL"))) << lastMessage().toStdString();
    // Both movements carry the typed day at the time of the save, as the other movements carry
    // theirs, so that the day's movements list in the order they were made.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_movimientos WHERE movNroComprobante = 'E-1' AND DATE(movFecha) = '2026-03-01' "
                                         "AND ABS(TIME_TO_SEC(TIMEDIFF(TIME(movFecha), CURTIME()))) < 600"))
                  .toInt(),
              2);
}
