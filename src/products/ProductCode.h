#pragma once
#include <QString>
#include <QVariant>

class QKeyEvent;

namespace qv {
class Recordset;
}

namespace qv::products {

// A product's code as every window shows it: its letters followed by its number with at least
// four digits ("ME" and 1 give "ME0001"), the same text the server's fnProductoCodigo returns.
// A number that is not a whole number is appended as it stands.
QString productCode(const QVariant& letters, const QVariant& number);

// Whether a key pressed in a product code box is taken. Of the characters only digits, the
// letters and "[", "\\", "]", "^", "_" are typed; a key that types no character (Tab, Enter,
// the arrows, Backspace, Delete) always passes, so that the clerk can leave or edit the box.
bool teclaDeCodigo(const QKeyEvent* k);

// Whether the product a code box found (`hallado`, its id) is the one the line being entered
// already holds (`cargado`; 0 or less when it holds none). Leaving the box with that product's
// code (the focus left in it, the button pressed from it, the code typed again) keeps what the
// clerk typed over its price, discounts and quantity; only another product, or a code that finds
// none, loads the line afresh. A window forgets its product (id -1) when its line is cleared.
bool esProductoCargado(int hallado, int cargado);
// The same for a lookup's answer: its first row's "prdProductoId"; an empty answer is never it.
bool esProductoCargado(const Recordset& hallado, int cargado);

} // namespace qv::products
