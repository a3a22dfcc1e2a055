/*
 * Runs the module menus against a real test database: the seeded tree, the menus each role gets,
 * and what choosing an item does. A test signs in with loginAs, builds a frmMain, loads its
 * session and presses module buttons by object name; the resulting menus are then read from the
 * menu bar as text or from MenuTable(). The login, the current module, the menu table and the
 * window registry are shared by the whole program, so tests set what they rely on before using it.
 * Database rows are reset once for the suite and carry over from one test to the next.
 */
#include "FakeWindows.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "core/WindowRegistry.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <mysql.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Prepares three logins with different roles once, then leaves each test to choose one. The
// registry is cleared on both sides of a test, so a fake window class registered in one is unknown
// to the next.
class Menus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_fe"), QStringLiteral("clave"),
                            {QStringLiteral("Facturación Electrónica")});
        TestDb::createLogin(QStringLiteral("qvt_web"), QStringLiteral("clave"), {QStringLiteral("Comunicaciones Web")});
    }
    void SetUp() override { WindowRegistry::instance().clear(); }
    void TearDown() override { WindowRegistry::instance().clear(); }

    // Connects before loading the user, because the password handed to loadByUserPass is read back
    // from ConnectionSettings(). CurrentUser() is replaced by a fresh object first, so nothing of
    // the previous login remains, and publishCurrentUser() comes last, when the user is complete.
    static void loginAs(const char* login)
    {
        TestDb::connectAs(QString::fromLatin1(login), QStringLiteral("clave"));
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(QString::fromLatin1(login), ConnectionSettings().password);
        publishCurrentUser();
    }
    // The name must belong to an existing button, since the result of findChild is used directly.
    static void press(frmMain& w, const char* button)
    {
        w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    // The run-time menus on the bar: "Caption[child,child[...]]", design-time menu left out.
    static QString describe(const QList<QAction*>& actions)
    {
        // Recurses into submenus, so the text shows nesting and order at once. A menu Ayuda with
        // one command gives "Ayuda[Acerca de Quelvorant...]", a menu without entries gives
        // "Facturas[]", and a plain command gives just its caption with no brackets.
        QStringList parts;
        for (QAction* a : actions) {
            if (a->menu()) parts << a->text() + QLatin1Char('[') + describe(a->menu()->actions()) + QLatin1Char(']');
            else parts << a->text();
        }
        return parts.join(QLatin1Char(','));
    }
    static QList<QAction*> runtimeMenus(frmMain& w)
    {
        // actions() returns a list by value, so dropping the first entry here does not touch the
        // bar itself. The design-time menu must therefore stay first on the bar.
        QList<QAction*> out = w.menuBar()->actions();
        out.removeFirst(); // &Archivo
        return out;
    }
    // Counts commands only: a menu adds the count of its contents and nothing for itself.
    // "Usuarios[A,B],Informes" counts 3, and an empty menu counts 0.
    static int leaves(const QList<QAction*>& actions)
    {
        int n = 0;
        for (QAction* a : actions) n += a->menu() ? leaves(a->menu()->actions()) : 1;
        return n;
    }
    // Searches depth first and returns the first command with exactly this caption. A menu whose
    // own caption matches is not returned, only searched; null means that no command matched.
    static QAction* findAction(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* a : actions) {
            if (a->menu()) {
                if (QAction* f = findAction(a->menu()->actions(), text)) return f;
            } else if (a->text() == text) {
                return a;
            }
        }
        return nullptr;
    }
};

