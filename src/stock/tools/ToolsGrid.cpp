/*
 * Makes chosen columns of a recordset grid editable in place. bindToolsGrid installs a
 * ToolsGridModel whose editable set decides which cells open an editor, carry a number rule and
 * accept a value. An accepted edit passes through the optional commit function and then into the
 * recordset. PuntoComaDelegate fills the line editors and turns a typed period into a comma.
 */
#include "stock/tools/ToolsGrid.h"

#include "core/CellDelegate.h"

#include "core/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace qv::stock {

Qt::ItemFlags ToolsGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = StockGridModel::flags(index);
    if (index.isValid() && editable.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ToolsGridModel::data(const QModelIndex& index, int role) const
{
    if (role == NumberRuleRole)
        return index.isValid() && editable.contains(index.column()) && recordset() ? numberRuleForType(recordset()->fieldType(index.column()))
                                                                               : QVariant();
    return StockGridModel::data(index, role);
}

bool ToolsGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !editable.contains(index.column()) || !recordset()) return false;
    QVariant v = value;
    if (commit) {
        // commit may return a value other than the typed one, and that value is stored. An invalid
        // QVariant refuses the edit, leaving the recordset untouched.
        v = commit(index.row(), index.column(), value);
        if (!v.isValid()) return false;
    }
    recordset()->setAt(index.row(), index.column(), v);
    emit dataChanged(index, index);
    return true;
}

void ToolsGridModel::refresh()
{
    // An empty reset makes the views reread every cell after the recordset changed behind the
    // model; it also drops the current cell and the selection.
    beginResetModel();
    endResetModel();
}

ToolsGridModel* bindToolsGrid(QTableView* grid, RecordsetPtr rs, const QSet<int>& editable)
{
    QAbstractItemModel* old = grid->model();
    auto* model = new ToolsGridModel(std::move(rs), grid);
    model->editable = editable;
    grid->setModel(model);
    // setModel does not delete the previous model. Only one parented to this grid is removed, so a
    // model owned elsewhere survives, and deleteLater waits for the event loop in case the old
    // model is still in use further up the call.
    if (old && old->parent() == grid) old->deleteLater();
    grid->setEditTriggers(editable.isEmpty() ? QAbstractItemView::NoEditTriggers
                                             : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                                                   | QAbstractItemView::EditKeyPressed);
    grid->setSelectionBehavior(editable.isEmpty() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Binding shows every column again, so callers must hide columns after this call, not before.
    for (int c = 0; c < model->columnCount(); ++c) grid->setColumnHidden(c, false);
    return model;
}

void refreshToolsGrid(QTableView* grid)
{
    if (auto* m = qobject_cast<ToolsGridModel*>(grid->model())) m->refresh();
}

QWidget* PuntoComaDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* w = CellDelegate::createEditor(parent, option, index);
    // The filter sees the editor's keys before the editor does. createEditor is const while
    // installEventFilter needs a mutable object, hence the cast.
    if (w) w->installEventFilter(const_cast<PuntoComaDelegate*>(this));
    return w;
}

void PuntoComaDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        le->setText(CStr(index.data(Qt::EditRole)));
        return;
    }
    CellDelegate::setEditorData(editor, index);
}

bool PuntoComaDelegate::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == QLatin1String(".")) {
            if (auto* le = qobject_cast<QLineEdit*>(o)) {
                // insert works at the cursor and replaces selected text, so typing 12.5 leaves
                // 12,5. Returning true keeps the period itself out of the field.
                le->insert(QStringLiteral(","));
                return true;
            }
        }
    }
    return CellDelegate::eventFilter(o, e);
}

} // namespace qv::stock
