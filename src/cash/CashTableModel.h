#pragma once
#include "core/Recordset.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

class QTableView;

namespace qv {

// A grid model over one of the cash-box object's in-memory tables: captions that may differ
// from the field names, yes/no columns shown as "SI" or a blank, right-aligned amount columns
// and, optionally, one trailing button column that the window answers (delete a row, print a
// receipt). The table stays the business object's; refresh() after changing it.
class CashTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CashTableModel(RecordsetPtr rs, QObject* parent = nullptr) : QAbstractTableModel(parent), m_rs(std::move(rs)) {}

    void setCaptions(const QStringList& captions) { m_captions = captions; }
    void setBoolColumns(const QSet<int>& cols) { m_bool = cols; }
    void setRightAligned(const QSet<int>& cols) { m_right = cols; }
    // A trailing button column with this caption (its cells show "...").
    void setButtonColumn(const QString& caption) { m_button = true; m_buttonCaption = caption; }
    bool isButtonColumn(int col) const { return m_button && m_rs && col == m_rs->fieldCount(); }
    RecordsetPtr recordset() const { return m_rs; }
    void refresh() { beginResetModel(); endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    RecordsetPtr m_rs;
    QStringList m_captions;
    QSet<int> m_bool;
    QSet<int> m_right;
    bool m_button = false;
    QString m_buttonCaption;
};

// Grid column widths are given in twips (15 to a pixel).
void setColumnWidthsTwips(QTableView* grid, const QList<int>& twips);

} // namespace qv
