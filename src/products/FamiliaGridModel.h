#pragma once
#include "core/Recordset.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>

namespace qv {

// Grid model over one working table of the product family form: the table's columns in order,
// then the button columns ("E", "B"...), each cell of which shows its caption and reports a
// click. Cells of the editable columns are typed into straight into the table; `onEdit` may
// repair or recompute the row afterwards. The form calls refresh() after it changed the table.
class FamiliaGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FamiliaGridModel(QStringList editable, QStringList buttons, QObject* parent = nullptr);

    void setRecordset(RecordsetPtr rs);
    RecordsetPtr recordset() const { return m_rs; }
    void refresh();

    // Column position of a table column or of a button column; -1 when absent.
    int column(const QString& name) const;
    // The button column's name when `col` is one, else an empty text.
    QString buttonAt(int col) const;

    // How a cell is shown (e.g. "SI" for a set flag); by default the grid's own number format.
    std::function<QVariant(const QString& column, const QVariant& value)> display;
    // Asked before a typed cell is written: false refuses the text and the cell keeps its value.
    std::function<bool(int row, const QString& column, const QString& text)> accept;
    // Called after a typed cell was written into the table.
    std::function<void(int row, const QString& column)> onEdit;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    RecordsetPtr m_rs;
    RecordsetModel m_plain; // the shared display of numbers
    QStringList m_editable, m_buttons;
};

} // namespace qv
