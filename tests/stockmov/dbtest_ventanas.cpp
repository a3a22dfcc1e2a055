// The stock movement windows driven offscreen against the server, and from the menus as the
// clerk opens them (grouped quantities, Escape with typed data, saves that name their numbers): an internal note typed, refused
// (kept in the window) and stored and printed; a reception refusing more than is pending; the
// in-note stored and printed, edited and deleted; the out-note stored, printed as a delivery note
// and numbered, its delete passing with "mnStockRemitodeEgresoEliminar" alone and its invoice skip
// refused without the grant; the report filter's formulas run in the report runtime; the lookups'
// thresholds, codes and barcodes.
#include "MenuDrive.h"
#include "Controls.h"
#include "ReportCheck.h"
#include "StockMovFixture.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "purchasing/clsAppComprasRemito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/clsAppVentasRemitoOtros.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "stock/StockGrid.h"
#include "stock/movements/frmAppBuscarRemitos.h"
#include "stock/movements/frmStockBuscarRemitoIngreso.h"
#include "stock/movements/frmStockBuscarRemitoInterno.h"
#include "stock/movements/frmStockCargarRemitoEgreso.h"
#include "stock/movements/frmStockCargarRemitoIngreso.h"
#include "stock/movements/frmStockCargarRemitoInterno.h"
#include "stock/movements/frmStockCargarRemitoInternoRecepcion.h"
#include "stock/movements/clsAppStockRemitoInterno.h"
#include "reports/ReportViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace qv;
using namespace stockmov;

namespace {

using qvtest::child;
// click() runs the button's slots before it returns, needs no visible window, and does nothing at
// all on a disabled button. A test that clicks a disabled button therefore fails at its next
// check, not here.
void click(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }
// Picks an entry by the id stored as its item data, so a test does not depend on the entry's
// wording or position. findData gives -1 for an id that is not listed; setting that as the index
// would just empty the combo, so the helper throws and names the combo instead.
void choose(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
}
// Delivers the focus loss straight to the widget, since the offscreen run cannot count on real
// focus moving between windows. The lookups hang on this event: writing a code into a box finds
// nothing until the box is left. The Tab reason matters, as QLineEdit does not report
// editingFinished when focus goes because of a popup or a window switch.
void leave(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
// Replaces the text in one go, as code does and not as keys do: textEdited is not emitted and key
// handling is bypassed, though the box's maximum length still applies. It also works on a disabled
// box, which some tests rely on to alter a header already locked.
void setText(QWidget* w, const char* box, const QString& text) { child<QLineEdit>(w, box)->setText(text); }
// Sends real key presses, so whatever the box does per key (the name searches, the dropping of
// characters) takes place. The box is cleared first, so a second call searches for its own text
// alone: "OB" and then "OBR" gives "OBR", not "OBOBR". It does not leave the box; call leave() for
// that.
void type(QWidget* w, const char* box, const QString& text)
{
    auto* b = child<QLineEdit>(w, box);
    b->clear();
    QTest::keyClicks(b, text);
}
// Stands in for the switchboard request search, which another module builds.
class BuscarPedidoDePrueba : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vDepositoDestinoId MEMBER vDepositoDestinoId)
    Q_PROPERTY(int vPedidoId MEMBER vPedidoId)
public:
    // These are also Qt properties because the stub is handled by property name through a plain
    // QWidget pointer: the modal runner reads vAccion and writes vPedidoId that way, without
    // knowing the class.
    int vAccion = 0, vDepositoDestinoId = 0, vPedidoId = 0;
};

// Returns -1 for a grid that has no model yet, so a check for 0 rows passes only on a grid that
// was set up and is empty.
int gridRows(QWidget* w, const char* grid)
{
    auto* g = child<QTableView>(w, grid);
    return g->model() ? g->model()->rowCount() : -1;
}

// The fixture for all the window tests. The suite set-up prepares logins, grants and rows once,
// and these stay for every test; SetUp then puts back what a test may have changed, namely the
// connection, the session and the stock of products 1 and 2 in warehouse 1. Reports and message
// boxes are caught in the two members, so that nothing waits for a person and a test can read what
// the clerk would have seen.
class Ventanas : public ::testing::Test {
protected:
    // Runs once, before the first test. The base data has to come first: the UPDATE needs product
    // 2 to be there, and the grant selects from the reasons and users already stored. Changes a
    // test makes to these rows reach the tests after it, so a test has to put them back itself.
    static void SetUpTestSuite()
    {
        datosBase();
        // A login that holds a single menu code unrelated to the notes. The internal note test
        // saves with it to get the server's refusal.
        loginConMenu(QStringLiteral("qvt_smv_nada"), {QStringLiteral("mnStockConsultaRapida")});
        // A login that holds nothing but the out-note delete code, which shows that the code is
        // enough for deleting and not enough for skipping the invoice check.
        loginConMenu(QStringLiteral("qvt_smv_egrbaja"), {QStringLiteral("mnStockRemitodeEgresoEliminar")});
        // Gives product 2 the barcode that the internal note test enters. The update has no effect
        // if the product is not there.
        exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '779000111' WHERE prdProductoId = 2"));
        // Allows the admin login to use both test reasons. The two tables are joined without a
        // condition between them, but the WHERE leaves two reasons and one user, so two rows
        // result, one per reason.
        exec(QStringLiteral("INSERT INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId) "
                            "SELECT m.motMotivoOtrosRemitoId, u.usuUsuarioId FROM vel_motivosotrosremitos m, vel_usuarios u "
                            "WHERE m.motMotivoOtrosRemitoId IN (?, ?) AND u.usuUserName = 'qvt_smv_admin'"),
             {kMotivoIngreso, kMotivoEgreso});
        // The point of sale with id 31 is the one the numbering uses, both in the direct
        // setNroFactura calls and in the numbering window's cboPuntoVta.
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 3, 'PREIMPRESO', 1, 1, 1)"));
        // Must come before any test opens a window by name or from a menu, because those go
        // through the WindowRegistry that this fills.
        registerAllWindows();
    }
    // The registry is a single shared instance, so it is emptied here to keep this suite's
    // windows, and any stub put in their place, from reaching other suites.
    static void TearDownTestSuite() { WindowRegistry::instance().clear(); }
    // Runs before each test. The connection goes first because the user id below is read through
    // it, and an earlier test may have ended on another login.
    void SetUp() override
    {
        comoAdmin();
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuUsuarioId =
            scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_smv_admin'")).toInt();
        // The in-note's warehouse combo is expected to open on this warehouse.
        SessionSettings().DefaultDeposit = 1;
        // Sets the stock to a fixed figure and not by a difference, so each expected figure can be
        // worked out from 100 whatever the earlier tests moved: 4 units sent out leave 96, 5
        // received give 105. Only warehouse 1 is reset.
        setStock(1, 1, "100");
        setStock(2, 1, "100");
        // Takes the place of the window that would show a report: the request is kept in
        // `reportes` and nothing is displayed. The lambda holds `this`, so it must not outlive the
        // fixture.
        stock::setMovementReportOpener([this](const stock::MovementReport& r) { reportes.push_back(r); });
    }
    // Needed because googletest destroys the fixture after each test; an opener left in place
    // would write into a vector that is gone.
    void TearDown() override { stock::setMovementReportOpener({}); }
    // The reports asked for, in order. A new fixture is built for each test, so the list starts
    // empty; a test that loops over several windows has to clear it itself.
    std::vector<stock::MovementReport> reportes;
    // Records each message box in `shown` and replies with `answer`, which a test sets before the
    // click that raises the question.
    qvtest::MessageRecorder messages;
};

} // namespace

// Follows one internal note through its life. Confirming the header opens the lines, two products
// are added, a login without the right is refused, admin stores the same lines, and a second
// window deletes the note. Product 1 in warehouse 1 goes from 100 to 96 and back to 100.
TEST_F(Ventanas, InternalNoteRefusedStaysInTheWindowThenStoredAndPrinted)
{
    auto* f = new frmStockCargarRemitoInterno;
    f->show();
    choose(f, "cboDepositoOrigen", 1);
    // The same warehouse on both sides, so that Command4 has to refuse the header. It is changed
    // to 2 next, and the same button then opens the product frame.
    choose(f, "cboDepositoDestino", 1);
    click(f, "Command4");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El depósito origen no puede ser igual al depósito destino"));
    choose(f, "cboDepositoDestino", 2);
    click(f, "Command4");
    EXPECT_TRUE(child<QWidget>(f, "frmProductos")->isEnabled());

    // The code is only looked up when the box is left, so each setText here is followed by
    // leave(); without it ProductoId would not follow the new code.
    setText(f, "txtCod", QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    EXPECT_EQ(f->ProductoId, 1);
    EXPECT_EQ(child<QLineEdit>(f, "txtStockOrigen")->text(), QStringLiteral("100,00"));
    setText(f, "txtCantidad", QStringLiteral("0"));  // a barcode miss leaves 0 here
    click(f, "cmdAgrContac");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Cantidad debe ser mayor a 0(cero)"));
    EXPECT_EQ(gridRows(f, "grdProductos"), 0);
    // The quantity behind the stock figure checked later: 100 less 4 is 96.
    setText(f, "txtCantidad", QStringLiteral("4"));
    click(f, "cmdAgrContac");
    // A barcode found loads its product although the name list does not hold it.
    setText(f, "txtBarCode", QStringLiteral("779000111"));
    leave(child<QLineEdit>(f, "txtBarCode"));
    EXPECT_EQ(f->ProductoId, 2);
    setText(f, "txtCantidad", QStringLiteral("1"));
    click(f, "cmdAgrContac");
    EXPECT_EQ(gridRows(f, "grdProductos"), 2);

    // Changes the database login while the window stays open with its two lines, so the refusal
    // comes from the server at saving time and not from a menu the clerk cannot reach.
    TestDb::connectAs(QStringLiteral("qvt_smv_nada"), QStringLiteral("clave"));
    click(f, "Command1");
    EXPECT_EQ(messages.shown.back().text, clsAppStockRemitoInterno::mensaje(-20));
    // A refused save must leave the typed lines in place and open no report; the clerk can then
    // try again, as the next step does with the admin login.
    EXPECT_EQ(gridRows(f, "grdProductos"), 2);
    EXPECT_TRUE(reportes.empty());

    comoAdmin();
    click(f, "Command1");
    ASSERT_EQ(reportes.size(), 1u);
    EXPECT_EQ(reportes[0].reportName, QStringLiteral("rptStockRemitoInterno.rpt"));
    // The highest id is the note just stored, as long as nobody else stores internal notes on this
    // database during the test.
    const int id = scalar(QStringLiteral("SELECT MAX(rmiRemitoInternoId) FROM vel_remitointerno")).toInt();
    EXPECT_EQ(*reportes[0].id, id);
    // The origin gives up the goods as soon as the note is stored. The destination is credited at
    // reception, which the next test covers.
    EXPECT_EQ(existencia(1, 1), C("96"));
    EXPECT_EQ(gridRows(f, "grdProductos"), 0);  // ready for the next note
    EXPECT_TRUE(child<QWidget>(f, "Frame1")->isEnabled());
    f->close();

    // Mode 3 shows the note and reports the answer.
    auto* d = new frmStockCargarRemitoInterno;
    // vAccion and intRemitoId are set before show(); once show() returns the test expects the two
    // stored lines in the grid. The same order is kept wherever a window is opened on an existing
    // note.
    d->vAccion = 3;
    d->intRemitoId = id;
    d->show();
    EXPECT_EQ(gridRows(d, "grdProductos"), 2);
    // isVisibleTo asks whether the button would show when its window does, so it tells a button
    // hidden on purpose from one that is unseen for other reasons.
    EXPECT_FALSE(child<QWidget>(d, "cmdGuardar")->isVisibleTo(d));
    click(d, "cmdEliminar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El remito se eliminó correctamente"));
    // Deleting the note returns its 4 units to the origin: 96 plus 4.
    EXPECT_EQ(existencia(1, 1), C("100"));
}

