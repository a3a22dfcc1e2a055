#pragma once
#include "core/Recordset.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QString>

class QTableView;

namespace qv {

class DocumentGridModel;

// The invoice object with the line cost review of a held invoice: the lines table (the same
// columns as the held order's review; only "Costo U" editable) and the store of its unit costs
// ("updateVentasFacturaVentaRengCostos"). Kept beside the invoice header so that its many
// includers are not rebuilt.
class clsAppVentasFacturaCostos : public clsAppVentasFactura {
public:
    RecordsetPtr rsProductos;
    DocumentGridModel* productosModel() const { return m_model; }
    // Builds the table (caption "PRODUCTOS") and fills it with the invoice's goods lines; an id
    // of 0 leaves it empty.
    void IniciaGrillaProdModificarPrecios(QTableView* grd, int intFacId);
    // The unit costs as <ROOT><File RengID=".." vCosto="1234.56"/>...</ROOT>, every row.
    QString getCostosToXML();
    // The server's answer: the lines changed, -20 without the right, -1 on failure.
    int updateRenglonesCostos();

private:
    DocumentGridModel* m_model = nullptr;
};

} // namespace qv