// The seed tree and the dispatch tables agree: every code under one module of the right kind,
// every leaf of the tree a code the dispatcher knows while its module is current.
TEST_F(Menus, SeedTreeHoldsEveryCodeUnderItsModule)
{
    std::map<QString, int> module;
    // Columns are 0 the code, 1 the module, 2 the number of children, 3 a depth check and 4 the
    // row id. The depth check is nonzero when the parent's parent itself has a parent: a
    // third-level item has a root as grandparent and gives 0, a fourth-level one gives 1.
    Recordset rs = TestDb::admin().query(QStringLiteral(
        "SELECT m.menNombreCodigo, m.mdlModuloId, (SELECT COUNT(*) FROM vel_menu c WHERE c.menPadreId = m.menMenuId), "
        "  (SELECT COUNT(*) FROM vel_menu p WHERE p.menMenuId = m.menPadreId AND p.menPadreId <> 0 AND EXISTS "
        "     (SELECT 1 FROM vel_menu g WHERE g.menMenuId = p.menPadreId AND g.menPadreId <> 0)), m.menMenuId "
        "FROM vel_menu m"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString code = rs.value(0).toString();
        const int mod = rs.value(1).toInt();
        EXPECT_EQ(rs.value(3).toInt(), 0) << "deeper than three levels: " << code.toStdString();
        // 32767 is the largest signed 16-bit value, so the ids of the tree must fit in that range.
        EXPECT_LE(rs.value(4).toInt(), 32767);
        // Group rows only hold other items: they must have children, and they stay out of the map
        // because they are not commands to dispatch.
        if (code.startsWith(QStringLiteral("mnGrupo"))) {
            EXPECT_GT(rs.value(2).toInt(), 0) << code.toStdString();
            continue;
        }
        // emplace leaves the map as it was and reports false when the code is already there, which
        // is how a code used twice is caught.
        EXPECT_TRUE(module.emplace(code, mod).second) << "twice: " << code.toStdString();
        EXPECT_NE(findMenuCode(menuCodeTableForModule(mod), code), nullptr) << code.toStdString() << " in " << mod;
    }
    // The loop above proves that the dispatcher knows each code of the tree. Equal sizes and the
    // lookups below prove the other direction, that no dispatcher entry lacks its row.
    EXPECT_EQ(module.size(), menuCodeEntries().size());
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        const auto it = module.find(QString::fromLatin1(e.code));
        ASSERT_NE(it, module.end()) << e.code;
        // Comparing two conditions for equality checks both ways: a Clientes entry must lie in
        // module 1, and a code in module 1 must be a Clientes entry. The next line does the same
        // for Contabilidad and module 7.
        EXPECT_EQ(e.table == MenuCodeTable::Clientes, it->second == 1) << e.code;
        EXPECT_EQ(e.table == MenuCodeTable::Contabilidad, it->second == 7) << e.code;
    }
}

TEST_F(Menus, AdministratorSeesEveryModuleWhole)
{
    loginAs("qvt_admin");
    frmMain w;
    w.loadSession();
    // Both arrays follow the module numbers, so button and caption m - 1 belong to module m. The
    // strings are object names and must match the window's spelling letter by letter.
    const char* buttons[] = {"cmdClinetes", "cmdProveedores", "cmdVentas", "cmdCompras",
                             "cmdStock", "cmdCajaBancos", "cmdContabilidad", "cmdHerramientas"};
    const char* captions[] = {"CLIENTES", "PROVEEDORES", "VENTAS", "COMPRAS", "STOCK", "CAJA Y BANCOS",
                              "CONTABILIDAD", "HERRAMIENTAS"};
    int total = 0;
    for (int m = 1; m <= 8; ++m) {
        press(w, buttons[m - 1]);
        EXPECT_EQ(CurrentModule(), m);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quelvorant - ") + QString::fromUtf8(captions[m - 1]));
        // The expected count comes from the seed rows themselves, without the groups, so it
        // matches what leaves() counts on the bar.
        const int expected = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_menu WHERE mdlModuloId = ? "
                                                           "AND menNombreCodigo NOT LIKE 'mnGrupo%'"),
                                            {m})
                                 .toInt();
        EXPECT_EQ(leaves(runtimeMenus(w)), expected) << m;
        total += expected;
    }
    // The counts per module would also agree if the tree were empty or cut short; the fixed total
    // rules that out. It has to change together with the seeded commands.
    EXPECT_EQ(total, 334);
    // Twice the same button: one copy of the menus.
    press(w, "cmdHerramientas");
    const QString once = describe(runtimeMenus(w));
    press(w, "cmdHerramientas");
    EXPECT_EQ(describe(runtimeMenus(w)), once);
    EXPECT_TRUE(once.startsWith(QStringLiteral("Usuarios[Roles y Permisos de Usuarios,")));
    // A top-level item without children is a plain command on the bar, with the next index.
    EXPECT_TRUE(once.contains(QStringLiteral("],Informes,Ayuda[Acerca de Quelvorant...]")));
    // Entry 0 is the placeholder for the design-time menu, so the n-th run-time item of the bar
    // has index n. Informes is the fifth, hence index 5.
    ASSERT_GE(MenuTable().size(), 6u);
    EXPECT_FALSE(MenuTable()[5].hasChildren);
    EXPECT_EQ(MenuTable()[5].code, QStringLiteral("mnHerrInformes"));
    EXPECT_EQ(MenuTable()[0].code, QStringLiteral("Archivos"));
    EXPECT_EQ(w.menuBar()->actions().first()->text(), QStringLiteral("&Archivo"));
}

