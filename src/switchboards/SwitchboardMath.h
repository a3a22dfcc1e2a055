#pragma once
#include "core/Currency.h"

#include <QList>

namespace qv::SwitchboardMath {

// The arithmetic of a switchboard job apart from the tables and widgets, so that each rule is
// written once and checked on its own. The amounts the server checks are to the cent.

// The amounts of a typed line from its list price, discount and surcharge (percent), VAT rate and
// quantity: core's renglonConIva, to the cent, as the server computes and checks them (101,19 at
// 10,5 % is 10,62 of VAT, 111,81 with it; 2,5 m at 11,05 is 27,63).
struct Linea {
    Currency puConDto, impIva, puConIva, sTotalSinIva, totalIva, total;
};
Linea linea(Currency pu, Currency dto, Currency rec, Currency alicIva, double cant);

// The amounts of a line repriced from another list: the same line without its surcharge.
Linea lineaRepreciada(Currency pu, Currency dto, Currency alicIva, double cant);

// The wanted profit of a line: the list's margin, capped by the salesman's minimum when he has one.
Currency rentDeseada(Currency cprRecargo, Currency minimumProfit);

// Profitability of a line: cost of the used quantity and 100 × (net − cost) / net; a zero net
// subtotal gives 0.
Currency costoUsado(Currency costoU, double cantUsada);
Currency rentLinea(Currency sTotalSinIva, Currency costoT);
// Profitability of the job: (net − cost) / net × 100 in double precision, 0 for a zero net.
Currency rentJob(Currency sinIva, Currency montoCompra);

// The price of the confirmation's single invoice line: materials plus other costs, the other
// costs raised by the list's surcharge, rounded once to the cent.
Currency precioConfirmacion(Currency talImporteSinIva, Currency talImporteManoObra, Currency cloRecargo);

// The confirmation's invoice lines: one per VAT rate of the job's materials, each at that rate's
// net as the job sums it after the job's global discount `bonif` (percent, conDescuento, as the
// job's "Sub. Total" is); the first (the highest rate) also carries the other costs with the list's
// surcharge (precioConfirmacion). Every letter gets these net prices: the invoice adds the taxes
// its type carries (VAT per rate on A, B and M; none on C, X and E).
struct Tramo {
    Currency alicIva, sinIva;
};
QList<Currency> preciosConfirmacion(const QList<Tramo>& tramos, Currency talImporteManoObra, Currency cloRecargo, Currency bonif);

// Global discount of the entry form: the amount after discount d% (core's totalesConBonificacion,
// rounded once to the cent).
Currency conDescuento(Currency monto, Currency d);

} // namespace qv::SwitchboardMath
