#include "core/Recordset.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/Numbers.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace qv {

namespace {

// DECIMAL text of the server (optional '-', digits, '.', at most four decimals) straight into
// ten-thousandths; false when it does not fit, and the general parser decides.
bool decimalUnits(const char* p, unsigned long n, int64_t* out)
{
    const char* end = p + n;
    bool neg = false;
    if (p < end && *p == '-') { neg = true; ++p; }
    if (p == end) return false;
    int64_t v = 0;
    int frac = -1;
    for (; p < end; ++p) {
        const char ch = *p;
        if (ch == '.' && frac < 0) { frac = 0; continue; }
        if (ch < '0' || ch > '9') return false;
        if (frac >= 0 && ++frac > 4) return false;
        if (v > 92233720368547LL) return false; // keeps v * 10 + 9 and the scaling below in range
        v = v * 10 + (ch - '0');
    }
    for (int i = frac < 0 ? 0 : frac; i < 4; ++i) {
        if (v > INT64_MAX / 10) return false;
        v *= 10;
    }
    *out = neg ? -v : v;
    return true;
}

} // namespace


void Recordset::close()
{
    m_open = false;
    m_names.clear();
    m_types.clear();
    m_data.clear();
    m_fetched.reset();
    m_made.clear();
    m_rowCount = 0;
    m_row = 0;
}

void Recordset::openFetched(QStringList names, std::vector<QMetaType> types, std::vector<Fetched> kinds, int rows)
{
    open(std::move(names), std::move(types));
    m_fetched = std::make_shared<FetchedRows>();
    m_fetched->kinds = std::move(kinds);
    m_fetched->kinds.resize(m_names.size());
    m_fetched->cells.resize(size_t(std::max(rows, 0)) * m_names.size());
    m_fill = m_fetched->cells.data();
    const auto texts = std::count_if(m_fetched->kinds.begin(), m_fetched->kinds.end(),
                                     [](Fetched k) { return k == Fetched::Text || k == Fetched::Bytes || k == Fetched::Decimal
                                                            || k == Fetched::DecimalDouble; });
    std::vector<char>& b = m_fetched->bytes;
    b.resize(size_t(std::max(rows, 0)) * size_t(texts) * 16);
    m_bytesStart = m_bytesFill = b.data();
    m_bytesEnd = m_bytesStart + b.size();
}

void Recordset::growBytes(size_t n)
{
    std::vector<char>& b = m_fetched->bytes;
    const size_t used = size_t(m_bytesFill - m_bytesStart);
    b.resize(std::max({used + n, b.size() + b.size() / 2, size_t(4096)}));
    m_bytesStart = b.data();
    m_bytesFill = m_bytesStart + used;
    m_bytesEnd = m_bytesStart + b.size();
}

void Recordset::endFetched()
{
    m_fetched->cells.resize(size_t(m_rowCount) * m_names.size());
    m_fetched->bytes.resize(size_t(m_bytesFill - m_bytesStart));
    m_fill = nullptr;
    m_bytesStart = m_bytesFill = m_bytesEnd = nullptr;
}

void Recordset::fetchedDouble(double d)
{
    qint64 v;
    static_assert(sizeof v == sizeof d);
    std::memcpy(&v, &d, sizeof v);
    fetchedNumber(v);
}

QVariant Recordset::fetchedAt(size_t i) const
{
    if (i >= m_fetched->cells.size()) throw std::out_of_range("Recordset::at");
    if (m_data.empty()) {
        m_data.resize(m_fetched->cells.size());
        m_made.assign(m_data.size(), false);
    }
    if (!m_made[i]) {
        m_data[i] = make(i);
        m_made[i] = true;
    }
    return m_data[i];
}

QVariant Recordset::peek(int row, int col) const
{
    const size_t i = size_t(row) * m_names.size() + col;
    if (!m_fetched) return m_data.at(i);
    if (i >= m_fetched->cells.size()) throw std::out_of_range("Recordset::peek");
    if (!m_made.empty() && m_made[i]) return m_data[i];
    return make(i);
}

// The QVariant of a fetched value, as the class promises it.
QVariant Recordset::make(size_t i) const
{
    const Cell& c = m_fetched->cells[i];
    if (c.state == kNull) return QVariant();
    const auto date = [](qint64 v) { return QDate(int(v >> 9), int(v >> 5 & 15), int(v & 31)); };
    const auto time = [](qint64 v) { return QTime(int(v >> 12), int(v >> 6 & 63), int(v & 63)); };
    const char* bytes = m_fetched->bytes.data() + c.v;
    switch (m_fetched->kinds[i % m_names.size()]) {
    case Fetched::Int: return int(c.v);
    case Fetched::Int64: return qlonglong(c.v);
    case Fetched::UInt64: return qulonglong(c.v);
    case Fetched::Double: {
        double d;
        std::memcpy(&d, &c.v, sizeof d);
        return d;
    }
    case Fetched::Decimal: {
        int64_t units;
        return QVariant::fromValue(decimalUnits(bytes, c.length, &units)
                                       ? Currency::fromUnits(units)
                                       : Currency::fromString(QString::fromLatin1(bytes, qsizetype(c.length))));
    }
    case Fetched::DecimalDouble: {
        double d = 0;
        std::from_chars(bytes, bytes + c.length, d);
        return d;
    }
    case Fetched::Date: return date(c.v);
    case Fetched::DateTime: return QDateTime(date(c.v >> 17), time(c.v & 0x1FFFF));
    case Fetched::Time: return time(c.v);
    case Fetched::Text: return QString::fromUtf8(bytes, qsizetype(c.length));
    case Fetched::Bytes: return QByteArray(bytes, qsizetype(c.length));
    }
    return QVariant();
}

