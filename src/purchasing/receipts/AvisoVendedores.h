#pragma once
#include <functional>

namespace qv {

// Tells the web service (system parameter "STR_URL_WEB", certificate authority "STR_CA_WEB") that
// the goods of a receipt arrived, so that it writes to the salespeople of the pre-orders filled:
// a connection check, then one GET of "exe/cliente/enviarrecepcionvendedores?remitoid=<id>", run
// off the user-interface thread so the window paints. `mostrar` is called with true before and
// false after the request (the window's "Enviando aviso" frame). An unreachable service or a
// failed request is shown as a message; only success is silent. The receipt is never touched.
// Returns whether the service accepted the notice.
bool enviarAvisoRecepcionVendedores(int remitoId, const std::function<void(bool)>& mostrar = {}, int timeoutSeconds = 30);

} // namespace qv
