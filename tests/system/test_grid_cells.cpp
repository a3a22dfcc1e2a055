// A grid cell that refuses what was typed keeps its value and the grid keeps working: the refusal
// is said once the grid is done with the editor, never from inside the commit.
#include "MessageRecorder.h"
#include "core/CellDelegate.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "purchasing/clsAppComprasRemito.h"
#include "core/DocumentGridModel.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qv;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Answers messages as a real message box does: the box takes the focus and runs its own event
// loop until the user presses Aceptar.
using ModalMessages = qvtest::ModalMessageRecorder;

QLineEdit* cellEditor(QTableView* grid) { return grid->viewport()->findChild<QLineEdit*>(); }

// The goods-received grid as its window lays it out (Enter moves to the next control), with one
// pending line; types into "Cant. Recibida" and presses Return.
struct ReceiptGrid {
    QWidget form;
    QTableView* grid = new QTableView(&form);
    QLineEdit* after = new QLineEdit(&form);
    clsAppComprasRemito remito;
    int col = -1;

    ReceiptGrid()
    {
        auto* lay = new QVBoxLayout(&form);
        lay->addWidget(grid);
        lay->addWidget(after);
        remito.IniciaGrillaProductos(grid);
        remito.rsProductos->appendRow(QVariantList{1, QStringLiteral("7"), QStringLiteral("P1"), QStringLiteral("AB0001"), QStringLiteral("Tornillo"),
                                       QVariant::fromValue(Currency(10)), QVariant::fromValue(Currency(10)), QString(), 3, 0});
        remito.linesModel()->refresh();
        col = remito.rsProductos->fieldIndex(QStringLiteral("Cant. Recibida"));
        installEnterAsTab(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        settle();
    }
    QModelIndex cell() const { return grid->model()->index(0, col); }
    Currency stored() const { return CCur(remito.rsProductos->at(0, col)); }
    void type(const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(cell());
        if (!cellEditor(grid)) grid->edit(cell());
        QLineEdit* ed = cellEditor(grid);
        ASSERT_NE(ed, nullptr);
        ed->setFocus();
        ed->selectAll();
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        settle();
    }
};

TEST(GridCells, ARefusedReceivedQuantityKeepsItsValueAndTheNextEntryIsStored)
{
    ModalMessages msgs;
    ReceiptGrid g;
    // The letter is refused at once, in words, with the entry it ends: the cell keeps its 10,
    // never the 5 typed before the letter, nor 0, nor a remembered refusal. (Its product, not
    // listed without a server, counts whole units: the whole-number rule speaks.)
    g.type(QStringLiteral("5a"));
    EXPECT_EQ(g.stored(), Currency(10));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0], typingProblem(QStringLiteral("5a"), NumberWhole, QStringLiteral("Cant. Recibida")));
    // A good number goes in.
    g.type(QStringLiteral("7"));
    EXPECT_EQ(g.stored(), Currency(7));
    EXPECT_EQ(msgs.shown.size(), 1u);
    // A minus sign is refused in words: the 3 typed behind it goes with it, the cell keeps its 7.
    g.type(QStringLiteral("-3"));
    EXPECT_EQ(g.stored(), Currency(7));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1], negativeNumberMessage(QStringLiteral("Cant. Recibida")));
}

// A model that refuses a cell with its own message (asked while the grid commits) waits for the
// commit to end too, and is shown once.
TEST(GridCells, AMessageAskedDuringTheCommitIsShownAfterItOnce)
{
    ModalMessages msgs;
    ReceiptGrid g;
    g.remito.linesModel()->setCommitCheck([](int, const QString&, const QVariant& v) {
        if (CCur(v) <= Currency(20)) return true;
        MsgBox(QStringLiteral("Recibe más de lo pedido"), vbExclamation);
        return false;
    });
    g.type(QStringLiteral("25"));
    EXPECT_EQ(g.stored(), Currency(10));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0], QStringLiteral("Recibe más de lo pedido"));
    g.type(QStringLiteral("12"));
    EXPECT_EQ(g.stored(), Currency(12));
}

// Amounts in grids: one line, the amount form, dates as dd/mm/yyyy whatever the machine's locale.
TEST(GridCells, NumbersAndDatesAreShownInTheArgentineForm)
{
    CellDelegate d;
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(d.displayText(5000.0, en), QStringLiteral("5.000,00"));
    EXPECT_EQ(d.displayText(QVariant::fromValue(Currency::fromString(QStringLiteral("1234.5"))), en), QStringLiteral("1.234,50"));
    EXPECT_EQ(d.displayText(QDate(2026, 12, 18), en), QStringLiteral("18/12/2026"));
    QTableView grid;
    grid.ensurePolished();
    EXPECT_FALSE(grid.wordWrap());
    EXPECT_TRUE(qobject_cast<CellDelegate*>(grid.itemDelegate()));
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);
    EXPECT_EQ(QLocale().territory(), QLocale::Argentina);
}

} // namespace