// Follows two limited roles through the same window, to show that the menus depend on the login
// that is connected when a button is pressed.
TEST_F(Menus, NarrowerRolesSeeTheirPartOnly)
{
    loginAs("qvt_fe");
    frmMain w;
    w.loadSession();
    press(w, "cmdVentas");
    QStringList tops;
    for (QAction* a : runtimeMenus(w)) tops << a->text();
    // The lists are compared whole, so an extra menu or a different order fails as well as a
    // missing one.
    EXPECT_EQ(tops, (QStringList{QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito"),
                                 QStringLiteral("Notas de Débito")}));
    EXPECT_NE(findAction(runtimeMenus(w), QStringLiteral("Obtener Autorización de AFIP")), nullptr);
    press(w, "cmdClinetes");
    // A module without permitted items is still entered: the bar keeps only its design-time menu
    // while the title changes to the new module.
    EXPECT_TRUE(runtimeMenus(w).isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quelvorant - CLIENTES"));
    press(w, "cmdHerramientas");
    EXPECT_EQ(describe(runtimeMenus(w)), QStringLiteral("Usuarios[Cambiar Contraseña],Ayuda[Acerca de Quelvorant...]"));

    loginAs("qvt_web");
    // The window is kept from the earlier login, so this press must ask for the menus again;
    // reused ones would lack the Exportar branch.
    press(w, "cmdHerramientas");
    EXPECT_EQ(describe(runtimeMenus(w)),
              QStringLiteral("Usuarios[Cambiar Contraseña],Exportar[Exportar Para Módulo Móvil,Exportar Para Módulo "
                             "NetBook,Exportar Módulo NetBook,Exportar Datos Para WEB],Ayuda[Acerca de Quelvorant...]"));
    press(w, "cmdClinetes");
    EXPECT_EQ(describe(runtimeMenus(w)), QStringLiteral("Gestiones[Generar/Enviar Cuenta WEB]"));
}

// Calls the menu procedure directly with another user's id, bypassing the window, to show that the
// answer depends on the connected login.
TEST_F(Menus, TheServerDecidesFromTheSessionLogin)
{
    loginAs("qvt_admin");
    // Read before the second loginAs, which replaces CurrentUser().
    const int adminId = CurrentUser().usuUsuarioId;
    loginAs("qvt_fe");
    // The administrator's id sent by a narrower user grants nothing more.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrMenuModuloPadre"), {3, 0, adminId});
    // These are the three top-level menus that this role has in module 3, although the id passed
    // is the administrator's. Module 1, where the role has none, must give no rows.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs = CallProcedureRecordset(QStringLiteral("getHerrMenuModuloPadre"), {1, 0, adminId});
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(Menus, BranchWithEveryChildHiddenShowsEmpty)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('Prueba Rama')"));
    // Grants only the group row and none of its children, which is the case under test.
    TestDb::admin().query(QStringLiteral(
        "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
        "WHERE m.menNombreCodigo = 'mnGrupoVentasFacturas' AND r.rolNombre = 'Prueba Rama'"));
    TestDb::createLogin(QStringLiteral("qvt_rama"), QStringLiteral("clave"), {QStringLiteral("Prueba Rama")});
    loginAs("qvt_rama");
    frmMain w;
    w.loadSession();
    press(w, "cmdVentas");
    EXPECT_EQ(describe(runtimeMenus(w)), QStringLiteral("Facturas[]"));
    // The placeholder and the one branch. hasChildren stays true with an empty children list, so
    // code that takes the first child must check both, as the search for oldId in the next test
    // does.
    ASSERT_EQ(MenuTable().size(), 2u);
    EXPECT_TRUE(MenuTable()[1].hasChildren);
    EXPECT_TRUE(MenuTable()[1].children.empty());
}

// Covers the way from a command on the bar to an MDI window, and shows that a command id taken
// from one module's menus is refused once another module's menus are built.
TEST_F(Menus, ChosenItemOpensItsWindowAndOldIdsMatchNothing)
{
    // Links the class name that the command asks for to the fake, so that the window can be
    // created here and its recorded values read.
    registerWindowClass<FakeWindow>(QStringLiteral("frmVentasCargarFactura"));
    loginAs("qvt_admin");
    frmMain w;
    w.loadSession();
    press(w, "cmdVentas");
    QAction* nueva = findAction(runtimeMenus(w), QStringLiteral("Nueva Factura"));
    ASSERT_NE(nueva, nullptr);
    nueva->trigger();
    nueva->trigger();
    // Two triggers give two windows: the command opens a new one each time instead of raising the
    // first.
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(qobject_cast<FakeWindow*>(w.mdiArea()->subWindowList()[0]->widget())->vAccion(), 1);
    EXPECT_TRUE(MainWindowHook().hooked);

    // The third-level item "Obtener Autorización de AFIP" sits under Facturas > Factura Electrónica.
    int oldId = 0;
    // Leaves oldId at the first child of the last non-empty branch, a third-level command. It
    // stays 0 if there is none, which the check below rejects.
    for (const MenuEntryNivel2& j : MenuTable()[3].children)
        if (j.hasChildren && !j.children.empty()) oldId = j.children[0].commandId;
    ASSERT_NE(oldId, 0);
    EXPECT_TRUE(MainWindowProc(oldId)); // dispatched (its window is absent: nothing opens)
    EXPECT_TRUE(MainWindowProc(0));     // the placeholder: "Archivos", which no table holds
    press(w, "cmdCompras");
    // The id was accepted a moment ago under Ventas. After the change of module it is unknown, so
    // a late command cannot run something from the menus now shown.
    EXPECT_FALSE(MainWindowProc(oldId));
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 2);
}