// Receives part of a note for 10 units. 11 is refused in the cell itself, 7 is accepted and
// confirmed, and only those 7 reach warehouse 2. A second window on the same note checks the exit
// button.
TEST_F(Ventanas, ReceptionRefusesMoreThanPendingAndSalirCloses)
{
    clsAppStockRemitoInterno o;
    // The note is built through the class with no grid attached, which is why the pointer is null.
    // The call still has to come before addProducto, as it does wherever these classes are used
    // here.
    o.IniciaGrillaProductos(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 10, 0, Currency());
    // A result above 0 is the new note's id. The assertion stops the test otherwise, as everything
    // after it works on that id.
    const int id = o.addRemito(1, 2, QString(), 0, 0);
    ASSERT_GT(id, 0);
    auto* f = new frmStockCargarRemitoInternoRecepcion;
    f->vAccion = 8;
    f->RemitoId = id;
    f->show();
    auto* g = child<QTableView>(f, "grdProductos");
    ASSERT_EQ(g->model()->rowCount(), 1);
    // Column 5 holds the quantity being received. The model itself refuses the edit: setData
    // returns false and the message is raised, because 11 is more than the 10 pending.
    EXPECT_FALSE(g->model()->setData(g->model()->index(0, 5), QStringLiteral("11")));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No existe cantidad suficiente"));
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 5), QStringLiteral("7")));
    click(f, "cmdGuardar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito confirmado correctamente\nRemito interno Nro %1").arg(id));
    // The figure is the full stock of the product in warehouse 2, not a difference. SetUp does not
    // reset that warehouse, so an earlier test that leaves product 1 there would change this
    // result.
    EXPECT_EQ(existencia(1, 2), C("7"));

    auto* s = new frmStockCargarRemitoInternoRecepcion;
    // The window may either delete itself on closing or merely hide. The guarded pointer turns
    // null in the first case, so the check at the end holds for both without touching a destroyed
    // object.
    QPointer<QWidget> vivo(s);
    s->RemitoId = id;
    s->show();
    click(s, "cmdSalir");
    QApplication::processEvents();
    EXPECT_FALSE(vivo && vivo->isVisible());
}

// The in-note's header refuses an impossible date before it locks it; "Cancelar" asks before it
// drops the lines typed; a save says what it stored.
TEST_F(Ventanas, InNoteHeaderRefusesAnImpossibleDateAndCancelAsks)
{
    auto* f = new frmStockCargarRemitoIngreso;
    f->show();
    setText(f, "txtCodProv", QString::number(kProveedor));
    leave(child<QLineEdit>(f, "txtCodProv"));
    choose(f, "rmcTipo", kMotivoIngreso);
    // The note's own number, which the save message has to name in place of the database id.
    setText(f, "rmcNro", QStringLiteral("4471"));
    setText(f, "rmcFecha", QStringLiteral("31/02/2026"));
    click(f, "Command4");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La fecha del remito no es válida (dd/mm/aaaa)"));
    EXPECT_TRUE(child<QWidget>(f, "Frame2")->isEnabled());  // the date can still be mended
    setText(f, "rmcFecha", formatDate(QDate::currentDate()));
    click(f, "Command4");
    // Once the header is accepted its frame is locked. The lines that follow depend on it, so it
    // has to be right before this step.
    EXPECT_FALSE(child<QWidget>(f, "Frame2")->isEnabled());
    setText(f, "txtCod", QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    setText(f, "txtCantidad", QStringLiteral("5"));
    click(f, "Command2");
    ASSERT_EQ(gridRows(f, "grdProductos"), 1);
    // "No" to the discard question must leave the line where it is. The answer is set before the
    // click because the box is answered as soon as it is raised.
    messages.answer = vbNo;
    click(f, "cmdLimpiar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("¿Desea descartar los productos cargados en el remito?"));
    EXPECT_EQ(gridRows(f, "grdProductos"), 1);
    // Saving asks for confirmation, and the recorder would otherwise go on answering No.
    messages.answer = vbOK;
    click(f, "cmdGuardar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito de ingreso Nro 4471 guardado correctamente"));
    EXPECT_EQ(existencia(1, 1), C("105"));
    f->close();
}

// Takes one in-note through three windows: stored and printed, then changed, then deleted. Product
// 1 goes from 100 to 105 and back; product 2, added by the change, goes from 100 to 102 and back.
TEST_F(Ventanas, InNoteStoredPrintedEditedAndDeleted)
{
    auto* f = new frmStockCargarRemitoIngreso;
    f->show();
    EXPECT_EQ(child<QComboBox>(f, "cboTipo")->currentText(), QStringLiteral("PROVEEDOR"));
    EXPECT_EQ(child<QComboBox>(f, "rmcDepositoId")->currentData().toInt(), 1);
    // The supplier is still empty here, so the header is refused and the fields below can be
    // filled in.
    click(f, "Command4");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Debe seleccionar un proveedor"));
    setText(f, "txtCodProv", QString::number(kProveedor));
    leave(child<QLineEdit>(f, "txtCodProv"));
    EXPECT_EQ(child<QLineEdit>(f, "txtProveedor")->text(), QStringLiteral("TALLER SUR"));
    choose(f, "rmcTipo", kMotivoIngreso);
    click(f, "Command4");
    setText(f, "txtCod", QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    setText(f, "txtCantidad", QStringLiteral("5"));
    click(f, "Command2");
    // The same product entered again. The second line is refused and not added to the first, so
    // the stock later reads 105 and not 110.
    setText(f, "txtCod", QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    setText(f, "txtCantidad", QStringLiteral("5"));
    click(f, "Command2");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El producto ya se encuentra cargado"));
    // Spoils the date after the header was accepted, which setText can do on a locked box. It
    // shows that saving checks the date again and does not rely on the check made by Command4.
    setText(f, "rmcFecha", QStringLiteral("31/02/2026"));
    click(f, "Command1");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La fecha del remito no es válida (dd/mm/aaaa)"));
    EXPECT_TRUE(reportes.empty());
    setText(f, "rmcFecha", formatDate(QDate::currentDate()));
    click(f, "Command1");
    ASSERT_EQ(reportes.size(), 1u);
    EXPECT_EQ(reportes[0].reportName, QStringLiteral("rptComprasRemito.rpt"));
    // The id comes from the report request, so the edit and the delete below work on the very note
    // that was printed.
    const int id = *reportes[0].id;
    EXPECT_EQ(existencia(1, 1), C("105"));
    EXPECT_EQ(gridRows(f, "grdProductos"), 0);
    f->close();

    auto* e = new frmStockCargarRemitoIngreso;
    // Mode 2 loads the stored note for changing: its line is in the grid and the header frame is
    // locked, so only the lines can change.
    e->vAccion = 2;
    e->intRemitoId = id;
    e->show();
    EXPECT_EQ(gridRows(e, "grdProductos"), 1);
    EXPECT_FALSE(child<QWidget>(e, "Frame2")->isEnabled());
    setText(e, "txtCod", QStringLiteral("ZZ0002"));
    leave(child<QLineEdit>(e, "txtCod"));
    setText(e, "txtCantidad", QStringLiteral("2"));
    click(e, "Command2");
    // Saving the change must move only what differs. Product 2 gains its 2 units, giving 102,
    // while product 1 stays at 105; applying the old line once more would give 110.
    click(e, "cmdModificar");
    EXPECT_EQ(existencia(2, 1), C("102"));
    EXPECT_EQ(existencia(1, 1), C("105"));

    auto* d = new frmStockCargarRemitoIngreso;
    d->vAccion = 3;
    d->intRemitoId = id;
    d->show();
    // Both lines come back, the original and the one added by the change, so deleting has to undo
    // both stock movements.
    EXPECT_EQ(gridRows(d, "grdProductos"), 2);
    click(d, "cmdEliminar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha eliminado el remito"));
    EXPECT_EQ(existencia(1, 1), C("100"));
    EXPECT_EQ(existencia(2, 1), C("100"));
}

// Stores an out-note of 3 units (100 to 97) and numbers it, then stores a second one of 2 units
// and deletes it with a restricted login. The final 97 shows that the second note returned its
// units and the first one still stands.
TEST_F(Ventanas, OutNoteStoredPrintedNumberedAndDeleted)
{
    auto* f = new frmStockCargarRemitoEgreso;
    f->show();
    EXPECT_EQ(child<QComboBox>(f, "cboTipo")->currentText(), QStringLiteral("CLIENTE"));
    setText(f, "txtCodigo", QString::number(kCliente));
    leave(child<QLineEdit>(f, "txtCodigo"));
    click(f, "Command4"); // no reason: the message names the box as the window shows it
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo MOTIVO es obligatorio"));
    choose(f, "rmvTipo", kMotivoEgreso);
    choose(f, "rmvTransporteId", 1);
    // This document type comes back as tipoDoc 1 in the report request checked below.
    choose(f, "cboTipoDoc", 1);
    click(f, "Command4");
    ASSERT_TRUE(child<QWidget>(f, "frmProductos")->isEnabled());
    setText(f, "txtCod", QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    setText(f, "txtCantidad", QStringLiteral("3"));
    click(f, "Command2");
    setText(f, "txtNota", QString(600, QLatin1Char('x')));
    EXPECT_EQ(child<QLineEdit>(f, "txtNota")->text().size(), 512);  // the note holds what the server takes
    setText(f, "txtNota", QStringLiteral("préstamo"));
    // The declared value is free text until the note is saved; saving is what refuses it and names
    // the box by its caption.
    setText(f, "rmvValor", QStringLiteral("abc"));
    click(f, "Command1");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El campo Valor Declarado no es un número válido"));
    // Written in the local form, with a dot for thousands and a comma for decimals, so the
    // database must hold 1500.5. Reading the dot as a decimal point would give a far smaller
    // amount.
    setText(f, "rmvValor", QStringLiteral("1.500,5"));
    click(f, "Command1");
    ASSERT_EQ(reportes.size(), 1u);
    EXPECT_EQ(reportes[0].reportName, QStringLiteral("rptVentasRemito.rpt"));
    EXPECT_EQ(*reportes[0].documento, 5);
    EXPECT_EQ(*reportes[0].tipoDoc, 1);
    const int id = *reportes[0].id;
    EXPECT_EQ(existencia(1, 1), C("97"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rmvValor FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id})), C("1500.5"));
    // The report window numbers a type-5 document before it prints.
    clsAppVentasRemito n;
    // Gives the note number 77 at point of sale 31. Returning the note's own id is the sign of
    // success, and the next check reads the number back from the table.
    EXPECT_EQ(n.setNroFactura(id, 31, 77), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 77);
    f->close();

    // A second note, deleted by a login that holds only the out-note delete code.
    clsAppVentasRemito o;
    // The out-note class keeps product lines and description lines apart. Both sets are started
    // before anything is added, even when the note has no descriptions.
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 2);
    const int id2 = o.addOtrosRemitos(kCliente, kMotivoEgreso, QString(), Currency(), Currency(), 1, 1, 0, 1);
    ASSERT_GT(id2, 0);
    // Ties an invoice to the second note so that its deletion runs into the invoice check.
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, tpfTipoFacturaId, fvtFecha, rmvRemitoVentaId, "
                        "sucSucursalId) VALUES (9901, ?, 1, CURDATE(), ?, 1)"),
         {kCliente, id2});
    // From here on the calls run under the restricted login, including those made by the window
    // opened below, which uses the same connection.
    TestDb::connectAs(QStringLiteral("qvt_smv_egrbaja"), QStringLiteral("clave"));
    clsAppVentasRemito b;
    // The refusal must leave the note untouched, since the window below still has to load it and
    // delete it.
    EXPECT_EQ(b.deleteRemito(id2, 1), -2);  // the invoice skip needs its own grant
    // With the invoice untied there is nothing left to skip, so the delete code alone is enough
    // for the window.
    exec(QStringLiteral("UPDATE vel_facturaventa SET rmvRemitoVentaId = NULL WHERE fvtFacturaVentaId = 9901"));
    auto* d = new frmStockCargarRemitoEgreso;
    d->vAccion = 3;
    d->intRemitoId = id2;
    d->show();
    click(d, "cmdEliminar");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Se ha eliminado el remito"));
    // The login is changed back before the stock is read. The figure is 97 less 2 for the second
    // note, plus 2 for its deletion.
    comoAdmin();
    EXPECT_EQ(existencia(1, 1), C("97"));
}

