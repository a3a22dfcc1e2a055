// Every window the menus open, through the menu dispatcher in each of its menu codes' modes, and
// every other registered window as a new instance, on a 1366x768 screen, as the administrator
// over a firm's day of data (lists fill with its documents):
// - it fits the screen as it opens and once it has reached every state it can show (its hidden
//   frames and second steps shown, its calendars opened), scrolling where it must;
// - each of its enabled buttons does something when clicked (a handler, a menu or an action),
//   but the buttons left without an action on purpose, named below;
// - a window of the work area opens inside it, never under the main window's button bar;
// - no caption or value of a grid on view is cut, and no amount shows ungrouped ("10400,00"
//   beside "3.000,00");
// - Escape from the window's first control closes it (nothing was typed), unless a control or
//   the window gives Escape another action, named below; with a digit typed, it asks first, and
//   so does its "Salir".
#include "AppWindows.h"
#include "MessageRecorder.h"
#include "core/EscapeGuard.h"
#include "core/GridFit.h"
#include "core/ShownAmounts.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QWindow>
#include <QCloseEvent>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>

using namespace qv;

namespace {

const QSize kScreen(1366, 768);

// Buttons that do nothing when clicked on purpose ("window class/button"), each with why.
const std::map<QString, const char*> kWithoutAction = {
    {QStringLiteral("frmAppShowReportFechaDesdeHasta/cmdAyuda"), "the date-range prompt's Ayuda has no action"},
    {QStringLiteral("frmAppShowReportFechaDesdeHasta/cmdSalir"), "the date-range prompt closes through its title bar"},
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
    {QStringLiteral("frmVentasCargarNotaPedidoExcel/cmdAyuda"), "the workbook order's help has no action"},
    {QStringLiteral("frmVentasCargarNotaPedidoExcel/cmdDate"), "the workbook order's delivery date is the day it opened"},
};

// Windows where Escape has an action of its own and does not close them ("class"), each with why.
const std::map<QString, const char*> kEscapeOwnAction = {
    {QStringLiteral("frmStockBuscarProducto"), "Escape in the product finder moves on to the next box, like Enter"},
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
    std::map<QString, std::string> cut;       // "class/grid/column" -> what was cut
    std::map<QString, std::string> ungrouped; // "class/control" -> the amount
    std::map<QString, std::string> escapeKept; // class -> where
    std::map<QString, std::string> escapeLost; // class -> where typed data went without a question
    int asked = 0;
    std::map<QString, std::string> salirLost; // class -> where Salir dropped typed data without a question
    int salirAsked = 0;
    std::map<QString, std::string> closeLost; // class -> where the close box dropped typed data without a question
    int closeAsked = 0;
    std::map<QString, std::string> idle; // "class/button" -> where
    QSet<QString> probed;
    int windows = 0, states = 0, buttons = 0, grids = 0, cells = 0;
};

frmMain* g_main = nullptr; // the main window the walk opens from

struct Probe {
    Findings& f;
    QString code;
    qvtest::MessageRecorder* msgs = nullptr;

    // The frame a window occupies on the screen: its own, or its work-area subwindow's, which
    // must lie within the work area of a main window that lies within the screen.
    void checkFrame(QWidget* w, const char* state)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QRect frame = sub ? sub->geometry() : w->frameGeometry();
        QSize room = kScreen;
        if (sub) room = sub->mdiArea()->viewport()->size(); // the work area, right of the button bar
        QRect area = sub ? QRect(QPoint(0, 0), room) : QGuiApplication::primaryScreen()->availableGeometry();
        // A window of its own that fits over the work area lies over it, not over the module buttons.
        const QWidget* viewport = g_main ? g_main->mdiArea()->viewport() : nullptr;
        const QRect work = viewport ? QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()) : QRect();
        if (!sub && w->isWindow() && w != g_main && work.isValid() && frame.width() <= work.width() && frame.height() <= work.height())
            area = work;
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

    // The rows of a grid on view (its first screenful while it is not laid out).
    static QList<int> rowsOnView(const QTableView* g)
    {
        QList<int> rows;
        const int n = g->model()->rowCount(g->rootIndex());
        const QHeaderView* vh = g->verticalHeader();
        int top = qMax(0, vh->visualIndexAt(0)), bottom = vh->visualIndexAt(g->viewport()->height() - 1);
        if (bottom < 0) bottom = qMin(n, top + 40) - 1;
        for (int v = top; v <= bottom; ++v)
            if (const int r = vh->logicalIndex(v); r >= 0 && !vh->isSectionHidden(r)) rows << r;
        return rows;
    }

