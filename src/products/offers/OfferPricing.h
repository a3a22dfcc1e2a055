#pragma once
#include "core/Currency.h"

#include <QString>
#include <optional>

namespace qv::ofertas {

// The pricing of one offer row as the entry form's boxes hold it: texts in the Argentine form
// (decimal comma); each step reads the rounded text the step before wrote.

// A box's text as a number; 0 when it is not one.
double numero(const QString& text);
// A number as a box shows it, with `decimals` fixed decimals (half away from zero).
QString texto(double value, int decimals);
// A stored amount as a box shows it without rounding: every decimal it has, at least two.
QString textoExacto(Currency value);

// A discount chain checked: "0" stays "0"; otherwise it ends with "+" and every item before the
// last must be a number, else it becomes "0". The discounts to apply come in `items`.
QString chequearDescuentos(const QString& dtos, QStringList* items = nullptr);
// Applies a checked chain to a price, each step rounded to `decimals`.
QString aplicarDescuentos(const QString& precio, const QStringList& items, int decimals);

struct Lista {
    QString dtos;   // the checked "Dtos. Lista"
    QString pLista; // "P. Lista"
    QString pVta;   // "P. Vta."
};
// "Precio" less the list discounts, then the surcharge "Rec." on it.
Lista calculaLista(const QString& precio, const QString& dtosLista, const QString& rec);
struct Compra {
    QString dtos;
    QString pCompra;
};
// "P. Lista" less the purchase discounts, three decimals a step.
Compra calculaCompra(const QString& pLista, const QString& dtosCompra);
// The margin on the sale price in percent, two decimals; none when "P. Vta." is 0.
std::optional<QString> calculaRent(const QString& pVta, const QString& pCompra);
// "Precio" from the currency price and the rate, and back ("Cotiz." 0 counts 1).
QString precioDesdeMoneda(const QString& pMoneda, const QString& cotiz);
QString monedaDesdePrecio(const QString& precio, const QString& cotiz);
// The list discounts of a supplier price: the non-zero ones joined, each followed by "+"; "0"
// when all five are 0.
QString descuentosProveedor(const double (&dtos)[5]);

} // namespace qv::ofertas
