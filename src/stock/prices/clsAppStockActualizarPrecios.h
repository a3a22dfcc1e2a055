#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"
#include "products/PriceTable.h"

#include <QString>
#include <memory>

class QTableView;

namespace qv {

// The bulk sale-price update's products: "ID", "Cod", "Producto", "P. Actual" (the price when
// loaded) and "Precio" (the price to store: computed, or typed in the grid), loaded by family,
// brand or supplier and stored in one call of "updatePreciosProductos".
class clsAppStockActualizarPrecios {
public:
    std::shared_ptr<PriceTable> tabla;
    RecordsetPtr rsProductos;

    void IniciaGrillaProductos(QTableView* grd);
    void setProductsByFlia(int intRubId, int intCateId, int intClasifId, int intMarca);
    void setProductsByMarca(int intMarca);
    void setProductsByProvee(int intProvee);
    // Percentage: "P. Actual" plus dblImporte percent of it; fixed: dblImporte; both written in
    // the amount format.
    void setNuevosPrecios(double dblImporte, bool bolTipoPercent);
    int getRowQtty() const;
    // The text sent: one File per row, Precio and prdProductoId, numbers with a decimal point.
    QString PreciosXml();
    // Stores every row (each "P. Actual" then shows the price stored); answers the server's code: the products stored, -1 when a price could
    // not be stored (nothing is), -3 for a negative price (nothing is), -20 without the right.
    int updatePrecios();
    // The new price of a row as the update computes it (no widgets).
    static Currency nuevoPrecio(Currency actual, Currency importe, bool porcentaje, int decimales);
    // The first row that cannot be stored, with the message that names its product: a "Precio"
    // that is not an amount or is negative, or a change that leaves the price at 0 at the amount
    // decimals (a product already at 0 may stay there). -1 when every row may be stored.
    int filaRechazada(QString* mensaje) const;
    // The same test for the prices that setNuevosPrecios would write, before they are written.
    int filaRechazada(double dblImporte, bool bolTipoPercent, QString* mensaje) const;

private:
    int rechazo(int row, const QString& precio, QString* mensaje) const;
    void cargar(const QString& procedure, const QVariantList& args);
};

} // namespace qv
