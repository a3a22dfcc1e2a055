// Branches, points of sale, cities, the user's skin and the sales audit screen against the real
// server: every window opened through its menu code and driven offscreen, asserting on what was
// stored and what the user was shown; the procedures' refusals also called directly.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "tools/ToolsWindows.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qv;
using qvtest::TestDb;

namespace {

// Both test logins are created with this password, and the command-line script receives it through
// its environment.
const QString kPass = QStringLiteral("clave");

// Finds a control by type and object name. A missing window, a wrong name or a control of another
// type throws with the name in the text; GoogleTest reports that as a failure of the test, where a
// null pointer would crash the whole run.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return c;
}

void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
// Sets the whole text at once without key events, so a filter on typed keys does not see it. That
// is how "abc" gets into the number box below, where real typing refuses a letter.
void type(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }

// Chooses by the id stored with the item and not by its row, so the tests don't depend on how the
// combo is sorted. An id that is not offered throws.
void chooseId(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    const int i = c->findData(id);
    if (i < 0) throw std::runtime_error(std::string("no item in ") + combo);
    c->setCurrentIndex(i);
}

// The whole text must match, outer blanks included: "  Mostrador 41" is found only with its two
// leading spaces. With equal texts the first one is taken.
void selectText(QWidget* w, const char* list, const QString& item)
{
    auto* l = child<QListWidget>(w, list);
    const auto found = l->findItems(item, Qt::MatchExactly);
    if (found.isEmpty()) throw std::runtime_error("no list item " + item.toStdString());
    l->setCurrentItem(found.first());
}

QStringList items(QWidget* w, const char* list)
{
    QStringList out;
    auto* l = child<QListWidget>(w, list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// Drops the namespace from Qt's class name, so the handlers in run() can be keyed by the bare
// window name.
QString className(QWidget* w) { return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1); }

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
// The id is read straight after the insert, because LAST_INSERT_ID() holds just the latest one of
// its connection.
int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// The first value a procedure answers, called by the connected login.
int call(const QString& procedure, const QVariantList& args)
{
    // The procedures tested here answer a positive id for a stored row or a negative code for a
    // refusal. They run with the rights of the current login, which loginAs changes.
    Recordset rs = CallProcedureRecordset(procedure, args);
    // No row at all gives 0, which is neither a new id nor one of the refusal codes, so it cannot
    // pass for either.
    return rs.RecordCount() ? rs.at(0, 0).toInt() : 0;
}

// Logins, grants and the printer are made once for the suite, while the login, the message
// recorder and the global settings are set up for each test. Tests drive windows through run() and
// then check both the stored rows and the texts shown, in order.
class Herramientas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // A role granted the two maintenance codes (not the administrator, who holds them all).
        s_admin = TestDb::createLogin(QStringLiteral("qvt_sistemas"), kPass, {QStringLiteral("Sistemas")});
        // A login with the sales role, which gets neither maintenance code; the refusal tests use
        // it.
        s_vendedor = TestDb::createLogin(QStringLiteral("qvt_vendedor"), kPass, {QStringLiteral("Ventas")});
        // The join has no condition between the tables, so the filter alone decides the result:
        // one role and two menu codes give two grants.
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, "
                                             "vel_roles r WHERE r.rolNombre = 'Sistemas' AND m.menNombreCodigo IN "
                                             "('mnsHerrMantenimientoSucursales', 'mnsHerrMantenimientoSistema')"));
        // The printer for the fiscal point of sale. AFiscalPrinterPointOfSaleIsMadeUsable deletes
        // it and stores another id here.
        s_impresora = insert(QStringLiteral("INSERT INTO vel_impresorasfiscales (prtDescrip, prtMarca) VALUES ('Epson TM-U220', 1)"));
        WindowRegistry::instance().clear();
        registerToolsWindows();
    }
    static void TearDownTestSuite() { WindowRegistry::instance().clear(); }
    // Logging in for every test undoes what an earlier one did, such as switching to the salesman
    // or closing the connection.
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_sistemas"), s_admin);
        messages = std::make_unique<qvtest::MessageRecorder>();
        CurrentModule() = 8;
    }
    // The modal runner, the module number and the skin are global and would otherwise carry over
    // into the next test.
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
        CurrentModule() = 0;
        SessionSettings().UserSkin.clear();
    }
    // Two things have to agree: the database connection, on which the procedures check rights, and
    // the program's current user. The user is published after the id is set, so that the new id is
    // the one passed on.
    static void loginAs(const QString& login, int id)
    {
        TestDb::connectAs(login, kPass);
        CurrentUser().usuUsuarioId = id;
        publishCurrentUser();
    }
    // Runs a menu code; each modal window it opens (itself included) goes to the handler of its
    // class, which drives it and returns (the window is closed afterwards).
    void run(const QString& code, std::map<QString, std::function<void(QWidget*)>> handlers)
    {
        // A click inside one handler may open a second window, which comes back through this same
        // runner: its handler finishes first, and then the outer one goes on after the click. A
        // window with no handler fails the test and is left undriven.
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            auto it = handlers.find(className(w));
            if (it == handlers.end()) ADD_FAILURE() << "unexpected window " << className(w).toStdString();
            else it->second(w);
        });
        ExecuteMenuCode(code);
        // No event loop runs here, so windows waiting for deletion are destroyed now and not
        // during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& m : messages->shown) out << m.text;
        return out;
    }
    static inline int s_admin = 0, s_vendedor = 0, s_impresora = 0;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

// --- Branches -------------------------------------------------------------------------------

