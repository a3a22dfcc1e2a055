/*
 * Drives the money windows through their menu codes as the treasurer: the tests fill controls by
 * object name, press buttons, and compare the recorded messages with what the database holds. Each
 * test gets a newly made world, a login and fresh recorders for messages and report requests. The
 * admin helpers seed and read the tables directly, apart from the window under test, and also play
 * the part of another workstation. Windows opened by driveMenu are handled inside a callback,
 * where a failed assertion leaves only the callback; those from abrirCobro are closed and deleted
 * by the test itself.
 */
#include "CashFixture.h"
#include "Controls.h"
#include "MenuDrive.h"
#include "app/AllWindows.h"
#include "cash/frmCajaBancoCargarIngreso.h"
#include "core/Numbers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTreeWidget>

#include <functional>
#include <vector>

using namespace qv;
using namespace cashtest;

// Money windows opened from the menu as a clerk opens them: what each save stores and says,
// and what each refusal says.

namespace {

using qvtest::child;
// Sends a mouse click to the button, so a disabled button does not react, and then lets the
// pending events run before the caller looks at the result.
void click(QWidget* w, const char* name)
{
    QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
    qvtest::settle();
}
// setText emits textChanged but neither textEdited nor editingFinished. Tests that depend on real
// typing send key events to the box instead.
void type(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
// Picks an item by the id stored as its data, not by its text or position. Qt emits `activated`
// only for a user's choice, so it is emitted by hand after the index is set.
void choose(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    // findData gives -1 for an unknown id, and setting that index would quietly empty the combo.
    // Throwing ends the test with the name of the combo.
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

class CashMenuWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAllWindows(); }
    // Builds the world again for each test, so ids taken from `world` hold for that test alone.
    // The recorders are created last, which leaves the setup's own steps out of what they collect.
    void SetUp() override
    {
        world = makeWorld();
        // The crediting's own menu code, for the treasurer's role.
        const int menu = adminInsert(QStringLiteral("INSERT INTO vel_menu (mdlModuloId, menNombreVisible, menNombreCodigo) "
                                                    "SELECT MIN(mdlModuloId), 'Acreditación', 'mnCajaBancoRegistroAcreditacionCheques' FROM vel_modulos"));
        adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT ?, rolRolId FROM vel_roles WHERE rolNombre = 'Tesoreria'"),
                  {menu});
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        reports = std::make_unique<ReportRecorder>();
    }
    void TearDown() override
    {
        reports.reset();
        messages.reset();
    }
    // Gives an empty text when no message was shown, since back() needs at least one element. That
    // lets it be used freely in failure output.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    // The collection window opened from its menu code, with the customer typed and the box chosen.
    QWidget* abrirCobro(int cli)
    {
        // The window is looked up among the top-level widgets after the menu code has run. It is
        // matched by class name, and the visibility test passes over closed windows that still
        // exist. With no match the result is null, which callers check before going on; otherwise
        // they close and delete the window.
        ExecuteMenuCode(QStringLiteral("mnVentasCargarCobro"));
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("qv::frmVentasCargarCobro") && t->isVisible()) w = t;
        if (!w) return nullptr;
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        codigo->setText(QString::number(cli));
        // Setting the text does not count as finishing the edit, so the signal is emitted by hand
        // to make the window take the customer before the box is chosen.
        emit codigo->editingFinished();
        choose(w, "cboCaja", world.cajaA);
        return w;
    }
    // An invoice A of 100 of customer `cli`, printed today, in one instalment due today.
    static void facturaDeCienQueVenceHoy(int cli)
    {
        // The invoice goes in first because its instalment needs the new id. The instalment is for
        // the same 100 as the total, so the whole invoice is due today.
        const int factura = adminInsert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                                                       "fvtTotal, fvtFechaImpresion) VALUES (?, CURDATE(), 1, 1, 100, NOW())"),
                                        {cli});
        adminExec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto) VALUES (?, 1, CURDATE(), 100)"),
                  {factura});
    }
    // A deposit of 300 from box A into the bank account, its one line loaded, for motive `motivo`.
    void llenarDeposito(QWidget* w, int motivo)
    {
        // In this window the account that receives the money goes in cajCajaId and the box it
        // leaves goes in cajCajaDestinoId, the reverse of what the second name suggests. The
        // caller must have put 300 into box A beforehand.
        choose(w, "cajCajaId", world.cuenta);
        choose(w, "tmoTipoMovimientoId", motivo);
        choose(w, "cajCajaDestinoId", world.cajaA);
        choose(w, "cboCentro", 1);
        choose(w, "cboTipoValor", 1);
        // Command5 is pressed before the amount is typed and Command3 after it; only then does the
        // list hold the deposit's line.
        click(w, "Command5");
        type(w, "txtMontoDto", QStringLiteral("300"));
        click(w, "Command3");
    }

    World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<ReportRecorder> reports;
};

