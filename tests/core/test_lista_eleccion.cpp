// A pick list's choice (alElegirEnLista): an item is chosen once it is current and selected,
// once per choice, whether the mouse chose it (current first, selected next) or the keys and
// setCurrentRow (both at once); clearing the selection chooses nothing. The quick-pick list under
// its box: Enter takes the entry the arrows reach whatever filter came first, letters go back to
// the box, the list floats over the form and closes when the box is left.
#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/SelectOnFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

TEST(ListaEleccion, AnItemIsChosenOnceWhenCurrentAndSelectedByMouseKeysOrCode)
{
    QListWidget lista;
    for (const char* t : {"uno", "dos", "tres"}) lista.addItem(QString::fromLatin1(t));
    QStringList elegidos;
    alElegirEnLista(&lista, &lista, [&](QListWidgetItem* it) {
        elegidos << (it ? it->text() + (it->isSelected() && lista.currentItem() == it ? QString() : QStringLiteral("?"))
                        : QStringLiteral("-"));
    });
    lista.resize(200, 120);
    lista.show();
    QApplication::setActiveWindow(&lista);
    QApplication::processEvents();
    auto clic = [&](int fila) {
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(fila)).center());
    };
    clic(1);
    clic(2);
    clic(2); // the item chosen already: nothing new
    lista.setFocus();
    QTest::keyClick(&lista, Qt::Key_Up);
    lista.setCurrentRow(0);
    lista.setCurrentRow(-1);
    EXPECT_EQ(elegidos, (QStringList{QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("dos"), QStringLiteral("uno"),
                                     QStringLiteral("-")}));
}

namespace {

// A form as the windows build one: a name box with its quick-pick list in the layout under it,
// a box below, a grid with its own Enter rule and a plain list; the window's own key filter is
// installed before Enter-as-Tab, which Qt then runs first.
struct FormaConLista : QObject {
    QWidget form;
    QLineEdit* caja = new QLineEdit(&form);
    QListWidget* lista = new QListWidget(&form);
    QLineEdit* abajo = new QLineEdit(&form);
    QTableWidget* grilla = new QTableWidget(3, 2, &form);
    QListWidget* simple = new QListWidget(&form);
    QLineEdit* ultima = new QLineEdit(&form);
    QStringList tomados;
    int enterEnGrilla = 0;

    FormaConLista()
    {
        auto* l = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{caja, lista, abajo, grilla, simple, ultima}) l->addWidget(w);
        simple->addItems({QStringLiteral("a"), QStringLiteral("b")});
        lista->hide();
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t.size() < 3) return;
            const QSignalBlocker quieta(lista);
            lista->clear();
            for (const char* n : {"PEREZ ANA", "PEREZ JUAN", "PEREZ LUIS"}) lista->addItem(QString::fromLatin1(n));
            lista->setVisible(true);
        });
        listaRapidaQueToma(caja, lista, [this](QListWidgetItem* it) { tomados << (it ? it->text() : QStringLiteral("-")); });
        enterPropio(grilla);
        grilla->installEventFilter(this);
        installEnterAsTab(&form);
        form.resize(300, 600);
        form.show();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == grilla && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                ++enterEnGrilla;
                grilla->setCurrentCell(grilla->currentRow() + 1, grilla->currentColumn());
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST(ListaRapida, EnterTakesTheEntryTheArrowsReachAndLettersGoBackToTheBox)
{
    FormaConLista f;
    f.caja->setFocus();
    QTest::keyClicks(f.caja, QStringLiteral("PER"));
    ASSERT_TRUE(f.lista->isVisible());
    QTest::keyClick(f.caja, Qt::Key_Down);
    EXPECT_TRUE(f.lista->hasFocus());
    QTest::keyClick(f.lista, Qt::Key_Down);
    f.tomados.clear();
    QTest::keyClick(f.lista, Qt::Key_Return);
    EXPECT_EQ(f.tomados.value(f.tomados.size() - 1), QStringLiteral("PEREZ JUAN"));
    EXPECT_FALSE(f.lista->isVisible());
    EXPECT_TRUE(f.caja->hasFocus()) << "Enter chose and went back to the box";

    // A letter typed in the list is the name's next letter: the box takes it and searches again.
    QTest::keyClick(f.caja, Qt::Key_End);
    QTest::keyClicks(f.caja, QStringLiteral("E"));
    ASSERT_TRUE(f.lista->isVisible());
    // A box that selects its text on entering (now and once the focus change is over) takes
    // the letters after its text, never over it.
    selectTextOnFocus({f.caja});
    f.lista->setFocus();
    const QString antes = f.caja->text();
    QTest::keyClicks(f.lista, QStringLiteral("Z"));
    EXPECT_TRUE(f.caja->hasFocus());
    QApplication::processEvents();
    QTest::keyClicks(f.caja, QStringLiteral("Y"));
    EXPECT_EQ(f.caja->text(), antes + QStringLiteral("ZY"));
}

