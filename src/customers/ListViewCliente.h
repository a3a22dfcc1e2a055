#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

// The list views of the customer class's windows (a QTreeWidget shown as a flat list): columns
// with captions, widths in twips and alignments, rows with a unique key (kept as the first
// column's Qt::UserRole data, as ListViewItemKey reads it) and one text per column.
struct ListColumn {
    QString caption;
    int twips = 1200;
    bool right = false;
};

// Adds the columns after those the list already has, and gives the list its report style
// (a flat list with a fixed single border and grid lines).
void addListColumns(QTreeWidget* lst, const QList<ListColumn>& cols);
// Removes every row and every column.
void clearListColumns(QTreeWidget* lst);
// Adds a row with its key and texts (missing texts are empty), aligned as its columns.
QTreeWidgetItem* addListRow(QTreeWidget* lst, const QString& key, const QStringList& texts);
// The row of that key, or nullptr.
QTreeWidgetItem* findListRow(const QTreeWidget* lst, const QString& key);

} // namespace qv