// The document type decides the cost centre the extraction leaves: the window shows it as the
// type is chosen, the save names it, and the movement is stored there.
TEST_F(CashMenuWindows, ExtractionShowsAndStoresTheCostCentreOfItsDocumentType)
{
    // The 1000 goes into cost centre 2, INTERNO, because the extraction below is saved with a
    // document type of that centre and draws on its balance.
    addMovement(world.cuenta, QStringLiteral("2026-03-01"), QStringLiteral("1000"), QStringLiteral("0"), 1, 0, 2);
    // The motive is stored before the window opens, since choose() throws if the combo does not
    // offer its id.
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCajaBancoExtracion"), [&](QWidget* w) {
        auto* centro = child<QLabel>(w, "lblCentro");
        EXPECT_EQ(centro->text(), QStringLiteral("Centro: elija el Tipo Doc."));
        const struct {
            int tipo;
            const char* muestra;
        } casos[] = {{1, "Centro: FISCAL"}, {4, "Centro: INTERNO"}, {2, "Centro: FISCAL"}};
        // Goes from FISCAL to INTERNO and back, so a label that changed only once would be caught.
        // The index is set without emitting `activated`, so the label has to follow the change of
        // index itself.
        for (const auto& k : casos) {
            auto* tipo = child<QComboBox>(w, "cboTipoDoc");
            tipo->setCurrentIndex(tipo->findData(k.tipo));
            EXPECT_EQ(centro->text(), QString::fromLatin1(k.muestra)) << k.tipo;
        }
        choose(w, "cajCajaId", world.cuenta);
        choose(w, "tmoTipoMovimientoId", motivo);
        choose(w, "fcoFormaCobroId", 1);
        type(w, "txtNroCheque", QStringLiteral("E-2"));
        type(w, "txtFechaEmision", QStringLiteral("01/03/2026"));
        // The loop above ended on type 2, which is FISCAL, so type 4 is chosen again to take the
        // money from INTERNO.
        choose(w, "cboTipoDoc", 4);
        // Typed with a comma and one decimal: the message has to show 50,10, and the balance has
        // to lose exactly that.
        type(w, "txtMonto", QStringLiteral("50,1"));
        click(w, "cmdGuardar");
        EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" por $ 50,10 en el centro INTERNO"))) << lastMessage().toStdString();
        EXPECT_EQ(centro->text(), QStringLiteral("Centro: elija el Tipo Doc.")); // the window starts again
        w->close();
    }));
    // The opening 1000 is in movDebe, so movHaber > 0 leaves only the extraction.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cenCentroCostoId FROM vel_movimientos WHERE cajCajaId = ? AND movHaber > 0"), {world.cuenta}).toInt(), 2);
    // 1000 less 50.10 leaves 949.90 in centre 2. The next check shows that centre 1 was not
    // touched; money booked there would leave it different from zero.
    EXPECT_EQ(saldo(world.cuenta, 1, 2), Currency::fromString(QStringLiteral("949.9")));
    EXPECT_EQ(saldo(world.cuenta, 1, 1), Currency());
}

// A document type without a cost centre of its own is booked in FISCAL by every save, and every
// window reads that one rule: the extraction shows and stores FISCAL, a receipt of the type is
// stored in FISCAL, and the collection of that type shows the receipt as the customer's credit.
TEST_F(CashMenuWindows, ATypeWithoutACostCentreIsFiscalInEveryWindowAndEverySave)
{
    // Type 7 is inserted without a cost centre, so the windows and the stored procedure have to
    // fall back on the same default for it.
    adminExec(QStringLiteral("INSERT INTO vel_tipofactura (tpfTipoFacturaId, tptDescripcion, tptLetra, tptIvaRenglon, tptImprimeNro, tptFiscal) "
                             "VALUES (7, 'Factura T', 'T', 1, 1, 0)"));
    // The two tables are crossed and then narrowed to one role and two menu codes, which gives the
    // treasurer one grant for the collection and one for the receipt.
    adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                             "WHERE r.rolNombre = 'Tesoreria' AND m.menNombreCodigo IN ('mnVentasCargarCobro', 'mnVentasCargarRecibo')"));
    addMovement(world.cuenta, QStringLiteral("2026-03-01"), QStringLiteral("1000"), QStringLiteral("0"), 1);
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCajaBancoExtracion"), [&](QWidget* w) {
        choose(w, "cboTipoDoc", 7);
        EXPECT_EQ(child<QLabel>(w, "lblCentro")->text(), QStringLiteral("Centro: FISCAL"));
        choose(w, "cajCajaId", world.cuenta);
        choose(w, "tmoTipoMovimientoId", motivo);
        choose(w, "fcoFormaCobroId", 1);
        type(w, "txtNroCheque", QStringLiteral("E-7"));
        // The type is chosen a second time, after the account, the motive and the payment form, so
        // that the save goes out with type 7 even if one of those choices altered the combo.
        choose(w, "cboTipoDoc", 7);
        type(w, "txtMonto", QStringLiteral("40"));
        click(w, "cmdGuardar");
        EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" en el centro FISCAL"))) << lastMessage().toStdString();
        w->close();
    }));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cenCentroCostoId FROM vel_movimientos WHERE cajCajaId = ? AND movHaber > 0"), {world.cuenta}).toInt(), 1);

    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Letra T')"));
    // A printed invoice with a total of 0 gives the customer a document of type 7 without adding
    // any debt.
    adminInsert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, fvtFechaImpresion) "
                               "VALUES (?, CURDATE(), 7, 1, 0, NOW())"),
                {cli});
    // Stores the receipt by calling the procedure directly: one line of 60 in form 1, paid into
    // box A with document type 7. The first column of the first row returned is the receipt's id.
    const int recibo = CallProcedureRecordset(QStringLiteral("addVentaRecibo"),
                                              {cli, QStringLiteral("<ROOT><File cboTipoCobId=\"1\" Monto=\"60\" /></ROOT>"),
                                               QStringLiteral("20260301"), world.cajaA, 7, QStringLiteral("A cuenta")})
                           .at(0, 0)
                           .toInt();
    ASSERT_GT(recibo, 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cenCentroCostoId FROM vel_recibo WHERE recReciboId = ?"), {recibo}).toInt(), 1);

    // The window is opened after the receipt is stored, so that it can find the receipt when it
    // loads the customer's credit.
    QWidget* w = abrirCobro(cli);
    ASSERT_NE(w, nullptr) << lastMessage().toStdString();
    choose(w, "cboTipoDoc", 7);
    // Loads the customer's documents for type 7. The 60,00 appears only if the window looks for
    // the credit in the same centre where the procedure booked the receipt.
    click(w, "Command1");
    EXPECT_EQ(child<QLineEdit>(w, "txtRecibo")->text(), QStringLiteral("60,00")) << "the receipt stored in FISCAL is the customer's credit";
    w->close();
    delete w;
}

