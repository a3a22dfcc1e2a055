#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockConsultarPrecios; }

namespace qv {
class clsAppStockProducto;

// "Precios de Productos por Proveedor": for one product, each supplier's price, its net price,
// the sale price and the sale price as a percentage of the net cost.
class frmStockConsultarPrecios : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockConsultarPrecios(QWidget* parent = nullptr);
    ~frmStockConsultarPrecios() override;
    Q_INVOKABLE void initForm();
    clsAppStockProducto* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockConsultarPrecios> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
};

} // namespace qv
