#pragma once
#include "MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace qvtest {

// A document search whose customer code box `txtCodigo` filters `ListView1`, 0 meaning every
// customer. `leave` makes the window hear the box left (focus-out or end of editing) and `id`
// reads a row's document id.
struct CustomerCodeSearch {
    QWidget* window = nullptr;
    std::function<void(QLineEdit*)> leave;
    std::function<int(QTreeWidgetItem*)> id;
    MessageRecorder* messages = nullptr;
};

// Runs "Buscar" after leaving the box with each text: the customer's code lists `ofCustomer`;
// an empty box and a 0 show "0" and list `every`; a code of no customer and letters stay as typed,
// list nothing and say so.
inline void expectCustomerCodeFilter(const CustomerCodeSearch& s, int customer, const QSet<int>& ofCustomer, const QSet<int>& every)
{
    auto* code = s.window->findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    auto* search = s.window->findChild<QPushButton*>(QStringLiteral("cmbBuscar"));
    auto* list = s.window->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_TRUE(code && search && list);
    const QString notice = QStringLiteral("No se encontró el cliente: elíjalo de la lista o escriba su código. Con el código en 0 se "
                                          "busca en todos los clientes.");
    const struct {
        QString typed;
        QSet<int> listed;
        QString box;
        bool notifies;
    } cases[] = {
        {QString::number(customer), ofCustomer, QString::number(customer), false},
        {QString(), every, QStringLiteral("0"), false},
        {QStringLiteral(" 0 "), every, QStringLiteral("0"), false},
        {QStringLiteral("999999"), {}, QStringLiteral("999999"), true},
        {QStringLiteral("abc"), {}, QStringLiteral("abc"), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        list->clear();
        s.messages->shown.clear();
        code->setText(k.typed);
        s.leave(code);
        EXPECT_EQ(code->text(), k.box);
        search->click();
        QSet<int> ids;
        for (int i = 0; i < list->topLevelItemCount(); ++i) ids << s.id(list->topLevelItem(i));
        EXPECT_EQ(ids, k.listed);
        QStringList texts;
        for (const auto& m : s.messages->shown) texts << m.text;
        EXPECT_EQ(texts, k.notifies ? QStringList{notice} : QStringList{});
    }
}

// The ways a window hears its code box left.
inline void leaveByFocus(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}
inline void leaveByEditing(QLineEdit* box) { emit box->editingFinished(); }

} // namespace qvtest
