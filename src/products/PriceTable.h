#pragma once
#include "core/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

class QTableView;

namespace qv {

// An in-memory table of the price screens (price-list rows, the bulk update's products, the
// supplier price-update rows): a Recordset of named, typed columns, opened empty, and the grid
// model that shows it. On top of the recordset it keeps:
//  - a lasting row filter ("[col]=value"): while it is set only the rows that pass it are
//    counted, visited by the cursor and shown in the grid, until clearFilter or a new table;
//  - a cursor over the rows that pass (MoveFirst, MoveNext, eof, value/setValue of the current
//    row), as the batch stores walk it;
//  - editable columns: a typed cell is written into the row and onEdit hears it.
// Rows are addressed by their position in the recordset (`row`), whatever the filter.
class PriceTable : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString name;
        QMetaType type;
    };
    explicit PriceTable(const QList<Column>& columns, QObject* parent = nullptr);

    RecordsetPtr recordset() const { return m_rs; }
    int columnIndex(const QString& name) const; // -1 when absent
    QStringList columnNames() const { return m_rs->fieldNames(); }

    // Rows that pass the filter (every row without one).
    int RecordCount() const { return int(m_visible.size()); }
    // Every row, filtered or not.
    int totalRows() const { return m_rs->RecordCount(); }
    // The recordset row of the i-th row that passes the filter.
    int rowAt(int i) const { return m_visible.value(i, -1); }

    // Cursor over the rows that pass the filter.
    void MoveFirst() { m_pos = 0; }
    void MoveNext() { if (m_pos < RecordCount()) ++m_pos; }
    bool eof() const { return m_pos >= RecordCount(); }
    int position() const { return m_pos; }
    void setPosition(int i) { m_pos = i; }
    // The current row's recordset row; -1 at the end.
    int current() const { return eof() ? -1 : m_visible.at(m_pos); }
    // Values of the current row; throws qv::Error at the end or for an unknown column.
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& v);

    QVariant at(int row, const QString& column) const;
    void setAt(int row, const QString& column, const QVariant& v);

    // Appends a row of nulls (values by column name), makes it current, answers its row. A row
    // that the filter would hide is added all the same and stays hidden.
    int addRow(const QVariantMap& values = {});
    void deleteRow(int row);
    void clear();

    // "[column]=value": a lasting filter; the cursor goes to the first row that passes.
    void setFilter(const QString& column, const QVariant& equals);
    void clearFilter();
    bool isFiltered() const { return m_filterCol >= 0; }

    // --- The grid.
    void setEditable(const QStringList& columns);
    bool isEditable(const QString& column) const { return m_editable.contains(columnIndex(column)); }
    // Shown text of a cell (default: numbers in the Argentine form as they stand, Booleans as
    // "SI"/"NO"); formats per column ("amount": the session's amount format).
    void setFormat(const QString& column, const QString& pattern);
    void setAlignment(const QString& column, Qt::Alignment a);
    // Called after a typed cell was written into the row (row of the recordset).
    std::function<void(int row, const QString& column)> onEdit;
    // Tells the grid that rows or values changed behind its back.
    void refresh();
    // Binds the grid to this table: caption (the grid's "Caption" property), widths in twips of
    // the named columns, hidden columns.
    void bind(QTableView* grd, const QString& caption, const QList<QPair<QString, int>>& widths,
              const QStringList& hidden);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rebuildVisible();
    bool passes(int row) const;
    int col(const QString& name) const; // throws when absent

    RecordsetPtr m_rs;
    QList<int> m_visible;
    int m_pos = 0;
    int m_filterCol = -1;
    QVariant m_filterValue;
    QSet<int> m_editable;
    QMap<int, QString> m_formats;
    QMap<int, Qt::Alignment> m_align;
};

} // namespace qv
