#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockProductoCodigos; }

namespace qv {
class clsAppStock;
namespace stock { class FamilyFilterPanel; }

// "Gestión de Códigos": the supplier codes and barcodes of a family's, a brand's, a supplier's
// or one product's products, typed into a grid and stored at once; "Barcodes" opens the
// current row's extra barcodes.
class frmStockProductoCodigos : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockProductoCodigos(QWidget* parent = nullptr);
    ~frmStockProductoCodigos() override;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    clsAppStock* stock() const { return m_stock.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buscarCodigo(const QString& codigo);
    std::unique_ptr<Ui::frmStockProductoCodigos> ui;
    std::unique_ptr<clsAppStock> m_stock;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
