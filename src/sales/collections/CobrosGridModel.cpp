/*
 * Shows a Recordset in a table view and writes accepted edits back to it. Per-column settings for
 * format, alignment and editing are kept by column number, apart from the data, so they survive
 * setRecordset and must still fit the new table's columns. An edit passes the validator, is stored
 * in the shared recordset and is then announced through celdaEditada. enlazarGrilla gives a grid a
 * fresh model, without those settings.
 */
#include "sales/collections/CobrosGridModel.h"
#include "core/FormControls.h"

#include "core/CellDelegate.h"
#include "core/InputBoxes.h"

#include "core/Numbers.h"
#include "core/Session.h"

#include <QHeaderView>
#include <QTableView>

namespace qv {

void CobrosGridModel::setRecordset(RecordsetPtr rs)
{
    // The pointer changes between the two reset calls, so views drop their old indexes and ask
    // again for rows and columns.
    beginResetModel();
    m_rs = std::move(rs);
    endResetModel();
}

int CobrosGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() || !m_rs ? 0 : m_rs->RecordCount();
}

int CobrosGridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_rs) return 0;
    return m_rs->fieldCount() + (m_boton.isEmpty() ? 0 : 1);
}

QVariant CobrosGridModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid()) return {};
    const int c = index.column();
    // Answered before the recordset is read, because the button column lies one past its last
    // field.
    if (isButtonColumn(c)) return role == Qt::DisplayRole ? QVariant(QStringLiteral("...")) : QVariant();
    const QVariant v = m_rs->at(index.row(), c);
    if (role == Qt::TextAlignmentRole) {
        const auto it = m_alineacion.constFind(c);
        return it == m_alineacion.cend() ? QVariant() : QVariant(int(*it | Qt::AlignVCenter));
    }
    if (role == Qt::EditRole) return CStr(v);
    if (role == NumberRuleRole)
        return m_editables.contains(c) && m_formatos.value(c, Formato::Texto) == Formato::Importe ? QVariant(int(NumberDecimals)) : QVariant();
    if (role != Qt::DisplayRole) return {};
    if (v.isNull()) return m_formatos.value(c, Formato::Texto) == Formato::Documento ? QStringLiteral("sin número") : QString();
    switch (m_formatos.value(c, Formato::Texto)) {
    case Formato::Importe: {
        // Text that is no number is shown as it stands instead of being forced into the amount
        // format.
        if (v.typeId() == QMetaType::QString && !IsNumeric(v.toString())) return v.toString();
        return Format(v, SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00")
                                                                 : SessionSettings().NumberFormat);
    }
    case Formato::Fecha:
        if (v.typeId() == QMetaType::QDate) return formatDate(v.toDate());
        if (v.typeId() == QMetaType::QDateTime) return formatDate(v.toDateTime().date());
        return CStr(v);
    case Formato::Documento: {
        double n = 0;
        // Text has to parse as a number; other types are converted by CDbl, and the comma
        // expression then yields true.
        const bool numero = v.typeId() == QMetaType::QString ? parseNumber(v.toString(), &n) : (n = CDbl(v), true);
        if (!numero) return v.toString();
        return n == 0 ? QStringLiteral("sin número") : CStr(v);
    }
    case Formato::Texto:
        break;
    }
    return CStr(v);
}

bool CobrosGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_rs || !index.isValid() || role != Qt::EditRole || !m_editables.contains(index.column())) return false;
    if (m_validador && !m_validador(index.row(), index.column(), value)) return false;
    // Read before the write, so listeners can still learn the old value.
    const QVariant anterior = m_rs->at(index.row(), index.column());
    m_rs->setAt(index.row(), index.column(), value);
    emit dataChanged(index, index);
    emit celdaEditada(index.row(), index.column(), anterior);
    return true;
}

Qt::ItemFlags CobrosGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editables.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QVariant CobrosGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal || !m_rs) return QAbstractTableModel::headerData(section, o, role);
    if (isButtonColumn(section)) return m_boton;
    return m_rs->fieldName(section);
}

CobrosGridModel* enlazarGrilla(QTableView* grd, const RecordsetPtr& rs, const QString& caption)
{
    auto* model = new CobrosGridModel(rs, grd);
    QAbstractItemModel* old = grd->model();
    grd->setModel(model);
    // Deleted once the view has let go of it, and only if the grid owns it; a model with another
    // parent is left to that parent.
    if (old && old->parent() == grd) old->deleteLater();
    grd->setAccessibleName(caption);
    grd->setToolTip(caption);
    return model;
}

void anchoColumna(QTableView* grd, int col, int twips)
{
    // Fifteen twips make one pixel here, so 1500 becomes 100; zero or less collapses the column to
    // width 0.
    if (twips > 0) fitColumnWidth(grd, col, twips / 15);
    else grd->setColumnWidth(col, 0);
}

} // namespace qv
