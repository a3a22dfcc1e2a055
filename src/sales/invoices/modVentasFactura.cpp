#include "sales/invoices/modVentasFactura.h"

namespace qv {

std::vector<IvaAfipItem>& ivaAfipItems()
{
    static std::vector<IvaAfipItem> list(1);
    return list;
}

std::vector<RenglonFacturaFiscal>& renglonesFacturaFiscal()
{
    static std::vector<RenglonFacturaFiscal> list(1);
    return list;
}

std::vector<RenglonNotaCreditoFiscal>& renglonesNotaCreditoFiscal()
{
    static std::vector<RenglonNotaCreditoFiscal> list(1);
    return list;
}

} // namespace qv
