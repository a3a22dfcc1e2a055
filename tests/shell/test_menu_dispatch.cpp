/*
 * Checks the path from a menu code to an opened window: the current module picks a code table, the
 * matching row names a window and its settings, and the window registry creates or reuses that
 * window and applies the settings in row order. The first tests read the tables as plain data. The
 * Dispatch fixture then runs codes against fake windows that log what they receive, with a modal
 * runner that records each modal window instead of blocking. Registry, hook and current module are
 * process-wide state, so the fixture sets them up before each test and resets them after it.
 */
#include "FakeWindows.h"
#include "MessageRecorder.h"
#include "core/Error.h"
#include "shell/InputBox.h"
#include "shell/MenuDispatcher.h"
#include "shell/ShellWindows.h"
#include "core/WindowRegistry.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <set>

using namespace qv;
using qvtest::MessageRecorder;

namespace {

// The three tables as data: every code once, in its table, found only there and only as written.
TEST(MenuCodes, TablesHoldEveryCodeOnceInItsTable)
{
    const auto& entries = menuCodeEntries();
    ASSERT_EQ(entries.size(), 334u); // the single-document supplier payment left the menus
    std::set<QString> codes;
    int sizes[3] = {0, 0, 0};
    for (const MenuCodeEntry& e : entries) {
        // The set spans all three tables, so a code repeated in a different table fails here too.
        EXPECT_TRUE(codes.insert(QString::fromLatin1(e.code)).second) << e.code;
        ++sizes[int(e.table)];
        // Compares addresses, not contents: the lookup must return the very row held in the list,
        // so both have to work on the same storage.
        EXPECT_EQ(findMenuCode(e.table, QString::fromLatin1(e.code)), &e);
        if (e.kind == MenuActionKind::Window) {
            EXPECT_TRUE(QByteArray(e.window).startsWith("frm")) << e.code;
        }
    }
    // The three sizes add up to the total above (9 + 4 + 321 = 334), so adding or removing a row
    // means changing the total and one of these.
    EXPECT_EQ(sizes[int(MenuCodeTable::Clientes)], 9);
    EXPECT_EQ(sizes[int(MenuCodeTable::Contabilidad)], 4);
    EXPECT_EQ(sizes[int(MenuCodeTable::General)], 321);
}

// Module 1 reads the Clientes table, 7 the Contabilidad table, and the other modules tried here
// the General one. Tables do not fall back on each other: module 1 does not find
// mnVentasFacturasCargar, though module 0 does. A change of case or a leading or trailing space
// also makes a code unknown.
TEST(MenuCodes, ModuleChoosesTheTableAndCodesMatchExactly)
{
    struct Case {
        int module;
        const char* code;
        bool found;
    } cases[] = {
        {1, "mnClientesCargar", true},       {3, "mnClientesCargar", false},
        {7, "mnContaModificarImputacion", true}, {8, "mnContaModificarImputacion", false},
        {0, "mnVentasFacturasCargar", true},  {2, "mnVentasFacturasCargar", true},
        {6, "mnVentasFacturasCargar", true},  {8, "mnVentasFacturasCargar", true},
        {1, "mnVentasFacturasCargar", false}, {7, "mnVentasFacturasCargar", false},
        {3, "mnventasfacturascargar", false}, {3, "mnVentasFacturasCargar ", false},
        {3, " mnVentasFacturasCargar", false}, {3, "Archivos", false},
        {4, "frmCompraBuscarPago", true},     {5, "mnAsignafacturasVend", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findMenuCode(menuCodeTableForModule(c.module), QString::fromLatin1(c.code)) != nullptr, c.found)
            << c.module << " " << c.code;
}

TEST(MenuCodes, SampleRowsKeepTheirSettingsInOrder)
{
    // Looks in the General table alone, and the callers dereference the result directly, so each
    // code passed must be a row of that table.
    auto entry = [](const char* code) { return findMenuCode(MenuCodeTable::General, QString::fromLatin1(code)); };
    auto names = [](const MenuCodeEntry* e) {
        QStringList n;
        for (const WindowSetting& s : e->settings) n << QString::fromLatin1(s.property);
        return n.join(QLatin1Char(','));
    };
    // The order of the names is part of the check, because settings are applied in row order and a
    // later one can build on an earlier one.
    const MenuCodeEntry* e = entry("mnVentasRemitoVentaFacturaEliminar");
    EXPECT_EQ(names(e), QStringLiteral("vValidarFacturaEliminar,vAccion,intmotivo"));
    EXPECT_FALSE(e->shared);
    EXPECT_TRUE(e->modal);
    e = entry("mnVentasRemitoAFacturarFacturar");
    EXPECT_EQ(names(e), QStringLiteral("caption,vAccion"));
    EXPECT_EQ(e->settings[0].value.toString(), QStringLiteral("Facturar Remito"));
    e = entry("mnCajaBancoHistorialCheque");
    EXPECT_EQ(names(e), QStringLiteral("cheRechazado,intCajaId,intEnCartera,intCentroID,vAccion"));
    EXPECT_EQ(e->settings[2].value.toInt(), -1);
    e = entry("mnImprimirPago");
    // The stored type matters as well as the value: a row holding 0 or 1 as an integer would fail
    // here.
    EXPECT_EQ(e->settings[0].value.typeId(), QMetaType::Bool);
    e = entry("mnAcercaDe");
    EXPECT_TRUE(e->shared);
    EXPECT_FALSE(e->modal);
    // List reports: title and zeros, the report file, then the caption; two rows skip the title.
    int reports = 0, untitled = 0;
    // Of the 14 rows, 12 must carry the three settings in this order, and the two counted as
    // untitled go without pasarParametros.
    for (const MenuCodeEntry& r : menuCodeEntries()) {
        if (QByteArray(r.window) != "frmAppShowReport") continue;
        ++reports;
        const QString n = names(&r);
        if (n == QStringLiteral("reporte,caption")) {
            ++untitled;
            continue;
        }
        ASSERT_EQ(n, QStringLiteral("pasarParametros,reporte,caption")) << r.code;
        const QVariantList args = r.settings[0].value.toList();
        ASSERT_EQ(args.size(), 6);
        // 30 December 1899 is day zero of Visual Basic dates, so this is what a date argument of 0
        // looks like.
        EXPECT_EQ(args[1].toDate(), QDate(1899, 12, 30));
    }
    EXPECT_EQ(reports, 14);
    EXPECT_EQ(untitled, 2);
}

// Opens windows through the real dispatcher and registry. Modeless ones end up as subwindows of
// mdi, modal ones as entries in the modal list, and tests read the one or the other.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowRegistry::instance().clear();
        // A window name left out of this list counts as absent, and the tests on absent windows
        // and on failed opening rely on that. Add a name here only if neither needs it missing.
        for (const char* name : {"frmVentasCargarFactura", "frmClientesCargar", "frmClientesBuscar",
                                 "frmVentasBuscarRemito", "frmHerrExportarModuloMovil", "frmAppShowReportById",
                                 "frmAppShowReport", "frmStockConsultaRapidaProducto", "frmHerrInformes",
                                 "frmCajaBancoImprimirMovimiento"})
            registerWindowClass<FakeWindow>(QString::fromLatin1(name));
        registerShellWindows();
        WindowRegistry::instance().setMdiArea(&mdi);
        // Stands in for the modal loop and returns at once, as if the user had closed the window.
        // Title and log are copied now because a new modal instance is destroyed after closing. A
        // window that is not a FakeWindow is recorded with an empty log.
        WindowRegistry::instance().setModalRunner([this](QWidget* w) {
            EXPECT_FALSE(MainWindowHook().hooked); // no menu command is dispatched meanwhile
            EXPECT_FALSE(MainWindowProc(0));
            auto* f = qobject_cast<FakeWindow*>(w);
            modal.push_back({w->objectName(), w->windowTitle(), f ? f->log : QStringList{}});
            if (f) {
                // isVisibleTo tells whether the button would show once its window does, so the
                // answer does not depend on the window being on screen.
                if (QWidget* b = f->findChild<QWidget*>(QStringLiteral("cmdEditar"))) modalEditVisible = b->isVisibleTo(w);
            }
        });
        HookMainWindow(&mdi, true);
        resetMenuTable();
    }
    void TearDown() override
    {
        // subWindowList returns a copy, so deleting while looping does not disturb the iteration.
        for (QMdiSubWindow* s : mdi.subWindowList()) delete s;
        WindowRegistry::instance().clear();
        // mdi dies with the fixture while the registry lives on, so the registry must let go of
        // the pointer here.
        WindowRegistry::instance().setMdiArea(nullptr);
        HookMainWindow(nullptr, false);
        CurrentModule() = 0;
    }
    // Sets the module, dispatches the code and checks that the hook is on again afterwards, also
    // when the code opened nothing. The module stays set until the next call.
    void run(int module, const char* code)
    {
        CurrentModule() = module;
        ExecuteMenuCode(QString::fromLatin1(code));
        EXPECT_TRUE(MainWindowHook().hooked) << code;
    }
    // Index 0 is the window opened first, as subWindowList defaults to creation order. The index
    // must be below the number of subwindows, since the entry is dereferenced.
    FakeWindow* subWindow(int i) { return qobject_cast<FakeWindow*>(mdi.subWindowList().value(i)->widget()); }

