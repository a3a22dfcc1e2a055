#pragma once
#include "stock/StockDialog.h"

#include <functional>
#include <memory>

namespace Ui { class frmStockConsultaRapida; }

namespace qv {
class clsAppStockConsulta;
namespace stock { class FamilyFilterPanel; }

// "Consulta Rápida de Stock": the stock of the products of a family, a brand or a supplier in a
// read-only grid, and the stock report for the filter chosen at the moment of printing.
class frmStockConsultaRapida : public stock::StockDialog {
    Q_OBJECT
public:
    explicit frmStockConsultaRapida(QWidget* parent = nullptr);
    ~frmStockConsultaRapida() override;

    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);
    void imprimir();

protected:
    void load() override { initForm(); }

private:
    void buscar(int prov, int marca, int cat, int sub, int cla);
    std::unique_ptr<Ui::frmStockConsultaRapida> ui;
    std::unique_ptr<clsAppStockConsulta> m_stock;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
