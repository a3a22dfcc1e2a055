#pragma once

namespace qv {

// Registers the issuing windows (frmVentasSetNroFactura, frmVentasSetNroDeFacturas) and fills
// the report window's "Imprimir Factura" hook with the issuing dialog.
void registerIssuingWindows();

} // namespace qv