// Checks each filter twice: as text, and by running it in the report. A formula can match the
// expected text and still fail on a field that the report does not know, so neither check covers
// for the other.
TEST_F(Ventanas, ReportFilterFormulasRunInTheReportRuntime)
{
    // One filter setting and the formula it should give. A `tipo` of -1 adds no clause on the kind
    // and a `motivo` of 0 adds none on the reason; `sistema` adds the clause that keeps only
    // reasons whose motMotivoSistema is 0.
    struct Caso {
        int tipo, motivo;
        bool sistema;
        const char* formula;
    };
    // The third case joins all the clauses in order: tipo 1 gives INGRESO = 1, the reason gives
    // rmvTipo = 81, and the flag gives motMotivoSistema = 0. The text has 81 written out, so the
    // case holds only while kMotivoEgreso is 81. Each clause starts with " and " because it is
    // meant to be added to a condition already there.
    const Caso casos[] = {
        {0, 0, false, " and {view_stock_remitos.INGRESO} = 0"},
        {-1, 0, false, ""},
        {1, kMotivoEgreso, true,
         " and {view_stock_remitos.INGRESO} = 1 and {view_stock_remitos.rmvTipo} = 81 and {vel_motivosotrosremitos.motMotivoSistema} = 0"},
        {-1, 24, false, " and {view_stock_remitos.rmvTipo} = 24"},
    };
    clsAppComprasRemito o;
    o.IniciaGrillaProductosOtros(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1);
    // Stores an in-note dated today, which falls inside the range from yesterday to today that the
    // report is given below.
    ASSERT_GT(o.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, kProveedor, 1, QStringLiteral("1"), 0, Currency(),
                                kMotivoIngreso),
              0);
    qvtest::ShippedReports shipped;
    const QDate hoy = QDate::currentDate();
    for (const Caso& c : casos) {
        // formula() is called on the class, without a window, so the text can be checked for
        // settings that the window's own combos need not be set to.
        const QString f = frmAppBuscarRemitos::formula(c.tipo, c.motivo, c.sistema);
        EXPECT_EQ(f, QString::fromLatin1(c.formula));
        qvtest::expectReportOpens(QStringLiteral("rptStockRemitos.rpt"),
                                  reports::ParameterList{{QStringLiteral("fechaDesde"), hoy.addDays(-1)},
                                                         {QStringLiteral("fechaHasta"), hoy}},
                                  f, -1);
    }

    // The window opens on "INGRESO" with every reason and prints the single kind clause.
    auto* w = new frmAppBuscarRemitos;
    w->strRptName = QStringLiteral("rptStockRemitos.rpt");
    w->show();
    EXPECT_EQ(child<QComboBox>(w, "cboMotivo")->currentText(), QStringLiteral("-- TOD0S --"));
    click(w, "cmdImprimir");
    ASSERT_EQ(reportes.size(), 1u);
    // The same formula as the first case of the table: kind 0 and no reason. It ties the window's
    // opening state to the function tested above.
    EXPECT_EQ(reportes[0].selectFormula, QStringLiteral(" and {view_stock_remitos.INGRESO} = 0"));
    EXPECT_EQ(reportes[0].reportName, QStringLiteral("rptStockRemitos.rpt"));
    w->close();
}

// Stores one note of each sort directly through the classes and opens each printed form for it.
// The notes are made to suit the forms: the in-note is for a customer, and the out-note is for a
// supplier and carries a description line.
TEST_F(Ventanas, DocumentReportsOpenForTheirNotes)
{
    clsAppStockRemitoInterno i;
    i.IniciaGrillaProductos(nullptr);
    i.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1, 0, Currency());
    const int interno = i.addRemito(1, 2, QStringLiteral("nota"), 0, 0);
    clsAppComprasRemito c;
    c.IniciaGrillaProductosOtros(nullptr);
    c.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1);
    // The supplier is 0 and the customer is given. An in-note names one party or the other, and
    // the customer's variant of the report is among those opened below.
    const int ingreso = c.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, 0, 1, QStringLiteral("1"), kCliente,
                                          Currency(), kMotivoIngreso);
    clsAppVentasRemito v;
    v.IniciaGrillaProductosOtrosRemitos(nullptr);
    v.IniciaGrillaDetalleRemito(nullptr);
    v.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1);
    // A free description line besides the product line, for the report that prints the
    // descriptions.
    v.addDescripRemito(1, QStringLiteral("1  CAJA"), 0);
    // Here the customer is 0 and the supplier is filled, the reverse of the other out-notes so
    // far, to suit the two supplier reports.
    const int egreso = v.addOtrosRemitos(0, kMotivoEgreso, QString(), Currency(), Currency(), 1, 1, kProveedor, 1);
    ASSERT_GT(interno, 0);
    ASSERT_GT(ingreso, 0);
    ASSERT_GT(egreso, 0);
    qvtest::ShippedReports shipped;
    // Five forms for three notes: the in-note is opened in its plain and its customer form, the
    // out-note in its supplier form with and without descriptions. Each receives the note's id
    // under the name intPedidoId, whichever table the note lives in.
    const std::pair<const char*, int> casos[] = {{"rptStockRemitoInterno.rpt", interno}, {"rptComprasRemito.rpt", ingreso},
                                                 {"rptComprasRemitoCliente.rpt", ingreso}, {"rptVentasRemitoProveedor.rpt", egreso},
                                                 {"rptVentasRemitoDescripProveedor.rpt", egreso}};
    for (const auto& [file, id] : casos)
        qvtest::expectReportOpens(QString::fromLatin1(file), reports::ParameterList{{QStringLiteral("intPedidoId"), id}}, QString(), 1);
}