void Recordset::makeAll()
{
    if (!m_fetched) return;
    std::vector<QVariant> cells(m_fetched->cells.size());
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = (!m_made.empty() && m_made[i]) ? std::move(m_data[i]) : make(i);
    m_data = std::move(cells);
    m_fetched.reset();
    m_made.clear();
}

void Recordset::setAt(int row, int col, const QVariant& v)
{
    const size_t i = size_t(row) * m_names.size() + col;
    if (m_fetched) {
        fetchedAt(i);
        m_made[i] = true;
    }
    m_data.at(i) = v;
}

void Recordset::reserveRows(int n)
{
    makeAll();
    m_data.reserve(size_t(n) * m_names.size());
}

void Recordset::open(QStringList names, std::vector<QMetaType> types)
{
    close();
    m_names = std::move(names);
    m_types = std::move(types);
    m_types.resize(m_names.size());
    m_open = true;
}

void Recordset::appendRow(std::vector<QVariant>&& values)
{
    makeAll();
    values.resize(m_names.size());
    for (auto& v : values) m_data.push_back(std::move(v));
    ++m_rowCount;
}

void Recordset::appendRow(const QVariantList& values)
{
    std::vector<QVariant> v(values.begin(), values.end());
    appendRow(std::move(v));
}

void Recordset::appendRows(const Recordset& other)
{
    if (!m_open) {
        *this = other;
        m_row = 0;
        return;
    }
    if (!other.m_open) return;
    if (other.m_names != m_names)
        throw Error(-1, QStringLiteral("No se pueden unir filas de columnas distintas (%1 / %2)")
                            .arg(m_names.join(QLatin1Char(',')), other.m_names.join(QLatin1Char(','))));
    const size_t w = size_t(m_names.size());
    if (m_fetched && other.m_fetched && other.m_data.empty() && m_fetched->kinds == other.m_fetched->kinds) {
        // Both as fetched (the other with no value made, so none set apart from its fetched
        // cells): their cells one after the other, the other's bytes after these.
        if (m_fetched.use_count() > 1) m_fetched = std::make_shared<FetchedRows>(*m_fetched);
        FetchedRows& f = *m_fetched;
        const qint64 shift = qint64(f.bytes.size());
        const size_t first = f.cells.size();
        f.cells.insert(f.cells.end(), other.m_fetched->cells.begin(), other.m_fetched->cells.end());
        f.bytes.insert(f.bytes.end(), other.m_fetched->bytes.begin(), other.m_fetched->bytes.end());
        for (size_t i = first; i < f.cells.size(); ++i) {
            const Fetched k = f.kinds[i % w];
            if (f.cells[i].state == kValue
                && (k == Fetched::Text || k == Fetched::Bytes || k == Fetched::Decimal || k == Fetched::DecimalDouble))
                f.cells[i].v += shift;
        }
        if (!m_data.empty()) {
            m_data.resize(f.cells.size());
            m_made.resize(f.cells.size(), false);
        }
        m_rowCount += other.m_rowCount;
        return;
    }
    makeAll();
    m_data.reserve(m_data.size() + size_t(other.m_rowCount) * w);
    for (int r = 0; r < other.m_rowCount; ++r)
        for (size_t c = 0; c < w; ++c) m_data.push_back(other.peek(r, int(c)));
    m_rowCount += other.m_rowCount;
}

void Recordset::removeRow(int row)
{
    makeAll();
    const size_t w = m_names.size();
    m_data.erase(m_data.begin() + row * w, m_data.begin() + (row + 1) * w);
    --m_rowCount;
    if (m_row > row) --m_row;
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(int col) const
{
    if (col < 0 || col >= m_names.size())
        throw Error(3265, QStringLiteral("No se encontró el elemento en la colección (columna %1).").arg(col));
    if (m_row < 0 || m_row >= m_rowCount)
        throw Error(3021, QStringLiteral("No hay registro actual."));
    return at(m_row, col);
}

QVariant Recordset::value(const QString& field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(field));
    return value(c);
}

RecordsetModel::RecordsetModel(RecordsetPtr rs, QObject* parent) : QAbstractTableModel(parent), m_rs(std::move(rs)) {}

void RecordsetModel::setRecordset(RecordsetPtr rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_rs) ? 0 : m_rs->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_rs) ? 0 : m_rs->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid()) return {};
    const QVariant v = m_rs->at(index.row(), index.column());
    if (role == Qt::DisplayRole) {
        // Amounts and other fractional numbers in the Argentine form: thousands points, decimal
        // comma; amounts with two decimals at least. Whole numbers (ids, codes) stay as they are.
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            const Currency c = v.value<Currency>();
            return formatNumber(c, c.rounded(2) == c ? 2 : 4);
        }
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
            QString t = formatNumber(v.toDouble(), 6);
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
            if (t.endsWith(QLatin1Char(','))) t.chop(1);
            return t;
        }
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return v;
    }
    if (role == Qt::EditRole) return v;
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || !m_rs) return {};
    if (o == Qt::Horizontal) return m_rs->fieldName(section);
    return section + 1;
}

} // namespace qv
