#include "core/DocumentGridModel.h"

#include "core/CantidadProducto.h"
#include "core/CellDelegate.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/Session.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <cmath>

namespace qv {

QString sessionAmountFormat()
{
    const QString f = SessionSettings().NumberFormat;
    return f.isEmpty() ? QStringLiteral("###,###,##0.00") : f;
}

DocumentGridModel::DocumentGridModel(RecordsetPtr rs, QObject* parent) : QAbstractTableModel(parent), m_rs(std::move(rs)) {}

void DocumentGridModel::setLocked(const QString& field, bool locked)
{
    if (locked) m_locked.insert(field.toLower());
    else m_locked.remove(field.toLower());
}

void DocumentGridModel::setButtonColumns(const QStringList& captions)
{
    beginResetModel();
    m_buttons = captions;
    endResetModel();
}

void DocumentGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void DocumentGridModel::bind(QTableView* grd)
{
    if (!grd) return;
    setParent(grd);
    grd->setModel(this);
    if (grd->itemDelegate() && grd->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        grd->setItemDelegate(new CellDelegate(grd));
    RecordsetPtr rs = m_rs;
    connect(grd->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [rs](const QModelIndex& cur) {
                if (cur.isValid()) rs->Move(cur.row());
            });
    connect(grd, &QTableView::clicked, this, [this](const QModelIndex& ix) {
        const int fields = m_rs->fieldCount();
        if (ix.column() >= fields) emit buttonClicked(ix.row(), m_buttons.value(ix.column() - fields));
    });
}

int DocumentGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rs->RecordCount();
}

int DocumentGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rs->fieldCount() + int(m_buttons.size());
}

QVariant DocumentGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int fields = m_rs->fieldCount();
    if (index.column() >= fields) {
        if (role == Qt::DisplayRole) return m_buttons.value(index.column() - fields);
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }
    const QString name = m_rs->fieldName(index.column()).toLower();
    const QVariant v = m_rs->at(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (!v.isNull() && (m_amount.contains(name) || m_twoDecimals.contains(name))) {
            QVariant n = v;
            if (!isNumberValue(v)) {
                // An amount held as text ("1333,3", a "########.00" text such as ",00") shows in the
                // amounts' form as well; what the cell holds and edits is kept as it is.
                QString t = CStr(v).trimmed();
                if (t.startsWith(QLatin1Char(','))) t.prepend(QLatin1Char('0'));
                else if (t.startsWith(QLatin1String("-,"))) t.insert(1, QLatin1Char('0'));
                Currency c;
                if (!t.isEmpty() && parseAmount(t, &c)) n = QVariant::fromValue(c);
            }
            if (isNumberValue(n)) return Format(n, m_amount.contains(name) ? sessionAmountFormat() : QStringLiteral("#,##0.00"));
        }
        return CStr(v);
    case Qt::EditRole:
        return CStr(v);
    case Qt::TextAlignmentRole:
        return int((m_right.contains(name) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case NumberRuleRole:
        // Typed numbers of number columns are read by the cell delegate: no sign, whole numbers
        // in whole-number columns and in the quantity of a product sold in whole units.
        if (const int q = productQuantityRule(index.row(), name); q >= 0) return q;
        if (m_rules.contains(name)) return m_rules.value(name);
        // A percentage is a number whatever the column's type holds.
        if (m_percent.contains(name)) return int(NumberDecimals);
        return numberRuleForType(m_rs->fieldType(index.column()));
    case PercentLimitRole:
        return m_percent.contains(name) ? QVariant(m_percent.value(name)) : QVariant();
    default:
        return {};
    }
}

bool DocumentGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_rs->fieldCount()) return false;
    if (isLocked(m_rs->fieldName(index.column()))) return false;
    // A typed number is kept as a number of the column's kind; a numeric column refuses a text
    // that is not a number (the cell keeps its value); other texts are kept as typed.
    QVariant v;
    if (!acceptNumericCell(value, m_rs->fieldType(index.column()), &v, m_rs->fieldName(index.column()))) return false;
    // A field with its own number rule takes only a number under it (the cell delegate has
    // said why when the text was typed into the grid).
    if (const auto rule = m_rules.constFind(m_rs->fieldName(index.column()).toLower());
        rule != m_rules.cend() && v.typeId() == QMetaType::QString) {
        QString typed = CStr(v).trimmed();
        if (*rule & NumberDotIsComma) typed = dotAsComma(typed);
        if (!numberProblem(typed, *rule).isEmpty()) return false;
        v = typed;
    }
    // A product sold in whole units takes no fraction, whoever writes the cell (the cell delegate
    // has said why when it was typed); the window's own checks judge the rest.
    if (const int q = productQuantityRule(index.row(), m_rs->fieldName(index.column()).toLower()); q >= 0 && (q & NumberWhole)) {
        double d = 0;
        if (parseNumber(CStr(v).trimmed(), &d) && d != std::trunc(d)) return false;
    }
    // A percentage of 100 or more is refused whoever writes the cell (the cell delegate has said why).
    if (m_percent.contains(m_rs->fieldName(index.column()).toLower())) {
        double d = 0;
        if (parseNumber(CStr(v).trimmed(), &d) && d >= 100) return false;
    }
    if (m_check && !m_check(index.row(), m_rs->fieldName(index.column()), v)) return false;
    m_rs->setAt(index.row(), index.column(), v);
    emit dataChanged(index, index);
    emit cellCommitted(index.row(), m_rs->fieldName(index.column()));
    return true;
}

void DocumentGridModel::setProductQuantity(const QString& field, const QString& productField)
{
    m_quantityProduct.insert(field.toLower(), productField);
}

int DocumentGridModel::productQuantityRule(int row, const QString& field) const
{
    const auto it = m_quantityProduct.constFind(field);
    if (it == m_quantityProduct.cend() || row < 0 || row >= m_rs->RecordCount()) return -1;
    const int c = m_rs->fieldIndex(*it);
    const int producto = c < 0 ? 0 : m_rs->at(row, c).toInt();
    auto rule = m_productRules.constFind(producto);
    if (rule == m_productRules.cend()) rule = m_productRules.insert(producto, reglaCantidadProducto(producto));
    return *rule;
}

QVariant DocumentGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return section + 1;
    const int fields = m_rs->fieldCount();
    return section < fields ? m_rs->fieldName(section) : m_buttons.value(section - fields);
}

Qt::ItemFlags DocumentGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_rs->fieldCount() && !isLocked(m_rs->fieldName(index.column()))) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace qv