// "Quitar" has no action (lines are not removed one by one): it is disabled. A deposit without
// its voucher number is refused naming the field the deposit's rules give it ("nro deposito").
TEST_F(CashMenuWindows, DepositQuitarIsIdleAndTheNumberIsAskedForAsTheDepositNumber)
{
    addMovement(world.cajaA, QStringLiteral("2026-03-01"), QStringLiteral("300"), QStringLiteral("0"), 1);
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Depósitos', 0, 0)"));
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCajaBancosRegistrarDeposito"), [&](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(w, "Command4")->isEnabled());
        // Fills in the deposit but leaves out its number, so that is what the save has to ask for.
        llenarDeposito(w, motivo);
        EXPECT_EQ(child<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 1);
        click(w, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QStringLiteral("El campo NRO DEPOSITO es obligatorio"));
        EXPECT_EQ(child<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 1); // nothing lost
        w->close();
    }));
    // A zero balance in the account shows that the refused save stored nothing there.
    EXPECT_EQ(saldo(world.cuenta, 1), Currency());
}

// The crediting says how many movements it changed, and says so when the server changed none
// (another workstation credited them meanwhile), keeping the list for a new search.
TEST_F(CashMenuWindows, ChequeCreditingSaysWhatItChangedAndWhenNothingChanged)
{
    // The movements carry today's date because the search below is run without typing any dates
    // into the window.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const int a = addMovement(world.cuenta, hoy, QStringLiteral("500"), QStringLiteral("0"), 2);
    const int b = addMovement(world.cuenta, hoy, QStringLiteral("70"), QStringLiteral("0"), 2);
    // Reads the flag from the table, so the final checks do not depend on what the window shows.
    const auto acreditado = [](int mov) {
        return adminScalar(QStringLiteral("SELECT movAcreditado FROM vel_movimientos WHERE movMovimientosId = ?"), {mov}).toInt();
    };
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCajaBancoRegistroAcreditacionCheques"), [&](QWidget* w) {
        auto* lista = child<QTreeWidget>(w, "lstCheques");
        choose(w, "cajCajaId", world.cuenta);
        click(w, "Command1");
        // The test ticks no item, so both movements count as chosen simply because the search
        // listed them. The rest needs exactly these two in the list.
        ASSERT_EQ(lista->topLevelItemCount(), 2);
        // Another workstation credits both first.
        adminExec(QStringLiteral("UPDATE vel_movimientos SET movAcreditado = 1 WHERE movMovimientosId IN (?, ?)"), {a, b});
        // The list was read before both movements were credited elsewhere, so the save finds
        // nothing left to change on the server and has to say so instead of reporting success.
        click(w, "cmdGuardar");
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("No se actualizó ningún cheque: los movimientos elegidos ya están acreditados o no son de sus cuentas."));
        EXPECT_EQ(lista->topLevelItemCount(), 2);
        // Makes only the second movement pending again. The same two lines are sent, and the
        // message must count the 1 movement changed, not the 2 listed.
        adminExec(QStringLiteral("UPDATE vel_movimientos SET movAcreditado = 0 WHERE movMovimientosId = ?"), {b});
        click(w, "cmdGuardar");
        EXPECT_EQ(lastMessage(), QStringLiteral("Cheques Actualizados Correctamente\n1 movimiento(s) acreditado(s)."));
        EXPECT_EQ(lista->topLevelItemCount(), 0);
        w->close();
    }));
    // The first flag is still the one set directly in the table, while the second was set by the
    // window's second save.
    EXPECT_EQ(acreditado(a), 1);
    EXPECT_EQ(acreditado(b), 1);
}

