/*
 * Presents a recordset as a flat table with extra button columns after its fields. Reads go
 * through the optional display hook and then to m_plain, a second model on the same recordset;
 * edits are limited to the named fields and pass the accept and onEdit hooks around the write.
 */
#include "products/FamiliaGridModel.h"
#include "core/CellDelegate.h"
#include "core/Numbers.h"

namespace qv {

FamiliaGridModel::FamiliaGridModel(QStringList editable, QStringList buttons, QObject* parent)
    : QAbstractTableModel(parent), m_editable(std::move(editable)), m_buttons(std::move(buttons))
{
}

void FamiliaGridModel::setRecordset(RecordsetPtr rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    // Both models must hold the same recordset, as data() hands its remaining roles to m_plain
    // with the same row and column.
    m_plain.setRecordset(m_rs);
    endResetModel();
}

// Makes the views read everything again after the recordset was changed from outside. A reset also
// drops their current cell and selection.
void FamiliaGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// Field names are searched first, then button names, which lie behind the fields: with 5 fields
// and 2 buttons the second button is column 6. An unknown name gives -1.
int FamiliaGridModel::column(const QString& name) const
{
    if (m_rs) {
        const int c = m_rs->fieldIndex(name);
        if (c >= 0) return c;
    }
    const int b = int(m_buttons.indexOf(name));
    return b < 0 ? -1 : (m_rs ? m_rs->fieldCount() : 0) + b;
}

// The reverse of column(): with 5 fields, column 4 gives an empty string, meaning a field, and
// column 6 the second button. The other methods rely on this test before they touch the recordset.
QString FamiliaGridModel::buttonAt(int col) const
{
    const int b = col - (m_rs ? m_rs->fieldCount() : 0);
    return b >= 0 && b < m_buttons.size() ? m_buttons.at(b) : QString();
}

int FamiliaGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->RecordCount();
}

int FamiliaGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->fieldCount() + int(m_buttons.size());
}

QVariant FamiliaGridModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid()) return {};
    const QString button = buttonAt(index.column());
    if (!button.isEmpty()) {
        if (role == Qt::DisplayRole) return button;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }
    const QVariant v = m_rs->at(index.row(), index.column());
    if (role == Qt::EditRole) return CStr(v);
    if (role == NumberRuleRole)
        return m_editable.contains(m_rs->fieldName(index.column())) ? numberRuleForType(m_rs->fieldType(index.column())) : QVariant();
    if (role == Qt::DisplayRole && display) {
        // An invalid result from the hook means it has nothing special for this field, and the
        // plain model's text is used.
        const QVariant shown = display(m_rs->fieldName(index.column()), v);
        if (shown.isValid()) return shown;
    }
    return m_plain.data(m_plain.index(index.row(), index.column()), role);
}

bool FamiliaGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_rs || !index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString name = m_rs->fieldName(index.column());
    // accept can refuse the value while the recordset is still unchanged; onEdit runs after the
    // write and sees the new value.
    if (accept && !accept(index.row(), name, value.toString())) return false;
    m_rs->setAt(index.row(), index.column(), value.toString());
    if (onEdit) onEdit(index.row(), name);
    // The whole row is announced, after onEdit, so that other cells of the row changed by the hook
    // are repainted too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant FamiliaGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || !m_rs) return {};
    if (o == Qt::Vertical) return section + 1;
    const QString button = buttonAt(section);
    return button.isEmpty() ? m_rs->fieldName(section) : button;
}

// Only fields named in m_editable can be edited, button columns never. setData asks here as well,
// so the rule also holds for writes made from code.
Qt::ItemFlags FamiliaGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_rs && index.isValid() && buttonAt(index.column()).isEmpty()
        && m_editable.contains(m_rs->fieldName(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace qv
