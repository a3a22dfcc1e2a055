#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockFiltraActualizacion; }

namespace qv {

// "Ingresar Fecha": a from-date for a price-update report (strRptName, set by the menu code).
class frmStockFiltraActualizacion : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmStockFiltraActualizacion(QWidget* parent = nullptr);
    ~frmStockFiltraActualizacion() override;

    QString strRptName;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void imprimir();
    std::unique_ptr<Ui::frmStockFiltraActualizacion> ui;
};

} // namespace qv