TEST_F(Herramientas, BranchIsAddedRenamedAndDeleted)
{
    // The two handlers take turns: Command4 and Command3 in the list window open the branch
    // window, whose handler runs to its end before the next line of the first one.
    run(QStringLiteral("mnsHerrMantenimientoSucursales"),
        {{QStringLiteral("frmHerrSucursalesMantenimiento"),
          [&](QWidget* w) {
              EXPECT_EQ(w->windowTitle(), QStringLiteral("Mantenimineto de Sucursales"));
              EXPECT_FALSE(child<QPushButton>(w, "Command5")->isEnabled());
              click(w, "Command4");
              EXPECT_TRUE(items(w, "lstSucursales").contains(QStringLiteral("Sucursal Norte")));
              EXPECT_EQ(child<QListWidget>(w, "lstSucursales")->currentRow(), 0);
              selectText(w, "lstSucursales", QStringLiteral("Sucursal Norte"));
              // The row is kept before the edit because the list is expected to come back to the
              // same position afterwards, while adding leaves it on row 0.
              const int row = child<QListWidget>(w, "lstSucursales")->currentRow();
              click(w, "Command3");
              EXPECT_EQ(child<QListWidget>(w, "lstSucursales")->currentRow(), row); // back on the edited position
              EXPECT_TRUE(items(w, "lstSucursales").contains(QStringLiteral("Sucursal Norte II")));
              selectText(w, "lstSucursales", QStringLiteral("Sucursal Sur"));
              // The recorder gives this answer to the question that Command7 asks, in place of a
              // user.
              messages->answer = vbYes;
              click(w, "Command7");
              EXPECT_FALSE(items(w, "lstSucursales").contains(QStringLiteral("Sucursal Sur")));
          }},
         {QStringLiteral("frmHerrCargarSucursal"), [&](QWidget* w) {
              EXPECT_EQ(w->windowTitle(), QStringLiteral("Sucursal"));
              // vAccion tells the two uses of the window apart: 1 adds branches, and otherwise the
              // chosen branch is edited and its name is already in the box.
              if (w->property("vAccion").toInt() == 1) {
                  // A name made of blanks counts as empty and is refused, with the window still
                  // open for the two saves that follow.
                  type(w, "txtNombre", QStringLiteral("  "));
                  click(w, "cmdGuardar");   // named as labelled
                  for (const char* name : {"Sucursal Norte", "Sucursal Sur"}) {
                      type(w, "txtNombre", QString::fromUtf8(name));
                      click(w, "cmdGuardar");
                      EXPECT_EQ(text(w, "txtNombre"), QString()); // stays open, empty, for the next branch
                  }
                  return;
              }
              // After the edit is saved the window closes, whereas adding keeps it open for more.
              EXPECT_EQ(text(w, "txtNombre"), QStringLiteral("Sucursal Norte"));
              type(w, "txtNombre", QStringLiteral("Sucursal Norte II"));
              click(w, "cmdGuardar");
              EXPECT_FALSE(w->isVisible());
          }}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_sucursales WHERE sucDescript = 'Sucursal Norte II'")).toInt(), 1);
    // Neither name is left: the first branch was renamed and the second deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_sucursales WHERE sucDescript IN ('Sucursal Norte', 'Sucursal Sur')")).toInt(), 0);
    // Each save says what it stored.
    const int norte = scalar(QStringLiteral("SELECT sucSucursalId FROM vel_sucursales WHERE sucDescript = 'Sucursal Norte II'")).toInt();
    // The complete list of messages in order: one refusal, two additions, one edit and one
    // question. The two branches were inserted one after the other, so the second id is norte + 1.
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("El campo SUCURSAL es obligatorio"),
                                         QStringLiteral("Sucursal «Sucursal Norte» guardada con el id %1.").arg(norte),
                                         QStringLiteral("Sucursal «Sucursal Sur» guardada con el id %1.").arg(norte + 1),
                                         QStringLiteral("Sucursal %1 guardada como «Sucursal Norte II».").arg(norte),
                                         QStringLiteral("Desea Eliminar esta sucursal?")}));
}

TEST_F(Herramientas, BranchInUseIsNotDeleted)
{
    // Two branches that cannot be deleted for different reasons: one has a user and the other a
    // store.
    const int conUsuarios = insert(QStringLiteral("INSERT INTO vel_sucursales (sucDescript) VALUES ('AAA Con usuarios')"));
    TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuSucursal = ? WHERE usuUsuarioId = ?"), {conUsuarios, s_vendedor});
    const int conDeposito = insert(QStringLiteral("INSERT INTO vel_sucursales (sucDescript) VALUES ('AAB Con deposito')"));
    insert(QStringLiteral("INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES ('Deposito Norte', ?)"), {conDeposito});
    messages->answer = vbYes;
    // Four clicks for four situations: a branch with users, a branch with a store, and then
    // deleting and editing with nothing selected.
    run(QStringLiteral("mnsHerrMantenimientoSucursales"), {{QStringLiteral("frmHerrSucursalesMantenimiento"), [&](QWidget* w) {
            selectText(w, "lstSucursales", QStringLiteral("AAA Con usuarios"));
            click(w, "Command7");
            selectText(w, "lstSucursales", QStringLiteral("AAB Con deposito"));
            click(w, "Command7");
            child<QListWidget>(w, "lstSucursales")->setCurrentRow(-1);
            click(w, "Command7");
            click(w, "Command3");
        }}});
    // Assigned users are refused before any question is asked. The branch with a store is asked
    // about first and refused only after the yes, which is why the second click gives two
    // messages.
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("No se puede eliminar esta sucursal, posee usuarios asignados"),
                                         QStringLiteral("Desea Eliminar esta sucursal?"),
                                         QStringLiteral("No se puede eliminar esta sucursal, posee depósitos, cajas, puntos de venta o comprobantes"),
                                         QStringLiteral("Seleccione una sucursal"), QStringLiteral("Seleccione una sucursal para modificar")}));
    // The procedure refuses by itself, whatever the window checked.
    EXPECT_EQ(call(QStringLiteral("delSucursalById"), {conUsuarios}), -2);
    // The codes tell the reasons apart: -2 for assigned users, -3 for a store, -5 for a branch
    // that does not exist.
    EXPECT_EQ(call(QStringLiteral("delSucursalById"), {conDeposito}), -3);
    EXPECT_EQ(call(QStringLiteral("delSucursalById"), {999999}), -5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_sucursales WHERE sucSucursalId IN (?, ?)"), {conUsuarios, conDeposito}).toInt(), 2);
    // The user goes back to branch 1, since the login is shared with the other tests.
    TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuSucursal = 1 WHERE usuUsuarioId = ?"), {s_vendedor});
}

// --- Points of sale -------------------------------------------------------------------------

