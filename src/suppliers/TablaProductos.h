#pragma once
#include "products/PriceTable.h"

#include <QPair>
#include <QStringList>
#include <memory>

class QTableView;

// The supplier object's product table (a PriceTable) as its own layouts build and walk it.
namespace qv {

// A new empty table with these columns (any value in any column).
std::shared_ptr<PriceTable> nuevaTablaProductos(const QStringList& cols);
// Binds the grid: widths in twips, hidden columns, locked (read-only) columns, right-aligned
// columns and the caption.
void enlazarTablaProductos(PriceTable& t, QTableView* grd, const QList<QPair<QString, int>>& widths, const QStringList& hidden,
                           const QStringList& locked, const QStringList& right, const QString& caption);
// From the first visible row, the row whose "ID" is id becomes current; false leaves the table
// past its last row.
bool buscarIdProducto(PriceTable& t, qlonglong id);

} // namespace qv