// Checks the in-note window's lookups without storing anything: how many characters start a
// search, what an unknown code leaves behind, how a product code is cleaned up, and what a barcode
// that is not found or a refused quantity does to the boxes.
TEST_F(Ventanas, LookupThresholdsAndCodes)
{
    // Adds a second customer whose name begins with "OBR", so that the search below has at least
    // two to list. IGNORE lets the statement pass if customer 72 is already there.
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (72, 'OBRA SUR', 1, 80, 2, 1, 2, 1, 1, 3)"));
    auto* f = new frmStockCargarRemitoIngreso;
    f->show();
    choose(f, "cboTipo", 2);
    auto* lista = child<QListWidget>(f, "cboCliente");
    type(f, "txtCliente", QStringLiteral("OB"));
    EXPECT_FALSE(lista->isVisibleTo(f));  // two characters make no call
    type(f, "txtCliente", QStringLiteral("OBR"));
    EXPECT_TRUE(lista->isVisibleTo(f));
    EXPECT_GE(lista->count(), 2);
    // Making a row current is enough to choose the customer; no click or Enter is needed. The id
    // is kept in the item's UserRole data.
    lista->setCurrentRow(0);
    EXPECT_EQ(f->clienteId(), lista->item(0)->data(Qt::UserRole).toInt());
    struct Caso {
        const char* codigo;
        int cliente;
        const char* texto;
    };
    // A code that is no number and a number that belongs to nobody end alike: the chosen customer
    // becomes -1 and the box shows 0. They run before the valid code, so 72 also shows that a
    // failed lookup does not block the next one.
    const Caso casos[] = {{"ABC", -1, "0"}, {"99999", -1, "0"}, {"72", 72, "72"}};
    for (const Caso& c : casos) {
        setText(f, "txtCodigo", QString::fromLatin1(c.codigo));
        leave(child<QLineEdit>(f, "txtCodigo"));
        EXPECT_EQ(f->clienteId(), c.cliente) << c.codigo;
        EXPECT_EQ(child<QLineEdit>(f, "txtCodigo")->text(), QString::fromLatin1(c.texto)) << c.codigo;
    }
    choose(f, "cboTipo", 1);
    type(f, "txtProveedor", QStringLiteral("TA"));
    EXPECT_TRUE(child<QListWidget>(f, "cboProveedor")->isVisibleTo(f));  // suppliers search from two
    // The header was never confirmed in this test, so the product frame is still locked, and a
    // disabled box ignores key presses. It is opened by hand to reach the code box alone.
    child<QWidget>(f, "frmProductos")->setEnabled(true);
    // Product codes: characters outside the code set are dropped; the code found shows as the
    // product's own code.
    type(f, "txtCod", QStringLiteral("ZZ-0.0 01"));
    // The dash, the dot and the space are dropped as they are typed: "ZZ-0.0 01" leaves Z, Z, 0,
    // 0, 0, 1.
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("ZZ0001"));
    leave(child<QLineEdit>(f, "txtCod"));
    EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("ZZ0001"));
    EXPECT_EQ(f->productoId(), 1);
    // A barcode that matches nothing empties the boxes and leaves the product alone.
    setText(f, "txtBarCode", QStringLiteral("000"));
    leave(child<QLineEdit>(f, "txtBarCode"));
    EXPECT_EQ(child<QLineEdit>(f, "txtBarCode")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(f, "txtCantidad")->text(), QStringLiteral("0"));
    EXPECT_EQ(f->productoId(), 1);
    // The quantity takes whole units: a decimal comma is refused in words with the entry it ends:
    // the box keeps the 3 it held, never the 1 typed before the comma.
    {
        // A recorder of its own, so that the count of one covers only the message raised by this
        // entry and none from earlier in the test.
        qvtest::MessageRecorder said;
        auto* cant = child<QLineEdit>(f, "txtCantidad");
        cant->setText(QStringLiteral("3"));
        // With the 3 selected, the first key replaces it, as when a clerk tabs into the box.
        // Without this the 1 would go after the 3 and the entry would be 31.
        cant->selectAll();
        QTest::keyClicks(cant, QStringLiteral("1,"));
        EXPECT_EQ(cant->text(), QStringLiteral("3"));
        ASSERT_EQ(said.shown.size(), 1u);
        EXPECT_EQ(said.shown[0].text, QStringLiteral("Cantidad: ingrese un número entero"));
    }
    f->close();
}

// Loads a pending switchboard request into an internal note and delivers part of it. The request
// search is replaced by a stub and a modal runner that "chooses" request 700, so the test covers
// how the note window calls the search and what it does with the answer.
TEST_F(Ventanas, StockRequestButtonWithAndWithoutTheRequestSearch)
{
    // The request hangs from a switchboard, so the rows go in from the top down: switchboard 510,
    // its request 700, then the request's lines.
    exec(QStringLiteral("INSERT INTO vel_tablero (talTableroId, cliClienteId, talNombre, talFecha, tesTableroEstadoId, sucSucursalId) "
                        "VALUES (510, ?, 'TABLERO', CURDATE(), 2, 1)"),
         {kCliente});
    exec(QStringLiteral("INSERT INTO vel_tableropedido (tddTableroPedidoId, talTableroId) VALUES (700, 510)"));
    exec(QStringLiteral("INSERT INTO vel_tableropedidorenglon (trpTableroRengPedidoId, tddTableroPedidoId, prdProductoId, trpCant, "
                        "trpCantEntregada, trpAutorizado) VALUES (701, 700, 1, 5, 1, 1), (702, 700, 2, 2, 0, 1)"));
    auto* f = new frmStockCargarRemitoInterno;
    f->show();
    choose(f, "cboDepositoOrigen", 1);
    choose(f, "cboDepositoDestino", 2);
    click(f, "Command4");
    ASSERT_TRUE(child<QWidget>(f, "Command3")->isEnabled());
    // The switchboards module registers the request search; the stub below stands in for it.
    EXPECT_TRUE(WindowRegistry::instance().isRegistered(QStringLiteral("frmTableroBuscarPedido")));

    // Registers the stub under the name the note window asks for, so the window opens it without
    // knowing the difference.
    WindowRegistry::instance().registerWindow(QStringLiteral("frmTableroBuscarPedido"), [] { return new BuscarPedidoDePrueba; });
    int accion = 0;
    // Runs in place of the modal loop, which would otherwise wait for a person. It notes the
    // action the note window asked for and leaves the chosen request in the window, as the real
    // search would before closing.
    WindowRegistry::instance().setModalRunner([&accion](QWidget* w) {
        accion = w->property("vAccion").toInt();
        w->setProperty("vPedidoId", 700);
    });
    click(f, "Command3");
    // The runner holds a reference to the local `accion`, so it is removed as soon as the click is
    // done.
    WindowRegistry::instance().setModalRunner({});
    EXPECT_EQ(accion, 15);
    EXPECT_EQ(gridRows(f, "grdProductos"), 2);
    // With a request loaded, lines can no longer be added by hand; the note may only deliver what
    // was asked for.
    EXPECT_FALSE(child<QWidget>(f, "cmdAgrContac")->isEnabled());
    auto* g = child<QTableView>(f, "grdProductos");
    // Column 3 is the quantity to deliver. The limit is what is still pending and not the 5 first
    // asked for, so 5 is refused although it equals the original request.
    EXPECT_FALSE(g->model()->setData(g->model()->index(0, 3), QStringLiteral("5")));  // 4 pending
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede entregar mayor cantidad a la solicitada"));
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 3), QStringLiteral("3")));
    click(f, "cmdGuardar");
    // The delivery is added to what had gone out before: 1 plus 3 is 4, which leaves 1 unit
    // pending on the line.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT trpCantEntregada FROM vel_tableropedidorenglon WHERE trpTableroRengPedidoId = 701"))),
              C("4"));
    // The stored note also keeps the request's id, which links the delivery to the request.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitointerno WHERE tddTableroPedidoId = 700")).toInt(), 1);
    f->close();
}

// Changes an out-note by adding a product and checks that saving touches the lines only. The
// customer and the note text are read back from the table, because an update that wrote the locked
// header back empty would not show in the window.
TEST_F(Ventanas, OutNoteEditStoresTheChangedLinesAndKeepsTheHeader)
{
    clsAppVentasRemito o;
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 2);
    const int id = o.addOtrosRemitos(kCliente, kMotivoEgreso, QStringLiteral("para obra"), Currency(), C("10"), 1, 1, 0, 1);
    ASSERT_GT(id, 0);
    auto* e = new frmStockCargarRemitoEgreso;
    e->vAccion = 2;
    e->intRemitoId = id;
    e->show();
    EXPECT_EQ(gridRows(e, "grdProductos"), 1);
    EXPECT_FALSE(child<QWidget>(e, "Frame2")->isEnabled());
    setText(e, "txtCod", QStringLiteral("ZZ0002"));
    leave(child<QLineEdit>(e, "txtCod"));
    setText(e, "txtCantidad", QStringLiteral("1"));
    click(e, "Command2");
    click(e, "cmdModificar");
    // Product 1 keeps the effect of the original 2 units (100 to 98) and is not charged again by
    // the change; product 2 loses the 1 unit just added.
    EXPECT_EQ(existencia(1, 1), C("98"));
    EXPECT_EQ(existencia(2, 1), C("99"));
    // Two rows and not three: the line that was already there is not stored a second time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cliClienteId FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), kCliente);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNota FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toString(),
              QStringLiteral("para obra"));
}

