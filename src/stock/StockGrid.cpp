/*
 * Formats numbers for the stock grids and binds recordsets to table views. Both models change what
 * is displayed and pass the remaining roles and cells to their base classes, so the stored values
 * keep their precision. LineGridModel picks its columns by field name, in lower case on both
 * sides, while StockGridModel keeps captions and alignment by column number.
 */
#include "stock/StockGrid.h"

#include "core/Numbers.h"

#include <QHeaderView>
#include <QTableView>

namespace qv::stock {

namespace {
const QString kNumberPattern = QStringLiteral("#,##0.00##");

bool fractional(const QVariant& v) { return !v.isNull() && isFractionValue(v); }
} // namespace

QVariant gridNumberText(const QVariant& v) { return fractional(v) ? QVariant(Format(v, kNumberPattern)) : v; }
QString gridNumberText(Currency c) { return Format(QVariant::fromValue(c), kNumberPattern); }

QVariant LineGridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() < recordset()->fieldCount()
        && m_quantity.contains(recordset()->fieldName(index.column()).toLower())) {
        const QVariant v = recordset()->at(index.row(), index.column());
        // Numbers, and the numbers typed into the cell (kept as typed), in the one form.
        double typed = 0;
        // `typed` only tests that the text parses; Format gets the cell's own value. Nulls and
        // other text fall through to the base class.
        if (!v.isNull() && (isNumberValue(v) || parseNumber(CStr(v), &typed))) return Format(v, kNumberPattern);
    }
    return DocumentGridModel::data(index, role);
}

bool LineGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Catches only text that is empty or all spaces; a null or numeric value goes straight to the
    // base class.
    if (role == Qt::EditRole && index.isValid() && index.column() < recordset()->fieldCount() && value.typeId() == QMetaType::QString
        && value.toString().trimmed().isEmpty()) {
        const auto blank = m_blank.constFind(recordset()->fieldName(index.column()).toLower());
        if (blank != m_blank.cend()) {
            const QVariant v = (*blank)(index.row());
            // Without a usable replacement the original blank is stored through the last line, as
            // for a column that has no function.
            if (v.isValid() && !v.isNull()) return DocumentGridModel::setData(index, v, role);
        }
    }
    return DocumentGridModel::setData(index, value, role);
}

// Captions belong to this model object, so they must be set again after each bindGrid, which
// creates a new one. The signal makes the header repaint.
void StockGridModel::setCaption(int col, const QString& caption)
{
    m_captions[col] = caption;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void StockGridModel::setRightAligned(int col, bool right)
{
    if (right) m_right.insert(col);
    else m_right.remove(col);
}

QVariant StockGridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid() && m_right.contains(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && index.isValid() && recordset()) {
        const QVariant v = recordset()->at(index.row(), index.column());
        if (fractional(v)) return gridNumberText(v);
    }
    return RecordsetModel::data(index, role);
}

QVariant StockGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section)) return m_captions.value(section);
    return RecordsetModel::headerData(section, o, role);
}

// Call this before setting widths, captions or hidden columns, because it starts from a new model
// and shows every column again.
StockGridModel* bindGrid(QTableView* grid, RecordsetPtr rs)
{
    QAbstractItemModel* old = grid->model();
    auto* model = new StockGridModel(std::move(rs), grid);
    grid->setModel(model);
    // Released only after the grid has moved to the new model, and only if the grid owns it; a
    // model with another parent may still be in use elsewhere.
    if (old && old->parent() == grid) old->deleteLater();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < model->columnCount(); ++c) grid->setColumnHidden(c, false);
    return model;
}

StockGridModel* gridModel(const QTableView* grid) { return qobject_cast<StockGridModel*>(grid->model()); }

// Whole-number division drops the remainder: 700 twips give 46 pixels and 5000 give 333.
void setColumnWidthTwips(QTableView* grid, int col, int twips) { grid->setColumnWidth(col, twips / 15); }

// Goes by the current index, not the selection, and also gives -1 for a grid without a model or
// without rows.
int currentGridRow(const QTableView* grid)
{
    if (!grid->model() || grid->model()->rowCount() == 0) return -1;
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The match is exact, including case, and the first of two equal names wins.
int columnByName(const Recordset& rs, const QString& name)
{
    for (int c = 0; c < rs.fieldCount(); ++c)
        if (rs.fieldName(c) == name) return c;
    return -1;
}

} // namespace qv::stock
