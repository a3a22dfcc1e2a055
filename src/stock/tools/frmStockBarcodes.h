#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBarcodes; }

namespace qv {
class clsAppStock;

// "Barcodes": a product's extra barcodes, changed or removed (Delete) in the grid and stored
// as the product's whole list. The opener sets vProdId.
class frmStockBarcodes : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vProdId MEMBER vProdId)
public:
    explicit frmStockBarcodes(QWidget* parent = nullptr);
    ~frmStockBarcodes() override;
    Q_INVOKABLE void initForm();
    int vProdId = 0;
    clsAppStock* stock() const { return m_stock.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmStockBarcodes> ui;
    std::unique_ptr<clsAppStock> m_stock;
};

} // namespace qv
