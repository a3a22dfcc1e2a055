#include "AppWindows.h"

#include "FirmDay.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QPointer>
#include <QTimer>

using namespace qv;

namespace qvtest {

namespace {

int moduleOf(MenuCodeTable t)
{
    return t == MenuCodeTable::Clientes ? 1 : t == MenuCodeTable::Contabilidad ? 7 : 0;
}

QSet<QWidget*> topLevels()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return QSet<QWidget*>(tops.cbegin(), tops.cend());
}

} // namespace

void settleWindows(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString windowClassName(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
}

AppWindowsWorld::AppWindowsWorld(const QString& login)
{
    TestDb::reset();
    const int user = TestDb::createLogin(login, QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(login, QStringLiteral("clave"));
    CurrentUser() = clsUsuario();
    CurrentUser().loadByUserPass(login, ConnectionSettings().password);
    publishCurrentUser();
    // A firm's day: customers, suppliers, products and their documents fill the lists.
    setUpFirmDay(1, {user});
    runFirmDay(1); // as far as it goes without the tax agency
    m_reports = std::make_unique<ShippedReports>();
    m_dir = std::make_unique<QTemporaryDir>();
    for (const char* p : {"PATH_IMPORT_XML_MOBILE", "PATH_COTIZACIONES_WEB_PROCESAR", "PATH_COTIZACIONES_WEB_PROCEDAS"}) {
        const QString folder = m_dir->filePath(QString::fromLatin1(p));
        QDir().mkpath(folder);
        TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"),
                              {folder + QLatin1Char('/'), QString::fromLatin1(p)});
    }
    WindowRegistry& reg = WindowRegistry::instance();
    reg.clear();
    registerAllWindows();
    m_main = new frmMain;
    m_main->loadSession();
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    m_main->showMaximized();
    settleWindows();
}

AppWindowsWorld::~AppWindowsWorld()
{
    WindowRegistry::instance().setModalRunner({});
    WindowRegistry::instance().clear();
    CurrentModule() = 0;
    delete m_main;
}

int walkAllWindows(frmMain* main, const WindowProbe& probe, const std::function<bool(const QString& cls)>& probed)
{
    WindowRegistry& reg = WindowRegistry::instance();
    int windows = 0;
    QString code;
    reg.setModalRunner([&](QWidget* w) { probe(w, code); });
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (e.kind != MenuActionKind::Window || !*e.window || !reg.isRegistered(QString::fromLatin1(e.window))) continue;
        code = QString::fromLatin1(e.code);
        CurrentModule() = moduleOf(e.table);
        const QSet<QWidget*> before = topLevels();
        QSet<QMdiSubWindow*> subsBefore;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList()) subsBefore << s;
        try {
            ExecuteMenuCode(code);
            settleWindows();
            // A probe may close its window (with Escape): the others are held by guarded pointers.
            QList<QPointer<QWidget>> opened;
            for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
                if (!subsBefore.contains(s) && s->widget()) opened << s->widget();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!before.contains(t) && t->isVisible() && t != main) opened << t;
            for (const QPointer<QWidget>& w : opened)
                if (w) probe(w, code);
        } catch (...) {
            // Opening without a failure is the whole-system window test's business.
        }
        ++windows;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (!subsBefore.contains(s)) s->close();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible() && t != main) t->close();
        settleWindows();
    }
    // The windows no menu opens (the ones other windows open), as a new instance with no
    // settings, modally. A dialog such a window runs by itself in its load is closed.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    watchdog.start(1000);
    code = QStringLiteral("sin menú");
    for (const QString& cls : reg.registeredClasses()) {
        if (probed(cls)) continue;
        const QSet<QWidget*> before = topLevels();
        try {
            reg.open(cls, false, {}, WindowRegistry::Show::Modal);
        } catch (...) {
            // A window that needs its opener's values may refuse to open without them.
        }
        ++windows;
        settleWindows();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible() && t != main) t->close();
        settleWindows();
    }
    watchdog.stop();
    reg.setModalRunner({});
    CurrentModule() = 0;
    return windows;
}

} // namespace qvtest
