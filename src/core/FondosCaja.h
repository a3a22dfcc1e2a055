#pragma once
#include "core/Currency.h"

#include <QString>

namespace qv {

// The words of an operation refused because a box's cost centre does not hold the money it needs
// (a payment, the deletion of a collection or receipt): what was refused, then where the money is
// short and what is there, "No posee fondos suficientes para hacer el pago: el centro FISCAL de la
// caja tiene $ 100,00 en Efectivo". Without a centre's name it speaks of the whole box ("la caja");
// without a form's name the last part is left out.
QString mensajeSinFondos(const QString& inicio, const QString& centro, Currency disponible, const QString& forma);

} // namespace qv
