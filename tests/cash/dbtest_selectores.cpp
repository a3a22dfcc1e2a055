/*
 * Drives the two picker windows through their own widgets, found by object name, against a real
 * test database, and checks what reaches the recording doubles. The suite inserts a shared set of
 * cheques once, and every test then starts logged in as the treasurer with fresh message and
 * report recorders. The usual path is to set the picker's public fields, show it, search, tick
 * rows, press import and read the double. One test skips the windows and calls the stored searches
 * directly. Rows stay in the tables from test to test, so new ones need numbers or boxes that
 * existing searches do not match.
 */
#include "CashFixture.h"
#include "Controls.h"
#include "app/AllWindows.h"
#include "cash/DestinosCheques.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "cash/frmCajaBancoBuscarComprobantes.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace cashtest;

// The cheque picker and the deposit-receipt / card-coupon picker, each writing into recording
// doubles of the documents that open them (cash expense, supplier payment and purchase receipt,
// transfer, bank deposit, debit notes).

namespace {

using qvtest::child;
// The lookup is by object name at run time, so renaming a button in a form breaks the tests
// without any compile error.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }

// Cash expense form (mode 2).
struct EgresoDoble : DestinoChequesEgreso {
    // The picker writes its rows straight into this tree through ListView1(), so the tests read
    // the result here. Declare the double before the picker in a test, so that it is destroyed
    // after it.
    QTreeWidget lista;
    // The total before any import: with one cheque of 30 added it must read 130,00.
    QString monto = QStringLiteral("100");
    QTreeWidget* ListView1() override { return &lista; }
    int fcoFormaCobroId() const override { return 2; }
    // This 7, like the 2 above it, has to match the expected row key "CH-<id>-2-7-1".
    int tmoTipoMovimientoId() const override { return 7; }
    QString movDebe() const override { return monto; }
    void setMovDebe(const QString& m) override { monto = m; }
};

// Batch supplier payment / purchase receipt (modes 3 and 6).
struct PagoDoble : DestinoChequesPago {
    struct Linea {
        int forma;
        Currency monto;
        QString descripcion;
        int id;
        int origen;
    };
    std::vector<Linea> lineas;
    // Answers 1 only when both id and form of payment match, so the same id under another form
    // counts as absent. The second import click in the tests relies on this answer to add nothing.
    int chekDocEnGrilla(int id, int forma) override
    {
        for (const Linea& l : lineas)
            if (l.id == id && l.forma == forma) return 1;
        return 0;
    }
    // The unnamed parameters are dropped; a test that needs one of them has to add it to Linea
    // first.
    void addDetalleCobro(int forma, Currency monto, const QString& desc, int id, int origen, int, const QString&, const QDate&, const QDate&,
                         Currency, int, const QString&) override
    {
        lineas.push_back({forma, monto, desc, id, origen});
    }
};

// Transfer between boxes (modes 4 and 8; the receipt and coupon picker).
struct TransferenciaDoble : DestinoTransferencia {
    struct Linea {
        int forma;
        QString nombre;
        QString detalle;
        Currency monto;
        int id;
    };
    int forma = 2;
    QString nombre = QStringLiteral("Cheque de Terceros/Cartera");
    std::vector<Linea> lineas;
    // Running total raised by addRenglonTransferencia. A test may give it a starting value to
    // check that lines are added on top of it.
    Currency dblMonto;
    int fcoFormaCobroId() const override { return forma; }
    QString fcoFormaCobroTexto() const override { return nombre; }
    // Compares the id alone, unlike the payment double, which also looks at the form of payment.
    bool checkChequeCargadoTransferencia(int id) override
    {
        for (const Linea& l : lineas)
            if (l.id == id) return true;
        return false;
    }
    void addRenglonTransferencia(int f, const QString& n, const QString& d, Currency m, int id) override
    {
        lineas.push_back({f, n, d, m, id});
        dblMonto += m;
    }
};

// Bank deposit (mode 5).
struct DepositoDoble : DestinoChequesDeposito {
    struct Linea {
        int tipo;
        QString tipoTexto;
        QString descripcion;
        Currency monto;
        int id;
        int caja;
        int centro;
    };
    // Ids to report as deposited from the start. They are kept apart from lineas so that lineas
    // holds nothing but what the picker added.
    std::vector<int> yaCargados;
    std::vector<Linea> lineas;
    bool checkChequeCargadoDeposito(int id) override
    {
        if (std::find(yaCargados.begin(), yaCargados.end(), id) != yaCargados.end()) return true;
        for (const Linea& l : lineas)
            if (l.id == id) return true;
        return false;
    }
    void addCajaBancoRenglonDepositoCuenta(int t, const QString& tt, const QString& d, Currency m, int id, int caja, int centro) override
    {
        lineas.push_back({t, tt, d, m, id, caja, centro});
    }
};

// Returns the new row's id. A cliente of 0 is stored as NULL through NULLIF. The locality, holder
// and issue date are fixed, and the expected descriptions spell them out, so changing them here
// breaks those tests.
int insertCheque(int caja, const QString& nro, const QString& monto, const QString& cobro, int banco, int cliente = 0, int rechazado = 0)
{
    // The bound values follow the placeholders, not the parameter order of the function: bank
    // first, box and rejected flag last.
    return adminInsert(QStringLiteral("INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheLocalidad, cheTitular, cheFachaEmision, cheFechaCobro, "
                                      "cheMonto, cheClienteId, cenCentroCostoId, cajCajaId, cheRechazado) "
                                      "VALUES (?, ?, 'Rosario', 'Juan Perez', '2025-01-02', ?, ?, NULLIF(?, 0), 1, ?, ?)"),
                       {banco, nro, cobro, monto, cliente, caja, rechazado});
}

class Selectores : public ::testing::Test {
protected:
    // Searching "1000" matches the first four cheques and "2000" the last three, which keeps the
    // two groups apart. The second cheque has the earliest collection date, so a list ordered by
    // that date differs from the order of insertion.
    static void SetUpTestSuite()
    {
        world = makeWorld();
        registerAllWindows();
        cliente = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Cheques')"));
        a = insertCheque(world.cajaA, QStringLiteral("10001"), QStringLiteral("10"), QStringLiteral("2025-02-01"), world.banco);
        b = insertCheque(world.cajaA, QStringLiteral("10002"), QStringLiteral("20"), QStringLiteral("2025-01-15"), world.banco);
        c = insertCheque(world.cajaA, QStringLiteral("10003"), QStringLiteral("30"), QStringLiteral("2025-03-01"), world.banco);
        // Shares the "1000" prefix with the three ordinary cheques, so any search that fails to
        // leave out rejected ones shows a fourth row.
        rechazado = insertCheque(world.cajaA, QStringLiteral("10009"), QStringLiteral("40"), QStringLiteral("2025-03-01"), world.banco,
                                 cliente, 1);
        // The amounts 10, -5 and 2 tell a sort by value from a sort by text: by value they run -5,
        // 2, 10, by text -5, 10, 2.
        diez = insertCheque(world.cajaA, QStringLiteral("20001"), QStringLiteral("10"), QStringLiteral("2025-03-01"), world.banco);
        menosCinco = insertCheque(world.cajaA, QStringLiteral("20002"), QStringLiteral("-5"), QStringLiteral("2025-03-02"), world.banco);
        dos = insertCheque(world.cajaA, QStringLiteral("20003"), QStringLiteral("2"), QStringLiteral("2025-03-03"), world.banco);
    }
    void SetUp() override
    {
        // Repeated before each test because one of them switches to the salesman's login and does
        // not switch back.
        loginAs(QStringLiteral("qvt_tesorero"), world.tesorero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        reports = std::make_unique<ReportRecorder>();
    }
    void TearDown() override
    {
        // The pickers are locals of the test bodies, so they are already gone when the recorders
        // are released here.
        reports.reset();
        messages.reset();
    }
    // Opens a shown picker on a box. A negative caja means the treasurer's cajaA, while 0 is
    // passed on as box 0. D is deduced from the pointer, so a bare nullptr needs the type named at
    // the call, and then no destination is set. Fields changed after this call take effect only if
    // the picker reads them later, as at a search.
    template <class D>
    std::unique_ptr<frmCajaBancoBuscarCheque> picker(int modo, D* destino, int caja = -1)
    {
        auto f = std::make_unique<frmCajaBancoBuscarCheque>();
        f->vAccion = modo;
        f->intCajaId = caja < 0 ? world.cajaA : caja;
        // Modes 7 and 9 get 1, mode 1 gets -1 and the other modes 0. A test that needs another
        // value overwrites it before searching.
        f->intEnCartera = (modo == 7 || modo == 9) ? 1 : (modo == 1 ? -1 : 0);
        f->intCentroID = -1;
        if (destino) f->setDestino(destino);
        f->show();
        return f;
    }
    static void buscarNro(QWidget* f, const QString& nro)
    {
        child<QLineEdit>(f, "txtNroDesde")->setText(nro);
        click(f, "cmbBuscar");
    }
    // Both pickers name their tree lvCheques, so this serves the voucher tests as well.
    static QTreeWidget* lista(QWidget* f) { return child<QTreeWidget>(f, "lvCheques"); }
    // Skips a three-character prefix of the row key and reads the rest as the id; toInt gives 0 if
    // that rest is not a plain number.
    static int idFila(QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toString().mid(3).toInt(); }
    static void marcarTodas(QWidget* f) { click(f, "Command12"); }
    // Gives an empty string when nothing was shown, since back() on an empty container is
    // undefined.
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }

    // Static because SetUpTestSuite runs without a test object, while gtest builds a new fixture
    // object for every test.
    static World world;
    static int cliente, a, b, c, rechazado, diez, menosCinco, dos;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<ReportRecorder> reports;
};
World Selectores::world;
int Selectores::cliente = 0, Selectores::a = 0, Selectores::b = 0, Selectores::c = 0, Selectores::rechazado = 0, Selectores::diez = 0,
    Selectores::menosCinco = 0, Selectores::dos = 0;

// --- Cheque picker -------------------------------------------------------------------------------

TEST_F(Selectores, ExpenseModeAddsEachChequeOnceWithItsKeyAndAmount)
{
    EgresoDoble egreso;
    // The tree owns this item. It takes row 0, so the imported cheque is expected at row 1, and
    // the check for duplicates has to get past a line that carries no cheque.
    auto* propia = new QTreeWidgetItem(&egreso.lista); // a line of the expense's own, without cheque
    propia->setData(0, Qt::UserRole, QStringLiteral("CH-0-1-7-1"));
    auto f = picker(2, &egreso);
    f->intCentroID = 1;
    buscarNro(f.get(), QStringLiteral("10003"));
    ASSERT_EQ(lista(f.get())->topLevelItemCount(), 1);
    lista(f.get())->topLevelItem(0)->setCheckState(0, Qt::Checked);
    click(f.get(), "cmdImport");
    // The repeated click is the duplicate check: the row count must stay at 2 and the total must
    // rise by 30 once, not twice to 160,00.
    click(f.get(), "cmdImport");
    ASSERT_EQ(egreso.lista.topLevelItemCount(), 2);
    QTreeWidgetItem* linea = egreso.lista.topLevelItem(1);
    EXPECT_EQ(linea->data(0, Qt::UserRole).toString(), QStringLiteral("CH-%1-2-7-1").arg(c));
    EXPECT_EQ(linea->text(0), QStringLiteral("Banco de Prueba"));
    EXPECT_EQ(linea->text(4), QStringLiteral("30,00")); // the line list's amount, with its two decimals
    EXPECT_EQ(linea->text(5), QStringLiteral("10003"));
    EXPECT_EQ(linea->text(6), QStringLiteral("Juan Perez"));
    EXPECT_EQ(egreso.monto, QStringLiteral("130,00")); // the total in the lines' amount form
    EXPECT_EQ(lastMessage(), QStringLiteral("Cheques agregados"));
    EXPECT_TRUE(f->isVisible()); // stays open for another search
}

TEST_F(Selectores, SupplierPaymentAndPurchaseReceiptGetOnePaymentLinePerCheque)
{
    // A new double and picker per mode, so lines added in mode 3 cannot hide a failure in mode 6.
    for (int modo : {3, 6}) {
        PagoDoble pago;
        auto f = picker(modo, &pago);
        buscarNro(f.get(), QStringLiteral("1000"));
        ASSERT_EQ(lista(f.get())->topLevelItemCount(), 3) << modo; // the rejected cheque is not listed
        marcarTodas(f.get());
        click(f.get(), "cmdImport");
        click(f.get(), "cmdImport");
        ASSERT_EQ(pago.lineas.size(), 3u) << modo;
        const auto& l = pago.lineas.front();
        EXPECT_EQ(l.forma, 2);
        EXPECT_EQ(l.origen, 1);
        EXPECT_EQ(l.id, b); // the list comes ordered by collection date
        EXPECT_EQ(l.monto, Currency::fromString(QStringLiteral("20")));
        // The amount inside the description is written plainly as 20, without the two decimals
        // that the expense line and the totals use.
        EXPECT_EQ(l.descripcion, QStringLiteral("Banco de Prueba - Rosario - 02/01/2025 - 15/01/2025 - 20 - 10002 - Juan Perez"));
    }
}

TEST_F(Selectores, TransferModesCarryTheChosenFormOfPaymentAndTheLongDescription)
{
    struct Case {
        int modo;
        int forma;
        const char* nombre;
        int cheque;
    } cases[] = {{4, 2, "Cheque de Terceros/Cartera", 0}, {8, 0, "CHEQUES RECHAZADOS", 1}};
    // Mode 8 looks for the rejected cheque and mode 4 for an ordinary one. The form and its name
    // are set on the double before the picker opens, so they are in place whenever it reads them.
    for (const Case& k : cases) {
        TransferenciaDoble t;
        t.forma = k.forma;
        t.nombre = QString::fromLatin1(k.nombre);
        auto f = picker(k.modo, &t);
        buscarNro(f.get(), k.modo == 8 ? QStringLiteral("10009") : QStringLiteral("10001"));
        ASSERT_EQ(lista(f.get())->topLevelItemCount(), 1) << k.modo;
        marcarTodas(f.get());
        click(f.get(), "cmdImport");
        click(f.get(), "cmdImport");
        ASSERT_EQ(t.lineas.size(), 1u);
        EXPECT_EQ(t.lineas[0].forma, k.forma);
        EXPECT_EQ(t.lineas[0].nombre, t.nombre);
        EXPECT_EQ(t.lineas[0].id, k.modo == 8 ? rechazado : a);
        // Only the end is compared: holder, then box name, then a closing separator with nothing
        // after it.
        EXPECT_TRUE(t.lineas[0].detalle.endsWith(QStringLiteral(" - Juan Perez - Caja Mostrador - "))) << t.lineas[0].detalle.toStdString();
    }
}

TEST_F(Selectores, DepositModeSkipsAChequeAlreadyDepositedNamesItAndAddsTheRest)
{
    DepositoDoble dep;
    // By collection date this cheque is the first of the three rows, so the import must skip it
    // and carry on rather than stop at the first one already loaded.
    dep.yaCargados = {b};
    auto f = picker(5, &dep);
    f->intCentroID = 1;
    buscarNro(f.get(), QStringLiteral("1000"));
    marcarTodas(f.get());
    click(f.get(), "cmdImport");
    ASSERT_EQ(dep.lineas.size(), 2u);
    EXPECT_EQ(dep.lineas[0].id, a);
    EXPECT_EQ(dep.lineas[1].id, c);
    EXPECT_EQ(dep.lineas[0].tipo, 2);
    EXPECT_EQ(dep.lineas[0].tipoTexto, QStringLiteral("Cheque de Terceros/Cartera"));
    EXPECT_EQ(dep.lineas[0].caja, world.cajaA);
    EXPECT_EQ(dep.lineas[0].centro, 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Cheques agregados")));
    // The number of the skipped cheque has to appear in the same message that reports the
    // additions.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("10002"))) << lastMessage().toStdString();
}

TEST_F(Selectores, DebitNoteModesHandTheTickedIdsInListOrderAndClose)
{
    for (int modo : {7, 9}) {
        // Closed without adding: the single 0 that stands for no cheque.
        auto vacio = picker<DestinoChequesPago>(modo, nullptr, 0);
        click(vacio.get(), "cmdSalir");
        // Filled beforehand to show that pasarCheques replaces the caller's list instead of
        // appending to it.
        QVector<int> ids{5, 6};
        vacio->pasarCheques(ids);
        EXPECT_EQ(ids, QVector<int>{0});
    }

    // Purchase debit note: sorted by amount, the ticked ids come in the sorted order.
    auto f = picker<DestinoChequesPago>(7, nullptr, 0);
    EXPECT_TRUE(child<QCheckBox>(f.get(), "Check1")->isVisibleTo(f.get()));
    f->intEnCartera = 0; // these cheques still sit in a portfolio
    buscarNro(f.get(), QStringLiteral("2000"));
    QTreeWidget* lv = lista(f.get());
    ASSERT_EQ(lv->topLevelItemCount(), 3);
    // Emitting the header's signal stands in for a click on the amount column. The rows then run
    // -5, 2, 10, so ticking the first and the last must give menosCinco before diez; in collection
    // order diez would come first.
    emit lv->header()->sectionClicked(4);
    lv->topLevelItem(0)->setCheckState(0, Qt::Checked);
    lv->topLevelItem(2)->setCheckState(0, Qt::Checked);
    click(f.get(), "cmdImport");
    // Import hides the window but the object lives on in the unique_ptr, so its result can still
    // be collected.
    EXPECT_FALSE(f->isVisible());
    QVector<int> ids;
    f->pasarCheques(ids);
    EXPECT_EQ(ids, (QVector<int>{menosCinco, diez}));

    // Sales debit note: the customer's rejected cheques.
    auto g = picker<DestinoChequesPago>(9, nullptr, 0);
    EXPECT_FALSE(child<QCheckBox>(g.get(), "Check1")->isVisibleTo(g.get()));
    // In mode 9 this field carries a customer id, despite its name.
    g->pProveedorId = cliente;
    buscarNro(g.get(), QStringLiteral("1000"));
    ASSERT_EQ(lista(g.get())->topLevelItemCount(), 1);
    marcarTodas(g.get());
    click(g.get(), "cmdImport");
    // The list still holds the two ids from the purchase note, so this also checks that they are
    // replaced.
    g->pasarCheques(ids);
    EXPECT_EQ(ids, QVector<int>{rechazado});
}

TEST_F(Selectores, NumberSearchNeedsFourCharactersAndTheSelectedTotalFollowsTheTicks)
{
    PagoDoble pago;
    auto f = picker(3, &pago);
    buscarNro(f.get(), QStringLiteral("1000"));
    ASSERT_EQ(lista(f.get())->topLevelItemCount(), 3);
    // Cleared so that the message read next can only come from the short search.
    messages->shown.clear();
    buscarNro(f.get(), QStringLiteral("123"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Ingrese cuatro(4) numeros o más"));
    EXPECT_EQ(lista(f.get())->topLevelItemCount(), 3); // unchanged

    auto* total = child<QLineEdit>(f.get(), "txtSeleccionado");
    marcarTodas(f.get());
    // 10 + 20 + 30 gives 60,00; unticking the cheque of 20 below leaves 40,00.
    EXPECT_EQ(total->text(), QStringLiteral("60,00"));
    // The row is looked up by id, so the step does not depend on the list's order.
    for (int i = 0; i < 3; ++i)
        if (idFila(lista(f.get())->topLevelItem(i)) == b) lista(f.get())->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(total->text(), QStringLiteral("40,00"));
    click(f.get(), "Command11");
    EXPECT_EQ(total->text(), QStringLiteral("0,00"));
    marcarTodas(f.get());
    buscarNro(f.get(), QStringLiteral("1000"));
    // A new search drops the ticks and resets the box to a bare 0, whereas unticking everything
    // with the button leaves 0,00.
    EXPECT_EQ(total->text(), QStringLiteral("0"));
    EXPECT_EQ(lista(f.get())->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_F(Selectores, CustomerListSendsTypedKeysBackToTheNameAndTheChequeListHasItsFrame)
{
    auto f = picker<DestinoChequesPago>(1, nullptr, 0);
    // The cheque list: a report with a fixed single border and grid lines, the amount right-aligned.
    QTreeWidget* lv = lista(f.get());
    EXPECT_EQ(lv->frameShape(), QFrame::Box);
    EXPECT_TRUE(lv->styleSheet().contains(QStringLiteral("border-bottom")));
    EXPECT_TRUE(lv->headerItem()->textAlignment(4) & Qt::AlignRight);

    click(f.get(), "optCliente");
    auto* nombre = child<QLineEdit>(f.get(), "txtCliente");
    // setText does not emit textEdited, which Qt keeps for the user's typing, so the signal is
    // emitted by hand to make the name search run.
    nombre->setText(QStringLiteral("Cliente Cheq"));
    emit nombre->textEdited(nombre->text());
    auto* clientes = child<QListWidget>(f.get(), "cboCliente");
    ASSERT_TRUE(clientes->isVisible());
    QTest::keyClick(nombre, Qt::Key_Down);
    // Asks the form for its focus widget rather than the application, so the answer does not
    // depend on the test window being the active one.
    EXPECT_EQ(f->focusWidget(), clientes);
    // A letter typed in the list returns to the name box; Enter takes the name and hides the list.
    QTest::keyClick(clientes, Qt::Key_U);
    EXPECT_EQ(f->focusWidget(), nombre);
    // The typed letter moved the focus back to the name box, so the list needs focus and a current
    // row again before Enter can choose one.
    clientes->setFocus();
    clientes->setCurrentRow(0);
    QTest::keyClick(clientes, Qt::Key_Return);
    EXPECT_EQ(f->ClienteID(), clientes->item(0)->data(Qt::UserRole).toInt());
    EXPECT_FALSE(clientes->isVisible());
    EXPECT_EQ(f->focusWidget(), nombre);
}

TEST_F(Selectores, ColumnSortKeysOrderDatesAndAmountsByValue)
{
    struct Case {
        const char* texto;
        const char* tag;
        QString clave;
    };
    // Keys are compared as text. A number becomes 30 integer digits, a point and 30 decimals, so
    // 2,5 sorts before 10. A negative one starts with "&", which sorts below the digits, and has
    // each digit replaced by nine minus it: -5 ends its integer part in 4 and -10 in 89, so -10
    // comes first. Text that cannot be read as its type gives an empty key, and the tag's case
    // does not matter.
    const QString cero30 = QString(30, QLatin1Char('0'));
    const Case cases[] = {
        {"15/01/2025", "DATE", QStringLiteral("20250115000000")},
        {"01/02/2025 10:30:05", "date", QStringLiteral("20250201103005")},
        {"sin fecha", "DATE", QString()},
        {"10", "NUMBER", cero30.left(28) + QStringLiteral("10.") + cero30},
        {"2,5", "NUMBER", cero30.left(29) + QStringLiteral("2.5") + cero30.left(29)},
        {"-5", "NUMBER", QStringLiteral("&") + QString(29, QLatin1Char('9')) + QStringLiteral("4.") + QString(30, QLatin1Char('9'))},
        {"abc", "NUMBER", QString()},
        {"Rosario", "STRING", QStringLiteral("Rosario")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(frmCajaBancoBuscarCheque::claveOrden(QString::fromUtf8(k.texto), QString::fromLatin1(k.tag)), k.clave) << k.texto;

    // On the list: amounts by value, each click flips the order, dates by time.
    PagoDoble pago;
    auto f = picker(3, &pago);
    buscarNro(f.get(), QStringLiteral("2000"));
    QTreeWidget* lv = lista(f.get());
    // Reads the column from top to bottom, as the rows stand after the latest sort.
    auto columna = [lv](int col) {
        QStringList t;
        for (int i = 0; i < lv->topLevelItemCount(); ++i) t << lv->topLevelItem(i)->text(col);
        return t;
    };
    emit lv->header()->sectionClicked(4);
    EXPECT_EQ(columna(4), (QStringList{"-5", "2", "10"}));
    emit lv->header()->sectionClicked(4);
    EXPECT_EQ(columna(4), (QStringList{"10", "2", "-5"}));
    // The sort direction outlives both the new search and the change of column. Two clicks on the
    // amount left it descending, so the next click turns it ascending.
    buscarNro(f.get(), QStringLiteral("1000"));
    emit lv->header()->sectionClicked(3); // flips back to ascending
    // As plain text 01/02/2025 would come first; 15/01/2025 leading shows that the dates are
    // compared by time.
    EXPECT_EQ(columna(3), (QStringList{"15/01/2025", "01/02/2025", "01/03/2025"}));
    emit lv->header()->sectionClicked(3);
    EXPECT_EQ(columna(3), (QStringList{"01/03/2025", "01/02/2025", "15/01/2025"}));
}

TEST_F(Selectores, HistoryModeShowsNoTicksAndPrintsTheSelectedCheque)
{
    auto f = picker<DestinoChequesPago>(1, nullptr, 0);
    EXPECT_FALSE(child<QPushButton>(f.get(), "cmdImport")->isVisibleTo(f.get()));
    EXPECT_TRUE(child<QPushButton>(f.get(), "cmdImprimir")->isVisibleTo(f.get()));
    click(f.get(), "cmdImprimir"); // empty list: nothing
    buscarNro(f.get(), QStringLiteral("10003"));
    QTreeWidget* lv = lista(f.get());
    ASSERT_EQ(lv->topLevelItemCount(), 1);
    // An invalid value for this role means the row has no tick box at all, which is not the same
    // as an unticked one.
    EXPECT_FALSE(lv->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(reports->requests.empty());
    // Printing works on the current row, so one is set before the click that should produce a
    // request.
    lv->setCurrentItem(lv->topLevelItem(0));
    click(f.get(), "cmdImprimir");
    ASSERT_EQ(reports->requests.size(), 1u);
    EXPECT_EQ(reports->requests[0].reportName, QStringLiteral("rptCajaBancosHistorialCheque.rpt"));
    EXPECT_EQ(reports->requests[0].caption, QStringLiteral("Historial de Cheques"));
    EXPECT_EQ(reports->requests[0].id, c);
}

TEST_F(Selectores, MenuOpensTheHistoryWithItsSettings)
{
    // Creation by name depends on registerAllWindows having run in the suite's setup.
    auto* f = qobject_cast<frmCajaBancoBuscarCheque*>(WindowRegistry::instance().create(QStringLiteral("frmCajaBancoBuscarCheque")));
    ASSERT_NE(f, nullptr);
    // setProperty on an undeclared name just makes a dynamic property and leaves the member alone,
    // so reading the members afterwards shows that the names are really bound to them.
    f->setProperty("vAccion", 1);
    f->setProperty("intEnCartera", -1);
    f->setProperty("intCentroID", -1);
    EXPECT_EQ(f->vAccion, 1);
    EXPECT_EQ(f->intEnCartera, -1);
    // The window was created without a parent or smart pointer here, so the test deletes it.
    delete f;
}

// --- Deposit receipt and card coupon picker ----------------------------------------------------------

int insertComprobante(int caja, int forma, const QString& nro, const QString& monto, const QString& ingreso, int acreditado = 0)
{
    const int dep = adminInsert(QStringLiteral("INSERT INTO vel_depositobanco (cajCajaId, fcoFormaCobroId, dpbNroComprobante, dpbFechaIngreso, "
                                               "dpbFechaCobro, dpbMonto, dpbDescrip, dpbAcreditado, cenCentroCostoId) "
                                               "VALUES (?, ?, ?, ?, '2025-04-10', ?, 'Depósito cliente', ?, 1)"),
                                {caja, forma, nro, ingreso, monto, acreditado});
    return adminInsert(QStringLiteral("INSERT INTO vel_movimientos (cajCajaId, movFecha, movDebe, fcoFormaCobroId, cenCentroCostoId, dpbDepositoBancoID) "
                                      "VALUES (?, ?, ?, ?, 1, ?)"),
                       {caja, ingreso, monto, forma, dep});
}

TEST_F(Selectores, VoucherPickerListsTheBoxVouchersTickedAndAddsEachOnce)
{
    const int m1 = insertComprobante(world.cuenta, 3, QStringLiteral("A-77"), QStringLiteral("150.5"), QStringLiteral("2025-04-01"));
    const int m2 = insertComprobante(world.cuenta, 3, QStringLiteral("B-88"), QStringLiteral("49.5"), QStringLiteral("2025-04-03"));
    // This row and the two after it must stay out of the list, each for one reason: already
    // credited, another form of payment, another box.
    insertComprobante(world.cuenta, 3, QStringLiteral("C-99"), QStringLiteral("10"), QStringLiteral("2025-04-02"), 1); // credited
    insertComprobante(world.cuenta, 7, QStringLiteral("D-11"), QStringLiteral("10"), QStringLiteral("2025-04-02"));    // a coupon
    insertComprobante(world.cajaAjena, 3, QStringLiteral("E-22"), QStringLiteral("10"), QStringLiteral("2025-04-02"));

    TransferenciaDoble t;
    t.forma = 3;
    t.nombre = QStringLiteral("Depósito/Transferencia");
    // A starting total of 100 makes the expected 300 the sum 100 + 150.5 + 49.5.
    t.dblMonto = Currency::fromString(QStringLiteral("100"));
    // The fields are set before show() because the voucher list is already filled and ticked once
    // the window opens, with no search pressed.
    auto abrir = [&](int caja) {
        auto f = std::make_unique<frmCajaBancoBuscarComprobantes>();
        f->vAccion = 4;
        f->intCajaId = caja;
        f->vfcoFormaCobroId = 3;
        f->setDestino(&t);
        f->show();
        return f;
    };
    auto f = abrir(world.cuenta);
    QTreeWidget* lv = lista(f.get());
    ASSERT_EQ(lv->topLevelItemCount(), 2);
    EXPECT_EQ(lv->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(lv->topLevelItem(1)->checkState(0), Qt::Checked);
    click(f.get(), "cmdImport");
    click(f.get(), "cmdImport");
    ASSERT_EQ(t.lineas.size(), 2u);
    EXPECT_EQ(t.lineas[0].id, m1);
    EXPECT_EQ(t.lineas[1].id, m2);
    EXPECT_EQ(t.lineas[0].forma, 3);
    EXPECT_EQ(t.lineas[0].detalle, QStringLiteral("Cuenta Corriente - 01/04/2025 - 10/04/2025 - A-77 - 150,5 - Depósito cliente - "));
    EXPECT_EQ(t.dblMonto, Currency::fromString(QStringLiteral("300")));
    EXPECT_EQ(lastMessage(), QStringLiteral("Comprobante agregados"));

    // Another user's box lists nothing; adding still says so and adds nothing.
    t.lineas.clear();
    // This box does hold a voucher, E-22, so the empty list comes from the user's rights and not
    // from a lack of rows.
    auto ajena = abrir(world.cajaAjena);
    EXPECT_EQ(lista(ajena.get())->topLevelItemCount(), 0);
    messages->shown.clear();
    click(ajena.get(), "cmdImport");
    EXPECT_EQ(lastMessage(), QStringLiteral("Comprobante agregados"));
    EXPECT_TRUE(t.lineas.empty());
}

TEST_F(Selectores, VoucherPickerAddsOnlyTheTickedRowsTheSearchShows)
{
    // Uses cajaB so that the vouchers left in the other boxes do not appear in this list.
    insertComprobante(world.cajaB, 7, QStringLiteral("T-1001"), QStringLiteral("10"), QStringLiteral("2025-05-01"));
    const int m2 = insertComprobante(world.cajaB, 7, QStringLiteral("T-1002"), QStringLiteral("20"), QStringLiteral("2025-05-02"));
    const int m3 = insertComprobante(world.cajaB, 7, QStringLiteral("T-2003"), QStringLiteral("30"), QStringLiteral("2025-05-03"));
    TransferenciaDoble t;
    auto f = std::make_unique<frmCajaBancoBuscarComprobantes>();
    f->vAccion = 4;
    f->intCajaId = world.cajaB;
    f->vfcoFormaCobroId = 7;
    f->setDestino(&t);
    f->show();
    QTreeWidget* lv = lista(f.get());
    ASSERT_EQ(lv->topLevelItemCount(), 3);

    // By entry date: the first coupon is left out of the list shown.
    click(f.get(), "optFechaEmision");
    child<QLineEdit>(f.get(), "txtFecDesde")->setText(QStringLiteral("02/05/2025"));
    child<QLineEdit>(f.get(), "txtFecHasta")->setText(QStringLiteral("31/05/2025"));
    click(f.get(), "cmbBuscar");
    // The search hides rows without removing them, so row indexes stay put and hidden rows keep
    // their ticks. The first row is still ticked from the opening; with the third unticked, a
    // single added line shows that import passes over hidden rows.
    EXPECT_TRUE(lv->topLevelItem(0)->isHidden());
    lv->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    click(f.get(), "cmdImport");
    ASSERT_EQ(t.lineas.size(), 1u);
    EXPECT_EQ(t.lineas[0].id, m2);

    // By number; a blank number shows every row again.
    click(f.get(), "optNro");
    // Ticks survive a change of filter, so the third row, unticked above, has to be ticked again
    // before import. The second is hidden and already added.
    child<QLineEdit>(f.get(), "txtNroDesde")->setText(QStringLiteral("2003"));
    click(f.get(), "cmbBuscar");
    EXPECT_TRUE(lv->topLevelItem(1)->isHidden());
    EXPECT_FALSE(lv->topLevelItem(2)->isHidden());
    lv->topLevelItem(2)->setCheckState(0, Qt::Checked);
    click(f.get(), "cmdImport");
    ASSERT_EQ(t.lineas.size(), 2u);
    EXPECT_EQ(t.lineas[1].id, m3);
    // A number of 0 acts as no filter and brings back all three rows.
    child<QLineEdit>(f.get(), "txtNroDesde")->setText(QStringLiteral("0"));
    click(f.get(), "cmbBuscar");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lv->topLevelItem(i)->isHidden());
}

// The searches behind the picker: a customer and a supplier that share an id see only their own
// cheques (rejected searches name a customer, the others a supplier), and every search, box 0
// included, lists only the caller's boxes.
TEST_F(Selectores, ChequeSearchesKeepToTheCounterpartyKindAndTheCallersBoxes)
{
    // Gives a supplier the same id as the customer; IGNORE keeps an existing supplier if that id
    // is already taken.
    adminExec(QStringLiteral("INSERT IGNORE INTO vel_proveedores (proProveedorId, proNombre) VALUES (?, 'Proveedor Cheques')"), {cliente});
    // The numbers all share the prefix 5555, so only counterparty, box and rejection can separate
    // the results. A 0 for cli or prov is stored as NULL.
    const auto cheque = [&](int caja, const char* nro, int cli, int prov, int rech) {
        return adminInsert(QStringLiteral("INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheMonto, cheClienteId, proProveedorId, "
                                          "cajCajaId, cheRechazado, cheEnCartera) VALUES (?, ?, 1, NULLIF(?, 0), NULLIF(?, 0), ?, ?, 0)"),
                           {world.banco, QString::fromLatin1(nro), cli, prov, caja, rech});
    };
    const int delCliente = cheque(world.cajaA, "55551", cliente, 0, 0);
    const int alProveedor = cheque(world.cajaA, "55552", 0, cliente, 0);
    const int rechCliente = cheque(world.cajaA, "55553", cliente, 0, 1);
    const int rechProveedor = cheque(world.cajaA, "55554", 0, cliente, 1);
    const int ajeno = cheque(world.cajaAjena, "55555", 0, 0, 0);
    const int ajenoRech = cheque(world.cajaAjena, "55556", cliente, 0, 1);

    // Collects the first column into a set, so neither the order of the rows nor a repeated row
    // affects the comparison.
    const auto ids = [](const QString& proc, const QVariantList& args) {
        const Recordset rs = MainConnection().callRecordset(proc, args);
        QSet<int> r;
        for (int i = 0; i < rs.RecordCount(); ++i) r.insert(rs.at(i, 0).toInt());
        return r;
    };
    const QString normal = QStringLiteral("getCajaBancoChequesByNro"), rech = QStringLiteral("getCajaBancoChequesRechezadosByNro");
    // The customer's cheque 55551 carries the same id in its other column, so finding it here
    // would mean that customer and supplier are mixed up.
    EXPECT_EQ(ids(normal, {QStringLiteral("5555"), 0, -1, cliente, 0}), QSet<int>{alProveedor});
    EXPECT_EQ(ids(rech, {QStringLiteral("5555"), 0, world.tesorero, cliente}), QSet<int>{rechCliente});
    // A counterparty of 0 lifts that filter, while the box and rejection limits still hold.
    EXPECT_EQ(ids(normal, {QStringLiteral("5555"), 0, -1, 0, 0}), (QSet<int>{delCliente, alProveedor}));
    // The salesman's id is passed under the treasurer's login, yet the treasurer's rows come back:
    // the session decides, not the argument.
    EXPECT_EQ(ids(rech, {QStringLiteral("5555"), 0, world.vendedor, 0}), (QSet<int>{rechCliente, rechProveedor}));

    // The salesman, whatever user id the program sends, sees his own box only.
    loginAs(QStringLiteral("qvt_vendedor"), world.vendedor);
    EXPECT_EQ(ids(normal, {QStringLiteral("5555"), 0, -1, 0, 0}), QSet<int>{ajeno});
    // Naming a box of another user gives an empty result, not a fall back to the caller's own box.
    EXPECT_EQ(ids(normal, {QStringLiteral("5555"), world.cajaA, -1, 0, 0}), QSet<int>{});
    // The same arguments gave rechCliente under the treasurer's login; only the login has changed.
    EXPECT_EQ(ids(rech, {QStringLiteral("5555"), 0, world.tesorero, cliente}), QSet<int>{ajenoRech});
}

} // namespace

namespace {
// The pixels of a cell's inside (its borders and focus frame left out) that differ from the cell's own
// background: a cell whose text is painted shows some; a blanked one none.
int inkOf(QTreeWidget* lv, QTreeWidgetItem* it, int col)
{
    const QImage img = lv->viewport()->grab().toImage();
    QRect r = lv->visualItemRect(it);
    // The left edge is moved before the width is set, because setWidth keeps the left edge and
    // moves the right one.
    r.setLeft(lv->header()->sectionViewportPosition(col) + 2);
    r.setWidth(lv->header()->sectionSize(col) - 4);
    r.adjust(1, 3, -1, -3);
    // The background is sampled in the inner top right corner, which also works for a selected row
    // in its highlight colour. Text reaching that corner would spoil the count.
    const QRgb fondo = img.pixel(r.right(), r.top());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) != fondo;
    return n;
}

// A double click on a row (of the history or of a pick) selects it and leaves its cells as the
// search wrote them, and readable.
TEST_F(Selectores, DoubleClickOnARowKeepsItsCellsReadable)
{
    for (int modo : {1, 5}) {
        DepositoDoble deposito;
        auto f = picker(modo, &deposito, modo == 1 ? 0 : -1);
        buscarNro(f.get(), QStringLiteral("10003"));
        QTreeWidget* lv = lista(f.get());
        ASSERT_EQ(lv->topLevelItemCount(), 1) << modo;
        QTreeWidgetItem* it = lv->topLevelItem(0);
        QStringList antes;
        // Here c is the column index and hides the suite's cheque id of the same name.
        for (int c = 0; c < lv->columnCount(); ++c) antes << it->text(c);
        // Aims inside column 1 because the tick box of the picking mode sits in column 0, where a
        // click could change the tick.
        const QPoint p(lv->header()->sectionViewportPosition(1) + 10, lv->visualItemRect(it).center().y());
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        // Lets pending events, repaints among them, run before the cells are read and grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(it->isSelected()) << modo;
        QStringList despues;
        for (int c = 0; c < lv->columnCount(); ++c) despues << it->text(c);
        EXPECT_EQ(despues, antes) << modo;
        EXPECT_GT(inkOf(lv, it, 2), 10) << "the issue date is painted, mode " << modo;
    }
}
} // namespace

namespace {
// A found cheque's bank and holder show whole, and the last column takes no more room than its
// values need (no wide empty column beside cut names).
TEST_F(Selectores, FoundChequesShowTheirBankAndHolderWhole)
{
    const int banco = adminInsert(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco de la Provincia de Buenos Aires')"));
    const int id = insertCheque(world.cajaA, QStringLiteral("30001"), QStringLiteral("15"), QStringLiteral("2025-03-01"), banco);
    // insertCheque writes a fixed short holder name, so the long one is put in afterwards.
    adminExec(QStringLiteral("UPDATE vel_cheques SET cheTitular = 'Distribuidora Eléctrica del Litoral S.R.L.' WHERE cheChequeId = ?"), {id});
    // The typed null pointer lets the template deduce D, and no destination is set.
    auto f = picker(1, static_cast<DepositoDoble*>(nullptr));
    f->resize(900, 600);
    buscarNro(f.get(), QStringLiteral("30001"));
    QTreeWidget* lv = lista(f.get());
    ASSERT_EQ(lv->topLevelItemCount(), 1);
    QApplication::processEvents();
    const QFontMetrics fm(lv->font());
    // Columns 0 and 6 hold the bank and the holder.
    for (int col : {0, 6}) {
        const QString texto = lv->topLevelItem(0)->text(col);
        EXPECT_GE(lv->columnWidth(col), fm.horizontalAdvance(texto)) << texto.toStdString();
    }
    const int ultima = lv->columnCount() - 1;
    // The last column may be as wide as the largest of 80 pixels (1200 / 15), its widest value and
    // its header. The cast is needed because QTreeView redeclares sizeHintForColumn as protected,
    // while it is public in QAbstractItemView.
    EXPECT_LE(lv->columnWidth(ultima), qMax(1200 / 15, qMax(static_cast<QAbstractItemView*>(lv)->sizeHintForColumn(ultima), lv->header()->sectionSizeHint(ultima))));
}
} // namespace