    struct Shown {
        QString window, caption;
        QStringList log;
    };
    QMdiArea mdi;
    std::vector<Shown> modal;
    bool modalEditVisible = false;
};

TEST_F(Dispatch, NewModelessWindowsOpenOncePerChoice)
{
    run(3, "mnVentasFacturasCargar");
    run(3, "mnVentasFacturasCargar");
    ASSERT_EQ(mdi.subWindowList().size(), 2);
    EXPECT_NE(subWindow(0), subWindow(1));
    EXPECT_EQ(subWindow(1)->log, QStringList{QStringLiteral("vAccion=1")});
    EXPECT_TRUE(modal.empty());
    // The customer entry window belongs to module 1: chosen while module 3 is current, nothing.
    run(3, "mnClientesCargar");
    EXPECT_EQ(mdi.subWindowList().size(), 2);
    run(1, "mnClientesCargar");
    EXPECT_EQ(mdi.subWindowList().size(), 3);
    run(1, "mnFichaCliente");
    // Index 3 is the fourth window: two invoices and one customer entry were opened before it.
    EXPECT_EQ(subWindow(3)->log, (QStringList{QStringLiteral("vAccion=4"), QStringLiteral("rptName=rptClientesFicha.rpt")}));
}

TEST_F(Dispatch, SharedInstanceKeepsWhatNoEntrySets)
{
    run(3, "mnVentasRemitoEditar"); // shared: intmotivo 0, vAccion 3
    run(3, "mnVentasRemitoModificar"); // shared: vAccion 2 only
    ASSERT_EQ(modal.size(), 2u);
    // The log belongs to the instance, so the second opening still shows the first one's two
    // lines. The second code sets vAccion to 2 and leaves intmotivo at 0 from before.
    EXPECT_EQ(modal[1].log, (QStringList{QStringLiteral("intmotivo=0"), QStringLiteral("vAccion=3"),
                                         QStringLiteral("vAccion=2")}));
    // A new instance starts from scratch.
    run(3, "mnVentasRermitoImprimir");
    EXPECT_EQ(modal[2].log, (QStringList{QStringLiteral("intmotivo=1"), QStringLiteral("vAccion=4")}));
    run(6, "mnCajaBancoReImprimirEgreso");
    EXPECT_EQ(modal[3].log, (QStringList{QStringLiteral("boolIngreso=0"), QStringLiteral("vAccion=1")}));
}