// Opens the search windows in print mode for an internal note and for a customer's in-note, and
// checks that the report asked for matches the note listed, both in its id and in the form used
// for its party.
TEST_F(Ventanas, SearchesListAndPrintTheChosenNote)
{
    clsAppStockRemitoInterno i;
    i.IniciaGrillaProductos(nullptr);
    i.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1, 0, Currency());
    const int interno = i.addRemito(1, 2, QString(), 0, 0);
    ASSERT_GT(interno, 0);
    auto* b = new frmStockBuscarRemitoInterno;
    // Action 4 turns the search into a print list: the print button shows and the edit button is
    // hidden.
    b->vAccion = 4;
    b->show();
    EXPECT_TRUE(child<QWidget>(b, "cmdImprimir")->isVisibleTo(b));
    EXPECT_FALSE(child<QWidget>(b, "cmdEditar")->isVisibleTo(b));
    choose(b, "cboDeposito", 1);
    click(b, "cmbBuscar");
    auto* lst = child<QTreeWidget>(b, "ListView1");
    ASSERT_GE(lst->topLevelItemCount(), 1);
    // The last entry is taken as the note just stored, and the id check below confirms it. This
    // depends on the list placing the newest note at the end, the opposite of the in-note grid
    // used further down.
    lst->setCurrentItem(lst->topLevelItem(lst->topLevelItemCount() - 1));
    click(b, "cmdImprimir");
    ASSERT_EQ(reportes.size(), 1u);
    EXPECT_EQ(reportes[0].reportName, QStringLiteral("rptStockRemitoInterno.rpt"));
    EXPECT_EQ(*reportes[0].id, interno);
    b->close();

    clsAppComprasRemito c;
    c.IniciaGrillaProductosOtros(nullptr);
    c.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1);
    const int ingreso = c.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, 0, 1, QStringLiteral("1"), kCliente,
                                          Currency(), kMotivoIngreso);
    ASSERT_GT(ingreso, 0);
    auto* s = new frmStockBuscarRemitoIngreso;
    s->vAccion = 4;
    s->vrmvTipo = -1;
    s->show();
    child<QAbstractButton>(s, "optClientes")->click();
    // Sets the customer directly and so passes over the lookup box, which has its own test. The
    // customer option is chosen first, as the search goes by one kind of party at a time.
    s->setClienteId(kCliente);
    click(s, "cmbBuscar");
    ASSERT_GE(gridRows(s, "grdRemitos"), 1);  // newest first
    // No row is picked beforehand, so the button acts on the row the search leaves current, which
    // has to be the newest note.
    click(s, "cmdImprimir");
    ASSERT_EQ(reportes.size(), 2u);
    // The note belongs to a customer, so the customer's form is expected and not the supplier's.
    // Index 1 is used because the internal note's report is still at index 0.
    EXPECT_EQ(reportes[1].reportName, QStringLiteral("rptComprasRemitoCliente.rpt"));
    EXPECT_EQ(*reportes[1].id, ingreso);
    s->close();
}

#include "dbtest_ventanas.moc"

// --- The stock notes as the clerk opens them: from the menus, typed, Escape, saved. ---------------

namespace {
void clickSettle(QWidget* w, const char* name)
{
    click(w, name);
    qvtest::settle();
}
// Types into a box and leaves it, as the clerk does.
void tipear(QWidget* w, const char* box, const QString& text)
{
    auto* b = child<QLineEdit>(w, box);
    // Focus, selection, keys and then the leave event, in the order a clerk causes them. Selecting
    // replaces the old entry with the first key, so the box is not emptied beforehand as type()
    // does, and a refusal can still go back to what the box held.
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
    leave(b);
    qvtest::settle();
}
// Finds the cell by its column heading, so the tests do not depend on the order of the columns.
QString celda(QAbstractItemModel* m, int row, const QString& caption)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return m->index(row, c).data().toString();
    // Returning a marker and not an empty text makes a renamed column plain in the failure output,
    // where it could otherwise pass for an empty cell.
    return QStringLiteral("<no column %1>").arg(caption);
}
QString celda(QWidget* w, const char* grid, int row, const QString& caption)
{
    return celda(child<QTableView>(w, grid)->model(), row, caption);
}
// The three notes' headers as the clerk fills them, confirmed by "Command4": the in-note from the
// supplier under its reason and the note's number, the out-note to the customer, the internal note
// from warehouse 1 to 2.
void cabeceraIngreso(QWidget* f, const QString& nro)
{
    // Command4 comes last because it locks the header: a field set after it would not be part of
    // what was checked.
    tipear(f, "txtCodProv", QString::number(kProveedor));
    choose(f, "rmcTipo", kMotivoIngreso);
    tipear(f, "rmcNro", nro);
    clickSettle(f, "Command4");
}
void cabeceraEgreso(QWidget* f)
{
    tipear(f, "txtCodigo", QString::number(kCliente));
    choose(f, "rmvTipo", kMotivoEgreso);
    choose(f, "rmvTransporteId", 1);
    choose(f, "cboTipoDoc", 1);
    clickSettle(f, "Command4");
}
void cabeceraInterna(QWidget* f)
{
    choose(f, "cboDepositoOrigen", 1);
    choose(f, "cboDepositoDestino", 2);
    clickSettle(f, "Command4");
}
// A line of `cantidad` of product 1 added to the in- or out-note, then "Guardar" (its question
// answered OK by `messages`).
void lineaYGuardar(QWidget* f, const char* cantidad, qvtest::MessageRecorder& messages)
{
    // The product goes in before the quantity, because the product decides which quantities the
    // box accepts.
    tipear(f, "txtCod", QStringLiteral("ZZ0001"));
    tipear(f, "txtCantidad", QString::fromLatin1(cantidad));
    clickSettle(f, "Command2");
    // Set after the line is added and just before saving, so that only the save question meets
    // this answer.
    messages.answer = vbOK;
    clickSettle(f, "cmdGuardar");
}
} // namespace

// Goes through the in-note as opened from its menu, with a quantity large enough to need a
// thousands dot. It also checks that Escape asks only while there is something to lose: with a
// line typed it asks, and after saving it closes at once. The stock starts at 10400 and 10400 more
// come in, giving 20800.
TEST_F(Ventanas, InNoteFromTheMenuGroupsItsQuantityAsksOnEscapeAndNamesWhatItStored)
{
    setStock(1, 1, "10400");
    // The work on the window is done in the lambda. A failed ASSERT inside it leaves only the
    // lambda, so the checks after driveMenu still run.
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockRemitoIngresoAgregar"), [&](QWidget* f) {
        cabeceraIngreso(f, QStringLiteral("R-7"));
        tipear(f, "txtCod", QStringLiteral("ZZ0001"));
        tipear(f, "txtCantidad", QStringLiteral("10400"));
        clickSettle(f, "Command2");
        EXPECT_EQ(celda(f, "grdProductos", 0, QStringLiteral("Cantidad")), QStringLiteral("10.400,00"));
        // Escape with a line typed asks; No keeps the window and its line.
        messages.answer = vbNo;
        QTest::keyClick(f, Qt::Key_Escape);
        qvtest::settle();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(child<QTableView>(f, "grdProductos")->model()->rowCount(), 1);
        messages.answer = vbOK;
        clickSettle(f, "cmdGuardar");
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito de ingreso Nro R-7 guardado correctamente"));
        // Stored: Escape on the emptied window closes it without asking.
        const size_t antes = messages.shown.size();
        QTest::keyClick(f, Qt::Key_Escape);
        qvtest::settle();
        // The number of messages is compared, and not the last text, because the earlier question
        // has already been recorded and would look the same.
        EXPECT_EQ(messages.shown.size(), antes);
        EXPECT_FALSE(f->isVisible());
    }));
    EXPECT_EQ(existencia(1, 1), C("20800"));
}

// Sends out the whole stock of a product, so the grouped form is checked in the stock box, in the
// line and in the total, and the origin must end at exactly 0.
TEST_F(Ventanas, InternalNoteFromTheMenuShowsGroupedStockAndNamesItsNumber)
{
    setStock(1, 1, "10400");
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnCargarRemitoInterno"), [&](QWidget* f) {
        cabeceraInterna(f);
        // A product without a pack size shows its name alone, nothing after it.
        exec(QStringLiteral("UPDATE vel_productos SET prdCantidad = NULL WHERE prdProductoId = 1"));
        tipear(f, "txtCod", QStringLiteral("ZZ0001"));
        // Trimmed in the query because the box is compared with the bare name: a pack size or a
        // space left after it would fail the test.
        const QString nombre = scalar(QStringLiteral("SELECT TRIM(prdNombre) FROM vel_productos WHERE prdProductoId = 1")).toString();
        EXPECT_EQ(child<QLineEdit>(f, "txtProd")->text(), nombre);
        EXPECT_EQ(child<QLineEdit>(f, "txtStockOrigen")->text(), QStringLiteral("10.400,00"));
        // The total covers all the warehouses while the origin box shows warehouse 1 alone. Other
        // tests may have left stock elsewhere, so the sum is read here and not written as a fixed
        // figure; it can only be required to reach the 10400 that warehouse 1 holds.
        const Currency total = CCur(scalar(QStringLiteral("SELECT SUM(stoCantidad) FROM vel_stock WHERE prdProductoId = 1")));
        EXPECT_EQ(child<QLineEdit>(f, "txtStockTotal")->text(), formatNumber(total, 2));
        EXPECT_GE(total, C("10400"));
        tipear(f, "txtCantidad", QStringLiteral("10400"));
        clickSettle(f, "cmdAgrContac");
        EXPECT_EQ(celda(f, "grdProductos", 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));
        EXPECT_EQ(celda(f, "grdProductos", 0, QStringLiteral("Descripcion")), nombre);
        clickSettle(f, "cmdGuardar");
        const int id = scalar(QStringLiteral("SELECT MAX(rmiRemitoInternoId) FROM vel_remitointerno")).toInt();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito interno Nro %1 guardado correctamente").arg(id));
        child<QAbstractButton>(f, "cmdSalir")->click();
    }));
    EXPECT_EQ(existencia(1, 1), C("0"));
}

