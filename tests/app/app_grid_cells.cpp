// Every window the app tests open (through the menus, then every other registered window), as
// the administrator over a firm's day of data: each editable number cell of its grids is typed
// "2a", a minus sign where its column takes no negative and a fraction where it takes whole
// numbers; each time the cell keeps its value and the clerk is told why. A cell counts as a number
// cell when its column has a number rule or the cell holds a number. A grid of the program's table
// models that opens empty is given one row (zeros in its number columns) for the typing, so that
// the grids a window fills later (a document's lines) are typed into as well. Each decimal cell
// also takes "2.5" as two and a half and "1.000,50" as typed, or keeps its value with a word why.
#include "AppWindows.h"
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "core/CellDelegate.h"
#include "core/DocumentGridModel.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/SubRecordTable.h"
#include "products/FamiliaGridModel.h"
#include "products/PriceTable.h"
#include "sales/collections/CobrosGridModel.h"
#include "suppliers/MemoryTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qv;

namespace {

// One row of zeros in the number columns of a table, nulls elsewhere.
void appendZeros(Recordset& rs)
{
    QVariantList row;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const int t = rs.fieldType(c).id();
        if (t == QMetaType::Int) row << QVariant(0);
        else if (t == QMetaType::LongLong) row << QVariant(qlonglong(0));
        else if (t == QMetaType::Short) row << QVariant::fromValue(short(0));
        else if (t == QMetaType::Double || t == QMetaType::Float) row << QVariant(0.0);
        else if (t == qMetaTypeId<Currency>()) row << QVariant::fromValue(Currency());
        else row << QVariant();
    }
    rs.appendRow(row);
}

// A row of zeros appended to a model's table, in the columns that hold numbers by their type or by
// the model's number rule.
template <class Model> void appendZeros(Model* m)
{
    Recordset& rs = *m->recordset();
    appendZeros(rs);
    m->refresh();
    for (int c = 0; c < rs.fieldCount(); ++c)
        if (rs.at(0, c).isNull() && m->index(0, c).data(NumberRuleRole).isValid()) rs.setAt(0, c, QVariant(0));
    m->refresh();
}

// Gives an empty grid of one of the program's table models a row to type into; false when the
// model is none of them or already has rows.
bool giveARow(QAbstractItemModel* m)
{
    if (m->rowCount() > 0) return false;
    if (auto* d = qobject_cast<DocumentGridModel*>(m); d && d->recordset()) {
        appendZeros(d);
    } else if (auto* c = qobject_cast<CobrosGridModel*>(m); c && c->recordset()) {
        appendZeros(c);
    } else if (auto* f = qobject_cast<FamiliaGridModel*>(m); f && f->recordset()) {
        appendZeros(f);
    } else if (auto* p = qobject_cast<PriceTable*>(m)) {
        p->addRow();
    } else if (auto* t = qobject_cast<MemoryTable*>(m)) {
        t->appendRow();
    } else if (auto* r = qobject_cast<SubRecordTable*>(m)) {
        r->appendRow({});
    } else {
        return false;
    }
    return m->rowCount() > 0;
}

// Quantity cells of the order and quote lines, which their windows make whole as a typed quantity
// ("2.5" is 2, halves to the even number): the order lines' rule of quantities.
const QSet<QString> kMadeWhole = {QStringLiteral("frmVentasCargarNotaPedido/grdProductos/Cantidad"),
                                  QStringLiteral("frmVentasCargarNotaPedidoMonedas/grdProductos/Cantidad"),
                                  QStringLiteral("frmVentasCargarPresupuesto/grdProductos/Cant.")};

struct Finding {
    std::string where, what;
};

struct GridProbe {
    qvtest::MessageRecorder& msgs;
    std::vector<Finding> faults;
    QSet<QString> probed, cellsSeen;
    int cells = 0, synthetic = 0, amounts = 0;

    void type(const QString& where, QAbstractItemView* view, const QModelIndex& ix, const QString& typed)
    {
        const QVariant before = ix.data(Qt::EditRole);
        const size_t shown = msgs.shown.size();
        if (!qvtest::typeIntoCell(view, ix, typed)) return;
        qvtest::settleWindows(3);
        if (ix.data(Qt::EditRole) != before)
            faults.push_back({where.toStdString(), QStringLiteral("\"%1\" changed the cell from \"%2\" to \"%3\"")
                                                       .arg(typed, before.toString(), ix.data(Qt::EditRole).toString())
                                                       .toStdString()});
        else if (msgs.shown.size() == shown)
            faults.push_back({where.toStdString(), QStringLiteral("\"%1\" was refused without a word").arg(typed).toStdString()});
    }