    static QString cellText(const QTableView* g, const QModelIndex& i)
    {
        const QVariant v = i.data(Qt::DisplayRole);
        if (auto* d = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForIndex(i))) return d->displayText(v, g->locale());
        return v.toString();
    }

    // A caption or a value on view wider than its column is cut ("otal Sin IV", "1.00...").
    void checkCells(QWidget* w)
    {
        const QString cls = className(w);
        for (QTableView* g : w->findChildren<QTableView*>()) {
            if (!g->isVisible() || !g->model() || inComposite(g, w)) continue;
            const QHeaderView* h = g->horizontalHeader();
            const QFontMetrics hfm(h->font());
            const int hmargin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            const int cmargin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            const QFontMetrics cfm(g->font());
            const QList<int> rows = rowsOnView(g);
            ++f.grids;
            f.cells += rows.size() * g->model()->columnCount(g->rootIndex());
            for (int c = 0; c < g->model()->columnCount(g->rootIndex()); ++c) {
                const int width = g->columnWidth(c);
                if (g->isColumnHidden(c) || width <= 4) continue;
                const QString key = QStringLiteral("%1/%2/%3").arg(cls, g->objectName()).arg(c);
                const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
                if (h->isVisible() && !caption.contains(QLatin1Char('\n')) && hfm.horizontalAdvance(caption) + hmargin > width && !f.cut.count(key))
                    f.cut[key] = QStringLiteral("%1 (%2): caption \"%3\" in %4 px").arg(key, code, caption).arg(width).toStdString();
                for (int r : rows) {
                    const QModelIndex i = g->model()->index(r, c, g->rootIndex());
                    if (g->indexWidget(i) || i.data(Qt::DecorationRole).isValid() || i.data(Qt::CheckStateRole).isValid()) continue;
                    const QString text = cellText(g, i);
                    if (text.isEmpty() || text.contains(QLatin1Char('\n'))) continue;
                    const QVariant font = i.data(Qt::FontRole);
                    const QFontMetrics fm = font.isValid() ? QFontMetrics(font.value<QFont>()) : cfm;
                    if (fm.horizontalAdvance(text) + cmargin > width && !f.cut.count(key))
                        f.cut[key] = QStringLiteral("%1 (%2): \"%3\" in %4 px").arg(key, code, text).arg(width).toStdString();
                }
            }
        }
    }

    // Amounts show in one form, "10.400,00": never ungrouped with decimals ("10400,00"), and in a
    // column of grouped amounts never "2420" or "150,5".
    void checkAmounts(QWidget* w)
    {
        static const QRegularExpression ungrouped(QStringLiteral("^-?\\d{4,}[,.]\\d+$"));
        static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
        static const QRegularExpression number(QStringLiteral("^-?\\d+(,\\d+)?$"));
        const QString cls = className(w);
        auto note = [&](const QString& where, const QString& text) {
            const QString key = cls + QLatin1Char('/') + where;
            if (!f.ungrouped.count(key)) f.ungrouped[key] = QStringLiteral("%1 (%2): \"%3\"").arg(key, code, text).toStdString();
        };
        // The totals a window shows take one form: never "0" or "2420" beside "0,00".
        static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
        QStringList wholeTotals;
        bool decimalTotals = false;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || (!e->isReadOnly() && e->isEnabled()) || inComposite(e, w)) continue;
            const QString t = e->text().trimmed();
            if (ungrouped.match(t).hasMatch()) note(e->objectName(), e->text());
            static const QRegularExpression stock(QStringLiteral("stock|sock"), QRegularExpression::CaseInsensitiveOption);
            if (!e->objectName().contains(QLatin1String("total"), Qt::CaseInsensitive) || stock.match(e->objectName()).hasMatch())
                continue; // a total of stock is a quantity
            if (whole.match(t).hasMatch()) wholeTotals << e->objectName() + QStringLiteral(" \"") + t + QLatin1Char('"');
            decimalTotals = decimalTotals || amount.match(t).hasMatch();
        }
        if (decimalTotals)
            for (const QString& t : wholeTotals) note(t.section(QLatin1Char(' '), 0, 0), t + QStringLiteral(" beside totals with decimals"));
        for (QTableView* g : w->findChildren<QTableView*>()) {
            if (!g->isVisible() || !g->model() || inComposite(g, w)) continue;
            const QList<int> rows = rowsOnView(g);
            for (int c = 0; c < g->model()->columnCount(g->rootIndex()); ++c) {
                if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
                QStringList texts;
                bool amounts = false;
                for (int r : rows) {
                    const QString t = cellText(g, g->model()->index(r, c, g->rootIndex())).trimmed();
                    texts << t;
                    amounts = amounts || (amount.match(t).hasMatch() && t.contains(QLatin1Char('.')));
                }
                const QString where = QStringLiteral("%1/%2").arg(g->objectName(), g->model()->headerData(c, Qt::Horizontal).toString());
                for (const QString& t : texts)
                    if (ungrouped.match(t).hasMatch() || (amounts && number.match(t).hasMatch() && !amount.match(t).hasMatch())) {
                        note(where, t);
                        break;
                    }
            }
        }
    }

    static bool clickSearch(QWidget* w)
    {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QString text = b->text().remove(QLatin1Char('&')).trimmed();
            if (!b->isEnabled() || !b->isVisible() || inComposite(b, w)) continue;
            if (!b->objectName().startsWith(QLatin1String("cmdBuscar"), Qt::CaseInsensitive) && text != QLatin1String("Buscar")) continue;
            try {
                b->click();
            } catch (...) {
                return false; // a search that needs what was not typed
            }
            settle();
            return true;
        }
        return false;
    }

    // Escape from the window's first control closes it (nothing was typed): a control that gives
    // Escape its own action takes it first, so up to three Escapes from wherever the focus goes.
    void checkEscape(QPointer<QWidget> w)
    {
        const QString cls = className(w);
        if (!hasEscapeGuard(w)) {
            f.escapeKept[cls] = QStringLiteral("%1 (%2): no Escape guard").arg(cls, code).toStdString();
            return;
        }
        QWidget* first = nullptr;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(c) && !inComposite(c, w)) {
                first = c;
                break;
            }
        QPointer<QWidget> target = first ? first : w.data();
        // With a digit typed into its first text box, an entry window never closes without asking.
        const QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
        const bool entry = std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* b) {
            return b->objectName().contains(QLatin1String("Guardar"), Qt::CaseInsensitive);
        });
        auto* box = qobject_cast<QLineEdit*>(first);
        if (entry && box && !box->isReadOnly() && msgs) {
            box->setFocus();
            const QString before = box->text();
            QTest::keyClick(box, Qt::Key_1);
            settle();
            if (w && box && box->text() != before && w->isVisible() && QApplication::activeModalWidget() == nullptr) {
                // `cerrar` with No as the answer: a window that asked and stayed counts in `asked`;
                // one that closed without asking is recorded in `lost` (`como`: %3, the box typed).
                const auto noSinPreguntar = [&](const std::function<void()>& cerrar, std::map<QString, std::string>& lost,
                                                int& asked, const QString& como) {
                    const size_t mark = msgs->shown.size();
                    cerrar();
                    settle();
                    bool pregunto = false;
                    for (size_t i = mark; i < msgs->shown.size(); ++i)
                        pregunto = pregunto || msgs->shown[i].text == QStringLiteral("¿Desea salir sin guardar los datos ingresados?");
                    if (!w || !w->isVisible())
                        lost[cls] = como.arg(cls, code, first->objectName()).toStdString();
                    else if (pregunto)
                        ++asked;
                };
                msgs->answer = vbNo;
                noSinPreguntar([&] { QTest::keyClick(box, Qt::Key_Escape); }, f.escapeLost, f.asked,
                               QStringLiteral("%1 (%2): Escape closed it with \"1\" typed into %3, without asking"));
                // Its "Salir" asks the same, and No keeps it and the digit.
                QAbstractButton* salir = nullptr;
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (b->isVisible() && b->isEnabled() && !inComposite(b, w) &&
                        (b->objectName() == QLatin1String("cmdSalir") || b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Salir")))
                        salir = b;
                if (salir && w && w->isVisible())
                    noSinPreguntar([&] { QTest::mouseClick(salir, Qt::LeftButton); }, f.salirLost, f.salirAsked,
                                   QStringLiteral("%1 (%2): Salir dropped \"1\" typed into %3 without asking"));
                // Its close box asks the same, and No keeps it and the digit.
                if (w && w->isVisible() && box && box->text() != before)
                    noSinPreguntar(
                        [&] {
                            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                                sub->close();
                            } else if (QWindow* handle = w->windowHandle()) {
                                QCloseEvent e;
                                QApplication::sendEvent(handle, &e);
                            }
                        },
                        f.closeLost, f.closeAsked, QStringLiteral("%1 (%2): its close box dropped \"1\" typed into %3 without asking"));
                msgs->answer = vbYes;
            }
        }
        if (!w || !w->isVisible()) {
            if (msgs) msgs->answer = vbOK;
            return;
        }
        if (target) target->setFocus();
        for (int i = 0; i < 3 && w && w->isVisible(); ++i) {
            QWidget* to = w->focusWidget() && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : target.data();
            if (!to) to = w;
            QTest::keyClick(to, Qt::Key_Escape);
            settle();
        }
        if (msgs) msgs->answer = vbOK;
        if (w && w->isVisible())
            f.escapeKept[cls] = QStringLiteral("%1 (%2): Escape from %3 left it open").arg(cls, code, first ? first->objectName() : QStringLiteral("the window")).toStdString();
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
        checkCells(w);
        checkAmounts(w);
        f.probed << cls;
        if (revealHidden(w) > 0 && w) {
            ++f.states;
            checkFrame(w, "with its hidden parts shown");
            checkButtons(w); // those of its later steps
            checkCells(w);
            checkAmounts(w);
        }
        // A search window's lists fill once it searches: its grids are looked at again.
        if (w && clickSearch(w) && w && w->isVisible()) {
            checkCells(w);
            checkAmounts(w);
        }
        if (w && w->isVisible()) checkEscape(w);
    }
};

class MenuWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program's display helpers, as main() installs them, before any window shows.
        installGridFit(*qApp);
        installAmountGrouping(*qApp);
        s_world = new qvtest::AppWindowsWorld(QStringLiteral("qvt_pantalla"));
        s_main = s_world->main();
        g_main = s_main;
        s_findings = new Findings;
        walk(*s_findings);
    }
    static void TearDownTestSuite()
    {
        g_main = nullptr;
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
        Probe probe{f, {}, &msgs};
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

TEST_F(MenuWindows, NoGridOnViewCutsACaptionOrAValue)
{
    std::fprintf(stderr, "grids seen %d, cells %d\n", s_findings->grids, s_findings->cells);
    EXPECT_GT(s_findings->grids, 50);
    for (const auto& [key, what] : s_findings->cut) ADD_FAILURE() << "cut: " << what;
}

TEST_F(MenuWindows, AmountsShowGroupedInOneForm)
{
    for (const auto& [key, what] : s_findings->ungrouped) ADD_FAILURE() << "ungrouped amount: " << what;
}

TEST_F(MenuWindows, EscapeClosesEveryWindowWithNothingTyped)
{
    for (const auto& [cls, what] : s_findings->escapeKept) {
        if (kEscapeOwnAction.count(cls)) continue;
        ADD_FAILURE() << what;
    }
}

TEST_F(MenuWindows, EscapeAsksBeforeAnEntryWindowDropsTypedData)
{
    EXPECT_GT(s_findings->asked, 20);
    for (const auto& [cls, what] : s_findings->escapeLost) ADD_FAILURE() << what;
}

TEST_F(MenuWindows, SalirAsksBeforeAnEntryWindowDropsTypedData)
{
    EXPECT_GT(s_findings->salirAsked, 20);
    for (const auto& [cls, what] : s_findings->salirLost) ADD_FAILURE() << what;
}

TEST_F(MenuWindows, TheCloseBoxAsksBeforeAnEntryWindowDropsTypedData)
{
    EXPECT_GT(s_findings->closeAsked, 20);
    for (const auto& [cls, what] : s_findings->closeLost) ADD_FAILURE() << what;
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
