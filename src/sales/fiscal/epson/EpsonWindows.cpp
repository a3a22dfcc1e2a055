#include "sales/fiscal/epson/EpsonWindows.h"

#include "sales/fiscal/epson/EpsonIssuing.h"
#include "sales/fiscal/printers/frmHerrConfigurarImpresoras.h"
#include "sales/issuing/IssuingBranches.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerEpsonWindows()
{
    registerWindowClass<frmHerrConfigurarImpresoras>(QStringLiteral("frmHerrConfigurarImpresoras"));
    issuing::setFiscalPrinterFactory(1, [] { return std::make_unique<fiscal::EpsonFiscalPrinter>(); });
}

} // namespace qv
