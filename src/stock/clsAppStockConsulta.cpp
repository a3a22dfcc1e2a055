/*
 * Fills a grid with the rows of the getStockProductos procedure, filtered by the five ids, and
 * then lays out its columns.
 */
#include "stock/clsAppStockConsulta.h"

#include "core/modConect.h"
#include "stock/StockGrid.h"

#include <QTableView>

namespace qv {

void clsAppStockConsulta::getStockProductos(QTableView* grd, int intProvId, int intMarcaId, int intRubro, int intCatego,
                                            int intClasif)
{
    grd->setProperty("Caption", QStringLiteral("Stock"));
    auto rs = std::make_shared<Recordset>();
    // The arguments go by position, so their order must stay that of the procedure.
    CallProcedureRecordset(*rs, QStringLiteral("getStockProductos"), QVariantList{intProvId, intMarcaId, intRubro, intCatego, intClasif});
    stock::StockGridModel* m = stock::bindGrid(grd, rs);
    const int codigo = stock::columnByName(*rs, QStringLiteral("Codigo"));
    const int codProv = stock::columnByName(*rs, QStringLiteral("Cod.Prov"));
    const int nombre = stock::columnByName(*rs, QStringLiteral("Nombre"));
    if (codigo >= 0) stock::setColumnWidthTwips(grd, codigo, 700);
    if (codProv >= 0) stock::setColumnWidthTwips(grd, codProv, 700);
    if (nombre >= 0) stock::setColumnWidthTwips(grd, nombre, 5000);
    // Runs after the named columns, so one of those placed fourth or later would end up with this
    // width of 800 twips, 53 pixels.
    for (int c = 3; c < rs->fieldCount(); ++c) {
        stock::setColumnWidthTwips(grd, c, 800);
        m->setRightAligned(c);
    }
}

} // namespace qv