// The debt-to-date filter gives the normal pointer back when its preparation fails.
TEST_F(CashMenuWindows, DebtToDateFilterGivesThePointerBackWhenItsPreparationFails)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnVentasInformeDeudaAFecha"), [&](QWidget* w) {
        // A date the server's report rules refuse: the preparation raises an error.
        type(w, "txtFecDesde", QStringLiteral("01/01/0001"));
        click(w, "cmdImprimir");
        // A null override cursor means that each wait cursor set during the preparation was taken
        // off again. The next two checks show that the failure was reported and that no report was
        // requested.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(messages->shown.empty());
        EXPECT_TRUE(reports->requests.empty());
        w->close();
    }));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

} // namespace

// "Ingreso de Caja" from the menu on a firm with no city of that name: the cheque is refused
// naming the typed city and where cities are added, and everything typed stays; with the city
// chosen from the list it is stored, and after the save no cheque data stays on screen (a second
// cheque typed and not added is gone too), and Salir closes without asking.
TEST_F(CashMenuWindows, IncomeChequeNamesAnUnstoredCityAndTheSavedIncomeLeavesNoChequeBehind)
{
    // The result is kept and asserted after the callback, so checks that fail inside are reported
    // separately from a window that never opened.
    const bool opened = qvtest::driveMenu(QStringLiteral("mnCajaBancosRegistrarIngreso"), [&](QWidget* w) {
        // Qt gives keyboard focus only within the active window, and the city box below depends on
        // focus for its typing and its list.
        QApplication::setActiveWindow(w);
        choose(w, "tmoTipoMovimientoId", world.tipoIngreso);
        choose(w, "fcoFormaCobroId", 2);
        choose(w, "cboCentro", 1);
        type(w, "movDebe", QStringLiteral("2500"));
        choose(w, "cboBancos", world.banco);
        type(w, "txtNroCheque", QStringLiteral("77001"));
        type(w, "txtNroSuc", QStringLiteral("12"));
        type(w, "txtNroCta", QStringLiteral("4455"));
        auto* ciudad = child<QLineEdit>(w, "txtCiudad");
        ciudad->setFocus();
        // Key events are used so that the box takes the name as the clerk's own typing, which
        // setText would not signal.
        QTest::keyClicks(ciudad, QStringLiteral("Quilmes"));
        type(w, "txtTitular", QStringLiteral("JUAN GOMEZ"));
        type(w, "txtCuit", QStringLiteral("20123456786"));
        click(w, "cmdAgrIngreso");
        // The next four checks look at parts of one message: its opening, the name typed, the menu
        // path where cities are added, and the remark that none is stored yet.
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ingrese la localidad"))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("\"Quilmes\" no está entre las ciudades cargadas"))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("Herramientas > Mantenimiento > Sistema"))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("todavía no hay ninguna"))) << "a new firm has no city yet";
        EXPECT_EQ(ciudad->text(), QStringLiteral("Quilmes"));
        EXPECT_EQ(child<QLineEdit>(w, "txtNroCheque")->text(), QStringLiteral("77001"));
        EXPECT_EQ(child<QLineEdit>(w, "txtTitular")->text(), QStringLiteral("JUAN GOMEZ"));

        // With other cities stored the typed name is sent to the list, and an empty city box
        // keeps the plain message.
        const int prv = adminScalar(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).toInt();
        // One stored city is enough to change the advice: the message no longer says that there
        // are none but sends the clerk to the list.
        adminExec(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Bahía Blanca', '8000', ?)"), {prv});
        click(w, "cmdAgrIngreso");
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("\"Quilmes\" no está entre las ciudades cargadas: elíjala de la lista")))
            << lastMessage().toStdString();
        // With no name typed there is nothing to quote, so the whole message is compared and has
        // to be the short one.
        ciudad->clear();
        click(w, "cmdAgrIngreso");
        EXPECT_EQ(lastMessage(), QStringLiteral("Ingrese la localidad"));

        // The window has been open all along, so the list has to offer a city stored after it was
        // opened. The id is kept to check which city the cheque is saved with.
        const int quilmes = adminInsert(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Quilmes', '1878', ?)"),
                                        {prv});
        ciudad->setFocus();
        // Part of the name brings up the suggestions, Down moves onto one and Return takes it.
        // Return goes to whichever widget has the focus by then, which may no longer be the city
        // box.
        QTest::keyClicks(ciudad, QStringLiteral("Quil"));
        QTest::keyClick(ciudad, Qt::Key_Down);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        // The rest of the test needs a chosen city, so it stops here if the list did not fill in
        // the full name.
        ASSERT_EQ(ciudad->text(), QStringLiteral("Quilmes"));
        click(w, "cmdAgrIngreso");
        EXPECT_EQ(child<QLineEdit>(w, "txtTotalIngresos")->text(), QStringLiteral("2.500,00")) << lastMessage().toStdString();

        // A second cheque typed and not added.
        choose(w, "fcoFormaCobroId", 2);
        // This cheque is left in the boxes without pressing the add button. The save must neither
        // store it nor leave it on screen.
        type(w, "txtNroCheque", QStringLiteral("77002"));
        type(w, "txtTitular", QStringLiteral("OTRO TITULAR"));
        choose(w, "cajCajaId", world.cajaA);
        // Emptied so that the message read next can only come from the save.
        messages->shown.clear();
        click(w, "cmdGuardar");
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ingresos Registrador Correctamente"))) << lastMessage().toStdString();
        // Exactly one cheque must match on number, holder, box and city id together. Comparing the
        // id proves that the city came from the list and not from its text alone.
        EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheNroCheque = '77001' AND cddCiudadId = ? "
                                             "AND cheTitular = 'JUAN GOMEZ' AND cajCajaId = ?"),
                              {quilmes, world.cajaA})
                      .toInt(),
                  1);
        EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheNroCheque = '77002'")).toInt(), 0);
        // isHidden() asks whether the frame itself was hidden, whatever the state of its parents.
        EXPECT_TRUE(child<QWidget>(w, "frmCheques")->isHidden());
        for (const char* n : {"txtNroCheque", "txtNroSuc", "txtNroCta", "txtCiudad", "txtCp", "txtTitular", "txtCuit", "movNroComprobante"})
            EXPECT_TRUE(child<QLineEdit>(w, n)->text().isEmpty()) << n;
        // The id of the city is kept apart from its text. If it stayed after the box was emptied,
        // the next cheque could carry the previous city.
        EXPECT_EQ(qobject_cast<frmCajaBancoCargarIngreso*>(w)->intCiudadId, 0);
        messages->shown.clear();
        // After the save nothing typed is pending, so leaving must show no message and close the
        // window.
        click(w, "cmdSalir");
        EXPECT_TRUE(messages->shown.empty()) << lastMessage().toStdString();
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_TRUE(opened);
}

