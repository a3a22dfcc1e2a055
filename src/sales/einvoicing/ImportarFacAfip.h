#pragma once
#include <QString>
#include <functional>

namespace qv {

// The import of a voucher the agency authorised but the database never stored, from its
// FECompConsultar answer: (customer id, voucher number, answer, invoice type, point-of-sale id)
// -> the new document's id, 0 when nothing was stored (the refusal already shown).
using ImportadorAfip = std::function<int(int cliId, const QString& nro, const QString& answer, int tipoFactura,
                                         int ptoVtaId)>;

// The sales invoice's import: one line per VAT rate of 21% or 10.5% (products 3 and 4 at their
// base), stored with "FACTURA IMPORTADA DE AFIP " and then its code, number and dates. A voucher
// the agency did not approve, or one with other VAT rates, tributes, exempt or non-taxed amounts
// (which the lines cannot carry), is refused with a message and nothing is stored.
int importarFacAfip(int cliId, const QString& nro, const QString& answer, int tipoFactura, int ptoVtaId);

// The debit and credit notes' imports (document class 2 and 3), installed by their module.
void setImportadorNotaAfip(int clase, ImportadorAfip importador);
ImportadorAfip importadorAfip(int clase);

} // namespace qv
