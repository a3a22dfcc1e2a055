#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockModificarProducto; }

namespace qv {
class clsAppStock;
namespace stock { class FamilyFilterPanel; }

// "Modificar Producto": lists the products of a family, a brand or a supplier, applies a state
// to the ticked rows (warning about products that still have stock) and stores the states of
// the whole list.
class frmStockModificarProducto : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockModificarProducto(QWidget* parent = nullptr);
    ~frmStockModificarProducto() override;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockModificarProducto> ui;
    std::unique_ptr<clsAppStock> m_stock;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
