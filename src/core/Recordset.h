#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace qv {

// A client-side copy of a procedure's first result set: column names and types, every row
// fetched into memory, the row count known at once, and a cursor that can go back to the
// first row. Values are QVariant: integers as int (qlonglong when wider), DECIMAL with up to
// four decimals as qv::Currency, other DECIMAL and floating columns as double, dates as
// QDate/QDateTime, texts as QString, binary columns as QByteArray, SQL NULL as a null QVariant.
// Rows the data layer fetched are kept as the client library gave them (numbers as numbers, texts
// as their bytes) and each value becomes its QVariant when it is first read; a value reads the
// same however and whenever it is read. One thread at a time reads a recordset.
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
    QVariant at(int row, int col) const
    {
        const size_t i = size_t(row) * m_names.size() + col;
        if (m_fetched) return fetchedAt(i);
        return m_data.at(i);
    }
    // The same value, made anew and not kept: for a pass that reads a few cells of many rows once
    // (a list's rows on view, a filter), where keeping every value would cost more than making it.
    QVariant peek(int row, int col) const;
    void setAt(int row, int col, const QVariant& v);

    // Building (the data layer, and business objects that hold in-memory tables).
    void open(QStringList names, std::vector<QMetaType> types);
    void reserveRows(int n);
    void appendRow(std::vector<QVariant>&& values);
    void appendRow(const QVariantList& values);
    void removeRow(int row);
    // The rows of another recordset of the same columns (names and kinds), after these; fetched
    // rows stay as they were fetched. A recordset not open takes the other's columns too.
    void appendRows(const Recordset& other);

    // Filling from the data layer: the kind of each column, then each row's values in column
    // order (a text's, a binary's or a DECIMAL's bytes, a number, or NULL), then the row closed.
    // DECIMAL columns come as the server's text: Decimal (up to four decimals, read as
    // qv::Currency) and DecimalDouble (read as double).
    enum class Fetched : unsigned char { Int, Int64, UInt64, Double, Decimal, DecimalDouble, Date, DateTime, Time, Text, Bytes };
    void openFetched(QStringList names, std::vector<QMetaType> types, std::vector<Fetched> kinds, int rows);
    void fetchedNull() { *m_fill++ = Cell{0, 0, kNull}; }
    void fetchedNumber(qint64 v) { *m_fill++ = Cell{v, 0, kValue}; }
    void fetchedDouble(double d);
    void fetchedBytes(const char* p, size_t n)
    {
        if (size_t(m_bytesEnd - m_bytesFill) < n) growBytes(n);
        *m_fill++ = Cell{qint64(m_bytesFill - m_bytesStart), quint32(n), kValue};
        if (n) std::memcpy(m_bytesFill, p, n);
        m_bytesFill += n;
    }
    // Dates and times as the client library gives them.
    void fetchedDate(unsigned y, unsigned m, unsigned d) { fetchedNumber(qint64(y) << 9 | m << 5 | d); }
    void fetchedDateTime(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s)
    {
        fetchedNumber((qint64(y) << 9 | mo << 5 | d) << 17 | qint64(h) << 12 | mi << 6 | s);
    }
    void fetchedTime(unsigned h, unsigned m, unsigned s) { fetchedNumber(qint64(h) << 12 | m << 6 | s); }
    void endFetchedRow() { ++m_rowCount; }
    // After the last row (as many as openFetched was told, or fewer).
    void endFetched();

private:
    static constexpr unsigned char kNull = 0, kValue = 1;
    struct Cell {
        // Left unset when made: the data layer writes every cell of a fetch once, so the cells
        // of thousands of rows are not cleared first.
        Cell() {}
        Cell(qint64 value, quint32 len, unsigned char st) : v(value), length(len), state(st) {}
        qint64 v;        // the number, or the offset of the bytes
        quint32 length;  // of the bytes
        unsigned char state;
    };
    // The fetched values, as the client library gave them.
    struct FetchedRows {
        std::vector<Fetched> kinds;
        std::vector<Cell> cells; // row-major
        std::vector<char> bytes; // texts and binaries, one after another
    };
    QVariant fetchedAt(size_t i) const;
    QVariant make(size_t i) const;
    // Every fetched value made a QVariant cell: before the rows change shape.
    void makeAll();

    bool m_open = false;
    QStringList m_names;
    std::vector<QMetaType> m_types;
    mutable std::vector<QVariant> m_data; // row-major
    // Fetched rows, shared by copies (never changed once filled); m_made tells which of them are
    // in m_data already.
    std::shared_ptr<FetchedRows> m_fetched;
    Cell* m_fill = nullptr; // the next fetched cell while the data layer fills them
    // Where the next value's bytes go while the data layer fills them, within the bytes already
    // sized (grown by half again when a value does not fit).
    char* m_bytesStart = nullptr;
    char* m_bytesFill = nullptr;
    char* m_bytesEnd = nullptr;
    void growBytes(size_t n);
    mutable std::vector<bool> m_made;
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
