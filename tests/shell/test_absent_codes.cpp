// Every menu code opens a registered window, and every such window opens offscreen, logged in as
// an administrator on the test server, and closes again without an error message.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "SignIn.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/Session.h"
#include "core/WindowFit.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QPointer>
#include <QHash>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The menu codes that open no window on purpose, each with its module's subject (none: a menu
// entry never does nothing). The test fails as soon as one of them is registered, so this list
// only shrinks.
const QHash<QString, const char*> kCodesWithoutWindow = {};


QString tableName(MenuCodeTable t)
{
    switch (t) {
    case MenuCodeTable::Clientes: return QStringLiteral("clientes");
    case MenuCodeTable::Contabilidad: return QStringLiteral("contabilidad");
    case MenuCodeTable::General: break;
    }
    return QStringLiteral("general");
}

int moduleOf(MenuCodeTable t)
{
    switch (t) {
    case MenuCodeTable::Clientes: return 1;
    case MenuCodeTable::Contabilidad: return 7;
    case MenuCodeTable::General: break;
    }
    return 0;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(MenuCodes, EveryCodeOpensARegisteredClassButTheCodesWithoutWindowOnPurpose)
{
    WindowRegistry::instance().clear();
    registerAllWindows();
    const WindowRegistry& reg = WindowRegistry::instance();
    QSet<QString> absent;
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (e.kind != MenuActionKind::Window || !*e.window) continue;
        const QString code = QString::fromLatin1(e.code);
        if (reg.isRegistered(QString::fromLatin1(e.window))) continue;
        absent << code;
        EXPECT_TRUE(kCodesWithoutWindow.contains(code))
            << e.code << " (" << tableName(e.table).toStdString() << ") opens " << e.window << ", which is not registered";
    }
    for (auto it = kCodesWithoutWindow.cbegin(); it != kCodesWithoutWindow.cend(); ++it)
        EXPECT_TRUE(absent.contains(it.key()))
            << it.key().toStdString() << " (" << it.value()
            << ") opens a registered window now, or is no menu code: take it out of the list";
    WindowRegistry::instance().clear();
}

class AllWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qvtest::signInAsAdministrator(QStringLiteral("qvt_todo"));
        // The shipped report definitions where the report windows look for them: reportes1/ of
        // the program folder, read through the report account.
        qv::reports::setReportPassword(qvtest::testReportPassword());
        s_dir = new QTemporaryDir;
        const QString src = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes");
        QDirIterator it(src, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString to = s_dir->filePath(QStringLiteral("reportes1/") + QDir(src).relativeFilePath(f));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(f, to);
        }
        setProgramFolder(s_dir->path());
        // The installation's folders that windows read from their parameters.
        for (const char* p : {"PATH_IMPORT_XML_MOBILE", "PATH_COTIZACIONES_WEB_PROCESAR", "PATH_COTIZACIONES_WEB_PROCEDAS"}) {
            const QString folder = s_dir->filePath(QString::fromLatin1(p));
            QDir().mkpath(folder);
            TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"),
                                  {folder + QLatin1Char('/'), QString::fromLatin1(p)});
        }
        // The session as the main window loads it after a login: parameters, report folder,
        // default warehouse and cash box.
        s_main = new frmMain;
        s_main->loadSession();
    }
    static void TearDownTestSuite()
    {
        delete s_main;
        s_main = nullptr;
        setProgramFolder(QString());
        delete s_dir;
        s_dir = nullptr;
    }
    static inline QTemporaryDir* s_dir = nullptr;
    static inline frmMain* s_main = nullptr;
};