TEST_F(Dispatch, ReportWindowGetsTitleZerosFileAndCaption)
{
    // Flushes deletions still pending from earlier tests. Otherwise they could run after the count
    // is taken and make the final comparison come out too low.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int before = FakeWindow::alive;
    run(1, "mnListaClientes");
    ASSERT_EQ(modal.size(), 1u);
    // The caption setting goes to the window title and not to the log, so a row of three settings
    // leaves two log lines.
    EXPECT_EQ(modal[0].caption, QStringLiteral("Listado de Clientes"));
    EXPECT_EQ(modal[0].log, (QStringList{QStringLiteral("pasarParametros=Catálogo|1899-12-30|1899-12-30|0|0|0"),
                                         QStringLiteral("reporte=rptClientesLista.rpt")}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FakeWindow::alive, before); // a new modal instance is gone once closed
}

TEST_F(Dispatch, ExportWindowCaptionAndVisibleButton)
{
    run(8, "mnOpcionesMovilExportar");
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].caption, QStringLiteral("Exportar Datos Para Módulo Mobil"));
    EXPECT_EQ(modal[0].log, QStringList{QStringLiteral("setOrigen=1")});
    run(5, "mnElimianrProducto");
    EXPECT_FALSE(modalEditVisible);
    run(5, "mnEditarProducto");
    EXPECT_TRUE(modalEditVisible);
}

