/*
 * Keeps price rows in a Recordset and shows them through a list of visible row numbers, m_visible,
 * which the filter, the cursor and the Qt model share. A grid line or cursor position is an index
 * into that list, and its entry is the row in the recordset; columns have the same number on both
 * sides. Writes through setAt leave the list alone, so a batch loop can change the filtered column
 * while it walks. The list is made again by refresh, setFilter, clearFilter and deleteRow, inside
 * a model reset so that attached views drop their old indexes.
 */
#include "products/PriceTable.h"

#include "core/FormControls.h"
#include "core/CellDelegate.h"
#include "core/InputBoxes.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"

#include <QHeaderView>
#include <QTableView>

namespace qv {

PriceTable::PriceTable(const QList<Column>& columns, QObject* parent) : QAbstractTableModel(parent)
{
    QStringList names;
    std::vector<QMetaType> types;
    // Names and types are parallel lists: the position of a column here is the number that the
    // filter, formats, alignments and editable set use later.
    for (const Column& c : columns) {
        names << c.name;
        types.push_back(c.type);
    }
    m_rs = std::make_shared<Recordset>();
    m_rs->open(names, types);
}

int PriceTable::columnIndex(const QString& name) const { return m_rs->fieldIndex(name); }

// The throwing lookup, for callers that cannot go on without the column; columnIndex answers -1
// instead, which bind uses to skip names the table lacks.
int PriceTable::col(const QString& name) const
{
    const int c = m_rs->fieldIndex(name);
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(name));
    return c;
}

QVariant PriceTable::value(const QString& column) const
{
    if (eof()) throw Error(3021, QStringLiteral("No hay un registro actual."));
    return m_rs->at(current(), col(column));
}

void PriceTable::setValue(const QString& column, const QVariant& v)
{
    if (eof()) throw Error(3021, QStringLiteral("No hay un registro actual."));
    setAt(current(), column, v);
}

QVariant PriceTable::at(int row, const QString& column) const { return m_rs->at(row, col(column)); }

void PriceTable::setAt(int row, const QString& column, const QVariant& v)
{
    const int c = col(column);
    m_rs->setAt(row, c, v);
    // A value written through the cursor can take a row out of the filter; the batch stores
    // walk on, so the visible rows are rebuilt only when the grid asks (refresh).
    const int i = m_visible.indexOf(row);
    if (i >= 0) emit dataChanged(index(i, c), index(i, c));
}

int PriceTable::addRow(const QVariantMap& values)
{
    QVariantList row;
    // Values are matched by column name: a column missing from the map gets an invalid QVariant,
    // and a map key that names no column is ignored.
    for (int c = 0; c < m_rs->fieldCount(); ++c) row << values.value(m_rs->fieldName(c));
    m_rs->appendRow(row);
    const int r = m_rs->RecordCount() - 1;
    if (passes(r)) {
        // The new row has the highest number and m_visible is ascending, so its place is always
        // the end of the list.
        beginInsertRows({}, int(m_visible.size()), int(m_visible.size()));
        m_visible << r;
        endInsertRows();
    }
    const int i = m_visible.indexOf(r);
    // A row hidden by the filter has no cursor position, so the cursor goes to the end and value()
    // would throw; use the returned row number with at() and setAt() instead.
    m_pos = i >= 0 ? i : RecordCount();
    return r;
}

void PriceTable::deleteRow(int row)
{
    if (row < 0 || row >= m_rs->RecordCount()) return;
    beginResetModel();
    m_rs->removeRow(row);
    // Rows after the removed one move down by one, so the stored numbers have to be worked out
    // again. The cursor keeps its position: after deleting the current row it stands on the next
    // visible one, or at the end.
    rebuildVisible();
    endResetModel();
    if (m_pos > RecordCount()) m_pos = RecordCount();
}

void PriceTable::clear()
{
    beginResetModel();
    // Names and types are copied out before open() replaces the contents. The columns keep their
    // numbers, so the filter, formats and editable columns stay in force for rows added later.
    QStringList names = m_rs->fieldNames();
    std::vector<QMetaType> types;
    for (int c = 0; c < m_rs->fieldCount(); ++c) types.push_back(m_rs->fieldType(c));
    m_rs->open(names, types);
    m_visible.clear();
    m_pos = 0;
    endResetModel();
}

bool PriceTable::passes(int row) const
{
    if (m_filterCol < 0) return true;
    const QVariant v = m_rs->at(row, m_filterCol);
    if (v.isNull()) return false;
    // Two numbers are compared by value, so an integer 3 matches a stored 3.00; any other pair is
    // compared as text. A null cell has already been refused, even if the filter value is null
    // too.
    if (isNumberValue(m_filterValue) && isNumberValue(v)) return CDbl(v) == CDbl(m_filterValue);
    return CStr(v) == CStr(m_filterValue);
}