TEST_F(Herramientas, PointOfSaleChecksInOrder)
{
    // One attempt to save, with the single message it must produce. A kind of 0 or a false
    // sucursal means that the combo is left untouched.
    struct Case {
        const char* nro;
        const char* nombre;
        int tipo; // 0: none chosen
        bool sucursal;
        const char* mensaje;
    };
    // Every row spoils one field and leaves the others good, so the message shows which check
    // fired. The number fails in several ways: "12,5", "1.000", "1a" and "40000" get the
    // whole-number message, while "0" has one of its own.
    const Case cases[] = {
        {"", "Mostrador", 1, true, "El campo NÚMERO es obligatorio"},
        {"12,5", "Mostrador", 1, true, "El número de punto de venta debe ser un número entero"},
        {"40000", "Mostrador", 1, true, "El número de punto de venta debe ser un número entero"},
        {"1.000", "Mostrador", 1, true, "El número de punto de venta debe ser un número entero"},
        {"abc", "Mostrador", 1, true, "El número de punto de venta debe ser un número entero"},
        {"1a", "Mostrador", 1, true, "El número de punto de venta debe ser un número entero"},
        {"31", "   ", 1, true, "El campo DESCRIPCIÓN es obligatorio"},
        {"31", "Mostrador", 0, true, "El campo TIPO es obligatorio"},
        {"31", "Fiscal", 2, true, "El campo IMPRESORA es obligatorio"},
        {"31", "Mostrador", 1, false, "El campo SUCURSAL es obligatorio"},
        {"0", "Mostrador", 1, true, "El número de punto de venta debe ser mayor que cero."},
    };
    // Counted before and after the loop, as none of the refused attempts may leave a row.
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntosventa")).toInt();
    for (const Case& c : cases) {
        messages->shown.clear();
        // The window is made straight from the registry, without a menu code or the modal runner,
        // so the test sets vAccion itself before showing it and closes it at the end.
        QWidget* w = WindowRegistry::instance().create(QStringLiteral("frmHerrPuntoVenta"));
        w->setProperty("vAccion", 1);
        w->show();
        EXPECT_FALSE(child<QComboBox>(w, "cboImpresoras")->isEnabled());
        type(w, "txtNro", QString::fromUtf8(c.nro));
        type(w, "txtNombre", QString::fromUtf8(c.nombre));
        if (c.tipo) chooseId(w, "cboTipo", c.tipo);
        // The printer combo opens up for kind 2 alone; before a kind is chosen it is disabled.
        EXPECT_EQ(child<QComboBox>(w, "cboImpresoras")->isEnabled(), c.tipo == 2) << c.mensaje;
        if (c.sucursal) chooseId(w, "cboSucursal", 1);
        click(w, "cmdGuardar");
        // Exactly one text: the checks stop at the first field that fails.
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.nro;
        EXPECT_TRUE(w->isVisible()) << c.mensaje;
        EXPECT_EQ(text(w, "txtNro"), QString::fromUtf8(c.nro)); // what was typed stays
        w->close();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntosventa")).toInt(), antes);
}

TEST_F(Herramientas, PointsOfSaleOfEachKindAreAddedAndDeleted)
{
    // Describes one point of sale to add. tipoDespues covers a user who changes the kind after
    // choosing a printer, and 0 means no change.
    struct Alta {
        int nro;
        const char* nombre;
        int tipo;
        bool impresora;  // a printer chosen
        int tipoDespues; // the kind changed to after choosing it
        int centro = 0;  // the cost centre chosen (0: the FISCAL one the window proposes)
    };
    // One of each kind, then two special ones: 44 starts as fiscal with a printer and is changed
    // to kind 1, and 45 is given cost centre 2 instead of the proposed one.
    const Alta altas[] = {{41, "  Mostrador 41", 1, false, 0}, {42, "Fiscal 42", 2, true, 0}, {43, "Electronico 43", 3, false, 0},
                          {44, "Cambiado 44", 2, true, 1}, {45, "Comprobantes X", 1, false, 0, 2}};
    for (const Alta& a : altas) {
        run(QStringLiteral("mnsHerrMantenimientoSucursales"),
            {{QStringLiteral("frmHerrSucursalesMantenimiento"), [&](QWidget* w) { click(w, "Command1"); }},
             {QStringLiteral("frmHerrPuntoVenta"), [&](QWidget* w) {
                  EXPECT_EQ(w->windowTitle(), QStringLiteral("Punto de Venta"));
                  type(w, "txtNro", QString::number(a.nro));
                  type(w, "txtNombre", QString::fromUtf8(a.nombre));
                  chooseId(w, "cboTipo", a.tipo);
                  // The printer can be chosen only after the kind, since kind 2 is what enables
                  // the combo.
                  if (a.impresora) chooseId(w, "cboImpresoras", s_impresora);
                  if (a.tipoDespues) {
                      chooseId(w, "cboTipo", a.tipoDespues);
                      // Changing to a kind without a printer must also drop the choice already
                      // made, or the point of sale would be stored with a printer it does not use.
                      EXPECT_EQ(child<QComboBox>(w, "cboImpresoras")->currentIndex(), -1);
                      EXPECT_FALSE(child<QComboBox>(w, "cboImpresoras")->isEnabled());
                  }
                  chooseId(w, "cboSucursal", 1);
                  // Centre 1 is proposed without being chosen; the row for number 45 then replaces
                  // it with 2.
                  EXPECT_EQ(child<QComboBox>(w, "cboCentroCosto")->currentData().toInt(), 1);
                  if (a.centro) chooseId(w, "cboCentroCosto", a.centro);
                  click(w, "cmdGuardar");
                  EXPECT_FALSE(w->isVisible());
              }}});
        // IFNULL turns a missing printer into 0, so the printer check below can compare plain
        // numbers.
        Recordset rs = TestDb::admin().query(QStringLiteral("SELECT pvtDescript, ppvTipoPtoVtaId, IFNULL(prtImpresoraId, 0), sucSucursalId, "
                                                            "cenCentroCostoId FROM vel_puntosventa WHERE pvtNro = ?"),
                                             {a.nro});
        // The lines below read row 0, so the test stops unless exactly one row was stored under
        // this number.
        ASSERT_EQ(rs.RecordCount(), 1) << a.nro;
        EXPECT_EQ(rs.at(0, 0).toString(), QString::fromUtf8(a.nombre)); // as typed, blanks included
        EXPECT_EQ(rs.at(0, 1).toInt(), a.tipoDespues ? a.tipoDespues : a.tipo);
        // Just number 42 keeps a printer. Number 44 had one chosen, but ended as kind 1 and must
        // be stored without it.
        EXPECT_EQ(rs.at(0, 2).toInt(), (a.tipo == 2 && !a.tipoDespues) ? s_impresora : 0) << a.nro;
        EXPECT_EQ(rs.at(0, 3).toInt(), 1);
        EXPECT_EQ(rs.at(0, 4).toInt(), a.centro ? a.centro : 1) << a.nro;
    }
    // Every save says what it stored; the fiscal ones say where the printer's document codes
    // are set, the electronic one (made before any certificate record exists) where its
    // certificate is assigned.
    ASSERT_EQ(messages->shown.size(), std::size(altas));
    // Messages and additions are matched by position, which holds because the assertion above
    // found one message for each save.
    for (size_t i = 0; i < std::size(altas); ++i) {
        const Alta& a = altas[i];
        const QString t = messages->shown[i].text;
        const int id = scalar(QStringLiteral("SELECT pvtPuntoVentaId FROM vel_puntosventa WHERE pvtNro = ?"), {a.nro}).toInt();
        // The message trims the name although the table keeps it as typed: "  Mostrador 41" is
        // stored with its blanks and announced as «Mostrador 41».
        EXPECT_TRUE(t.startsWith(QStringLiteral("Punto de venta %1 «%2»").arg(a.nro).arg(QString::fromUtf8(a.nombre).trimmed()))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("guardado con el id %1.").arg(id))) << t.toStdString();
        const bool fiscal = a.tipo == 2 && !a.tipoDespues;
        // Comparing with fiscal checks both ways: the hint must be there for number 42 and must be
        // absent for the other four.
        EXPECT_EQ(t.contains(QStringLiteral("scripts/impresora-fiscal --punto-venta %1 %2").arg(id).arg(s_impresora)), fiscal) << a.nro;
        EXPECT_EQ(t.contains(QStringLiteral("scripts/afip-config --punto-venta")), a.tipo == 3) << a.nro;
        EXPECT_EQ(messages->shown[i].icon, int(vbInformation)) << a.nro;
    }
    // Cleared so that the count at the end of the test covers the deletions alone.
    messages->shown.clear();

    messages->answer = vbYes;
    run(QStringLiteral("mnsHerrMantenimientoSucursales"), {{QStringLiteral("frmHerrSucursalesMantenimiento"), [&](QWidget* w) {
            // The exact name is needed to find each item, blanks included. Every deletion asks one
            // question, so the number of messages afterwards equals the number of points of sale.
            for (const Alta& a : altas) {
                selectText(w, "lstPtoVenta", QString::fromUtf8(a.nombre));
                click(w, "Command8");
                EXPECT_FALSE(items(w, "lstPtoVenta").contains(QString::fromUtf8(a.nombre)));
            }
        }}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntosventa WHERE pvtNro BETWEEN 41 AND 44")).toInt(), 0);
    EXPECT_EQ(messages->shown.size(), std::size(altas));
}

TEST_F(Herramientas, PointOfSaleRefusals)
{
    // This point of sale gets an invoice below, which is what must prevent its deletion.
    const int pv = insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                         "VALUES (51, 'AAA Con facturas', 1, 1, 1)"));
    const int cliente = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliIndentConpradorId) VALUES ('Cliente PV', 80)"));
    insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, fvtTotal) "
                          "VALUES (?, '2026-03-01', 1, 1, ?, 10)"),
           {cliente, pv});
    messages->answer = vbYes;
    // Four clicks but three messages of its own making: Command8 on a point with invoices,
    // Command1, which opens the second window where the repeated number is refused, and Command8
    // again with nothing selected.
    run(QStringLiteral("mnsHerrMantenimientoSucursales"),
        {{QStringLiteral("frmHerrSucursalesMantenimiento"),
          [&](QWidget* w) {
              selectText(w, "lstPtoVenta", QStringLiteral("AAA Con facturas"));
              click(w, "Command8");
              click(w, "Command1");
              child<QListWidget>(w, "lstPtoVenta")->setCurrentRow(-1);
              click(w, "Command8");
          }},
         {QStringLiteral("frmHerrPuntoVenta"), [&](QWidget* w) {
              type(w, "txtNro", QStringLiteral("51"));
              type(w, "txtNombre", QStringLiteral("Repetido"));
              chooseId(w, "cboTipo", 3);
              chooseId(w, "cboSucursal", 1);
              click(w, "cmdGuardar");
              EXPECT_TRUE(w->isVisible()); // refused: the window keeps what was typed
              EXPECT_EQ(text(w, "txtNombre"), QStringLiteral("Repetido"));
          }}});
    // The refusal for invoices comes without a question before it, unlike the deletions in the
    // test above.
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("No se puede eliminar el punto de venta, el punto de venta posee facturas"),
                                         QStringLiteral("Ya existe un punto de venta con ese número."),
                                         QStringLiteral("Seleccione un punto de venta para eliminar")}));
    // -6 is the procedure's own refusal for a point of sale with invoices, given even without the
    // window's check.
    EXPECT_EQ(call(QStringLiteral("deleteVentasPuntoVenta"), {pv}), -6);
    // The arguments are number, name, kind, printer, branch and cost centre. Number 51 is taken,
    // hence -2; the next call has a free number but asks for kind 2 with printer 0, hence -3.
    EXPECT_EQ(call(QStringLiteral("addVentaPuntoVenta"), {51, QStringLiteral("Otro"), 1, 0, 1, 0}), -2);
    EXPECT_EQ(call(QStringLiteral("addVentaPuntoVenta"), {52, QStringLiteral("Fiscal"), 2, 0, 1, 0}), -3);
    // Only the row inserted at the start is left; neither refused call added one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntosventa WHERE pvtNro IN (51, 52)")).toInt(), 1);
}