// Each window a menu code opens, with the code's own settings, as the administrator: it must
// load without an error or a message, fit a 1366x768 screen and close cleanly. A modal one is closed by the runner.
TEST_F(AllWindows, EveryRegisteredMenuWindowOpensAndClosesWithoutAMessage)
{
    WindowRegistry& reg = WindowRegistry::instance();
    reg.clear();
    registerAllWindows();
    QString current;
    // Every window fits a 1366x768 screen (less the title bar and frame): where its controls
    // cannot shrink that far, they scroll.
    const QSize room(1366 - 16, 768 - 48);
    const auto fits = [&](QWidget* w) {
        scrollIfLarger(w, room);
        if (QLayout* l = w->layout()) l->activate();
        const QSize min = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(min.width(), room.width()) << "too wide: " << min.width();
        EXPECT_LE(min.height(), room.height()) << "too tall: " << min.height();
    };
    reg.setModalRunner([&](QWidget* w) {
        settle();
        fits(w);
    });
    int opened = 0;
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (e.kind != MenuActionKind::Window || !*e.window) continue;
        const QString cls = QString::fromLatin1(e.window);
        if (!reg.isRegistered(cls)) continue;
        current = QString::fromLatin1(e.code);
        SCOPED_TRACE(QStringLiteral("%1 (%2) -> %3").arg(current, tableName(e.table), cls).toStdString());
        if (qEnvironmentVariableIsSet("QV_TRACE_WINDOWS")) fprintf(stderr, "%s -> %s\n", e.code, e.window);
        qvtest::MessageRecorder msgs;
        CurrentModule() = moduleOf(e.table);
        const QWidgetList tops = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(tops.cbegin(), tops.cend());
        try {
            QPointer<QWidget> w = reg.open(cls, e.shared, e.settings,
                                           e.modal ? WindowRegistry::Show::Modal : WindowRegistry::Show::Modeless);
            EXPECT_FALSE(w.isNull() && !e.modal) << "the window was not opened";
            settle();
            if (w && !e.modal) {
                // A window of the work area opens within the screen's free area, scrolling where
                // it must.
                QWidget* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w.data();
                const QSize libre = QGuiApplication::primaryScreen()->availableGeometry().size();
                EXPECT_LE(marco->width(), libre.width());
                EXPECT_LE(marco->height(), libre.height());
                fits(w);
            }
            if (w) w->close();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "threw: " << ex.what();
        } catch (...) {
            ADD_FAILURE() << "threw";
        }
        settle();
        // Whatever it left open (a shared instance that hides, a child it opened) goes too.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible()) t->close();
        settle();
        for (const MessageRequest& m : msgs.shown)
            ADD_FAILURE() << "showed \"" << m.text.toStdString() << "\" (icon " << m.icon << ")";
        ++opened;
    }
    CurrentModule() = 0;
    reg.setModalRunner({});
    reg.clear();
    EXPECT_GT(opened, 100);
}