void PriceTable::rebuildVisible()
{
    m_visible.clear();
    for (int r = 0; r < m_rs->RecordCount(); ++r)
        if (passes(r)) m_visible << r;
}

void PriceTable::setFilter(const QString& column, const QVariant& equals)
{
    beginResetModel();
    m_filterCol = col(column);
    m_filterValue = equals;
    rebuildVisible();
    endResetModel();
    m_pos = 0;
}

void PriceTable::clearFilter()
{
    beginResetModel();
    m_filterCol = -1;
    m_filterValue = {};
    rebuildVisible();
    endResetModel();
    m_pos = 0;
}

// Replaces the earlier set rather than adding to it.
void PriceTable::setEditable(const QStringList& columns)
{
    m_editable.clear();
    for (const QString& c : columns) m_editable.insert(col(c));
}

void PriceTable::setFormat(const QString& column, const QString& pattern) { m_formats[col(column)] = pattern; }
void PriceTable::setAlignment(const QString& column, Qt::Alignment a) { m_align[col(column)] = a; }

// Needed after writes that change the filtered column, or after rows were changed directly through
// recordset(). The cursor keeps its position number, not its row, and is pulled back to the end if
// the list became shorter.
void PriceTable::refresh()
{
    beginResetModel();
    rebuildVisible();
    endResetModel();
    if (m_pos > RecordCount()) m_pos = RecordCount();
}

void PriceTable::bind(QTableView* grd, const QString& caption, const QList<QPair<QString, int>>& widths,
                      const QStringList& hidden)
{
    if (!grd) return;
    grd->setModel(this);
    grd->setProperty("Caption", caption);
    // The view has columns only once the model is set, and it may have been bound before with
    // other hidden columns, so all are shown first.
    for (int c = 0; c < m_rs->fieldCount(); ++c) grd->setColumnHidden(c, false);
    for (const auto& w : widths) {
        // Widths are divided by 15 to get pixels: 1500 gives 100 and is widened if the caption
        // needs more, while 20 gives 1 and is set exactly.
        const int c = columnIndex(w.first);
        // Never narrower than its caption (a column of no width stays that way).
        if (c >= 0 && w.second / 15 > 1) fitColumnWidth(grd, c, w.second / 15);
        else if (c >= 0) grd->setColumnWidth(c, w.second / 15);
    }
    for (const QString& h : hidden) {
        const int c = columnIndex(h);
        if (c >= 0) grd->setColumnHidden(c, true);
    }
}

int PriceTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RecordCount(); }
int PriceTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rs->fieldCount(); }

QVariant PriceTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= RecordCount()) return {};
    const int c = index.column();
    const QVariant v = m_rs->at(m_visible.at(index.row()), c);
    if (role == Qt::TextAlignmentRole) {
        if (m_align.contains(c)) return QVariant::fromValue(m_align.value(c) | Qt::AlignVCenter);
        return isNumberValue(v) && v.metaType().id() != QMetaType::Bool
                   ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::EditRole) return v.isNull() ? QString() : CStr(v);
    if (role == NumberRuleRole) {
        if (!m_editable.contains(c)) return {};
        // An editable "amount" column takes decimals whatever its stored type; the others take the
        // rule of their type. Cells that cannot be edited answer no rule.
        if (m_formats.value(c) == QLatin1String("amount")) return int(NumberDecimals);
        return numberRuleForType(m_rs->fieldType(c));
    }
    if (role != Qt::DisplayRole) return {};
    if (v.isNull() || !v.isValid()) return QString();
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
    const QString f = m_formats.value(c);
    if (!f.isEmpty() && isNumberValue(v)) {
        if (f == QLatin1String("amount")) return formatNumber(CCur(v), SessionSettings().CANT_DECIMALES);
        return Format(v, f);
    }
    // Amounts without a format of their own in the one grouped form of every window ("1.100,00"),
    // with the four stored decimals when they carry more than two (a rate), as the other grids.
    if (isFractionValue(v)) {
        const Currency c = CCur(v);
        // 12.50 equals itself rounded to two decimals and is shown with two; 1.2345 does not and
        // is shown with four.
        return formatNumber(c, c.rounded(2) == c ? 2 : 4);
    }
    return CStr(v);
}

bool PriceTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_editable.contains(index.column())) return false;
    const int row = m_visible.value(index.row(), -1);
    if (row < 0) return false;
    m_rs->setAt(row, index.column(), value);
    // The cursor moves to the typed line before onEdit runs, so a handler can use value() and
    // setValue() on that row.
    m_pos = index.row();
    emit dataChanged(index, index);
    if (onEdit) onEdit(row, m_rs->fieldName(index.column()));
    // onEdit may have rewritten other cells of the row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant PriceTable::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return m_rs->fieldName(section);
    // Line numbers count visible rows from 1, not recordset rows.
    return section + 1;
}

Qt::ItemFlags PriceTable::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace qv
