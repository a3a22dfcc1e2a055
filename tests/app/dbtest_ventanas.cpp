// Every window the menus open, through the menu dispatcher in each of its menu codes' modes, and
// every other registered window as a new instance, on a 1366x768 screen, as the administrator
// over a firm's day of data (lists fill with its documents):
// - it fits the screen as it opens and once it has reached every state it can show (its hidden
//   frames and second steps shown, its calendars opened), scrolling where it must;
// - each of its enabled buttons does something when clicked (a handler, a menu or an action),
//   but the buttons left without an action on purpose, named below.
#include "AppWindows.h"
#include "MessageRecorder.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

using namespace qv;

namespace {

const QSize kScreen(1366, 768);

// Buttons that do nothing when clicked on purpose ("window class/button"), each with why.
const std::map<QString, const char*> kWithoutAction = {
    {QStringLiteral("frmAppShowReportFechaDesdeHasta/cmdAyuda"), "the date-range prompt's Ayuda has no action"},
    {QStringLiteral("frmAppShowReportFechaDesdeHasta/cmdSalir"), "the date-range prompt closes through its title bar"},
    {QStringLiteral("frmCajaBancoCargarDeposito/Command4"), "lines of a deposit cannot be removed one by one"},
    {QStringLiteral("frmClientesBuscarPeriodo/cmdFechaDesde"), "the period's date buttons have no action"},
    {QStringLiteral("frmClientesBuscarPeriodo/cmdFechaHasta"), "the period's date buttons have no action"},
    {QStringLiteral("frmClientesCargarFormaPago/cmdSalir"), "the payment-form dialog's exit has no action bound"},
    {QStringLiteral("frmClientesCargarTransporte/cmdGuarSali"), "the carrier dialog's save-and-exit has no action bound"},
    {QStringLiteral("frmCompraImportarProductosNotaDeCredito/cmdAnular"), "a dialog nothing opens, without behaviour"},
    {QStringLiteral("frmCompraImportarProductosNotaDeCredito/cmdImport"), "a dialog nothing opens, without behaviour"},
    {QStringLiteral("frmCompraImportarProductosNotaDeCredito/cmdNinguna"), "a dialog nothing opens, without behaviour"},
    {QStringLiteral("frmCompraImportarProductosNotaDeCredito/cmdSalir"), "a dialog nothing opens, without behaviour"},
    {QStringLiteral("frmCompraImportarProductosNotaDeCredito/cmdTodas"), "a dialog nothing opens, without behaviour"},
    {QStringLiteral("frmHerrExportarModuloNetbook/cmdImport"), "the netbook export closes through its close box"},
    {QStringLiteral("frmHerrOfertas/cmdFechaDesde"), "the offer form's date buttons have no behaviour"},
    {QStringLiteral("frmHerrOfertas/cmdFechaHasta"), "the offer form's date buttons have no behaviour"},
    {QStringLiteral("frmHerrOfertasBuscar/cmbBuscar"), "the offer list always holds every offer"},
    {QStringLiteral("frmHerrOpciones/Command2"), "a sample control of the skin frame"},
    {QStringLiteral("frmVentasCargarAcopio/cmdGuardarAcopioImprimir"), "no action on the stockpile sale form"},
    {QStringLiteral("frmVentasCargarNotaPedidoExcel/cmdAyuda"), "the workbook order's help has no action"},
    {QStringLiteral("frmVentasCargarNotaPedidoExcel/cmdDate"), "the workbook order's delivery date is the day it opened"},
};

// Buttons found without an action that their module mends (the test says so once they act).
const std::map<QString, const char*> kAwaitingMend = {
};

inline void settle() { qvtest::settleWindows(); }

// QObject::receivers is protected: a view on it for the test.
struct Receivers : QObject {
    static int of(const QObject* o, const char* signal) { return static_cast<const Receivers*>(o)->receivers(signal); }
};

bool inComposite(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QMdiSubWindow*>(p))
            return true;
    return false;
}

QString className(const QWidget* w) { return qvtest::windowClassName(w); }

struct Findings {
    std::vector<std::string> tooLarge;
    std::map<QString, std::string> idle; // "class/button" -> where
    QSet<QString> probed;
    int windows = 0, states = 0, buttons = 0;
};

struct Probe {
    Findings& f;
    QString code;

