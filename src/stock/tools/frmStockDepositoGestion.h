#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockDepositoGestion; }

namespace qv {
class clsAppStockDeposito;
namespace stock { class FamilyFilterPanel; }

// "Gestion de Depósitos": the minimum stock of a family's, a brand's, a supplier's or one
// product's products in a warehouse, typed into the grid and stored for the warehouse the grid
// was loaded for.
class frmStockDepositoGestion : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockDepositoGestion(QWidget* parent = nullptr);
    ~frmStockDepositoGestion() override;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    clsAppStockDeposito* deposito() const { return m_dep.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void guardar();
    std::unique_ptr<Ui::frmStockDepositoGestion> ui;
    std::unique_ptr<clsAppStockDeposito> m_dep;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