// Runs the same menu code for a role without it and for an administrator, and reads the invoice's
// salesman after each attempt.
TEST_F(Menus, AsignarFacturasVendedorNeedsItsMenuCode)
{
    // The customer gets salesman 1 while the invoice below is inserted without one, so the command
    // has something to assign.
    TestDb::admin().query(QStringLiteral("UPDATE vel_clientes SET venVendedorId = 1 WHERE cliClienteId = 1"));
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, "
                                         "sucSucursalId) VALUES (1, CURDATE(), 1, 1)"));
    const QVariant id = TestDb::scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa"));
    // Queries the row again at each call, so it shows the state after the latest command.
    auto vendedor = [&] {
        return TestDb::scalar(QStringLiteral("SELECT venVendedorId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                              {id});
    };
    // ExecuteMenuCode is called without a main window here, so the current module and the hook
    // that a window would set up are set by hand. Both are shared by the program and are put back
    // at the end.
    CurrentModule() = 3;
    HookMainWindow(nullptr, true);
    {
        loginAs("qvt_fe");
        // Each attempt has its own recorder in its own block, so the messages of one are not
        // counted in the other.
        MessageRecorder messages;
        ExecuteMenuCode(QStringLiteral("mnAsignafacturasVend"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, vbCritical);
        // A refusal must do more than show a message: the invoice still has no salesman.
        EXPECT_TRUE(vendedor().isNull());
    }
    {
        loginAs("qvt_admin");
        MessageRecorder messages;
        ExecuteMenuCode(QStringLiteral("mnAsignafacturasVend"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Facturas Asignadas Correctamente"));
        EXPECT_EQ(messages.shown[0].icon, vbInformation);
        EXPECT_EQ(vendedor().toInt(), 1);
    }
    HookMainWindow(nullptr, false);
    CurrentModule() = 0;
}

} // namespace

// A module button while the server is stopped: one message (the activation that closing it
// brings asks the server nothing at once), and the menus shown stay; once the server answers,
// the same button builds its module's menus.
TEST_F(Menus, AModuleButtonWithTheServerStoppedSaysSoOnceAndKeepsTheMenus)
{
    loginAs("qvt_admin");
    frmMain w;
    w.loadSession();
    press(w, "cmdVentas");
    const QString ventas = describe(runtimeMenus(w));
    ASSERT_FALSE(ventas.isEmpty());
    const QString login = QStringLiteral("qvt_admin");
    // Locking the account refuses new connections but leaves an open one working, so the open one
    // is ended by the KILL below. The lone % of the host part is not followed by a digit, so arg
    // leaves it as it is.
    TestDb::admin().executeStatement(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT LOCK").arg(login));
    // The thread id is that of the application's own connection, while the statement runs over the
    // administrator's, which stays usable.
    TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(MainConnection().handle())));
    {
        MessageRecorder m;
        // Closing a real message box makes the main window active before the box returns.
        setMessageResponder([&](const MessageRequest& r) {
            // The request is stored before the activation is simulated, so a message raised by
            // that activation counts as the second one.
            m.shown.push_back(r);
            // The limit of five ends the recursion if every activation raised another message; the
            // size check below then fails normally instead of the stack running out.
            if (m.shown.size() < 5) w.MDIForm_Activate();
            return int(vbOK);
        });
        press(w, "cmdCompras");
        w.MDIForm_Activate(); // and once more just after it
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].text, connectionLostMessage());
    }
    // The failed press changes neither the menus nor the module number, so both still describe
    // Ventas (3) and agree with each other.
    EXPECT_EQ(describe(runtimeMenus(w)), ventas);
    EXPECT_EQ(CurrentModule(), 3);
    TestDb::admin().executeStatement(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT UNLOCK").arg(login));
    // A new recorder, so that the empty list below speaks only of the press made after the account
    // was unlocked.
    MessageRecorder m;
    press(w, "cmdCompras");
    EXPECT_TRUE(m.shown.empty());
    EXPECT_EQ(CurrentModule(), 4);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quelvorant - COMPRAS"));
    EXPECT_NE(describe(runtimeMenus(w)), ventas);
    EXPECT_FALSE(runtimeMenus(w).isEmpty());
}
