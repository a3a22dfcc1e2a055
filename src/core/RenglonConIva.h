#pragma once
#include "core/Currency.h"

#include <QString>

namespace qv {

class Recordset;

// A document line that states its VAT (quotes in pesos and in foreign currency, switchboard jobs),
// computed as the document rounds it: the price less the discount, then raised by the surcharge,
// each step rounded once to the cent; the VAT of one unit at the line's rate; the subtotal the
// quantity times that net price, rounded once to the cent (2,5 m at 11,05 is 27,63); its VAT the
// rate of the subtotal, rounded once; the total both together. The server computes the same
// figures (db/procedures/shared/renglones_con_iva.sql) and refuses a line that states others.
struct RenglonConIva {
    Currency neto;        // "PU Con Dto."
    Currency ivaUnitario; // "Imp. IVA"
    Currency conIva;      // "PU Con IVA."
    Currency subTotal;    // "STotal Sin IVA."
    Currency iva;         // "Total Iva"
    Currency total;       // "TOTAL"
};
RenglonConIva renglonConIva(Currency precio, Currency descuento, Currency recargo, Currency alicuota, Currency cantidad);
RenglonConIva renglonConIva(Currency precio, Currency descuento, Currency recargo, Currency alicuota, double cantidad);

// Why such a line cannot be stored, in the clerk's words (empty when it can): a quantity of none
// or less, a price, surcharge or rate below 0, a discount below 0 or of 100 % or more.
QString renglonConIvaProblema(Currency precio, Currency descuento, Currency recargo, Currency alicuota, Currency cantidad);

// Whether a stated line is the one its price, discount, surcharge, rate and quantity give, to the cent.
bool renglonConIvaCuadra(const RenglonConIva& declarado, Currency precio, Currency descuento, Currency recargo,
                         Currency alicuota, Currency cantidad);

// The header of such lines after the global bonus (percent): the lines' subtotal and VAT each
// less the bonus, rounded once to the cent, and the total their sum.
struct TotalesConIva {
    Currency subTotal, iva, total;
};
TotalesConIva totalesConBonificacion(Currency subTotal, Currency iva, Currency bonificacion);

// Writes the line's figures into row `fila` of a lines table under the columns named below.
void ponerRenglonConIva(Recordset& lineas, int fila, const RenglonConIva& l);

// The first line of a lines table (columns "Nro.", "Descripcion", "PU", "Dto.", "Rec.", "IVA",
// "Cant.", "PU Con Dto.", "Imp. IVA", "PU Con IVA.", "STotal Sin IVA.", "Total Iva", "TOTAL") that
// cannot be stored as it stands, named for the clerk with why ("en el renglón 2 (CABLE) el
// descuento ..."); empty when every line is sound.
QString renglonConIvaRechazado(const Recordset& lineas);

// An amount of a foreign currency in pesos at rate `cotizacion`, rounded once to the cent.
Currency importeEnPesos(Currency importe, Currency cotizacion);

} // namespace qv