TEST(ListaRapida, TheListFloatsUnderItsBoxAndClosesWhenTheBoxIsLeft)
{
    FormaConLista f;
    const QRect antes = f.abajo->geometry();
    f.caja->setFocus();
    QTest::keyClicks(f.caja, QStringLiteral("PER"));
    QApplication::processEvents();
    ASSERT_TRUE(f.lista->isVisible());
    EXPECT_EQ(f.abajo->geometry(), antes) << "the box below kept its place";
    EXPECT_EQ(f.lista->geometry().top(), f.caja->geometry().bottom() + 1);
    EXPECT_TRUE(f.lista->geometry().intersects(antes)) << "it lies over the box below";
    // Over it: the list is the last child drawn.
    EXPECT_EQ(f.form.children().last(), f.lista);
    f.abajo->setFocus();
    EXPECT_FALSE(f.lista->isVisible());
    // Into the list and out of it to another control closes it too.
    f.caja->setFocus();
    QTest::keyClicks(f.caja, QStringLiteral("E"));
    f.lista->setFocus();
    EXPECT_TRUE(f.lista->isVisible());
    f.ultima->setFocus();
    EXPECT_FALSE(f.lista->isVisible());
    // A click on an entry takes it and closes the list, so that it lies over nothing the clerk
    // clicks next.
    f.caja->setFocus();
    QTest::keyClicks(f.caja, QStringLiteral("Z"));
    ASSERT_TRUE(f.lista->isVisible());
    f.tomados.clear();
    QTest::mouseClick(f.lista->viewport(), Qt::LeftButton, {}, f.lista->visualItemRect(f.lista->item(2)).center());
    EXPECT_EQ(f.tomados.value(f.tomados.size() - 1), QStringLiteral("PEREZ LUIS"));
    EXPECT_FALSE(f.lista->isVisible());
}

TEST(EnterAsTab, AGridWithItsOwnEnterRuleKeepsItAndAPlainListMovesOn)
{
    FormaConLista f;
    f.grilla->setFocus();
    f.grilla->setCurrentCell(0, 1);
    QTest::keyClick(f.grilla, Qt::Key_Return);
    EXPECT_EQ(f.enterEnGrilla, 1);
    EXPECT_EQ(f.grilla->currentRow(), 1);
    EXPECT_EQ(f.grilla->currentColumn(), 1) << "Enter went to the next row, not the next column";
    EXPECT_TRUE(f.grilla->hasFocus());
    f.simple->setFocus();
    f.simple->setCurrentRow(0);
    QTest::keyClick(f.simple, Qt::Key_Return);
    EXPECT_TRUE(f.ultima->hasFocus()) << "an Enter the list has no use for moves on";
    f.abajo->setFocus();
    QTest::keyClick(f.abajo, Qt::Key_Return);
    EXPECT_TRUE(f.grilla->hasFocus());
}
