#pragma once

namespace qv {

// Registers the issuing windows (frmVentasSetNroFactura, frmVentasSetNroDeFacturas) and fills
// the report window's "Imprimir Factura" hook with the issuing dialog.
void registerIssuingWindows();

// "Guardar e imprimir" of a stored document whose type prints its number: opens the numbering
// window (frmVentasSetNroFactura, modal) and answers whether it assigned the number. Without the
// window, says that `documento` (e.g. "la factura") stayed stored without a number, and answers false.
bool asignarNumeroDocumento(int strTipoFactura, int strDocumento, int intFacID, const QString& documento);

} // namespace qv
