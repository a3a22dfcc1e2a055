#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockInformeProductos; }

namespace qv {
namespace stock { class FamilyFilterPanel; }

// "Informe de Productos": the product listing or one of the two catalogues (strReporte, set by
// the opener) for a family, a brand or a supplier, through a selection formula.
class frmStockInformeProductos : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmStockInformeProductos(QWidget* parent = nullptr);
    ~frmStockInformeProductos() override;

    QString strReporte;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    void imprimir();

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockInformeProductos> ui;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
