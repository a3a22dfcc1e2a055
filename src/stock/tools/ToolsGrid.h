#pragma once
#include "stock/StockGrid.h"

#include "core/CellDelegate.h"
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;

namespace qv::stock {

// The grids of the stock tools: a recordset's rows with some columns typed into in place. A
// typed value passes through `commit` (row, column, typed value) before it is stored; the
// value it answers is stored, an invalid one refuses the edit.
class ToolsGridModel : public StockGridModel {
    Q_OBJECT
public:
    using StockGridModel::StockGridModel;
    QSet<int> editable;
    std::function<QVariant(int row, int col, const QVariant& value)> commit;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Shows the recordset's rows again after they were changed outside the grid.
    void refresh();
};

// Binds rows to a grid (whole rows selected, one at a time); the editable columns are typed
// into by a key or a double click.
ToolsGridModel* bindToolsGrid(QTableView* grid, RecordsetPtr rs, const QSet<int>& editable = {});
// Shows a grid's rows again (no-op for a grid without a tools model).
void refreshToolsGrid(QTableView* grid);

// The cell editor of numeric columns: a typed "." becomes "," as the users type amounts.
class PuntoComaDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace qv::stock