// The number box takes digits only: a letter is refused as it is typed, not at Guardar.
TEST_F(Herramientas, PointOfSaleNumberRefusesALetterAsItIsTyped)
{
    QWidget* w = WindowRegistry::instance().create(QStringLiteral("frmHerrPuntoVenta"));
    w->setProperty("vAccion", 1);
    w->show();
    auto* nro = child<QLineEdit>(w, "txtNro");
    nro->setFocus();
    // Real key presses this time, so the box's key filter takes part, which setText would pass by.
    QTest::keyClicks(nro, QStringLiteral("1a"));
    EXPECT_NE(nro->text(), QStringLiteral("1a"));
    EXPECT_FALSE(nro->text().contains(QLatin1Char('a')));
    // The single message belongs to the letter; the digit before it raised none.
    ASSERT_EQ(messages->shown.size(), 1u);
    w->close();
}

// scripts/impresora-fiscal, run as a login; its exit code and output.
int impresoraFiscal(const QStringList& args, QString* salida = nullptr, const QString& login = QStringLiteral("qvt_sistemas"))
{
    QProcess p;
    // The password travels in the environment and not among the arguments. The rest of the system
    // environment is kept, so the script still finds its programs.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELVORANT_PASSWORD"), kPass);
    env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
    p.setProcessEnvironment(env);
    // The script takes the socket, the database and the login first, and then the arguments of the
    // case.
    p.start(QStringLiteral(QV_IMPRESORA_FISCAL), QStringList{TestDb::socket(), TestDb::database(), login} + args);
    p.waitForFinished(60000);
    // Normal output and errors are joined, so a check finds its text whichever of the two the
    // script wrote it to.
    if (salida) *salida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // A script that crashed gives -1, which cannot be mistaken for the codes 1 and 2 that it
    // returns for refusals.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A new firm's fiscal-printer point of sale made usable: with no printer the window says where
// one is made; the command makes it; the window stores the point of sale with it and says where
// the printer's document codes are set; the command sets them, and the issuing reads them.
TEST_F(Herramientas, AFiscalPrinterPointOfSaleIsMadeUsable)
{
    // A new firm: no fiscal printer at all.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_impresorasfiscales WHERE prtImpresoraId NOT IN "
                                         "(SELECT prtImpresoraId FROM vel_puntosventa WHERE prtImpresoraId IS NOT NULL)"));
    // The DELETE spares printers that a point of sale still uses, so this makes sure that none is
    // left; the first attempt below depends on an empty table.
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_impresorasfiscales")).toInt(), 0);
    // Tries to add point of sale 81 of the fiscal kind. An impresora of 0 leaves the printer
    // unchosen, and despues inspects the window after the save, while it still exists.
    const auto alta = [&](int impresora, const std::function<void(QWidget*)>& despues) {
        run(QStringLiteral("mnsHerrMantenimientoSucursales"),
            {{QStringLiteral("frmHerrSucursalesMantenimiento"), [&](QWidget* w) { click(w, "Command1"); }},
             {QStringLiteral("frmHerrPuntoVenta"), [&](QWidget* w) {
                  type(w, "txtNro", QStringLiteral("81"));
                  type(w, "txtNombre", QStringLiteral("Caja fiscal"));
                  chooseId(w, "cboTipo", 2);
                  if (impresora) chooseId(w, "cboImpresoras", impresora);
                  chooseId(w, "cboSucursal", 1);
                  click(w, "cmdGuardar");
                  despues(w);
              }}});
    };
    // Without a printer the save is refused: the label about missing printers is showing and the
    // window stays open.
    alta(0, [&](QWidget* w) {
        EXPECT_TRUE(child<QLabel>(w, "lblSinImpresoras")->isVisibleTo(w));
        EXPECT_TRUE(w->isVisible());
    });
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("scripts/impresora-fiscal --nueva-impresora")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntosventa WHERE pvtNro = 81")).toInt(), 0);

    // The printer, made by the command.
    QString out;
    // After the name come the make, 1, and the port, 3, followed by named settings. The same
    // values are read back below through the procedure.
    ASSERT_EQ(impresoraFiscal({QStringLiteral("--nueva-impresora"), QStringLiteral("Epson Caja 1"), QStringLiteral("1"),
                               QStringLiteral("3"), QStringLiteral("velocidad=9600"), QStringLiteral("ancho=30")},
                              &out), 0) << out.toStdString();
    // The table was empty before, so the highest id is the printer just made.
    const int impresora = scalar(QStringLiteral("SELECT MAX(prtImpresoraId) FROM vel_impresorasfiscales")).toInt();
    EXPECT_TRUE(out.contains(QStringLiteral("Impresora fiscal guardada con el id %1.").arg(impresora))) << out.toStdString();

    // The message of the first attempt is dropped, so the second attempt can be checked for
    // exactly one.
    messages->shown.clear();
    alta(impresora, [&](QWidget* w) {
        EXPECT_FALSE(child<QLabel>(w, "lblSinImpresoras")->isVisibleTo(w));
        EXPECT_FALSE(w->isVisible());
    });
    // The id of the stored point of sale. The script takes this id and not the number 81, and the
    // test cannot go on without it.
    const int pv = scalar(QStringLiteral("SELECT pvtPuntoVentaId FROM vel_puntosventa WHERE pvtNro = 81")).toInt();
    ASSERT_GT(pv, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("Impresora fiscal: Epson Caja 1.")));
    EXPECT_TRUE(messages->shown[0].text.contains(QStringLiteral("scripts/impresora-fiscal --punto-venta %1 %2").arg(pv).arg(impresora)));
    // Reads the settings through a stored procedure and joins them with "|", so one comparison
    // covers all seven. A null code becomes an empty piece, and no row at all gives an empty text
    // without separators.
    const auto ajustes = [&] {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImpresoraFiscalByPuntoVentaId"), {pv});
        if (!rs.RecordCount()) return QString();
        QStringList v;
        for (const char* c : {"prtPort", "prtBaudRate", "prtMaxCharPrd", "prtMarca", "pvtFactura", "pvtNotaCredito", "pvtNotaDebito"})
            v << rs.value(QString::fromLatin1(c)).toString();
        return v.join(QLatin1Char('|'));
    };
    // Port 3, speed 9600, width 30 and make 1 come from the new printer; the three empty pieces at
    // the end are the document codes not yet set.
    EXPECT_EQ(ajustes(), QStringLiteral("3|9600|30|1|||"));  // no invoice code yet: "FISCAL SIN IMPRESORA"

    // A printer argument of 0 leaves the present printer in place: the settings read afterwards
    // still show 3, 9600, 30 and 1, now followed by the three codes.
    ASSERT_EQ(impresoraFiscal({QStringLiteral("--punto-venta"), QString::number(pv), QStringLiteral("0"), QStringLiteral("T"),
                               QStringLiteral("M"), QStringLiteral("D")},
                              &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Punto de venta %1: impresora y códigos guardados.").arg(pv))) << out.toStdString();
    EXPECT_EQ(ajustes(), QStringLiteral("3|9600|30|1|T|M|D"));
    // A blank code: that kind is no longer printed there.
    ASSERT_EQ(impresoraFiscal({QStringLiteral("--punto-venta"), QString::number(pv), QString::number(impresora), QStringLiteral("F"),
                               QStringLiteral("N"), QString()}, &out), 0) << out.toStdString();
    // The third code was sent blank, so the earlier "D" is gone and the text ends with the
    // separator.
    EXPECT_EQ(ajustes(), QStringLiteral("3|9600|30|1|F|N|"));

    // Refusals: nothing changes.
    const int comun = call(QStringLiteral("addVentaPuntoVenta"), {82, QStringLiteral("Mostrador 82"), 1, 0, 1, 0});
    // An ordinary point of sale, kind 1, for the case in which the script must refuse to set
    // printer codes.
    ASSERT_GT(comun, 0);
    const int impresoras = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_impresorasfiscales")).toInt();
    // Exit code 2 stands for arguments of the wrong form, such as a code of three letters or a
    // name with quotes. Exit code 1 stands for well-formed ones that are turned down: the wrong
    // kind, an unknown printer, a value out of range or a login without the right.
    const struct { QStringList args; int codigo; const char* dicho; const char* login; } casos[] = {
        {{QStringLiteral("--punto-venta"), QString::number(comun), QStringLiteral("0"), QStringLiteral("T"), QString(), QString()}, 1,
         "no es de impresora fiscal", "qvt_sistemas"},
        {{QStringLiteral("--punto-venta"), QString::number(pv), QStringLiteral("999999"), QStringLiteral("T"), QString(), QString()}, 1,
         "la impresora no existe", "qvt_sistemas"},
        {{QStringLiteral("--punto-venta"), QString::number(pv), QStringLiteral("0"), QStringLiteral("TXT"), QString(), QString()}, 2,
         "hasta dos letras", "qvt_sistemas"},
        {{QStringLiteral("--nueva-impresora"), QStringLiteral("Caja'); DROP TABLE vel_puntosventa; --"), QStringLiteral("1"),
          QStringLiteral("1")}, 2, "inválido", "qvt_sistemas"},
        {{QStringLiteral("--nueva-impresora"), QStringLiteral("Hasar"), QStringLiteral("7"), QStringLiteral("1")}, 1,
         "fuera de rango", "qvt_sistemas"},
        {{QStringLiteral("--nueva-impresora"), QStringLiteral("Hasar"), QStringLiteral("2"), QStringLiteral("1"),
          QStringLiteral("velocidad=9601")}, 1, "fuera de rango", "qvt_sistemas"},
        {{QStringLiteral("--nueva-impresora"), QStringLiteral("Hasar"), QStringLiteral("2"), QStringLiteral("1")}, 1,
         "no tiene el permiso de Mantenimiento de Sucursales", "qvt_vendedor"},
    };
    for (const auto& c : casos) {
        // Adds the arguments of the case to any failure message, as the cases share the same two
        // checks.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(impresoraFiscal(c.args, &out, QString::fromLatin1(c.login)), c.codigo) << out.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.dicho))) << out.toStdString();
    }
    // All seven cases are behind at this point, so the settings, the number of printers and the
    // ordinary point of sale must be as they were before the loop.
    EXPECT_EQ(ajustes(), QStringLiteral("3|9600|30|1|F|N|"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_impresorasfiscales")).toInt(), impresoras);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(pvtFactura, '') FROM vel_puntosventa WHERE pvtPuntoVentaId = ?"), {comun}).toString(), QString());

    // The rows linking users to these two points of sale go first, and then the points of sale
    // themselves, so that no link is left naming a deleted one.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_puntoventausuario WHERE pvtPuntoVentaId IN (?, ?)"), {pv, comun});
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_puntosventa WHERE pvtPuntoVentaId IN (?, ?)"), {pv, comun});
    // The printer made for the suite was deleted at the start of this test, so the new one takes
    // its place for tests that need a printer.
    s_impresora = impresora;
}

