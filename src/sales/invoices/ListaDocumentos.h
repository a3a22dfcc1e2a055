#pragma once
#include <QString>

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

} // namespace qv
