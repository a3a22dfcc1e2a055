#pragma once
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

namespace qv::stock {

// No value of a notes list is cut ("30/12/20…"): a column narrower than its caption or one of its
// texts is widened, never narrowed.
inline void ensancharColumnas(QTreeWidget* lista)
{
    const QFontMetrics fm(lista->font());
    for (int c = 0; c < lista->columnCount(); ++c) {
        int need = lista->header()->sectionSizeHint(c);
        for (int r = 0; r < lista->topLevelItemCount(); ++r)
            need = qMax(need, fm.horizontalAdvance(lista->topLevelItem(r)->text(c)) + 16);
        if (need > lista->columnWidth(c)) lista->setColumnWidth(c, need);
    }
}

} // namespace qv::stock
