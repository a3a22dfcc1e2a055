// Every window a menu opens, as the administrator: each of its date and number boxes (those the
// core knows as such) is typed a letter, a minus sign and "31/02/2026" and left; each time a
// message says why, the refused key is refused alone and the box keeps what was typed before it
// (or its value, when that is none). Grid cells of number columns are typed a letter through
// their delegate the same way. Nothing typed is read as another value. Every box for decimals
// takes "1.000,50" as typed and "2.5" and "2,5" as 2,5, whatever key filter its window adds.
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "SourceTreeProgram.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/CellDelegate.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Boxes that take a negative number on purpose ("window class/box").
const QSet<QString> kNegativeAllowed = {};
// Totals a window writes back at every change of the box (the purchase invoice's VAT total comes
// from its VAT grid): typed amounts do not stay in them.
const QSet<QString> kWrittenBack = {QStringLiteral("frmCompraCargarFactura/txtImpuestos")};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void focus(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

struct Probe {
    qvtest::MessageRecorder& msgs;
    QSet<QString> seen;
    int boxes = 0, cells = 0, grids = 0, amounts = 0;

    void typeInto(const QString& where, QLineEdit* box, const QString& typed)
    {
        // What the box holds once entered and left untouched (a form may write out a blank or a
        // zero its own way as the box is left): that is what it must hold after a refused entry.
        focus(box, QEvent::FocusIn);
        focus(box, QEvent::FocusOut);
        settle();
        const QString before = box->text();
        const size_t shown = msgs.shown.size();
        focus(box, QEvent::FocusIn);
        box->selectAll();
        // Key by key, as a clerk types: once a message is shown the keys that follow would go to
        // the message box. A refused key refuses the entry it ends: the box holds what it held as
        // it was entered, never a part of the entry.
        bool refusedAtKey = false;
        for (QChar c : typed) {
            QTest::keyClicks(box, QString(c));
            if (msgs.shown.size() > shown) {
                refusedAtKey = true;
                break;
            }
        }
        if (refusedAtKey) EXPECT_EQ(box->text(), before) << where.toStdString() << ": a refused key left a part of the entry";
        const QString kept = box->text();
        focus(box, QEvent::FocusOut);
        settle();
        const QString after = box->text();
        // Left, the box keeps what it holds when that is a value (as the form writes it), and
        // gets its old value back when it is not: never another value.
        double keptValue = 0, afterValue = 0;
        QDate keptDate, afterDate;
        const bool keptIsValue = !kept.trimmed().isEmpty() && kept != before &&
                                 (isDateBox(box) ? parseDate(kept, &keptDate) : numberProblem(kept, numberRules(box)).isEmpty() && parseNumber(kept, &keptValue));
        // (A code box whose form finds nothing under the code puts its old value back too.)
        const bool same = after == before ||
                          (keptIsValue && (isDateBox(box) ? parseDate(after, &afterDate) && afterDate == keptDate
                                                          : parseNumber(after, &afterValue) && afterValue == keptValue));
        EXPECT_TRUE(same) << where.toStdString() << ": \"" << typed.toStdString() << "\" left \"" << after.toStdString() << "\" (was \""
                          << before.toStdString() << "\", typed before the refusal \"" << kept.toStdString() << "\")";
        EXPECT_GT(msgs.shown.size(), shown) << where.toStdString() << ": \"" << typed.toStdString() << "\" was refused without a word";
    }

    // The one rule of typed amounts, whatever key filter of its own the window adds: a grouped
    // amount is kept as typed, a lone full stop is the decimal comma; neither is refused.
    void typeAmounts(const QString& where, QLineEdit* box)
    {
        for (const auto& [typed, shown] : {std::pair{"1.000,50", "1.000,50"}, std::pair{"2.5", "2,5"}, std::pair{"2,5", "2,5"}}) {
            const size_t before = msgs.shown.size();
            focus(box, QEvent::FocusIn);
            box->selectAll();
            for (QChar c : QString::fromLatin1(typed)) QTest::keyClicks(box, QString(c));
            const QString text = box->text();
            const size_t after = msgs.shown.size();
            focus(box, QEvent::FocusOut);
            settle();
            if (box->maxLength() < 8) continue; // a short box (a percentage of two digits) holds less
            EXPECT_EQ(after, before) << where.toStdString() << ": \"" << typed << "\" was refused: "
                                     << (after > before ? msgs.shown.back().text.toStdString() : std::string());
            EXPECT_EQ(text, QString::fromLatin1(shown)) << where.toStdString() << ": \"" << typed << "\" typed";
            ++amounts;
        }
    }

    void typeIntoCell(const QString& where, QAbstractItemView* view, const QModelIndex& ix)
    {
        QAbstractItemDelegate* d = view->itemDelegateForIndex(ix);
        EXPECT_TRUE(qobject_cast<CellDelegate*>(d)) << where.toStdString() << ": the cell is not edited through the core's delegate";
        if (!d) return;
        const QVariant before = ix.data(Qt::EditRole);
        const size_t shown = msgs.shown.size();
        if (!qvtest::typeIntoCell(view, ix, QStringLiteral("6a"))) return;
        settle();
        EXPECT_EQ(ix.data(Qt::EditRole), before) << where.toStdString() << ": \"6a\" changed the cell";
        EXPECT_GT(msgs.shown.size(), shown) << where.toStdString() << ": \"6a\" was refused without a word";
        ++cells;
    }

    void run(QWidget* window)
    {
        QPointer<QWidget> w = window;
        settle();
        if (!w) return; // the window closed itself as it loaded
        const QString cls = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (seen.contains(cls)) return;
        seen.insert(cls);
        const QList<QPointer<QLineEdit>> cajas = [&] {
            QList<QPointer<QLineEdit>> l;
            for (QLineEdit* b : w->findChildren<QLineEdit*>()) l << b;
            return l;
        }();
        for (const QPointer<QLineEdit>& box : cajas) {
            if (!box || box->isReadOnly() || !box->isEnabled() || !box->isVisibleTo(w)) continue;
            const bool fecha = isDateBox(box);
            const int rules = numberRules(box);
            if (!fecha && rules < 0) continue;
            const QString where = cls + QLatin1Char('/') + box->objectName();
            ++boxes;
            const bool menos = fecha || !((rules & NumberNegative) || kNegativeAllowed.contains(where));
            for (const QString& typed : {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("31/02/2026")})
                if (box && w && (menos || typed != QLatin1String("-"))) typeInto(where, box, typed);
            if (!w || !w->isVisible()) return; // a box's own handler closed the window
            if (box && !fecha && !(rules & NumberWhole) && !kWrittenBack.contains(where)) typeAmounts(where, box);
            if (!w || !w->isVisible()) return;
        }
        for (QTableView* grid : w->findChildren<QTableView*>()) {
            if (qobject_cast<QCalendarWidget*>(grid->parentWidget())) continue; // a calendar's own days
            // Every grid edits through the core's cell delegate and keeps amounts on one line.
            EXPECT_TRUE(qobject_cast<CellDelegate*>(grid->itemDelegate())) << (cls + QLatin1Char('/') + grid->objectName()).toStdString();
            EXPECT_FALSE(grid->wordWrap()) << (cls + QLatin1Char('/') + grid->objectName()).toStdString();
            ++grids;
        }
        for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = view->model();
            if (!m || m->rowCount() == 0) continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex ix = m->index(0, c);
                if (!ix.data(NumberRuleRole).isValid() || !(ix.flags() & Qt::ItemIsEditable)) continue;
                typeIntoCell(cls + QLatin1Char('/') + view->objectName() + QLatin1Char('/') + m->headerData(c, Qt::Horizontal).toString(),
                             view, ix);
            }
        }
    }
};

class WindowInputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = new qvtest::SourceTreeProgram(QStringLiteral("qvt_teclas")); }
    static void TearDownTestSuite()
    {
        delete s_program;
        s_program = nullptr;
    }
    static inline qvtest::SourceTreeProgram* s_program = nullptr;
};

TEST_F(WindowInputs, EveryDateAndNumberBoxRefusesWhatIsNotOneInWords)
{
    WindowRegistry& reg = WindowRegistry::instance();
    reg.clear();
    registerAllWindows();
    qvtest::MessageRecorder msgs;
    Probe probe{msgs};
    reg.setModalRunner([&](QWidget* w) { probe.run(w); });
    for (const MenuCodeEntry& e : menuCodeEntries()) {
        if (e.kind != MenuActionKind::Window || !*e.window) continue;
        const QString cls = QString::fromLatin1(e.window);
        if (!reg.isRegistered(cls) || probe.seen.contains(cls)) continue;
        SCOPED_TRACE(std::string(e.code) + " -> " + e.window);
        const QWidgetList tops = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(tops.cbegin(), tops.cend());
        try {
            QPointer<QWidget> w = reg.open(cls, e.shared, e.settings,
                                           e.modal ? WindowRegistry::Show::Modal : WindowRegistry::Show::Modeless);
            if (w && !e.modal) probe.run(w);
            if (w) w->close();
        } catch (...) {
            // Opening is the whole-system window test's business; here only typing counts.
        }
        settle();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible()) t->close();
        settle();
    }
    reg.setModalRunner({});
    reg.clear();
    // The windows hold dozens of such boxes; a run that found none found nothing.
    EXPECT_GT(probe.boxes, 50);
    EXPECT_GT(probe.amounts, 50);
    std::printf("%d boxes (%d amounts typed) and %d grid cells typed into, %d grids\n", probe.boxes, probe.amounts, probe.cells,
                probe.grids);
}

} // namespace