// A new firm has no city yet: the collection's cheque says so and where cities are added, as the
// cash income's does, and keeps what was typed.
TEST_F(CashMenuWindows, ACollectionChequeOnAFirmWithoutCitiesSaysWhereCitiesAreAdded)
{
    // A precondition, not a result: the wording checked below is meant for a firm without any
    // city, so the world must not bring one.
    ASSERT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_ciudades")).toInt(), 0);
    adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                             "WHERE r.rolNombre = 'Tesoreria' AND m.menNombreCodigo = 'mnVentasCargarCobro'"));
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Primer Cliente')"));
    // The customer owes 100, the same amount as the cheque typed below, and the invoice has
    // document type 1, the type chosen in the window.
    facturaDeCienQueVenceHoy(cli);
    QWidget* w = abrirCobro(cli);
    ASSERT_NE(w, nullptr) << lastMessage().toStdString();
    choose(w, "cboTipoDoc", 1);
    click(w, "Command1");
    choose(w, "cboFormaCobro", 2);
    type(w, "txtMonto", QStringLiteral("100"));
    choose(w, "cboBancos", world.banco);
    type(w, "txtNroSuc", QStringLiteral("12"));
    type(w, "txtNroCta", QStringLiteral("4455"));
    type(w, "txtNroCheque", QStringLiteral("88001"));
    messages->shown.clear();
    click(w, "cmdAdd");
    // The two parts of the message are joined by a carriage return alone, so the expected text
    // carries \r and not \n.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("El campo ciudad es obligatorio\rTodavía no hay ninguna ciudad cargada")))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("Las ciudades se cargan en Herramientas > Mantenimiento > Sistema.")))
        << lastMessage().toStdString();
    EXPECT_EQ(child<QLineEdit>(w, "txtNroCheque")->text(), QStringLiteral("88001"));
    w->close();
    delete w;
}

