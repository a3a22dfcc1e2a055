#pragma once
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyleOptionViewItem>

namespace qvtest {

// Types `text` into a grid cell as a clerk does: into the editor the view's delegate opens on the
// cell, over what it shows, then committed the way the view commits it. Answers false when the
// cell opens no line editor (nothing was typed).
inline bool typeIntoCell(QAbstractItemView* view, const QModelIndex& ix, const QString& text)
{
    QAbstractItemDelegate* d = view->itemDelegateForIndex(ix);
    if (!d) return false;
    QWidget* ed = d->createEditor(view->viewport(), QStyleOptionViewItem(), ix);
    auto* line = qobject_cast<QLineEdit*>(ed);
    if (!line) {
        delete ed;
        return false;
    }
    d->setEditorData(line, ix);
    line->setText(text);
    d->setModelData(line, view->model(), ix);
    delete ed;
    return true;
}

} // namespace qvtest