// A new firm's administrator has no point of sale until one is created: the first one added
// in its branch becomes its own; an administrator who has one and other users keep theirs.
TEST_F(Herramientas, TheFirstPointOfSaleOfABranchGoesToItsAdministratorsWithoutOne)
{
    // Two administrators that differ in one thing: the second is given a point of sale before the
    // procedure runs.
    const int nuevo = TestDb::createLogin(QStringLiteral("qvt_admin_nuevo"), kPass, {QStringLiteral("Administrador")});
    const int conPunto = TestDb::createLogin(QStringLiteral("qvt_admin_con"), kPass, {QStringLiteral("Administrador")});
    const int otro = insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                           "VALUES (71, 'Del otro', 1, 1, 1)"));
    // The values are the user, cost centre 1, the electronic flag at 0 and the point of sale,
    // which are the columns that the check below filters by.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_puntoventausuario VALUES (?, 1, 0, ?)"), {conPunto, otro});
    // The cost centre is passed as 0 and the point of sale still ends up under centre 1, as the
    // check for the first administrator shows.
    const int pv = call(QStringLiteral("addVentaPuntoVenta"), {72, QStringLiteral("Primero"), 3, 0, 1, 0});
    ASSERT_GT(pv, 0);
    // MAX with IFNULL gives 0 for a user who has no point of sale in centre 1, so the three users
    // can be compared in the same way.
    const auto punto = [](int usuario) {
        return scalar(QStringLiteral("SELECT IFNULL(MAX(pvtPuntoVentaId), 0) FROM vel_puntoventausuario "
                                     "WHERE usuUsuarioId = ? AND cenCentroCostoId = 1 AND pvuElectronico = 0"),
                      {usuario})
            .toInt();
    };
    EXPECT_EQ(punto(nuevo), pv);
    // The administrator who already had one keeps it, and the salesman below still has none, as he
    // is no administrator.
    EXPECT_EQ(punto(conPunto), otro);
    EXPECT_EQ(punto(s_vendedor), 0);
    // The first INTERNO point of sale (letter X) goes to the administrators without one of that
    // centre; an unknown centre is refused.
    const int interno = call(QStringLiteral("addVentaPuntoVenta"), {73, QStringLiteral("Internos"), 1, 0, 1, 2});
    ASSERT_GT(interno, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cenCentroCostoId FROM vel_puntosventa WHERE pvtPuntoVentaId = ?"), {interno}).toInt(), 2);
    // Both administrators are counted here. The second one has a point of sale in centre 1 but
    // none in centre 2, so the rule is applied to each centre separately.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_puntoventausuario WHERE pvtPuntoVentaId = ? AND cenCentroCostoId = 2 "
                                    "AND usuUsuarioId IN (?, ?)"), {interno, nuevo, conPunto}).toInt(), 2);
    EXPECT_EQ(punto(nuevo), pv);
    // Centre 99 does not exist, which has a code of its own, -7.
    EXPECT_EQ(call(QStringLiteral("addVentaPuntoVenta"), {74, QStringLiteral("Mal"), 1, 0, 1, 99}), -7);
}