// Salir after a successful save closes without "¿Desea salir sin guardar...?"; before the save,
// with something typed, it still asks.
TEST_F(CashMenuWindows, SalirAsksOnlyAboutWhatIsNotStored)
{
    // Gives the account enough for the extraction of 80 in the first case.
    addMovement(world.cuenta, QStringLiteral("2026-03-01"), QStringLiteral("1000"), QStringLiteral("0"), 1);
    const int motivo = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    const QString pregunta = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");
    // Each case brings its own typing and saving, and the loop below puts them all through the
    // same steps: type, leave and be asked, save, leave without being asked. A case whose save has
    // nothing to count leaves `stored` null and `expected` invalid.
    const struct {
        const char* menu;
        std::function<void(QWidget*)> typeIt; // types something the window stores
        std::function<void(QWidget*)> save;   // stores it
        const char* said;                     // what the save says
        std::function<QVariant()> stored;     // what it stored
        QVariant expected;
    } casos[] = {
        {"mnCajaBancoExtracion",
         [&](QWidget* w) {
             choose(w, "cajCajaId", world.cuenta);
             choose(w, "tmoTipoMovimientoId", motivo);
             choose(w, "fcoFormaCobroId", 1);
             // Typed by key events because setText clears the modified mark of a QLineEdit and
             // does not emit textEdited, so a window that watches for the clerk's edits could miss
             // it.
             QTest::keyClicks(child<QLineEdit>(w, "txtNroCheque"), QStringLiteral("E-77"));
             child<QComboBox>(w, "cboTipoDoc")->setCurrentIndex(0);
             auto* monto = child<QLineEdit>(w, "txtMonto");
             // Selecting the text first makes the typing replace whatever the box already shows
             // instead of adding to it.
             monto->selectAll();
             QTest::keyClicks(monto, QStringLiteral("80"));
             // With a destination box the extraction is stored as two movements under the same
             // voucher number, hence the 2 expected for E-77.
             choose(w, "cajCajaDestinoId", world.cajaA);
         },
         [](QWidget* w) { click(w, "cmdGuardar"); }, "Se registró la extracción (id ",
         [] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_movimientos WHERE movNroComprobante = 'E-77'")); }, QVariant(2)},
        {"mnCajaBancoGestionCajas",
         [](QWidget* w) {
             auto* d = child<QLineEdit>(w, "txtDolarFactura");
             d->selectAll();
             QTest::keyClicks(d, QStringLiteral("1234,5"));
         },
         [](QWidget* w) { click(w, "cmdGuardarAcopio"); }, "Dolar Actualizado",
         [] {
             // The parameter is stored as text, so the comma is replaced and the value cast before
             // comparing; 1234,5 and 1234.5000 both equal 1234.5.
             return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_parametros WHERE parNombre = 'CUR_VALOR_DOLAR' "
                                               "AND CAST(REPLACE(parValor, ',', '.') AS DECIMAL(19,4)) = 1234.5"));
         },
         QVariant(1)},
        {"mnCajaBancosControlCajas",
         [](QWidget* w) {
             auto* d = child<QLineEdit>(w, "txtFecDesde");
             d->selectAll();
             QTest::keyClicks(d, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
         },
         [](QWidget* w) { click(w, "cmdGuardar"); }, "Controles actualizados", nullptr, QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        const bool opened = qvtest::driveMenu(QString::fromLatin1(c.menu), [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            c.typeIt(w);
            // The question is answered No, so the window must stay open with its data for the save
            // that follows.
            messages->answer = vbNo;
            messages->shown.clear();
            click(w, "cmdSalir");
            ASSERT_FALSE(messages->shown.empty()) << "typed and not stored: Salir asks";
            EXPECT_EQ(lastMessage(), pregunta);
            ASSERT_TRUE(w->isVisible()) << "No keeps the window";
            // The save runs with OK as the answer to its messages, and the list is emptied so that
            // the question about leaving is not mistaken for the save's result.
            messages->answer = vbOK;
            messages->shown.clear();
            c.save(w);
            // Read as UTF-8 because the expected texts contain accents, while the menu codes are
            // plain ASCII and can go through fromLatin1.
            EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.said))) << lastMessage().toStdString();
            // Both conditions must hold: calling an empty std::function would throw, and an
            // invalid value has nothing to compare.
            if (c.stored && c.expected.isValid()) EXPECT_EQ(c.stored().toInt(), c.expected.toInt());
            messages->shown.clear();
            click(w, "cmdSalir");
            EXPECT_TRUE(messages->shown.empty()) << lastMessage().toStdString();
            EXPECT_FALSE(w->isVisible());
        });
        ASSERT_TRUE(opened);
    }
}

