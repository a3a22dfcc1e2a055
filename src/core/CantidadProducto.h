#pragma once
#include <QString>

#include <functional>

class QLineEdit;

namespace qv {

// The number rule (core/InputBoxes.h NumberInput) of a product's quantity, in a box or a grid
// cell: a product sold in whole units takes whole numbers only; one sold by length
// ("Fraccionado") takes decimals. A line without product (id 0) takes decimals; a product the
// server does not list counts as sold in whole units.
int reglaCantidadProducto(int prdProductoId);

// A product line's quantity box (a number box, core/InputBoxes.h): its rule is
// reglaCantidadProducto of the product `producto` answers, the product the window has chosen.
// The rule is read again when the box is entered, typed into or left, so that a cable sold by
// the metre takes 2,5 while a product sold in whole units refuses it in words, as the grid
// cells of the same lines do. Before a product is chosen (no id) the box takes whole units.
void markProductQuantityBox(QLineEdit* box, std::function<int()> producto, const QString& campo = QStringLiteral("Cantidad"));

// Before a line is added: the box's rule read again for the product chosen now, and its text
// checked under it. A text that is not a quantity of that product says why, gets the focus and
// answers false; one that is leaves the box written as the rule reads it ("2.5" of a cable as
// "2,5"). A box not marked by markProductQuantityBox answers true.
bool checkProductQuantityBox(QLineEdit* box);

} // namespace qv
