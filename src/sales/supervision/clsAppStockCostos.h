#pragma once
#include "core/Recordset.h"
#include "products/clsAppStock.h"

#include <QString>
#include <QStringList>

class QTableView;

namespace qv {

class DocumentGridModel;

// The stock object with the two tables of the line cost review: a product's supplier prices
// ("LISTA DE PROVEEDORES"; only "Dto1".."Dto5" and "+Dtos" editable) and its last purchases
// ("ULTIMAS COMPRAS", read only). Kept beside the stock header so that its includers are not
// rebuilt.
class clsAppStockCostos : public clsAppStock {
public:
    RecordsetPtr rsListaProv;
    RecordsetPtr rsUltimaCompra;
    DocumentGridModel* modeloListaProv() const { return m_prov; }
    void IniciaGrillaListaProv(QTableView* grid);
    void IniciaGrillaUltimaCompra(QTableView* grid);
    void setGrillaListaProveedor(int productoId);
    void setGrillaUltimasCompras(int productoId);
    // The final price of a supplier row from its price and discounts: each of the five discounts
    // off the running price, two decimals at every step; then each numeric part of the "+Dtos"
    // text (a "+" appended when missing) off it, three decimals at every step. A part before
    // the last that is not a number makes "+Dtos" 0 and adds nothing. masDtos comes back as
    // the cell should show it.
    static Currency precioFinal(Currency precio, const QList<Currency>& dtos, QString* masDtos);

private:
    DocumentGridModel* m_prov = nullptr;
    DocumentGridModel* m_compras = nullptr;
};

} // namespace qv
