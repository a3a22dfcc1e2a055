#pragma once
#include "products/clsAppStock.h"

class QTableView;

namespace qv {

// The stock business object as the quick stock query uses it.
class clsAppStockConsulta : public clsAppStock {
public:
    // Fills the grid (caption "Stock") with "getStockProductos" for a supplier, a brand, a
    // category, a sub-category and a classification (0: not used): "Codigo" and "Cod.Prov" 700
    // twips, "Nombre" 5000, every stock column after them 800 and right-aligned; nothing editable.
    void getStockProductos(QTableView* grd, int intProvId, int intMarcaId, int intRubro, int intCatego, int intClasif);
};

} // namespace qv