    // A decimal typed as a clerk types amounts ("2.5", "1.000,50"): the cell holds that number, or
    // the window says why not (a rule of its own); never another number without a word.
    void typeAmount(const QString& where, QAbstractItemView* view, const QModelIndex& ix, const QString& typed, double meant,
                    bool madeUpRow)
    {
        const QVariant before = ix.data(Qt::EditRole);
        const size_t shown = msgs.shown.size();
        try {
            if (!qvtest::typeIntoCell(view, ix, typed)) return;
            qvtest::settleWindows(3);
        } catch (const std::exception& e) {
            if (madeUpRow) return; // a check of the window's read a value the made-up row lacks
            faults.push_back({where.toStdString(), QStringLiteral("\"%1\" threw: ").arg(typed).toStdString() + e.what()});
            return;
        }
        ++amounts;
        double now = 0;
        const QString after = ix.data(Qt::EditRole).toString();
        if (msgs.shown.size() > shown) return; // refused in words (the cell back as the window's rule puts it)
        if (!parseNumber(after, &now) || std::abs(now - meant) > 1e-9)
            faults.push_back({where.toStdString(),
                              QStringLiteral("\"%1\" left \"%2\" (was \"%3\")").arg(typed, after, before.toString()).toStdString()});
    }

    void run(QWidget* window)
    {
        QPointer<QWidget> w = window;
        qvtest::settleWindows();
        if (!w || !w->isVisible()) return;
        const QString cls = qvtest::windowClassName(w);
        probed << cls;
        const QList<QPointer<QAbstractItemView>> views = [&] {
            QList<QPointer<QAbstractItemView>> l;
            for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
                bool calendario = false; // a calendar's own days are no grid of the window's
                for (QWidget* p = v->parentWidget(); p && p != w; p = p->parentWidget()) calendario = calendario || qobject_cast<QCalendarWidget*>(p);
                if (!calendario) l << v;
            }
            return l;
        }();
        for (const QPointer<QAbstractItemView>& view : views) {
            if (!w || !w->isVisible()) return; // a cell's handler closed the window
            if (!view || !view->model() || !view->isVisibleTo(w)) continue;
            QAbstractItemModel* m = view->model();
            // A row made up here holds none of the values a window's own checks read (a balance, a
            // document): a check that fails on one of them is no fault of the typed number.
            const bool inventada = giveARow(m);
            if (inventada) ++synthetic;
            for (int c = 0; c < m->columnCount() && view; ++c) {
                const QString where = cls + QLatin1Char('/') + view->objectName() + QLatin1Char('/') +
                                      m->headerData(c, Qt::Horizontal).toString();
                if (cellsSeen.contains(where)) continue;
                for (int r = 0; r < qMin(m->rowCount(), 50) && view; ++r) {
                    const QModelIndex ix = m->index(r, c);
                    if (!(ix.flags() & Qt::ItemIsEditable) || !(ix.flags() & Qt::ItemIsEnabled)) continue;
                    const QVariant rule = ix.data(NumberRuleRole);
                    const QString text = ix.data(Qt::EditRole).toString().trimmed();
                    if (!rule.isValid() && !IsNumeric(text)) continue;
                    cellsSeen << where;
                    ++cells;
                    type(where, view, ix, QStringLiteral("2a"));
                    if (rule.isValid() && view && !(rule.toInt() & NumberNegative)) type(where, view, m->index(r, c), QStringLiteral("-2"));
                    if (rule.isValid() && view && (rule.toInt() & NumberWhole)) type(where, view, m->index(r, c), QStringLiteral("1,5"));
                    if (rule.isValid() && view && !(rule.toInt() & NumberWhole) && !kMadeWhole.contains(where)) {
                        typeAmount(where, view, m->index(r, c), QStringLiteral("2.5"), 2.5, inventada);
                        if (view) typeAmount(where, view, m->index(r, c), QStringLiteral("1.000,50"), 1000.5, inventada);
                    }
                    break;
                }
            }
        }
    }
};

class GridCells : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_world = new qvtest::AppWindowsWorld(QStringLiteral("qvt_celdas"));
        s_msgs = new qvtest::MessageRecorder;
        s_probe = new GridProbe{*s_msgs};
        s_windows = qvtest::walkAllWindows(
            s_world->main(), [](QWidget* w, const QString&) { s_probe->run(w); },
            [](const QString& cls) { return s_probe->probed.contains(cls); });
    }
    static void TearDownTestSuite()
    {
        delete s_probe;
        s_probe = nullptr;
        delete s_msgs;
        s_msgs = nullptr;
        delete s_world;
        s_world = nullptr;
    }
    static inline qvtest::AppWindowsWorld* s_world = nullptr;
    static inline qvtest::MessageRecorder* s_msgs = nullptr;
    static inline GridProbe* s_probe = nullptr;
    static inline int s_windows = 0;
};

} // namespace

TEST_F(GridCells, EveryNumberCellRefusesWhatItsBoxWouldRefuseInWords)
{
    EXPECT_GT(s_windows, 150);
    EXPECT_GT(s_probe->cells, 0);
    std::fprintf(stderr, "note: %d number cells typed in %d windows (%d grids given a row), %d amounts typed as a clerk types them\n",
                 s_probe->cells, s_windows, s_probe->synthetic, s_probe->amounts);
    for (const Finding& f : s_probe->faults) ADD_FAILURE() << f.where << ": " << f.what;
}
