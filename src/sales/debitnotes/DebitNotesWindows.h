#pragma once
#include "sales/einvoicing/EmisionElectronica.h"

#include <optional>

namespace qv {

// The debit note windows, and the note's plug-ins into the issuing dialog (document 2), the
// electronic issue and the import of an authorised voucher.
void registerDebitNotesWindows();

// What the electronic issue sends for a stored debit note; nullopt when it does not exist.
std::optional<DocumentoAfip> cargarNotaDebitoAfip(int id);

} // namespace qv
