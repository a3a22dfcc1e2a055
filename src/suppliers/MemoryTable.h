#pragma once
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QTableView;

namespace qv {

// An in-memory table of the supplier windows (the product table of the price updates, the
// supplier list and the agreements; the discount selection; the code differences; an
// agreement's customers): named columns in a fixed order, rows kept in memory only, a current
// row that a bound grid follows, and an optional lasting row filter that hides the rows it
// refuses from every pass and from the grid. Row positions below are positions among the rows
// the filter lets through ("visible rows"); EOF is the position just past the last of them.
//
// It is its grid's model: the column captions are the column names, locked columns are read-only,
// and an edit commits the cell and raises cellEdited (the grid's AfterColUpdate).
class MemoryTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemoryTable(QStringList columns, QObject* parent = nullptr);

    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // --- Rows seen through the filter.
    int RecordCount() const { return int(m_visible.size()); }
    int totalRows() const { return int(m_rows.size()); }
    bool eof() const { return m_current >= RecordCount(); }
    int position() const { return m_current; }
    void setPosition(int pos);       // clamps to 0..RecordCount (EOF)
    void MoveFirst() { setPosition(0); }
    void MoveNext() { if (m_current < RecordCount()) setPosition(m_current + 1); }

    // The current row's values; throw qv::Error without a current row or with an unknown column.
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& v);
    // Any visible row, by position.
    QVariant at(int pos, const QString& column) const;
    void setAt(int pos, const QString& column, const QVariant& v);

    // Appends a row (values by column name, the others empty) and makes it current. When a filter
    // is on, the row shows only if the filter lets it through.
    void appendRow(const QVariantMap& values = {});
    void clearRows();

    // The lasting filter: a row shows while the predicate (given the row's values by name) holds.
    using Filter = std::function<bool(const MemoryTable&, int rowIndex)>;
    void setFilter(Filter f);
    void clearFilter();
    bool hasFilter() const { return bool(m_filter); }
    // Value of a stored row by its index among all rows (for filters).
    QVariant raw(int rowIndex, int col) const { return m_rows.at(rowIndex).at(col); }

    // Finds, from the first visible row, the row whose column equals the id (as integers) and
    // makes it current; false leaves the table at EOF.
    bool findId(const QString& column, qlonglong id);

    // Sorts the visible rows by a column, ascending or descending (texts compared without case,
    // numbers as numbers).
    void sortBy(const QString& column, bool ascending);

    // --- Grid binding.
    // Binds the grid: widths in twips (15 twips a pixel) per column, the hidden and locked columns,
    // right-aligned columns, and a caption (shown as the grid's tooltip and accessible name).
    void bind(QTableView* grd, const QList<QPair<QString, int>>& widths, const QStringList& hidden,
              const QStringList& locked, const QStringList& rightAligned = {}, const QString& caption = {});
    void setLocked(const QString& column, bool locked);
    void setHidden(QTableView* grd, const QString& column, bool hidden);
    // A column's display format: numbers shown with that many decimals in the Argentine form.
    void setDecimals(const QString& column, int decimals);
    // Columns whose edited text is kept as typed (codes); in the others a typed "." is the
    // decimal comma.
    void setTextColumns(const QStringList& columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A cell edited in the grid was committed (column name and its index); the edited row is current.
    void cellEdited(const QString& column, int colIndex);
    void currentRowChanged(int pos);

private:
    void rebuildVisible();
    int rowIndexAt(int pos) const;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_visible; // indexes into m_rows
    int m_current = 0;
    Filter m_filter;
    QSet<int> m_locked, m_right;
    QHash<int, int> m_decimals;
    QSet<int> m_text;
    QTableView* m_view = nullptr;
};

} // namespace qv
