#pragma once
#include <QString>

namespace qv {

// The customer whose code is typed in a window's code box: its id, or -1 when the text is not a
// number or no customer has that code; `nombre` gets its name, trimmed.
int clientePorCodigo(const QString& codigo, QString* nombre = nullptr);

} // namespace qv
