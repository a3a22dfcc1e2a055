// The offers' windows (menu codes "mnHerrOfertasNueva", "mnHerrOfertasEditar",
// "mnHerrOfertasEliminar", "mnHerrOfertasImprimir"); registered with the stock tools'
// (stock/tools/StockToolsWindows.h).
#include "core/WindowRegistry.h"
#include "products/offers/frmHerrOfertas.h"
#include "products/offers/frmHerrOfertasBuscar.h"

namespace qv {

void registerOffersWindows()
{
    registerWindowClass<frmHerrOfertas>(QStringLiteral("frmHerrOfertas"));
    registerWindowClass<frmHerrOfertasBuscar>(QStringLiteral("frmHerrOfertasBuscar"));
}

} // namespace qv