// An own cheque's dates in an extraction, the deposit date of an income line and the date of a
// deposit, typed as a clerk does with the button pressed while the focus is still in the box: a
// date that does not exist is refused in words with the focus back in the box and nothing is
// stored or added, whether the button is clicked (the box's leaving refuses it), activated
// without the box being left, or Enter is pressed; the dates typed as their digits alone are the
// dates stored.
TEST_F(CashMenuWindows, ChequeAndDepositDatesAreRefusedWhenTheButtonIsPressedInTheBox)
{
    // Funds the two cases that store movements: the extraction of 80 from the account and the
    // deposit of 300 from box A.
    addMovement(world.cuenta, QStringLiteral("2026-03-01"), QStringLiteral("1000"), QStringLiteral("0"), 1);
    addMovement(world.cajaA, QStringLiteral("2026-03-01"), QStringLiteral("300"), QStringLiteral("0"), 1);
    const int extraccion = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Extracciones', 1, 0)"));
    const int deposito = adminInsert(QStringLiteral("INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja) VALUES ('Depósitos', 0, 0)"));
    // Counts all movements, so that one stored anywhere after a refusal is noticed. The window is
    // not used; the parameter is there to fit the type of `stored`.
    const auto movimientos = [](QWidget*) { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_movimientos")).toInt(); };
    // Leaves the focus in the box after typing, which is the situation under test. Pending focus
    // events run before the text is selected, so that they cannot undo the selection.
    const auto tipeado = [](QWidget* w, const char* name, const char* text) {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        qvtest::settle();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    // One row per window. `valid` must be as long as `boxes`, because the digits at one position
    // are typed into the box at the same position.
    const struct {
        const char* menu;
        std::vector<const char*> boxes;
        const char* button;
        std::function<void(QWidget*)> prepare;
        const char* refusal; // what the button says when activated in the box
        std::function<int(QWidget*)> stored;
        std::vector<const char*> valid; // the digits typed into each box for the stored case
        std::function<bool()> storedDates;
    } casos[] = {
        {"mnCajaBancoExtracion",
         {"txtFechaEmi", "txtFechaCobro"},
         "cmdGuardar",
         [&](QWidget* w) {
             choose(w, "cajCajaId", world.cuenta);
             choose(w, "tmoTipoMovimientoId", extraccion);
             // Form 10 together with a cheque book makes this an own cheque, which is why the
             // stored dates are looked up with chePropio = 1.
             choose(w, "fcoFormaCobroId", 10);
             choose(w, "cboCtaBanco", world.chequera);
             type(w, "txtNroCheque", QStringLiteral("E-30"));
             child<QComboBox>(w, "cboTipoDoc")->setCurrentIndex(0);
             type(w, "txtMonto", QStringLiteral("80"));
         },
         "Ingrese una fecha válida",
         movimientos,
         {"01122026", "15122026"},
         [] {
             // 01122026 has to be read as day, month and year, giving 2026-12-01, and 15122026
             // gives 2026-12-15. Two different days would show the dates being stored in each
             // other's column.
             return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE chePropio = 1 AND cheFachaEmision = '2026-12-01' "
                                               "AND cheFechaCobro = '2026-12-15'"))
                        .toInt() == 1;
         }},
        {"mnCajaBancosRegistrarIngreso",
         {"txtFechaDeposito"},
         "cmdAgrIngreso",
         [&](QWidget* w) {
             choose(w, "tmoTipoMovimientoId", world.tipoIngreso);
             choose(w, "fcoFormaCobroId", 3);
             choose(w, "cboCentro", 1);
             type(w, "movDebe", QStringLiteral("100"));
             choose(w, "cboCuenta", world.cuenta);
             type(w, "txtNroDeposito", QStringLiteral("D-30"));
         },
         "Ingrese una fecha válida",
         [](QWidget* w) { return child<QTableView>(w, "grdIngresos")->model()->rowCount(); },
         {"01122026"},
         nullptr},
        {"mnCajaBancosRegistrarDeposito",
         {"txtFechaEmision"},
         "cmdGuardar",
         [&](QWidget* w) {
             llenarDeposito(w, deposito);
             type(w, "txtNroCheque", QStringLiteral("D-31"));
         },
         "Debe ingresar una fecha válida",
         movimientos,
         {"01122026"},
         [] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_movimientos WHERE DATE(movFecha) = '2026-12-01'")).toInt() > 0; }},
    };
    // A mouse click takes the focus from the box first, so the box's own check speaks. Activation
    // through click() leaves the focus where it is, so the button's check has to refuse. Enter is
    // pressed inside the box itself.
    enum Press { Mouse, Activation, Enter };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        const bool opened = qvtest::driveMenu(QString::fromLatin1(c.menu), [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            c.prepare(w);
            auto* press = child<QPushButton>(w, c.button);
            for (const char* name : c.boxes) {
                auto* box = child<QLineEdit>(w, name);
                // The first is a day February does not have, typed with separators; the second is
                // a month 13, typed as digits alone. Two texts and three ways of pressing give six
                // refusals for each box.
                for (const char* typed : {"31/02/2026", "01132026"}) {
                    for (Press how : {Mouse, Activation, Enter}) {
                        SCOPED_TRACE(std::string(name) + " " + typed + " " + std::to_string(int(how)));
                        // All the boxes are set back to a valid date first, so the one typed into
                        // next is the only reason for a refusal.
                        for (const char* n : c.boxes) type(w, n, QStringLiteral("01/12/2026"));
                        tipeado(w, name, typed);
                        const int antes = c.stored(w);
                        messages->shown.clear();
                        if (how == Mouse) QTest::mouseClick(press, Qt::LeftButton);
                        else if (how == Activation) press->click();
                        else QTest::keyClick(box, Qt::Key_Return);
                        qvtest::settle();
                        // Exactly one message: the check on leaving the box and the check of the
                        // button must not both speak for a single press.
                        ASSERT_EQ(messages->shown.size(), 1u) << lastMessage().toStdString();
                        // The wording tells which check refused. It differs only for the deposit,
                        // whose button says "Debe ingresar una fecha válida".
                        EXPECT_EQ(lastMessage(), how == Activation ? QString::fromUtf8(c.refusal) : QStringLiteral("Ingrese una fecha válida"));
                        EXPECT_EQ(c.stored(w), antes) << "nothing stored or added";
                        EXPECT_EQ(QApplication::focusWidget(), box);
                    }
                }
            }
            // After the refusals the digits alone go into each box in turn, leaving the focus in
            // the last one. The button is then activated from there, so the save has to understand
            // text that no leaving of that box has reformatted.
            for (std::size_t i = 0; i < c.boxes.size(); ++i) tipeado(w, c.boxes[i], c.valid[i]);
            const int antes = c.stored(w);
            messages->shown.clear();
            press->click();
            qvtest::settle();
            // Only an increase is required, because one save can store more than one movement.
            EXPECT_GT(c.stored(w), antes) << lastMessage().toStdString();
            if (c.storedDates) EXPECT_TRUE(c.storedDates());
            w->close();
        });
        ASSERT_TRUE(opened);
    }
}

