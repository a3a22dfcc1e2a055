#pragma once
#include "core/Recordset.h"

#include <QString>

class QTableView;

namespace qv {

// The minimum stock of products in one warehouse: the grid's table ("ID", "Código",
// "Producto", "Stock Actual", "Stock Mínimo"), its loaders and the store. The table remembers
// the warehouse it was loaded for, and the store writes for that warehouse.
class clsAppStockDeposito {
public:
    RecordsetPtr rsProductos;
    void IniciaGrillaProductos(QTableView* grid = nullptr);
    void setProductsByFlia(int cat, int subCat, int clasif, int marca, int depositoId);
    void setProductsByMarca(int marca, int depositoId);
    void setProductsByProvee(int proveedorId, int depositoId);
    void setProductsByProducto(int productoId, int depositoId);
    int getproductosqtty() const;
    // The warehouse the rows were loaded for (0 before the first load).
    int depositoCargado() const { return m_deposito; }
    // MinimumStockXml over every row.
    QString minimosXml() const;
    // Stores the rows' minimum stocks for the warehouse they were loaded for; the store's answer
    // (1, or a negative code: -1 refused, -20 no right).
    int updateStockMinimoProductos();

private:
    void cargar(const QString& procedure, const QVariantList& args, int depositoId);
    int m_deposito = 0;
    QTableView* m_grid = nullptr;
};

} // namespace qv