// --- Cities -----------------------------------------------------------------------------------

TEST_F(Herramientas, CitiesAreAddedAndEdited)
{
    // The test makes its own provinces so that their city lists hold nothing but what it adds.
    const int prov = insert(QStringLiteral("INSERT INTO vel_provincias (prvNombre) VALUES ('AAA Provincia de prueba')"));
    const int otra = insert(QStringLiteral("INSERT INTO vel_provincias (prvNombre) VALUES ('AAB Otra provincia')"));
    // Stored with blanks around both values, to show that the edit window trims them: the code box
    // must read "9999".
    insert(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES (' Ajena ', ' 9999 ', ?)"), {otra});
    // Counts the edit windows opened. It tells the handler which of the two cities it has, and its
    // final value of 2 shows that Command19 opened nothing while no city was selected.
    int ediciones = 0;
    run(QStringLiteral("mnsHerrMantenimientoSistema"),
        {{QStringLiteral("frmHerrMantenimientoSistema"),
          [&](QWidget* w) {
              EXPECT_EQ(w->windowTitle(), QStringLiteral("Sistema"));
              EXPECT_FALSE(child<QPushButton>(w, "Command22")->isEnabled());
              EXPECT_EQ(child<QListWidget>(w, "lstProvincia")->currentRow(), 0);
              selectText(w, "lstProvincia", QStringLiteral("AAA Provincia de prueba"));
              EXPECT_TRUE(items(w, "lstCiudades").isEmpty());
              click(w, "Command19"); // no city: nothing opens
              click(w, "Command16");
              // The list shows the name as stored, with its blanks, and the leading ones put it
              // before "Roldán". The second "Roldán" was refused and is not in the list.
              EXPECT_EQ(items(w, "lstCiudades"), (QStringList{QStringLiteral("  Funes  "), QStringLiteral("Roldán")}));
              EXPECT_EQ(child<QListWidget>(w, "lstCiudades")->currentRow(), 0);
              // The first city is the current one after adding, so this edits "Funes".
              click(w, "Command19");
              // Another province's city, whatever province the window shows.
              selectText(w, "lstProvincia", QStringLiteral("AAB Otra provincia"));
              click(w, "Command19");
          }},
         {QStringLiteral("frmHerrCargarCiudad"), [&](QWidget* w) {
              auto* cbo = child<QComboBox>(w, "cboProvincia");
              // The province cannot be changed in this window, whether adding or editing; it is
              // set from the city or province chosen in the first one.
              EXPECT_FALSE(cbo->isEnabled());
              if (w->property("vAccion").toInt() == 1) {
                  EXPECT_EQ(cbo->currentData().toInt(), prov);
                  // Both boxes are empty, but the checks stop at the name. The next save has a
                  // name and no postal code, which brings the second message.
                  click(w, "cmdGuardar"); // both blank: only the name's message
                  type(w, "txtNombre", QStringLiteral("  Funes  "));
                  click(w, "cmdGuardar");
                  EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("El campo NOMBRE es obligatorio"), QStringLiteral("El campo CP es obligatorio")}));
                  type(w, "txtCp", QStringLiteral("2132"));
                  click(w, "cmdGuardar");
                  // Saving empties the boxes and keeps the province, so several cities can be
                  // entered in one opening.
                  EXPECT_EQ(text(w, "txtNombre"), QString()); // open, empty, on the same province
                  EXPECT_EQ(cbo->currentData().toInt(), prov);
                  type(w, "txtNombre", QStringLiteral("Roldán"));
                  type(w, "txtCp", QStringLiteral("2134"));
                  click(w, "cmdGuardar");
                  EXPECT_TRUE(w->isVisible());
                  // The same city saved again is refused, whatever its case and outer spaces.
                  type(w, "txtNombre", QStringLiteral(" ROLDÁN "));
                  // Same postal code, and a name that differs from "Roldán" only in case and outer
                  // blanks, which is enough to count as the same city.
                  type(w, "txtCp", QStringLiteral("2134"));
                  click(w, "cmdGuardar");
                  // Each named as typed and by its code, never "Nro".
                  const QString guardada = QStringLiteral("Ciudad «%1» (código %2) guardada correctamente");
                  // The two cities were saved one after the other, so the second has the id funes
                  // + 1.
                  const int funes = TestDb::scalar(QStringLiteral("SELECT cddCiudadId FROM vel_ciudades WHERE cddDesc = '  Funes  '")).toInt();
                  // Positions 0 and 1 are the two refusals for empty boxes, 2 and 3 the saved
                  // cities and 4 the duplicate. value() gives an empty text for a missing
                  // position, so a shorter list fails the check without crashing.
                  EXPECT_EQ(shownTexts().value(2), guardada.arg(QStringLiteral("Funes")).arg(funes));
                  EXPECT_EQ(shownTexts().value(3), guardada.arg(QStringLiteral("Roldán")).arg(funes + 1));
                  EXPECT_EQ(shownTexts().value(4), QStringLiteral("La provincia ya tiene una ciudad con ese nombre y código postal."));
                  EXPECT_EQ(text(w, "txtNombre"), QStringLiteral(" ROLDÁN "));  // kept for the clerk to mend
                  return;
              }
              ++ediciones;
              if (ediciones == 1) {
                  EXPECT_EQ(cbo->currentData().toInt(), prov);
                  EXPECT_EQ(text(w, "txtNombre"), QStringLiteral("Funes")); // shown trimmed
                  // The postal code is stored as typed, blanks included, whereas the name was
                  // already trimmed when the window showed it.
                  type(w, "txtCp", QStringLiteral(" S2132 "));
              } else {
                  EXPECT_EQ(cbo->currentData().toInt(), otra);
                  EXPECT_EQ(text(w, "txtCp"), QStringLiteral("9999"));
                  type(w, "txtNombre", QStringLiteral("Ajena cambiada"));
              }
              click(w, "cmdGuardar");
              EXPECT_FALSE(w->isVisible());
          }}});
    EXPECT_EQ(ediciones, 2);
    // All five come from the adding window; the two edits are saved without a message.
    EXPECT_EQ(messages->shown.size(), 5u);
    Recordset rs = TestDb::admin().query(
        QStringLiteral("SELECT cddDesc, cddCodigo, prvProvinciaId FROM vel_ciudades WHERE prvProvinciaId IN (?, ?) ORDER BY cddCiudadId"), {prov, otra});
    // Three rows, so the refused duplicate left nothing. Ordered by id, the city inserted by the
    // test comes first, followed by the two added through the window.
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("Ajena cambiada"));
    EXPECT_EQ(rs.at(0, 1).toString(), QStringLiteral("9999"));
    EXPECT_EQ(rs.at(0, 2).toInt(), otra);
    EXPECT_EQ(rs.at(1, 0).toString(), QStringLiteral("Funes")); // the edit stored the shown, trimmed name
    EXPECT_EQ(rs.at(1, 1).toString(), QStringLiteral(" S2132 ")); // as typed
    EXPECT_EQ(rs.at(1, 2).toInt(), prov);
    EXPECT_EQ(rs.at(2, 0).toString(), QStringLiteral("Roldán"));
    // -5 means that there is no such city, and -1 in the next call that there is no such province.
    EXPECT_EQ(call(QStringLiteral("updateCiudad"), {999999, QStringLiteral("X"), QStringLiteral("1")}), -5);
    EXPECT_EQ(call(QStringLiteral("addCiudad"), {999999, QStringLiteral("X"), QStringLiteral("1")}), -1);
}

