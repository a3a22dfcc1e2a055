#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class QTreeWidget;

namespace qv {

class Recordset;

// The search lists of the sales documents (invoices, credit and debit notes): "Nro", "Fecha
// Creación", "Fecha Impresión", "Importe", "Usuario", "Sucursal" and a last column of the
// document's own. Each row carries its key "NP-<id>" in column 0's data.
void iniciaListaDocumentos(QTreeWidget* lst, const QString& ultimaColumna);

// A sales document's number as the firm names it: its letter, point of sale and number
// ("A 0001-00000012"); "A sin número" while it has none. A missing point of sale shows as 0000.
QString numeroComprobante(const QString& letra, const QVariant& puntoVenta, const QVariant& numero);

// The columns of a search procedure's rows that feed the list; audFecCrea, audUser and
// sucDescript are common to every document. An empty `ultima` leaves the last column blank.
// With `letra` (and `punto`) given, "Nro" names the document by letter, point of sale and
// number (numeroComprobante).
struct ColumnasDocumento {
    const char* id;
    const char* nro;
    const char* impresa;
    const char* total;
    const char* ultima;
    const char* letra = nullptr;
    const char* punto = nullptr;
};

// Clears the list and fills it with the rows of `rs` that `admitir` accepts (every row when it is
// empty), in their order; the amount takes the session's number format. The rows keep the
// recordset and make their texts when they are first read (painted, sorted or asked for), so a
// month of thousands of documents lists in the time of the rows on view. A text set on a row
// afterwards stands over the one it would make.
void llenarListaDocumentos(QTreeWidget* lst, Recordset rs, const ColumnasDocumento& c,
                           const std::function<bool(const Recordset& rs, int row)>& admitir = {});

} // namespace qv
