#pragma once
// The purchase line's one chain, for every purchase document that prices a line (the order's
// strip, grid and save, the invoice's and the credit note's strips and tables): the list price
// to the cent, then each of the five discounts and each further discount of the "Mas Dtos" text
// ("10+5+") in turn, the price less that percentage of it rounded once to the cent (percentOf);
// the line's amount is its quantity times the net price, rounded once to the cent. The server's
// counterpart is fnCompraNetoCadena / fnCompraImporteRenglon (db/procedures/purchasing/
// renglones.sql), which refuses a save whose line states anything else.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::compras {

// The further discounts of a "Mas Dtos" text as percentages: "0" or blank is none; a decimal
// comma or point; a closing "+" or none. std::nullopt when a part is not a number (or empty
// before a "+").
std::optional<QList<Currency>> masDescuentos(const QString& masDtos);

// The net unit price, or std::nullopt when the price is below 0, a discount below 0 or of 100 %
// or more, or the further discounts do not read.
std::optional<Currency> netoRenglon(Currency precio, const std::array<Currency, 5>& dtos, const QString& masDtos);

// The line's amount: quantity times net price, rounded once to the cent (exactly, from the
// product of the two, never from a product already rounded to four places).
Currency importeRenglon(Currency cantidad, Currency neto);

} // namespace qv::compras
