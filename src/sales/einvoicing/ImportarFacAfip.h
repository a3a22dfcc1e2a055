#pragma once
#include "core/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace qv {

class AfipXml;

// The amounts of a voucher the agency authorised, as its answer states them. An import stores
// these (each rate's VAT as authorised, whatever our own rounding of its base would give) and
// refuses only a voucher whose parts do not add up to its total.
struct ImportesAutorizados {
    struct Alicuota {
        int id = 0;          // the agency's VAT code (5 is 21 %, 4 is 10,5 %)
        Currency base, importe;
    };
    Currency neto, iva, tributos, exento, noGravado, total;
    std::vector<Alicuota> alicuotas;
    // The VAT the agency authorised for a code (0 when the voucher has none of it).
    Currency ivaDe(int id) const;
};
// Reads them; answers why the voucher cannot be imported (empty when it can): an amount that is
// not a number, or parts that do not add up (net, VAT, tributes, exempt and not taxed to the
// total; the rates' bases to the net and their VAT to the voucher's).
QString leerImportesAutorizados(const AfipXml& x, ImportesAutorizados* out);
// What no import stores (its documents carry VAT at 21 % and 10,5 % only, so the rest would be
// stored short): a rate other than those, tributes, exempt or untaxed amounts. The refusal's
// text, empty when the voucher's amounts can be imported.
QString importesNoAdmitidos(const ImportesAutorizados& importes);

// The import of a voucher the agency authorised but the database never stored, from its
// FECompConsultar answer: (customer id, voucher number, answer, invoice type, point-of-sale id)
// -> the new document's id, 0 when nothing was stored (the refusal already shown).
using ImportadorAfip = std::function<int(int cliId, const QString& nro, const QString& answer, int tipoFactura,
                                         int ptoVtaId)>;

// Stores an imported document and its voucher in one transaction, or nothing: `guardar` stores
// the document and answers its id, or 0 or a negative code when refused; then `procedimientoCae`
// (new id, code, number `nro`, due date, date, point of sale) must answer 1. A refused voucher is
// said after the transaction: `enUso` when another document holds it (one of `codigosEnUso`, or
// a number the series already has), `rechazoGuardado` of the store's code (empty: said already),
// else that its code could not be stored (`documento`, "La factura"...). Answers the id or 0.
struct GuardadoImportado {
    std::function<int()> guardar;
    std::function<QString(int)> rechazoGuardado;
    QString procedimientoCae;
    QList<int> codigosEnUso;
    QString enUso;
    QString documento;
};
int guardarImportado(const GuardadoImportado& g, const AfipXml& x, const QString& nro, int ptoVtaId);

// The sales invoice's import: one line per VAT rate of 21% or 10.5% (products 3 and 4 at their
// base, with the VAT the agency authorised), stored with "FACTURA IMPORTADA DE AFIP " and then
// its code, number and dates. A voucher
// the agency did not approve, or one with other VAT rates, tributes, exempt or non-taxed amounts
// (which the lines cannot carry), is refused with a message and nothing is stored.
int importarFacAfip(int cliId, const QString& nro, const QString& answer, int tipoFactura, int ptoVtaId);

// The debit and credit notes' imports (document class 2 and 3), installed by their module.
void setImportadorNotaAfip(int clase, ImportadorAfip importador);
ImportadorAfip importadorAfip(int clase);

} // namespace qv
