#pragma once
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class Recordset;

// The search lists of the sales documents (invoices, credit and debit notes): "Nro", "Fecha
// Creación", "Fecha Impresión", "Importe", "Usuario", "Sucursal" and a last column of the
// document's own. Each row carries its key "NP-<id>" in column 0's data.
void iniciaListaDocumentos(QTreeWidget* lst, const QString& ultimaColumna);

// The columns of a search procedure's rows that feed the list; audFecCrea, audUser and
// sucDescript are common to every document. An empty `ultima` leaves the last column blank.
struct ColumnasDocumento {
    const char* id;
    const char* nro;
    const char* impresa;
    const char* total;
    const char* ultima;
};

// Appends row `r` of `rs`; the amount takes the session's number format.
QTreeWidgetItem* agregarFilaDocumento(QTreeWidget* lst, const Recordset& rs, int r, const ColumnasDocumento& c);

// Clears the list and fills it with the rows of `rs` that `admitir` accepts (every row when it is
// empty), in their order, as agregarFilaDocumento would; the rows are added at once, so a list of
// thousands fills in one step.
void llenarListaDocumentos(QTreeWidget* lst, const Recordset& rs, const ColumnasDocumento& c,
                           const std::function<bool(int row)>& admitir = {});

} // namespace qv
