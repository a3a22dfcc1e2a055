#pragma once

namespace qv {
// Installs the Epson branch of the issuing dialog (printer brand 1) and registers the printer
// assignment display.
void registerEpsonWindows();
}
