#pragma once
#include <QString>

namespace qv {

// The customer whose code is typed in a window's code box: its id, or -1 when the text is not a
// number or no customer has that code; `nombre` gets its name, trimmed.
int clientePorCodigo(const QString& codigo, QString* nombre = nullptr);

// The customer filter of a search's code box, where 0 means every customer: 0 when the box is
// empty or holds 0 (leaving the empty box keeps the search on every customer), otherwise as
// clientePorCodigo.
int filtroClientePorCodigo(const QString& codigo, QString* nombre = nullptr);

// What a search says, instead of listing nothing, when its customer code found no customer.
QString textoClienteInexistente();

} // namespace qv
