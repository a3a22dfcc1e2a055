#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv {

// A client-side copy of a procedure's first result set: column names and types, every row
// fetched into memory, the row count known at once, and a cursor that can go back to the
// first row. Values are QVariant: integers as int (qlonglong when wider), DECIMAL with up to
// four decimals as qv::Currency, other DECIMAL and floating columns as double, dates as
// QDate/QDateTime, texts as QString, binary columns as QByteArray, SQL NULL as a null QVariant.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return m_open; }
    void close();

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int col) const { return m_names.value(col); }
    const QStringList& fieldNames() const { return m_names; }
    QMetaType fieldType(int col) const { return m_types.at(col); }
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive like the grids

    int RecordCount() const { return m_rowCount; }
    bool eof() const { return m_row >= m_rowCount; }
    bool bof() const { return m_row < 0 || m_rowCount == 0; }
    int AbsolutePosition() const { return m_row; }
    void MoveFirst() { m_row = 0; }
    void MoveLast() { m_row = m_rowCount > 0 ? m_rowCount - 1 : 0; }
    void MoveNext() { if (m_row < m_rowCount) ++m_row; }
    void MovePrevious() { if (m_row >= 0) --m_row; }
    void Move(int row) { m_row = row; }

    // Value of the current row; throws qv::Error when there is no current row or no such field.
    QVariant value(int col) const;
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }
    QVariant operator[](int col) const { return value(col); }
    // Value at any row, without moving the cursor.
    QVariant at(int row, int col) const { return m_data.at(size_t(row) * m_names.size() + col); }
    void setAt(int row, int col, const QVariant& v) { m_data.at(size_t(row) * m_names.size() + col) = v; }

    // Building (the data layer, and business objects that hold in-memory tables).
    void open(QStringList names, std::vector<QMetaType> types);
    void reserveRows(int n) { m_data.reserve(size_t(n) * m_names.size()); }
    void appendRow(std::vector<QVariant>&& values);
    // Filling in place (the data layer): each row's cells constructed straight in the
    // recordset, in column order, then the row closed; every value is copied once.
    template <typename... A>
    void emplaceCell(A&&... a) { m_data.emplace_back(std::forward<A>(a)...); }
    void endRow() { ++m_rowCount; }
    QVariant& lastCell() { return m_data.back(); }
    void appendRow(const QVariantList& values);
    void removeRow(int row);

private:
    bool m_open = false;
    QStringList m_names;
    std::vector<QMetaType> m_types;
    std::vector<QVariant> m_data; // row-major
    int m_rowCount = 0;
    int m_row = 0;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// Read-only grid model over a recordset; the column captions are the field names.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    explicit RecordsetModel(RecordsetPtr rs, QObject* parent = nullptr);
    void setRecordset(RecordsetPtr rs);
    RecordsetPtr recordset() const { return m_rs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    RecordsetPtr m_rs;
};

} // namespace qv
