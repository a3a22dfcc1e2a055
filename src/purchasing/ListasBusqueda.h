#pragma once
#include <QTreeWidget>

#include <algorithm>

namespace qv::purchasing {
// A search list's columns widen to what they show once filled (a moment with its time, a long
// name), never narrower than laid out; the last one takes what is left.
inline void ensancharColumnas(QTreeWidget* lst)
{
    for (int c = 0; c + 1 < lst->columnCount(); ++c) {
        const int puesto = lst->columnWidth(c);
        lst->resizeColumnToContents(c);
        lst->setColumnWidth(c, std::max(puesto, lst->columnWidth(c) + 8));
    }
}
} // namespace qv::purchasing
