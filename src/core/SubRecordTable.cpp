#include "core/SubRecordTable.h"
#include "core/CellDelegate.h"
#include "core/InputBoxes.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/XmlText.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qv {

namespace {

constexpr double TwipsPerPixel = 15.0;

// Paints a small button in the current cell of the "B" column and reports its click.
class DeleteButtonDelegate : public QStyledItemDelegate {
public:
    DeleteButtonDelegate(SubRecordTable* table, QObject* parent) : QStyledItemDelegate(parent), m_table(table) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (index.row() != m_table->currentRow()) return;
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = QStringLiteral("X");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
    }

    bool editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (e->type() != QEvent::MouseButtonRelease) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
        if (index.row() != m_table->currentRow()) return false;
        emit m_table->deleteClicked(index.row());
        return true;
    }

private:
    SubRecordTable* m_table;
};

} // namespace

SubRecordTable::SubRecordTable(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

SubRecordTable::SubRecordTable(QList<Column> columns, QString keyColumn, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_keyColumn(std::move(keyColumn))
{
}

int SubRecordTable::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name) return i;
    return -1;
}

QVariant SubRecordTable::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (row < 0 || row >= m_rows.size() || c < 0) return {};
    return m_rows[row][c];
}

void SubRecordTable::setValue(int row, const QString& column, const QVariant& v)
{
    const int c = columnIndex(column);
    if (row < 0 || row >= m_rows.size() || c < 0) return;
    m_rows[row][c] = v;
    emit dataChanged(index(row, c), index(row, c));
}

int SubRecordTable::appendRow(const QVariantMap& values)
{
    QVector<QVariant> row(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) row[c] = values.value(m_columns[c].name);
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.append(row);
    endInsertRows();
    setCurrentRow(r);
    return r;
}

void SubRecordTable::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size()) return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    if (m_current >= m_rows.size()) m_current = int(m_rows.size()) - 1;
    setCurrentRow(m_current);
}

int SubRecordTable::rowOfKey(int key) const
{
    const int c = columnIndex(m_keyColumn);
    if (c < 0) return -1;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r][c].toInt() == key) return r;
    return -1;
}

void SubRecordTable::setCurrentRow(int row)
{
    m_current = (row >= 0 && row < m_rows.size()) ? row : -1;
    if (m_view && m_view->model() == this) {
        const QModelIndex cur = m_view->currentIndex();
        if (m_current < 0) {
            if (cur.isValid()) m_view->setCurrentIndex({});
        } else if (!cur.isValid() || cur.row() != m_current) {
            m_view->setCurrentIndex(index(m_current, cur.isValid() ? cur.column() : 0));
        }
        m_view->viewport()->update();
    }
    emit currentRowChanged(m_current);
}

void SubRecordTable::bind(QTableView* grd, const QList<QPair<QString, int>>& widths, const QStringList& readOnly,
                          const QStringList& hidden)
{
    m_view = grd;
    m_readOnly = readOnly;
    grd->setModel(this);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->verticalHeader()->setDefaultSectionSize(18);
    for (const auto& w : widths) {
        const int c = w.first == QLatin1String("B") ? int(m_columns.size()) : columnIndex(w.first);
        if (c >= 0) grd->setColumnWidth(c, int(w.second / TwipsPerPixel));
    }
    for (const QString& h : hidden)
        if (const int c = columnIndex(h); c >= 0) grd->setColumnHidden(c, true);
    grd->setColumnWidth(int(m_columns.size()), int(245 / TwipsPerPixel));
    grd->setItemDelegateForColumn(int(m_columns.size()), new DeleteButtonDelegate(this, grd));
    connect(grd->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                const int r = cur.isValid() ? cur.row() : -1;
                if (r != m_current) {
                    m_current = r;
                    if (m_view) m_view->viewport()->update();
                    emit currentRowChanged(r);
                }
            });
}

int SubRecordTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SubRecordTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant SubRecordTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size()) return {};
    const QVariant& v = m_rows[index.row()][index.column()];
    if (role == NumberRuleRole) {
        switch (m_columns[index.column()].kind) {
        case Int32: return int(NumberWhole);
        case Money:
        case Double: return int(NumberDecimals);
        case Text: break;
        }
        return {};
    }
    if (role == Qt::DisplayRole) return CStr(v);
    if (role == Qt::EditRole) return CStr(v);
    return {};
}

bool SubRecordTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= m_columns.size()) return false;
    const Column& col = m_columns[index.column()];
    QVariant v = value;
    if (col.kind == Int32) {
        double d = 0;
        if (!parseNumber(value.toString(), &d)) return false;
        v = int(d);
    } else if (col.kind == Money) {
        Currency c;
        if (!parseAmount(value.toString(), &c)) return false;
        v = QVariant::fromValue(c);
    } else if (col.kind == Double) {
        double d = 0;
        if (!parseNumber(value.toString(), &d)) return false;
        v = d;
    }
    m_rows[index.row()][index.column()] = v;
    emit dataChanged(index, index);
    return true;
}

QVariant SubRecordTable::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return {};
    if (section == m_columns.size()) return QStringLiteral("B");
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].name) : QVariant();
}

Qt::ItemFlags SubRecordTable::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_columns.size() && !m_readOnly.contains(m_columns[index.column()].name))
        f |= Qt::ItemIsEditable;
    return f;
}

QString subRecordXml(const SubRecordTable& table, const QStringList& attributes, const QStringList& columns)
{
    QString rows;
    for (int r = 0; r < table.RecordCount(); ++r) {
        QString e = QStringLiteral("<File ");
        for (int i = 0; i < columns.size(); ++i) {
            const int c = table.columnIndex(columns[i]);
            const QVariant v = table.value(r, columns[i]);
            QString text = CStr(v);
            // Only numbers carry a decimal separator to convert; texts go as the user typed them.
            if (c >= 0 && table.columns()[c].kind != SubRecordTable::Text) text.replace(QLatin1Char(','), QLatin1Char('.'));
            e += QLatin1Char(' ') + attributes.value(i) + QStringLiteral("=\"") + xmlEscape(text) + QLatin1Char('"');
        }
        rows += e + QStringLiteral(" />");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

} // namespace qv
