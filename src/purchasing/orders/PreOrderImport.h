#pragma once
#include <QList>

namespace qv {

// The pre-orders the import dialog ("Pre Nota de Compra") hands to the purchase order form:
// the order form empties the list before it opens the dialog, the dialog writes the ticked
// pre-orders' ids into it.
QList<int>& PreOrderImportList();

} // namespace qv