// Feeds grids directly, without windows, to check one number format in the three line grids and in
// a lookup grid bound to a recordset.
TEST_F(Ventanas, LineAndLookupGridsShowAmountsAndQuantitiesInOneGroupedForm)
{
    QTableView grd;
    clsAppComprasRemitoOtros entrada;
    entrada.IniciaGrillaProductosOtros(&grd);
    entrada.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400);
    // Three decimals show that two are a minimum and not a limit: 10400 is padded to "10.400,00",
    // while 2.125 keeps its third decimal and is not rounded.
    entrada.addProducto(2, QStringLiteral("ZZ0002"), QStringLiteral("DOS"), 2.125);
    EXPECT_EQ(celda(grd.model(), 0, QStringLiteral("Cantidad")), QStringLiteral("10.400,00"));
    EXPECT_EQ(celda(grd.model(), 1, QStringLiteral("Cantidad")), QStringLiteral("2,125"));

    QTableView grdSalida;
    clsAppVentasRemitoOtros salida;
    salida.IniciaGrillaProductosOtrosRemitos(&grdSalida);
    salida.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400);
    EXPECT_EQ(celda(grdSalida.model(), 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));

    QTableView grdInterno;
    clsAppStockRemitoInterno interno;
    interno.IniciaGrillaProductos(&grdInterno);
    interno.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("UNO"), 10400, 0, Currency());
    EXPECT_EQ(celda(grdInterno.model(), 0, QStringLiteral("Cant.")), QStringLiteral("10.400,00"));

    // A lookup grid: decimals and doubles alike; ids and codes stay as they are.
    auto rs = std::make_shared<Recordset>();
    // The column's type decides the format, so one row carries all three: the int stays "10400"
    // because it may be an id or a code, while the double and the Currency are grouped and get
    // their decimals.
    rs->open({QStringLiteral("Id"), QStringLiteral("Stock"), QStringLiteral("Valor")},
             {QMetaType::fromType<int>(), QMetaType::fromType<double>(), QMetaType::fromType<Currency>()});
    rs->appendRow(QVariantList{10400, 10400.0, QVariant::fromValue(C("12584.5"))});
    QTableView lookup;
    stock::bindGrid(&lookup, rs);
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Id")), QStringLiteral("10400"));
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Stock")), QStringLiteral("10.400,00"));
    EXPECT_EQ(celda(lookup.model(), 0, QStringLiteral("Valor")), QStringLiteral("12.584,50"));
}

// The discard search as the menu opens it: its set-up changes no button, each of them opens the
// discard of the chosen note, and so does a double click (or Enter) on the "Hasta" calendar.
TEST_F(Ventanas, DiscardSearchKeepsItsButtonsAndTheHastaCalendarRunsTheAction)
{
    clsAppStockRemitoInterno i;
    i.IniciaGrillaProductos(nullptr);
    i.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1, 0, Currency());
    const int interno = i.addRemito(1, 2, QString(), 0, 0);
    ASSERT_GT(interno, 0);
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnDescartarRemitoInterno"), [&](QWidget* f) {
        // All four buttons must be visible with their usual captions, unlike the print mode tested
        // earlier, where the edit button is hidden.
        const std::pair<const char*, const char*> botones[] = {
            {"cmdEditar", "Editar"}, {"cmdEliminar", "Eliminar"}, {"cmdImprimir", "Imprimir"}, {"cmdImport", "Importar"}};
        for (const auto& [nombre, texto] : botones) {
            EXPECT_TRUE(child<QWidget>(f, nombre)->isVisibleTo(f)) << nombre;
            EXPECT_EQ(child<QAbstractButton>(f, nombre)->text(), QString::fromLatin1(texto));
        }
        choose(f, "cboDeposito", 1);
        clickSettle(f, "cmbBuscar");
        auto* lst = child<QTreeWidget>(f, "ListView1");
        ASSERT_GE(lst->topLevelItemCount(), 1);
        QStringList abiertas;
        // Records which window would open, with its action and its note, and returns at once
        // without showing it. The properties are read by name because only a QWidget pointer is at
        // hand.
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            // className() gives the name with its namespace; the part after the last "::" is kept
            // so it can be compared with the bare window name.
            abiertas << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1)).arg(w->property("vAccion").toInt())
                            .arg(w->property("RemitoId").toInt());
        });
        const QString esperada = QStringLiteral("frmStockCargarRemitoInternoRecepcion 13 %1").arg(interno);
        // Other tests leave internal notes on the same list, so the row is found by the note's
        // number in the first column and not by its position.
        for (int r = 0; r < lst->topLevelItemCount(); ++r)
            if (lst->topLevelItem(r)->text(0).trimmed().toInt() == interno) lst->setCurrentItem(lst->topLevelItem(r));
        clickSettle(f, "cmdEditar");
        EXPECT_EQ(abiertas, QStringList{esperada});
        // Emptied so the next comparison shows what the calendar alone opened; the button's entry
        // is the same text and would hide a missing one.
        abiertas.clear();
        clickSettle(f, "cmdFechaHasta");
        auto* cal = child<QCalendarWidget>(f, "calFechaHasta");
        ASSERT_TRUE(cal->isVisible());
        // The calendar's days are drawn by an inner view, and that is the widget that takes the
        // keys. Return on it makes QCalendarWidget report the date as activated, just as a double
        // click does.
        auto* dias = cal->findChild<QAbstractItemView*>();
        ASSERT_NE(dias, nullptr);
        dias->setFocus();
        QTest::keyClick(dias, Qt::Key_Return);
        qvtest::settle();
        EXPECT_EQ(abiertas, QStringList{esperada});
        child<QAbstractButton>(f, "cmdSalir")->click();
    }));
}

// The quantity of every stock note follows the product's rule, as the selling boxes and cells
// do: "2.5" of a product sold in whole units is refused in words (never read as 25), a cable
// sold by the metre takes it as 2,5 and the note stores 2,5.
TEST_F(Ventanas, EveryStockNoteQuantityFollowsTheProductsRule)
{
    // With prdBobina at 1, product 2 accepts decimal quantities while product 1 still takes whole
    // units only. Having both lets each window be tried against the two rules in turn.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 2"));
    // What differs between the three windows: how the header is filled in, the button that adds a
    // line, the heading of the quantity column, and the stock expected at the end. The steps
    // themselves are shared by the loop.
    struct Nota {
        const char* menu;
        std::function<void(QWidget*)> cabecera;
        const char* cargar;
        const char* columna;
        const char* guardar;
        const char* stock;  // product 2 in warehouse 1 once stored
    };
    const Nota notas[] = {
        {"mnStockRemitoIngresoAgregar",
         [](QWidget* f) { cabeceraIngreso(f, QStringLiteral("R-25")); },
         "Command2", "Cantidad", "cmdGuardar", "102.5"},
        {"mnStockRemitodeEgresoAgregar",
         cabeceraEgreso,
         "Command2", "Cant.", "cmdGuardar", "97.5"},
        {"mnCargarRemitoInterno",
         cabeceraInterna,
         "cmdAgrContac", "Cant.", "cmdGuardar", "97.5"},
    };
    for (const Nota& n : notas) {
        SCOPED_TRACE(n.menu);
        // Reset on every pass, because SetUp runs only once for the whole test and each window
        // moves product 2. From 100, the in-note gives 102.5 and the two outgoing notes 97.5.
        setStock(2, 1, "100");
        ASSERT_TRUE(qvtest::driveMenu(QString::fromLatin1(n.menu), [&](QWidget* f) {
            n.cabecera(f);
            auto* cantidad = child<QLineEdit>(f, "txtCantidad");
            tipear(f, "txtCod", QStringLiteral("ZZ0001"));
            // Cleared just before the quantity is typed, so that any message found afterwards
            // belongs to the quantity and not to the header or the product.
            messages.shown.clear();
            tipear(f, "txtCantidad", QStringLiteral("2.5"));
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().text, QStringLiteral("Cantidad: ingrese un número entero"));
            // Dropping the dot, or taking it for a thousands mark, would turn 2.5 into 25, ten
            // times the goods intended.
            EXPECT_NE(cantidad->text(), QStringLiteral("25"));
            clickSettle(f, n.cargar);
            // Pressing the add button after a refusal must add nothing, so the refused figure
            // cannot reach the grid that way either.
            EXPECT_EQ(gridRows(f, "grdProductos"), 0);

            // The same quantity box now has to follow the other product's rule, which shows that
            // the rule is taken anew for each product and not fixed when the window opens.
            tipear(f, "txtCod", QStringLiteral("ZZ0002"));
            messages.shown.clear();
            tipear(f, "txtCantidad", QStringLiteral("2.5"));
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(cantidad->text(), QStringLiteral("2,5"));
            clickSettle(f, n.cargar);
            ASSERT_EQ(gridRows(f, "grdProductos"), 1);
            EXPECT_EQ(celda(f, "grdProductos", 0, QString::fromLatin1(n.columna)), QStringLiteral("2,50"));
            messages.answer = vbOK;
            clickSettle(f, n.guardar);
            child<QAbstractButton>(f, "cmdSalir")->click();
            qvtest::settle();
        }));
        EXPECT_EQ(existencia(2, 1), C(n.stock));
    }
    // The base data is loaded once per suite, so product 2 is set back here for the tests that
    // follow.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 2"));
}

