#include "sales/issuing/IssuingBranches.h"

namespace qv::issuing {

namespace {
ElectronicIssuerFactory& electronicFactory()
{
    static ElectronicIssuerFactory f;
    return f;
}
FiscalPrinterFactory& fiscalFactory()
{
    static FiscalPrinterFactory f;
    return f;
}
} // namespace

void setElectronicIssuerFactory(ElectronicIssuerFactory factory) { electronicFactory() = std::move(factory); }
void setFiscalPrinterFactory(FiscalPrinterFactory factory) { fiscalFactory() = std::move(factory); }

std::unique_ptr<ElectronicIssuer> makeElectronicIssuer()
{
    return electronicFactory() ? electronicFactory()() : nullptr;
}

std::unique_ptr<FiscalPrinter> makeFiscalPrinter(int prtMarca)
{
    return fiscalFactory() ? fiscalFactory()(prtMarca) : nullptr;
}

} // namespace qv::issuing