// A collection's cheque and coupon dates typed as a clerk does with "Agregar" pressed in the box:
// a date that does not exist is refused in words with the focus back in the box, and no line is
// added, by the mouse or by the button's activation; the dates typed as their digits alone add
// the line.
TEST_F(CashMenuWindows, ACollectionChequeOrCouponDateThatIsNoneIsRefusedInWords)
{
    adminExec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                             "WHERE r.rolNombre = 'Tesoreria' AND m.menNombreCodigo = 'mnVentasCargarCobro'"));
    const int prv = adminScalar(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).toInt();
    // The city and the card are stored before the window opens: the cheque case picks the city
    // from its list, and the coupon case picks the card from its combo.
    adminExec(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Quilmes', '1878', ?)"), {prv});
    const int tarjeta = adminInsert(QStringLiteral("INSERT INTO vel_tarjetas (tjcDescrip) VALUES ('Visa')"));
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Cheques')"));
    // The invoice is for 100, and the two cases below each add a valid line of 50, which together
    // cover it.
    facturaDeCienQueVenceHoy(cli);
    QWidget* w = abrirCobro(cli);
    ASSERT_NE(w, nullptr) << lastMessage().toStdString();
    QApplication::setActiveWindow(w);
    choose(w, "cboTipoDoc", 1);
    click(w, "Command1");
    // The total of the lines added serves as the sign of success: it must stay the same after a
    // refusal and change when a line goes in.
    auto* agregado = child<QLineEdit>(w, "txtMontoDetalle");
    auto* agregar = child<QPushButton>(w, "cmdAdd");
    const auto tipeado = [&](const char* name, const char* text) {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        qvtest::settle();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        return box;
    };
    // The card case comes first and the cheque case second, in the same window, so the second
    // starts with the first one's line already added.
    const struct {
        int forma;
        std::function<void()> prepare;
        std::vector<const char*> boxes;
    } casos[] = {
        {7,
         [&] {
             choose(w, "cboTarjetas", tarjeta);
             type(w, "txtNroTicket", QStringLiteral("T-1"));
         },
         {"txtFechaTarjeta"}},
        {2,
         [&] {
             choose(w, "cboBancos", world.banco);
             type(w, "txtNroSuc", QStringLiteral("12"));
             type(w, "txtNroCta", QStringLiteral("4455"));
             type(w, "txtNroCheque", QStringLiteral("88002"));
             // The city is picked from the suggestions with Down and Return, since the cheque
             // needs a stored city and not just its name.
             auto* ciudad = tipeado("txtCiudad", "Quil");
             QTest::keyClick(ciudad, Qt::Key_Down);
             QTest::keyClick(w->focusWidget(), Qt::Key_Return);
             type(w, "txtTitular", QStringLiteral("JUAN GOMEZ"));
             type(w, "txtCuit", QStringLiteral("20123456786"));
             child<QComboBox>(w, "cboTipoCheque")->setCurrentIndex(0);
         },
         {"txtFechaEmision", "txtFechaCobro"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        choose(w, "cboFormaCobro", c.forma);
        type(w, "txtMonto", QStringLiteral("50"));
        c.prepare();
        for (const char* name : c.boxes) {
            // The mouse press moves the focus out of the box and the activation does not. In this
            // window both have to end in the same words.
            for (bool mouse : {true, false}) {
                SCOPED_TRACE(std::string(name) + (mouse ? " mouse" : " activation"));
                for (const char* n : c.boxes) type(w, n, QStringLiteral("01/12/2026"));
                // The wrong date is typed last, after the other boxes were given a valid one, and
                // the focus stays in this box for the press.
                QLineEdit* box = tipeado(name, "31/02/2026");
                const QString antes = agregado->text();
                messages->shown.clear();
                if (mouse) QTest::mouseClick(agregar, Qt::LeftButton);
                else agregar->click();
                qvtest::settle();
                // One message only, so a date refused on leaving the box must not be refused a
                // second time by the button.
                ASSERT_EQ(messages->shown.size(), 1u) << lastMessage().toStdString();
                EXPECT_EQ(lastMessage(), QStringLiteral("Ingrese una fecha válida"));
                EXPECT_EQ(agregado->text(), antes) << "no line added";
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
        }
        // Types the digits into the boxes one after another; a cheque gets the same day, 1
        // December 2026, for its issue and its collection.
        for (const char* n : c.boxes) tipeado(n, "01122026");
        const QString antes = agregado->text();
        agregar->click();
        qvtest::settle();
        // Only a change in the total is checked. Any message shown is printed on failure, since it
        // would say why the line was refused.
        EXPECT_NE(agregado->text(), antes) << lastMessage().toStdString();
    }
    // The test got this window from abrirCobro, so it closes it and then frees it; closing alone
    // would not be a reliable way to delete it.
    w->close();
    delete w;
}