// One number per note. The in-note saved as "Nro 501" is named 501 by its save message, its
// search list, its stock movements and its print (never its id beside it); the out-note, stored
// unnumbered, says so by its id, and prints the number its numbering gives it, not the zeros of
// the preview shown before.
TEST_F(Ventanas, EachNoteIsNamedByItsOneNumberWhereverItShows)
{
    int ingreso = 0;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockRemitoIngresoAgregar"), [&](QWidget* f) {
        cabeceraIngreso(f, QStringLiteral("501"));
        lineaYGuardar(f, "3", messages);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Remito de ingreso Nro 501 guardado correctamente"));
        child<QAbstractButton>(f, "cmdSalir")->click();
    }));
    ingreso = scalar(QStringLiteral("SELECT MAX(rmcRemitoCompraId) FROM vel_remitocompra")).toInt();
    // If the id happened to be 501 as well, the checks below could not tell the note's number from
    // its id, so the test stops there.
    ASSERT_NE(ingreso, 501);
    // Joins the different descriptions found on the note's movements. The result equals this one
    // text only if every movement carries it; a second wording would appear after a comma.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT smvDescripcion) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"),
                     {ingreso})
                  .toString(),
              QStringLiteral("REMITO INGRESO 501"));
    clsAppComprasRemito lista;
    lista.IniciaGrillaRemitos(nullptr);
    lista.setGrillaBuscar(kProveedor, 1, false, 1, 0, QDate::currentDate(), QDate::currentDate(), -1);
    ASSERT_EQ(lista.rsRemitos->RecordCount(), 1);
    EXPECT_TRUE(lista.rsRemitos->at(0, 0).toString().startsWith(QStringLiteral("REMITO Nro. 501 - ")))
        << lista.rsRemitos->at(0, 0).toString().toStdString();
    {
        qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptComprasRemito.rpt"), {{QStringLiteral("intPedidoId"), ingreso}});
        EXPECT_TRUE(impreso.contains(QStringLiteral("Nro.: 501"))) << impreso.toStdString();
        // Builds the id as eight digits with leading zeros, so that id 12 would be looked for as
        // "00000012", and requires that the print does not contain it.
        EXPECT_FALSE(impreso.contains(QStringLiteral("%1").arg(ingreso, 8, 10, QLatin1Char('0')))) << impreso.toStdString();
    }

    // The out-note: stored unnumbered, named so by its save message.
    int egreso = 0;
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockRemitodeEgresoAgregar"), [&](QWidget* f) {
        cabeceraEgreso(f);
        lineaYGuardar(f, "2", messages);
        // Read while the window is still open, because the save message being checked contains
        // this id.
        egreso = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text,
                  QStringLiteral("Remito de egreso sin número (id %1) guardado correctamente: recibe su número al imprimirlo").arg(egreso));
        child<QAbstractButton>(f, "cmdSalir")->click();
    }));
    ASSERT_GT(egreso, 0);
    // Printed from its preview: the numbering gives it 4321, and 4321 is what goes to the printer.
    qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    // The folder and the PDF in it are removed when this object goes out of scope, so the text has
    // to be read before the test ends.
    QTemporaryDir salida;
    const QString pdf = salida.filePath(QStringLiteral("remito.pdf"));
    // Answers the print dialog: it sends the pages to a PDF file, whose text can be read back, and
    // returns true so that the printing goes on.
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    // One runner serves both windows of this flow, so it has to tell them apart: the numbering
    // window gets its point of sale and number and is confirmed, and the preview is told to print.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        w->show();
        qvtest::settle();
        // inherits() compares full class names, so the namespace has to be part of the text.
        if (w->inherits("qv::frmVentasSetNroRemito")) {
            choose(w, "cboPuntoVta", 31);
            child<QLineEdit>(w, "txtNro")->setText(QStringLiteral("4321"));
            click(w, "Command2");
        } else if (auto* visor = w->findChild<reports::ReportViewer*>(QStringLiteral("crViewer"))) {
            // Emits the viewer's own signal, which starts the printing without having to find a
            // toolbar button.
            emit visor->printRequested();
        }
        qvtest::settle();
    });
    // Opens the preview through the registry with the note's id as its parameter. Document 5 and
    // type 1 are the values the out-note window itself sends in the earlier test; 5 is the kind of
    // document that is numbered before it prints.
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"strReportName", QStringLiteral("rptVentasRemito.rpt")},
                                     {"pasarParametros", egreso},
                                     {"strTipoDoc", 1},
                                     {"strDocumento", 5},
                                     {"strFormCaption", QStringLiteral("Remito de Venta")}},
                                    WindowRegistry::Show::Modal);
    // Both callbacks hold references to locals of this test, so they are removed once the window
    // has closed.
    WindowRegistry::instance().setModalRunner({});
    reports::ReportViewer::setPrintResponder({});
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {egreso}).toInt(), 4321);
    const QString impreso = qvtest::pdfText(pdf);
    // Numbers print with eight digits, so 4321 appears as "00004321". Eight zeros would mean that
    // the pages were drawn before the number was given and not drawn again.
    EXPECT_TRUE(impreso.contains(QStringLiteral("00004321"))) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("00000000"))) << impreso.toStdString();
}

// A code typed with or without its zeros ("ZZ1", "ZZ01", "ZZ0001") finds the product, and the box
// and the note's line show it as the firm reads it ("ZZ0001"), never the zero-less form it was
// looked up by: in the in-note, the out-note and the internal note.
TEST_F(Ventanas, ATypedCodeShowsAndGoesToTheLineAsTheProductsCode)
{
    // True only for a grid with exactly one line that has a cell equal to the text. The whole cell
    // is compared, so looking for "ZZ1" cannot match part of another text.
    auto lineaTiene = [](QWidget* f, const QString& texto) {
        QAbstractItemModel* m = child<QTableView>(f, "grdProductos")->model();
        if (!m || m->rowCount() != 1) return false;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(0, c).data().toString() == texto) return true;
        return false;
    };
    // Each entry opens its window and confirms the header by itself, so the loop can start from a
    // new window every time and needs to know only the button that adds the line.
    const struct {
        const char* ventana;
        std::function<QWidget*()> abrir;  // the window with its header confirmed
        const char* agregar;
    } ventanas[] = {
        {"Remito de ingreso",
         [] {
             auto* f = new frmStockCargarRemitoIngreso;
             f->show();
             cabeceraIngreso(f, QStringLiteral("C-1"));
             return static_cast<QWidget*>(f);
         },
         "Command2"},
        {"Remito de egreso",
         [] {
             auto* f = new frmStockCargarRemitoEgreso;
             f->show();
             cabeceraEgreso(f);
             return static_cast<QWidget*>(f);
         },
         "Command2"},
        {"Remito interno",
         [] {
             auto* f = new frmStockCargarRemitoInterno;
             f->show();
             cabeceraInterna(f);
             return static_cast<QWidget*>(f);
         },
         "cmdAgrContac"},
    };
    for (const auto& v : ventanas)
        for (const char* escrito : {"ZZ1", "ZZ01", "ZZ0001"}) {
            // Names the window and the spelling in any failure: three windows by three spellings
            // make nine passes through the same lines.
            SCOPED_TRACE(std::string(v.ventana) + " <- " + escrito);
            QWidget* f = v.abrir();
            tipear(f, "txtCod", QString::fromLatin1(escrito));
            EXPECT_EQ(child<QLineEdit>(f, "txtCod")->text(), QStringLiteral("ZZ0001"));
            tipear(f, "txtCantidad", QStringLiteral("1"));
            clickSettle(f, v.agregar);
            EXPECT_TRUE(lineaTiene(f, QStringLiteral("ZZ0001")));
            // Guards against the short form going into the line even when the box shows the full
            // one. For the entry "ZZ1" it also shows that what was typed was replaced and not
            // copied.
            EXPECT_FALSE(lineaTiene(f, QStringLiteral("ZZ1")));
            // The line is still unsaved when the window closes, so this reply lets a question
            // about leaving go through.
            messages.answer = vbYes;
            f->close();
            qvtest::settle();
        }
}