// A clerk's name search in every customer and supplier name list of every window the menus open:
// three letters in the name box, Down, Down, Enter takes the entry the arrows reached (the box
// shows it, the list closes) whatever key filters the window installed; a letter typed in the
// list goes back to the box; the open list floats over the form, so nothing under it moves.
TEST_F(AllWindows, EveryNameListTakesTheEntryTheArrowsReachAndFloatsOverTheForm)
{
    for (const char* n : {"ZZBARRIDO UNO", "ZZBARRIDO DOS", "ZZBARRIDO TRES"}) {
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES (?)"), {QString::fromLatin1(n)});
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES (?)"), {QString::fromLatin1(n)});
    }
    WindowRegistry& reg = WindowRegistry::instance();
    reg.clear();
    registerAllWindows();
    QSet<QString> probadas;
    int listas = 0;
    int grillas = 0;
    const auto soltar = [](int key) {
        // The release goes where the focus is by then, as the keyboard sends it.
        if (QWidget* f = QApplication::focusWidget()) QTest::keyRelease(f, Qt::Key(key));
    };
    const auto tecla = [&](QWidget* w, int key) {
        QTest::keyPress(w, Qt::Key(key));
        soltar(key);
        settle();
    };
    const auto probar = [&](QWidget* ventana, const QString& cls) {
        if (probadas.contains(cls)) return;
        probadas << cls;
        settle();
        for (QListWidget* lista : ventana->findChildren<QListWidget*>()) {
            const QString nombre = lista->objectName();
            if (nombre != QLatin1String("cboCliente") && nombre != QLatin1String("cboProveedor")) continue;
            SCOPED_TRACE((cls + QLatin1Char('.') + nombre).toStdString());
            ListaRapida* lr = ListaRapida::de(lista);
            if (!lr) {
                ADD_FAILURE() << "the name list is no quick-pick list";
                continue;
            }
            QLineEdit* caja = lr->caja();
            if (!caja->isVisible() || !caja->isEnabled() || caja->isReadOnly() || !lista->isEnabled()) continue;
            ++listas;
            QApplication::setActiveWindow(caja->window());
            caja->setFocus();
            caja->selectAll();
            settle();
            // What lies under the box, as it stands before the list opens.
            QHash<QWidget*, QRect> debajo;
            QWidget* host = lista->parentWidget();
            for (QWidget* w : host->findChildren<QWidget*>())
                if (w != lista && !lista->isAncestorOf(w) && w->isVisible() && w->mapTo(host, QPoint()).y() > caja->mapTo(host, QPoint()).y())
                    debajo.insert(w, QRect(w->mapTo(host, QPoint()), w->size()));
            QTest::keyClicks(caja, QStringLiteral("ZZB"));
            settle();
            ASSERT_TRUE(lista->isVisible()) << "three letters show the list";
            ASSERT_GE(lista->count(), 2);
            for (auto it = debajo.cbegin(); it != debajo.cend(); ++it)
                EXPECT_EQ(QRect(it.key()->mapTo(host, QPoint()), it.key()->size()), it.value())
                    << it.key()->objectName().toStdString() << " moved when the list opened";
            EXPECT_GE(lista->mapTo(host, QPoint()).y(), caja->mapTo(host, QPoint()).y()) << "the list opens under its box";
            tecla(caja, Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), lista) << "Down enters the list";
            tecla(lista, Qt::Key_Down);
            const QString esperado = lista->item(1)->text();
            tecla(lista, Qt::Key_Return);
            EXPECT_EQ(caja->text().trimmed(), esperado.trimmed()) << "Enter takes the entry the arrows reached";
            EXPECT_FALSE(lista->isVisible()) << "the list closes on Enter";
            // A letter typed in the list belongs to the name.
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, QStringLiteral("ZZB"));
            settle();
            if (!lista->isVisible()) continue;
            tecla(caja, Qt::Key_Down);
            const QString antes = caja->text();
            tecla(lista, Qt::Key_A);
            EXPECT_EQ(QApplication::focusWidget(), caja) << "a letter goes back to the box";
            EXPECT_EQ(caja->text(), antes + QLatin1Char('a')) << "the box takes the letter"; // Key_A types "a"
        }
        // A grid with its own Enter rule keeps it: Enter never takes the focus out of it.
        for (QTableView* g : ventana->findChildren<QTableView*>()) {
            if (!tieneEnterPropio(g) || !g->isVisible() || !g->isEnabled()) continue;
            SCOPED_TRACE((cls + QLatin1Char('.') + g->objectName()).toStdString());
            QApplication::setActiveWindow(g->window());
            g->setFocus();
            settle();
            if (!g->hasFocus()) continue;
            ++grillas;
            tecla(g, Qt::Key_Return);
            QWidget* f = QApplication::focusWidget();
            EXPECT_TRUE(f == g || (f && g->isAncestorOf(f))) << "Enter left the grid for " << (f ? f->objectName().toStdString() : "none");
        }
    };
    reg.setModalRunner([&](QWidget* w) { probar(w, QString::fromLatin1(w->metaObject()->className())); });
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (e.kind != MenuActionKind::Window || !*e.window) continue;
        const QString cls = QString::fromLatin1(e.window);
        if (!reg.isRegistered(cls) || probadas.contains(cls)) continue;
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(QString::fromLatin1(e.code), cls).toStdString());
        qvtest::MessageRecorder msgs;
        CurrentModule() = moduleOf(e.table);
        const QWidgetList tops = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(tops.cbegin(), tops.cend());
        try {
            QPointer<QWidget> w = reg.open(cls, e.shared, e.settings,
                                           e.modal ? WindowRegistry::Show::Modal : WindowRegistry::Show::Modeless);
            if (w && !e.modal) probar(w, cls);
            if (w) w->close();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "threw: " << ex.what();
        }
        settle();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible()) t->close();
        settle();
    }
    CurrentModule() = 0;
    reg.setModalRunner({});
    reg.clear();
    EXPECT_GT(listas, 10);
    EXPECT_GT(grillas, 0);
}

} // namespace
