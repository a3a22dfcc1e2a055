#pragma once
#include <QString>

namespace qv::fiscal {

// A text as both printer brands take it: ñ and the acute vowels become their plain letters (the
// printers' character set lacks them); every other character, and the length, stay.
QString printableText(const QString& text);

} // namespace qv::fiscal
