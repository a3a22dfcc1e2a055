#pragma once

namespace qv {
// The web quotation windows: the requests window (menu "mnVentasPresupuestosWEB") and its
// e-mail preview.
void registerOrdersWebWindows();
}
