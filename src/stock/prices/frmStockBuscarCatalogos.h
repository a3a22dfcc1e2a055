#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarCatalogos; }

namespace qv {
class clsAppStockProducto;

// "Catálogos": the stored price lists; the action of the mode on the selected one: 2 opens it in the
// price list entry form, 3 deletes it (after a question), 4 prints its catalogue (with or without
// pictures).
class frmStockBuscarCatalogos : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmStockBuscarCatalogos(QWidget* parent = nullptr);
    ~frmStockBuscarCatalogos() override;

    int vAccion = 0;
    Q_INVOKABLE void initForm();
    void btnAccion();

protected:
    void load() override { initForm(); }

private:
    void llenarLista();
    std::unique_ptr<Ui::frmStockBuscarCatalogos> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
};

} // namespace qv