TEST_F(Dispatch, AboutIsSharedAndCatalogueIsNew)
{
    run(8, "mnAcercaDe");
    run(8, "mnAcercaDe");
    QWidget* about = WindowRegistry::instance().existingShared(QStringLiteral("frmAcerca"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Acerca de Quelvorant..."));
    run(8, "mnHerrInformes");
    run(8, "mnHerrInformes");
    // Two subwindows are the two catalogue windows; the About window, though visible, is not
    // placed in the MDI area.
    EXPECT_EQ(mdi.subWindowList().size(), 2);
}

TEST_F(Dispatch, AbsentWindowsAndUnknownCodesDoNothing)
{
    run(3, "mnVentasCargarNotaCredito"); // frmVentasCargarNotaCredito is not registered
    run(3, "mnNoExiste");
    run(0, "Archivos");
    EXPECT_TRUE(modal.empty());
    EXPECT_TRUE(mdi.subWindowList().isEmpty());
    // Each item reads "code (window)". The last check joins them all to search for a bare code:
    // mnAsignafacturasVend is in the General table, yet must not be reported as lacking a window.
    const QStringList absent = absentMenuCodes();
    EXPECT_TRUE(absent.contains(QStringLiteral("mnVentasCargarNotaCredito (frmVentasCargarNotaCredito)")));
    EXPECT_FALSE(absent.contains(QStringLiteral("mnVentasFacturasCargar (frmVentasCargarFactura)")));
    EXPECT_FALSE(absent.join(QLatin1Char(' ')).contains(QStringLiteral("mnAsignafacturasVend")));
}

TEST_F(Dispatch, FailureWhileOpeningLeavesTheHookOn)
{
    // Registered in this test alone, with a plain FakeWindow, so that opening gets as far as
    // applying the settings and fails there.
    WindowRegistry::instance().registerWindow(QStringLiteral("frmVentasBuscarFactura"),
                                              [] { return static_cast<QWidget*>(new FakeWindow); });
    CurrentModule() = 3;
    // frmVentasBuscarFactura has no intTipoFactura: the registry names the missing property.
    EXPECT_THROW(ExecuteMenuCode(QStringLiteral("mnVentasFacturaEditar")), Error);
    // The hook is off while a command is dispatched, so an exception that skipped turning it back
    // on would leave the menu dead for later commands.
    EXPECT_TRUE(MainWindowHook().hooked);
}

// An answer that is not a whole number fitting an int brings one critical message and no window.
// "30" reaches the report as pasarParametros=30, while 99999999999 is above the int limit of
// 2147483647 and is refused just like "abc".
TEST_F(Dispatch, FacturasVencidasAsksForTheDays)
{
    struct Case {
        QString answer;
        bool opens;
        int id;
    } cases[] = {
        {QString(), false, 0},          {QStringLiteral("abc"), false, 0},
        {QStringLiteral("30"), true, 30}, {QStringLiteral("7"), true, 7},
        {QStringLiteral("99999999999"), false, 0},
    };
    std::vector<InputRequest> asked;
    for (const Case& c : cases) {
        // A fresh recorder for each case keeps the message counts below from adding up across
        // cases.
        MessageRecorder messages;
        modal.clear();
        setInputResponder([&](const InputRequest& r) {
            asked.push_back(r);
            return c.answer;
        });
        run(3, "mnVentasFacturasVencidas");
        // The responder holds references to locals of this loop, so it must be removed before they
        // go out of scope.
        setInputResponder({});
        if (c.opens) {
            ASSERT_EQ(modal.size(), 1u) << c.answer.toStdString();
            EXPECT_EQ(modal[0].window, QStringLiteral("frmAppShowReportById"));
            EXPECT_EQ(modal[0].log, (QStringList{QStringLiteral("pasarParametros=%1").arg(c.id),
                                                 QStringLiteral("strReportName=rptVentasFacturasProximasaVencer.rpt")}));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_TRUE(modal.empty()) << c.answer.toStdString();
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ingrese un nemero válido"));
            EXPECT_EQ(messages.shown[0].icon, vbCritical);
        }
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Imgrese la cantidad de días"));
    EXPECT_EQ(asked[0].title, QStringLiteral("Facturas Vencidas"));
    EXPECT_EQ(asked[0].defaultText, QStringLiteral("15"));
}

// The registry on its own: new and shared instances, settings in order, what a bad setting does.
TEST_F(Dispatch, RegistryNewAndSharedInstances)
{
    WindowRegistry& r = WindowRegistry::instance();
    QWidget* a = r.create(QStringLiteral("frmClientesBuscar"));
    QWidget* b = r.create(QStringLiteral("frmClientesBuscar"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->objectName(), QStringLiteral("frmClientesBuscar"));
    // Instances from create belong to the caller, unlike the shared one that the registry hands
    // out again.
    delete a;
    delete b;
    QWidget* s = r.shared(QStringLiteral("frmClientesBuscar"));
    EXPECT_EQ(r.shared(QStringLiteral("frmClientesBuscar")), s);
    EXPECT_EQ(r.create(QStringLiteral("frmNoRegistrada")), nullptr);
    EXPECT_EQ(r.open(QStringLiteral("frmNoRegistrada"), true, {}, WindowRegistry::Show::Modal), nullptr);

    // A shared window that releases itself when it closes is made again at the next opening.
    s->setAttribute(Qt::WA_DeleteOnClose);
    r.open(QStringLiteral("frmClientesBuscar"), true, {{"vAccion", 2}}, WindowRegistry::Show::Modeless);
    ASSERT_EQ(mdi.subWindowList().size(), 1);
    mdi.subWindowList()[0]->close();
    // WA_DeleteOnClose only posts the deletion; without this flush the old instance would still
    // exist at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(r.existingShared(QStringLiteral("frmClientesBuscar")), nullptr);
    QWidget* again = r.shared(QStringLiteral("frmClientesBuscar"));
    // The closed instance had vAccion 2, so 0 proves that this is a new object and not the old
    // one.
    EXPECT_EQ(qobject_cast<FakeWindow*>(again)->vAccion(), 0);

    // Settings: converted to the property's type; an unknown name or a value that does not
    // convert names the window and the setting.
    auto* f = static_cast<FakeWindow*>(again);
    WindowRegistry::applySettings(f, {{"vAccion", QStringLiteral("5")}, {"caption", QStringLiteral("Título")},
                                      {"caption", QStringLiteral(" más"), WindowSetting::AppendCaption}});
    EXPECT_EQ(f->vAccion(), 5);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Título más"));
    try {
        // Names must match in full: "vAcc" is a prefix of vAccion and is still refused. The
        // message names the class, FakeWindow, not the name the window was registered under.
        WindowRegistry::applySettings(f, {{"vAcc", 4}});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("FakeWindow")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("vAcc")));
    }
    EXPECT_THROW(WindowRegistry::applySettings(f, {{"vAccion", QStringLiteral("abc")}}), Error);
    EXPECT_THROW(WindowRegistry::applySettings(f, {{"cmdNoExiste", true, WindowSetting::ShowControl}}), Error);
    // Arguments of a method are checked as well: two values fit neither the one-argument nor the
    // six-argument form used by the reports above.
    EXPECT_THROW(WindowRegistry::applySettings(f, {{"pasarParametros", QVariantList{1, 2}}}), Error);
    EXPECT_THROW(WindowRegistry::applySettings(f, {{"setOrigen", QStringLiteral("abc")}}), Error);
    // Text is converted for a method argument just as for a property, so "3" arrives as 3 while
    // "abc" throws.
    WindowRegistry::applySettings(f, {{"setOrigen", QStringLiteral("3")}});
    EXPECT_EQ(f->log.last(), QStringLiteral("setOrigen=3"));
    delete again;
}

} // namespace
