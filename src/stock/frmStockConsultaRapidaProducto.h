#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockConsultaRapidaProducto; }

namespace qv {
class clsAppStockProductoBusqueda;
namespace stock { class ProductFinderPanel; }

// "Consulta Rápida de Productos": one product with its data, family picture, barcode, price in
// every list, stock in every warehouse and suppliers. An opener may set intProdId to show that
// product only; the menu's edit entry shows cmdEditar, which opens the product's family in the
// product entry form. A product that is not found clears the view.
class frmStockConsultaRapidaProducto : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int intProdId MEMBER intProdId)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockConsultaRapidaProducto(QWidget* parent = nullptr);
    ~frmStockConsultaRapidaProducto() override;

    int intProdId = 0;
    int intRubro = 0, intSubRubro = 0, intClasif = 0, intMarcap = 0, intLinap = 0;
    int productoId() const;
    void setProductoId(int id);

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void setBarcode(const QString& text);
    clsAppStockProductoBusqueda* objProductos() const { return m_obj.get(); }
    stock::ProductFinderPanel* finder() const { return m_finder; }

protected:
    void load() override;

private:
    void refresh(const class Recordset* row, bool fromCode);
    void editar();
    std::unique_ptr<Ui::frmStockConsultaRapidaProducto> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> m_obj;
    stock::ProductFinderPanel* m_finder = nullptr;
    bool m_loaded = false;
};

} // namespace qv