// --- Rights ---------------------------------------------------------------------------------

TEST_F(Herramientas, LoginWithoutTheGrantIsRefused)
{
    // These rows are made before the login changes. They give the refused calls something real to
    // act on.
    const int suc = insert(QStringLiteral("INSERT INTO vel_sucursales (sucDescript) VALUES ('Intocable')"));
    const int pv = insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                         "VALUES (61, 'Intocable', 1, ?, 1)"),
                          {suc});
    const int ciudad = insert(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) SELECT 'Intocable', '1', MIN(prvProvinciaId) "
                                             "FROM vel_provincias"));
    // Packs the counts, the branch names and the city's name into one text, so a single comparison
    // before and after shows a change in any of them.
    const auto snapshot = [&] {
        return scalar(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM vel_sucursales), '/', (SELECT GROUP_CONCAT(sucDescript) FROM vel_sucursales), '/', "
                                     "(SELECT COUNT(*) FROM vel_puntosventa), '/', (SELECT COUNT(*) FROM vel_ciudades), '/', "
                                     "(SELECT cddDesc FROM vel_ciudades WHERE cddCiudadId = ?))"),
                      {ciudad}).toString();
    };
    const QString antes = snapshot();
    loginAs(QStringLiteral("qvt_vendedor"), s_vendedor);
    struct Call {
        const char* procedure;
        QVariantList args;
    };
    // The calls that change or delete name rows that exist, so -20 stands for the missing right
    // and not for a missing row, which delSucursalById and updateCiudad answer with -5.
    const Call calls[] = {
        {"addSucursal", {QStringLiteral("Nueva")}},
        {"updateSucursales", {suc, QStringLiteral("Cambiada")}},
        {"delSucursalById", {suc}},
        {"addVentaPuntoVenta", {62, QStringLiteral("Nuevo"), 1, 0, 1, 0}},
        {"deleteVentasPuntoVenta", {pv}},
        {"addCiudad", {1, QStringLiteral("Nueva"), QStringLiteral("1")}},
        {"updateCiudad", {ciudad, QStringLiteral("Cambiada"), QStringLiteral("1")}},
    };
    for (const Call& c : calls) EXPECT_EQ(call(QString::fromLatin1(c.procedure), c.args), -20) << c.procedure;

    // The window reports the refusal and keeps what was typed.
    auto* w = WindowRegistry::instance().create(QStringLiteral("frmHerrCargarSucursal"));
    w->setProperty("vAccion", 1);
    w->show();
    type(w, "txtNombre", QStringLiteral("Sucursal sin permiso"));
    click(w, "cmdGuardar");
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No tiene permiso para realizar esta operación.")});
    EXPECT_EQ(text(w, "txtNombre"), QStringLiteral("Sucursal sin permiso"));
    w->close();
    // Taken after the seven direct calls and the attempt through the window, so it covers all of
    // them.
    EXPECT_EQ(snapshot(), antes);
}

// --- User options -----------------------------------------------------------------------------

