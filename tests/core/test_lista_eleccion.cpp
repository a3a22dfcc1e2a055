// A pick list's choice (alElegirEnLista): an item is chosen once it is current and selected,
// once per choice, whether the mouse chose it (current first, selected next) or the keys and
// setCurrentRow (both at once); clearing the selection chooses nothing.
#include "core/ListaRapida.h"

#include <QApplication>
#include <QListWidget>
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
