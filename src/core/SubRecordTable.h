#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTableView;

namespace qv {

// One in-memory sub-record table of a master-file entry form (a customer's or a supplier's
// contacts, bank references, prizes...): named columns in a fixed order, rows in the order they
// were added, a current row, and for the keyed tables a row key (the column keyColumn, "Index"
// unless the owner names another) that starts at 1, grows by one per added row and is never
// reused. It is also the model of the entry form's grid: one column per table column captioned
// with its name, then a last column "B" whose current cell shows a delete button (deleteClicked).
class SubRecordTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kind { Text, Int32, Money, Double };
    struct Column {
        QString name;
        Kind kind = Text;
    };
    explicit SubRecordTable(QList<Column> columns, QObject* parent = nullptr);
    SubRecordTable(QList<Column> columns, QString keyColumn, QObject* parent = nullptr);

    int columnIndex(const QString& name) const;
    const QList<Column>& columns() const { return m_columns; }
    int RecordCount() const { return int(m_rows.size()); }
    QVariant value(int row, const QString& column) const;
    void setValue(int row, const QString& column, const QVariant& v);

    // Appends a row (values by column name; missing ones are empty) and makes it current.
    int appendRow(const QVariantMap& values);
    void removeRow(int row);
    // The next key of a keyed table, consumed.
    int takeNextKey() { return m_nextKey++; }
    // The row whose key column equals key, -1 when none.
    int rowOfKey(int key) const;

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // Binds a grid: widths in twips for the visible columns, read-only and hidden columns, and
    // the "B" delete column (245 twips) last.
    void bind(QTableView* grd, const QList<QPair<QString, int>>& widths, const QStringList& readOnly,
              const QStringList& hidden);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The delete button of a row was clicked (the row is the current row).
    void deleteClicked(int row);
    void currentRowChanged(int row);

private:
    QList<Column> m_columns;
    QString m_keyColumn = QStringLiteral("Index");
    QVector<QVector<QVariant>> m_rows;
    QStringList m_readOnly;
    int m_current = -1;
    int m_nextKey = 1;
    QTableView* m_view = nullptr;
};

// The RowsXml text of a table: "<ROOT>", one "<File " element per row with a blank, the
// attribute name, '="', the escaped value and '"' for each attribute, " />", then "</ROOT>".
// Number columns are written with a decimal point; texts go as they are, escaped.
QString subRecordXml(const SubRecordTable& table, const QStringList& attributes, const QStringList& columns);

} // namespace qv
