#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockSetStockCero; }

namespace qv {
namespace stock { class FamilyFilterPanel; }

// "Manejo de Stock": sets to zero, after a warning, the stock that a warehouse holds of every
// product of a rubro or of one of its sub-categories.
class frmStockSetStockCero : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockSetStockCero(QWidget* parent = nullptr);
    ~frmStockSetStockCero() override;
    Q_INVOKABLE void initForm();
    void guardar();

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockSetStockCero> ui;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
