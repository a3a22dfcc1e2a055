#include "sales/issuing/IssuingBranches.h"

#include <map>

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
std::map<int, std::function<std::unique_ptr<FiscalPrinter>()>>& brandFactories()
{
    static std::map<int, std::function<std::unique_ptr<FiscalPrinter>()>> m;
    return m;
}
} // namespace

void setElectronicIssuerFactory(ElectronicIssuerFactory factory) { electronicFactory() = std::move(factory); }
void setFiscalPrinterFactory(FiscalPrinterFactory factory) { fiscalFactory() = std::move(factory); }
void setFiscalPrinterFactory(int prtMarca, std::function<std::unique_ptr<FiscalPrinter>()> factory)
{
    brandFactories()[prtMarca] = std::move(factory);
}

std::unique_ptr<ElectronicIssuer> makeElectronicIssuer()
{
    return electronicFactory() ? electronicFactory()() : nullptr;
}

std::unique_ptr<FiscalPrinter> makeFiscalPrinter(int prtMarca)
{
    if (fiscalFactory()) {
        if (auto p = fiscalFactory()(prtMarca)) return p;
    }
    auto it = brandFactories().find(prtMarca);
    return it != brandFactories().end() && it->second ? it->second() : nullptr;
}

} // namespace qv::issuing
