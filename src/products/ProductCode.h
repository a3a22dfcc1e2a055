#pragma once
#include <QString>
#include <QVariant>

class QKeyEvent;

namespace qv::products {

// A product's code as every window shows it: its letters followed by its number with at least
// four digits ("ME" and 1 give "ME0001"), the same text the server's fnProductoCodigo returns.
// A number that is not a whole number is appended as it stands.
QString productCode(const QVariant& letters, const QVariant& number);

// Whether a key pressed in a product code box is taken. Of the characters only digits, the
// letters and "[", "\\", "]", "^", "_" are typed; a key that types no character (Tab, Enter,
// the arrows, Backspace, Delete) always passes, so that the clerk can leave or edit the box.
bool teclaDeCodigo(const QKeyEvent* k);

} // namespace qv::products
