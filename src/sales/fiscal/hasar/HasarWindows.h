#pragma once
#include "sales/fiscal/hasar/HasarDocumentos.h"

namespace qv {

// The Hasar issuing dialog and the fiscal printer manager in the window registry, and the Hasar
// printer (brands 2 and 3) as the issuing dialog's fiscal branch.
void registerHasarWindows();

namespace fiscal {
// The stored debit or credit note as the Hasar routines print it (false when it is not stored).
bool leerNotaDebito(int id, HasarNotaDebito* n);
bool leerNotaCredito(int id, HasarNotaCredito* n);

// Prints a delivery note on the Hasar printer of a point of sale through the issuing dialog
// (modal, under `owner`); answers whether it printed and the number the printer gave it. The
// delivery-note numbering calls it with its loaded note.
bool imprimirRemitoHasar(QWidget* owner, const HasarRemito& remito, int pvtPuntoVentaId, int puerto, int baudios,
                         int marca, QString* numero);
} // namespace fiscal

} // namespace qv