TEST_F(Herramientas, SkinIsChosenPreviewedAndAppliedFromTheNextLogin)
{
    // The skins are read from the program folder, so the test points that at a temporary one with
    // its own style sheets and puts the earlier folder back at the end.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Skins")));
    const QString previous = programFolder();
    setProgramFolder(dir.path());
    // The map keeps its names sorted, which is also the order expected in the combo: azul 0, rojo
    // 1 and verde 2.
    const std::map<QString, QString> sheets = {{QStringLiteral("azul.qss"), QStringLiteral("QWidget { color: blue; }")},
                                               {QStringLiteral("rojo.qss"), QStringLiteral("QWidget { color: red; }")},
                                               {QStringLiteral("verde.qss"), QStringLiteral("QWidget { color: green; }")}};
    for (const auto& [name, sheet] : sheets) {
        QFile f(dir.filePath(QStringLiteral("Skins/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sheet.toUtf8());
    }
    // A file of another type in the same folder; the combo must still have three items.
    QFile(dir.filePath(QStringLiteral("Skins/notas.txt"))).open(QIODevice::WriteOnly);
    const auto stored = [&] { return scalar(QStringLiteral("SELECT IFNULL(usuSkin, '') FROM vel_usuarios WHERE usuUsuarioId = ?"), {s_admin}).toString(); };

    // Aplicar: the combo's text as chosen from the list, or the empty text for a typed name.
    struct Case {
        int item;           // -1: typed
        const char* typed;
        const char* stored;
    };
    // The order matters. Typing a name after "rojo.qss" was stored shows that it replaces the skin
    // with an empty text, and the last case leaves "verde.qss" for the checks further down.
    const Case cases[] = {{-1, "", ""}, {1, "", "rojo.qss"}, {-1, "morado.qss", ""}, {2, "", "verde.qss"}};
    for (const Case& c : cases) {
        messages->shown.clear();
        run(QStringLiteral("mnHerrOpciones"), {{QStringLiteral("frmHerrOpciones"), [&](QWidget* w) {
                auto* cbo = child<QComboBox>(w, "cboSkin");
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Opciones de Usuario"));
                ASSERT_EQ(cbo->count(), 3);
                EXPECT_EQ(cbo->itemText(0), QStringLiteral("azul.qss"));
                EXPECT_EQ(cbo->currentText(), QString()); // this run's skin, read at start-up
                if (c.item >= 0) {
                    cbo->setCurrentIndex(c.item);
                    // Setting the index from code does not emit activated, which Qt keeps for
                    // choices made by the user, so the test emits it to start the preview.
                    emit cbo->activated(c.item);
                    EXPECT_EQ(child<QGroupBox>(w, "frmForm")->styleSheet(), sheets.at(cbo->itemText(c.item)));
                    EXPECT_EQ(w->styleSheet(), QString()); // the preview is the sample frame's only
                } else {
                    cbo->setEditText(QString::fromUtf8(c.typed));
                }
                click(w, "Command1");
                // After applying, the combo shows what was stored: the typed "morado.qss"
                // disappears, and a name chosen from the list stays.
                EXPECT_EQ(cbo->currentText(), QString::fromUtf8(c.stored));
            }}});
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Reinicie el sistema para que los datos surjan efecto")});
    }

    // Previewing and closing stores nothing; the tabs show their frames; "Directorios" shows the
    // folder the mobile export writes to.
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'PATH_EXPORT_XML_MOBILE'"),
                          {dir.filePath(QStringLiteral("exportaciones"))});
    run(QStringLiteral("mnHerrOpciones"), {{QStringLiteral("frmHerrOpciones"), [&](QWidget* w) {
            EXPECT_EQ(text(w, "txtDirectorio"), dir.filePath(QStringLiteral("exportaciones")));
            EXPECT_TRUE(child<QLineEdit>(w, "txtDirectorio")->isReadOnly());
            auto* cbo = child<QComboBox>(w, "cboSkin");
            // The first skin is previewed but Command1 is not clicked, so the stored one must
            // still be "verde.qss" afterwards.
            cbo->setCurrentIndex(0);
            emit cbo->activated(0);
            auto* tb = child<QTabBar>(w, "tb");
            ASSERT_EQ(tb->count(), 3);
            EXPECT_FALSE(child<QWidget>(w, "frmDirectorio")->isVisibleTo(w));
            // Goes through the middle tab to the last one, then back to the first, checking that
            // the frame shown changes with the tab.
            tb->setCurrentIndex(1);
            tb->setCurrentIndex(2);
            EXPECT_TRUE(child<QWidget>(w, "frmDirectorio")->isVisibleTo(w));
            EXPECT_FALSE(child<QWidget>(w, "frmSkins")->isVisibleTo(w));
            tb->setCurrentIndex(0);
            EXPECT_TRUE(child<QWidget>(w, "frmSkins")->isVisibleTo(w));
        }}});
    EXPECT_EQ(stored(), QStringLiteral("verde.qss"));

    // This run's windows keep the skin read at start-up; the next login reads the stored one.
    run(QStringLiteral("mnHerrAuditoriaVenta"), {{QStringLiteral("frmHerrAuditoriaVentas"), [&](QWidget* w) { EXPECT_EQ(w->styleSheet(), QString()); }}});
    // Does by hand what the next login would do: the stored skin is read into the session, where
    // newly opened windows pick it up. TearDown clears it again.
    SessionSettings().UserSkin = MainFunctions().getGetSkinByUser();
    run(QStringLiteral("mnHerrAuditoriaVenta"),
        {{QStringLiteral("frmHerrAuditoriaVentas"), [&](QWidget* w) { EXPECT_EQ(w->styleSheet(), sheets.at(QStringLiteral("verde.qss"))); }}});
    run(QStringLiteral("mnHerrOpciones"), {{QStringLiteral("frmHerrOpciones"), [&](QWidget* w) {
            EXPECT_EQ(child<QComboBox>(w, "cboSkin")->currentText(), QStringLiteral("verde.qss"));
        }}});
    // The program folder is global and the temporary one is deleted when this test ends.
    setProgramFolder(previous);
}

// --- Sales audit screen -----------------------------------------------------------------------

TEST_F(Herramientas, AuditScreenShowsSixEmptyListsWithoutTheServer)
{
    // The screen calls nothing: it opens as well with the connection closed, twice.
    MainConnection().close();
    for (int vez = 0; vez < 2; ++vez)
        run(QStringLiteral("mnHerrAuditoriaVenta"), {{QStringLiteral("frmHerrAuditoriaVentas"), [&](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Auditoría de Ventas"));
                for (const char* name : {"lvVentas", "lvCompras", "lvCajaBancos", "lvStock", "lvClientes", "lvProveedores"}) {
                    auto* lv = child<QTreeWidget>(w, name);
                    // The header texts are read by position below, so the test stops here if the
                    // number of columns is different.
                    ASSERT_EQ(lv->columnCount(), 4) << name;
                    const QTreeWidgetItem* h = lv->headerItem();
                    EXPECT_EQ(QStringList({h->text(0), h->text(1), h->text(2), h->text(3)}),
                              (QStringList{QStringLiteral("Control"), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Estado")}));
                    EXPECT_EQ(lv->topLevelItemCount(), 0);
                }
            }}});
    EXPECT_TRUE(messages->shown.empty());
    // Opens the connection that this test closed at its start.
    loginAs(QStringLiteral("qvt_sistemas"), s_admin);
}

// Every menu window is released on closing: each opening is a new window, loaded afresh.
TEST_F(Herramientas, MenuWindowsAreReleasedOnClosing)
{
    for (const char* code : {"mnsHerrMantenimientoSucursales", "mnsHerrMantenimientoSistema", "mnHerrOpciones", "mnHerrAuditoriaVenta"}) {
        for (int vez = 0; vez < 2; ++vez) {
            // A QPointer turns null by itself when its object is destroyed, so it can show the
            // release without touching a deleted window.
            QPointer<QWidget> opened;
            // The runner just notes the window and returns, as if the user had closed it at once.
            WindowRegistry::instance().setModalRunner([&](QWidget* w) { opened = w; });
            ExecuteMenuCode(QString::fromLatin1(code));
            // The window still exists at this point, because its deletion is only posted. It is
            // carried out when the deferred events are sent on the next line, after which the
            // pointer must be null.
            ASSERT_FALSE(opened.isNull()) << code;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(opened.isNull()) << code;
        }
    }
    // Eight openings, two for each of the four codes, and none of them showed the user a message.
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