    // The frame a window occupies on the screen: its own, or its work-area subwindow's, which
    // must lie within the work area of a main window that lies within the screen.
    void checkFrame(QWidget* w, const char* state)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QRect frame = sub ? sub->geometry() : w->frameGeometry();
        QSize room = kScreen;
        if (sub) {
            room = sub->mdiArea()->viewport()->size();
            frame.moveTopLeft(QPoint(qMax(0, frame.x()), qMax(0, frame.y())));
        }
        const QRect area = sub ? QRect(QPoint(0, 0), room) : QGuiApplication::primaryScreen()->availableGeometry();
        if (frame.width() > room.width() || frame.height() > room.height() || !area.contains(frame))
            f.tooLarge.push_back(QStringLiteral("%1 (%2) %3: %4x%5 at %8,%9 in %6x%7")
                                     .arg(className(w), code, QString::fromLatin1(state))
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(room.width())
                                     .arg(room.height())
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .toStdString());
    }

    // Shows what the window keeps hidden for a later state: frames, group boxes, second
    // steps, calendars, lists, as long as showing one reveals more.
    static int revealHidden(QWidget* w)
    {
        int shown = 0;
        for (int round = 0; round < 4; ++round) {
            int now = 0;
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (c->isWindow() || !c->isHidden() || inComposite(c, w)) continue;
                if (qobject_cast<QStackedWidget*>(c->parentWidget())) continue; // a page shows with its tab
                if (!c->parentWidget() || !c->parentWidget()->isVisible()) continue;
                const bool step = qobject_cast<QCalendarWidget*>(c) || qobject_cast<QGroupBox*>(c) || qobject_cast<QFrame*>(c) ||
                                  qobject_cast<QAbstractItemView*>(c) || qstrcmp(c->metaObject()->className(), "QWidget") == 0;
                if (!step) continue;
                c->show();
                ++now;
            }
            shown += now;
            if (!now) break;
            settle();
        }
        return shown;
    }

    void checkButtons(QWidget* w)
    {
        const QString cls = className(w);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isEnabled() || !b->isVisibleTo(w) || inComposite(b, w)) continue;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || b->isCheckable()) continue; // a state, not an action
            if (qobject_cast<QDialogButtonBox*>(b->parentWidget())) continue;                             // the box acts for it
            ++f.buttons;
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) continue;
            if (auto* t = qobject_cast<QToolButton*>(b); t && (t->menu() || t->defaultAction())) continue;
            const int handlers = Receivers::of(b, SIGNAL(clicked(bool))) + Receivers::of(b, SIGNAL(clicked())) +
                                 Receivers::of(b, SIGNAL(pressed())) + Receivers::of(b, SIGNAL(released()));
            if (handlers > 0) continue;
            const QString key = cls + QLatin1Char('/') + b->objectName();
            if (!f.idle.count(key))
                f.idle[key] = QStringLiteral("%1 \"%2\" (%3)").arg(key, b->text(), code).toStdString();
        }
    }

    void run(QWidget* window)
    {
        QPointer<QWidget> w = window;
        settle();
        if (!w || !w->isVisible()) return; // it closed itself as it loaded
        const QString cls = className(w);
        ++f.states;
        checkFrame(w, "as opened");
        checkButtons(w);
        f.probed << cls;
        if (revealHidden(w) > 0 && w) {
            ++f.states;
            checkFrame(w, "with its hidden parts shown");
            checkButtons(w); // those of its later steps
        }
    }
};

class MenuWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_world = new qvtest::AppWindowsWorld(QStringLiteral("qvt_pantalla"));
        s_main = s_world->main();
        s_findings = new Findings;
        walk(*s_findings);
    }
    static void TearDownTestSuite()
    {
        delete s_findings;
        s_findings = nullptr;
        delete s_world;
        s_world = nullptr;
        s_main = nullptr;
    }

    // Each menu code of a window, in each of its modes (the code's own settings), through the
    // dispatcher, then every other registered window. Modal windows are probed by the runner;
    // modeless ones once open.
    static void walk(Findings& f)
    {
        qvtest::MessageRecorder msgs;
        Probe probe{f, {}};
        f.windows = qvtest::walkAllWindows(
            s_main,
            [&](QWidget* w, const QString& code) {
                probe.code = code;
                probe.run(w);
            },
            [&](const QString& cls) { return f.probed.contains(cls); });
    }

    static inline qvtest::AppWindowsWorld* s_world = nullptr;
    static inline frmMain* s_main = nullptr;
    static inline Findings* s_findings = nullptr;
};

TEST_F(MenuWindows, EveryWindowFitsA1366x768ScreenInEveryStateItReaches)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), kScreen) << "the test's screen is not 1366x768 (QT_QPA_PLATFORM's configfile)";
    // The main window itself fills the screen.
    EXPECT_GE(s_main->frameGeometry().width(), kScreen.width() * 9 / 10);
    EXPECT_GE(s_main->frameGeometry().height(), kScreen.height() * 9 / 10);
    EXPECT_LE(s_main->frameGeometry().width(), kScreen.width());
    EXPECT_LE(s_main->frameGeometry().height(), kScreen.height());
    EXPECT_GT(s_findings->windows, 150);
    EXPECT_GT(s_findings->probed.size(), 200);
    for (const std::string& t : s_findings->tooLarge) ADD_FAILURE() << "larger than its room or out of it: " << t;
}

TEST_F(MenuWindows, EveryEnabledButtonDoesSomethingWhenClicked)
{
    EXPECT_GT(s_findings->buttons, 500);
    for (const auto& [key, where] : s_findings->idle) {
        if (kWithoutAction.count(key)) continue;
        if (kAwaitingMend.count(key)) continue;
        ADD_FAILURE() << "a button that does nothing: " << where;
    }
    for (const auto& [key, why] : kWithoutAction)
        if (!s_findings->idle.count(key)) ADD_FAILURE() << key.toStdString() << " acts now (or was not reached): take it off the list";
    for (const auto& [key, who] : kAwaitingMend)
        if (!s_findings->idle.count(key))
            std::fprintf(stderr, "note: %s acts now (%s): it can leave the list\n", key.toStdString().c_str(), who);
}

} // namespace
