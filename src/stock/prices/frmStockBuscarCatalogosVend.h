#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarCatalogosVend; }

namespace qv {
class clsAppStockProducto;

// "Catalogos": the seller catalogues; the action of the mode on the selected one: 2 opens it in the
// catalogue entry form, 3 deletes it (after a question), 4 prints it.
class frmStockBuscarCatalogosVend : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmStockBuscarCatalogosVend(QWidget* parent = nullptr);
    ~frmStockBuscarCatalogosVend() override;

    int vAccion = 0;
    Q_INVOKABLE void initForm();
    void btnAccion();

protected:
    void load() override { initForm(); }

private:
    void llenarLista();
    std::unique_ptr<Ui::frmStockBuscarCatalogosVend> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
};

} // namespace qv
