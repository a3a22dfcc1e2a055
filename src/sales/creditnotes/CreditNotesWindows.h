#pragma once
#include "sales/einvoicing/EmisionElectronica.h"

#include <optional>

namespace qv {

// The credit-note windows, and the credit note's place in issuing: its note for the issuing
// dialog, its loader for the electronic issue and its import of an authorised voucher.
void registerCreditNotesWindows();

// What the electronic issue reads of a stored credit note (nullopt when it does not exist): its
// amounts, VAT breakdown and customer, and the credited invoice as the associated voucher.
std::optional<DocumentoAfip> cargarNotaCreditoAfip(int id);

} // namespace qv
