#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarFliaProductosFechas; }

namespace qv {
namespace stock { class FamilyFilterPanel; }

// "Buscar Productos": a date range and a family, brand or supplier for the monthly sales
// statistics ("rptStockEstadisticaVentasPorMes.rpt"); each frame's button prints.
class frmStockBuscarFliaProductosFechas : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmStockBuscarFliaProductosFechas(QWidget* parent = nullptr);
    ~frmStockBuscarFliaProductosFechas() override;

    QString strRptName;
    Q_INVOKABLE void initForm();
    void setCboMarcas(int intCate, int intClasif);

protected:
    void load() override { initForm(); }

private:
    void imprimirEstadistica();
    std::unique_ptr<Ui::frmStockBuscarFliaProductosFechas> ui;
    stock::FamilyFilterPanel* m_panel = nullptr;
};

} // namespace qv