// A quantity the product's rule refuses, then a valid one typed over it: the line is the valid
// quantity, shown in the grid, stored and printed, in the in-note, the out-note and the internal
// note; the refusal is not carried into the line.
TEST_F(Ventanas, ARefusedQuantityThenAValidOneIsWhatTheLineShowsStoresAndPrints)
{
    // As in the earlier quantity test, but with the report each window prints and a query for the
    // quantity stored, so that one figure can be followed from the box to the paper.
    struct Nota {
        const char* menu;
        std::function<void(QWidget*)> cabecera;
        const char* cargar;
        const char* columna;
        const char* impreso;  // the report its "Guardar e Imprimir" opens
        const char* guardado; // the line's stored quantity of the last note
    };
    // Each query finds the newest note of its table by the highest id. The notes made here have a
    // single line, so the one value returned is that line's quantity.
    const Nota notas[] = {
        {"mnStockRemitoIngresoAgregar",
         [](QWidget* f) { cabeceraIngreso(f, QStringLiteral("R-31")); },
         "Command2", "Cantidad", "rptComprasRemito.rpt",
         "SELECT rrcCantidad FROM vel_renglonremcompra WHERE rmcRemitoCompraId = (SELECT MAX(rmcRemitoCompraId) FROM vel_remitocompra)"},
        {"mnStockRemitodeEgresoAgregar",
         cabeceraEgreso,
         "Command2", "Cant.", "rptVentasRemito.rpt",
         "SELECT rrvCantidad FROM vel_renglonremventa WHERE rmvRemitoVentaId = (SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa)"},
        {"mnCargarRemitoInterno",
         cabeceraInterna,
         "cmdAgrContac", "Cant.", "rptStockRemitoInterno.rpt",
         "SELECT rriCantidad FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = (SELECT MAX(rmiRemitoInternoId) FROM vel_remitointerno)"},
    };
    for (const Nota& n : notas) {
        SCOPED_TRACE(n.menu);
        // The fixture's list lasts for the whole test, so it is emptied on each pass; otherwise
        // the count of one below would fail at the second window.
        reportes.clear();
        ASSERT_TRUE(qvtest::driveMenu(QString::fromLatin1(n.menu), [&](QWidget* f) {
            n.cabecera(f);
            tipear(f, "txtCod", QStringLiteral("ZZ0001"));  // sold in whole units
            messages.shown.clear();
            tipear(f, "txtCantidad", QStringLiteral("2,5"));
            ASSERT_FALSE(messages.shown.empty());
            // Cleared again after the refusal, so that the check after the valid entry shows that
            // 3 raises no message of its own.
            messages.shown.clear();
            tipear(f, "txtCantidad", QStringLiteral("3"));
            // The text after << is built only when the check fails, that is, when there is a
            // message, so back() is never called on an empty list.
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.back().text.toStdString();
            clickSettle(f, n.cargar);
            ASSERT_EQ(gridRows(f, "grdProductos"), 1);
            EXPECT_EQ(celda(f, "grdProductos", 0, QString::fromLatin1(n.columna)), QStringLiteral("3,00"));
            messages.answer = vbOK;
            // Command1 stores and prints, unlike the cmdGuardar used in the other loop, because
            // the report is the last place where the quantity is followed.
            clickSettle(f, "Command1");
            child<QAbstractButton>(f, "cmdSalir")->click();
            qvtest::settle();
        }));
        EXPECT_EQ(CCur(scalar(QString::fromLatin1(n.guardado))), C("3"));
        ASSERT_EQ(reportes.size(), 1u);
        EXPECT_EQ(reportes[0].reportName, QString::fromLatin1(n.impreso));
        qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(reportes[0].reportName, {{QStringLiteral("intPedidoId"), *reportes[0].id}});
        // Takes the first printed line that holds the product's code. value(0) gives an empty text
        // if there is none, so the next check fails with the whole print shown and the test does
        // not crash.
        const QString linea = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("ZZ0001")).value(0);
        // Accepts the quantity as "3" or "3,00", standing alone between spaces or at the end of
        // the line. Figures such as 13, 30 or 3,50 do not match.
        EXPECT_TRUE(linea.contains(QRegularExpression(QStringLiteral("\\s3(,00)?(\\s|$)")))) << impreso.toStdString();
    }
}

// The out-note's date is the day it is stored, and its box only shows it: keys typed into it
// change nothing, and the note is stored with today's date.
TEST_F(Ventanas, OutNoteDateIsShownNotTyped)
{
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockRemitodeEgresoAgregar"), [&](QWidget* f) {
        auto* fecha = child<QLineEdit>(f, "rmvFecha");
        const QString hoy = formatDate(QDate::currentDate());
        EXPECT_TRUE(fecha->isReadOnly());
        EXPECT_EQ(fecha->text(), hoy);
        messages.shown.clear();
        // The keys are sent to the box directly, so it is the box that has to ignore them. The
        // check after this fails if even one digit gets in.
        tipear(f, "rmvFecha", QStringLiteral("01012020"));
        EXPECT_EQ(fecha->text(), hoy);
        cabeceraEgreso(f);
        lineaYGuardar(f, "1", messages);
        child<QAbstractButton>(f, "cmdSalir")->click();
        qvtest::settle();
    }));
    // Takes the newest out-note by id, the one just saved, and reads its date from the table,
    // since the box alone would not prove what was stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvFecha FROM vel_remitoventa ORDER BY rmvRemitoVentaId DESC LIMIT 1")).toDate(),
              QDate::currentDate());
}

// An out-note is found again from the menus that print, change and delete it, whatever stock
// reason it carries (the seeded "USO INTERNO" and one of the firm's own), for a supplier and for
// a customer; a sales delivery note of the same customer is not an out-note. Printing lists the
// notes already printed too, changing lists only those still unprinted.
TEST_F(Ventanas, OutNotesOfEveryStockReasonAreFoundByTheirParty)
{
    // The reason is found by its description among those for outgoing notes, so its id need not be
    // known. If there is none the result is 0, and the assertion stops the test.
    const int usoInterno =
        scalar(QStringLiteral("SELECT motMotivoOtrosRemitoId FROM vel_motivosotrosremitos WHERE motDescrip = 'USO INTERNO' "
                              "AND motIngresoEgreso = 1")).toInt();
    ASSERT_GT(usoInterno, 0);
    // The reason must be allowed to the admin login, as the suite set-up does for the two test
    // reasons. IGNORE covers a grant that is already there.
    exec(QStringLiteral("INSERT IGNORE INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId) "
                        "SELECT ?, usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_smv_admin'"),
         {usoInterno});
    // Stores a one-unit out-note and returns its id. The callers pass either a customer or a
    // supplier and 0 for the other, which gives the note a single party to be found by.
    auto nota = [](int cliente, int proveedor, int motivo) {
        clsAppVentasRemito o;
        o.IniciaGrillaProductosOtrosRemitos(nullptr);
        o.IniciaGrillaDetalleRemito(nullptr);
        o.addProducto(1, QStringLiteral("ZZ1"), QStringLiteral("Uno"), 1);
        return o.addOtrosRemitos(cliente, motivo, QString(), Currency(), Currency(), 1, 1, proveedor, 1);
    };
    const int alTaller = nota(0, kProveedor, usoInterno);
    const int alTallerImpreso = nota(0, kProveedor, kMotivoEgreso);
    const int aLaObra = nota(kCliente, 0, usoInterno);
    ASSERT_GT(alTaller, 0);
    ASSERT_GT(alTallerImpreso, 0);
    ASSERT_GT(aLaObra, 0);
    clsAppVentasRemito numerar;
    // Giving the note a number is what makes it count as printed for the search lists: it then
    // stays in the print list and leaves the lists for changing and deleting.
    ASSERT_EQ(numerar.setNroFactura(alTallerImpreso, 31, 88), alTallerImpreso);
    // Written straight into the table, because the out-note class makes stock notes and this has
    // to be a sales delivery note. It has the same customer and date as one of the notes above, so
    // only its kind can keep it out of the lists.
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, cliClienteId, rmvTipo, tpfTipoFacturaId, sucSucursalId, depDepositoId) "
                        "VALUES (CURDATE(), ?, 1, 1, 1, 1)"),
         {kCliente});
    const int venta = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();

    // Gathers the ids of the notes listed. The item's hidden data is a text with parts separated
    // by dashes, and the id is the second part: from "A-57-B" section(…, 1, 1) takes "57".
    auto listados = [](QWidget* w) {
        QSet<int> ids;
        auto* lst = child<QTreeWidget>(w, "ListView1");
        for (int i = 0; i < lst->topLevelItemCount(); ++i)
            ids.insert(lst->topLevelItem(i)->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt());
        return ids;
    };
    // The party option is chosen before the code is typed, and leaving the code box looks the
    // supplier up, so the search button already has a party to search by.
    auto buscarProveedor = [&](QWidget* w) {
        click(w, "optProveedores");
        tipear(w, "txtCodProv", QString::number(kProveedor));
        clickSettle(w, "cmbBuscar");
        return listados(w);
    };
    auto buscarCliente = [&](QWidget* w) {
        click(w, "optClientes");
        tipear(w, "txtCodigo", QString::number(kCliente));
        clickSettle(w, "cmbBuscar");
        return listados(w);
    };
    // The suite's other notes of the same parties may be listed too.
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockRemitodeEgresoImprimir"), [&](QWidget* w) {
        EXPECT_EQ(child<QComboBox>(w, "txtUltimos")->currentText(), QStringLiteral("10"));
        const QSet<int> proveedor = buscarProveedor(w);
        EXPECT_TRUE(proveedor.contains(alTaller) && proveedor.contains(alTallerImpreso));
        // The note not printed yet is named "sin número", the printed one by its number; no text is cut.
        auto* lst = child<QTreeWidget>(w, "ListView1");
        // Measures the text in the list's own font. Every cell of every row must fit in its
        // column, so a heading that is wide enough does not hide a value that is cut.
        const QFontMetrics fm(lst->font());
        for (int i = 0; i < lst->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lst->topLevelItem(i);
            const int id = it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
            if (id == alTaller) EXPECT_EQ(it->text(0), QStringLiteral("sin número"));
            if (id == alTallerImpreso) EXPECT_EQ(it->text(0), QStringLiteral("88"));
            for (int c = 0; c < lst->columnCount(); ++c)
                EXPECT_GE(lst->columnWidth(c), fm.horizontalAdvance(it->text(c))) << "column " << c << ": " << it->text(c).toStdString();
        }
        // A second search in the same window, now by customer. listados() reads the list anew, so
        // nothing from the supplier search is carried over.
        const QSet<int> cliente = buscarCliente(w);
        EXPECT_TRUE(cliente.contains(aLaObra));
        EXPECT_FALSE(cliente.contains(venta));
        w->close();
    }));
    // Changing and deleting follow the same rule: a numbered note is not offered, while an
    // unnumbered one is, whatever its reason. Presence and absence are checked by id because the
    // lists may hold other notes as well.
    for (const char* menu : {"mnStockRemitodeEgresoModificar", "mnStockRemitodeEgresoEliminar"}) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(qvtest::driveMenu(QString::fromLatin1(menu), [&](QWidget* w) {
            const QSet<int> proveedor = buscarProveedor(w);
            EXPECT_TRUE(proveedor.contains(alTaller));
            EXPECT_FALSE(proveedor.contains(alTallerImpreso));
            const QSet<int> cliente = buscarCliente(w);
            EXPECT_TRUE(cliente.contains(aLaObra));
            EXPECT_FALSE(cliente.contains(venta));
            w->close();
        }));
    }
}
