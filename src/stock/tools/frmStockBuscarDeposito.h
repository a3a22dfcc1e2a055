#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockBuscarDeposito; }

namespace qv {

// "Depósito": prints the stock of one warehouse, plain or valued ("Valorizado", offered when
// the opener asks for "rptStockStockPorDeposito.rpt").
class frmStockBuscarDeposito : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmStockBuscarDeposito(QWidget* parent = nullptr);
    ~frmStockBuscarDeposito() override;
    Q_INVOKABLE void initForm();
    QString strRptName;

protected:
    void load() override { initForm(); }

private:
    void imprimir();
    std::unique_ptr<Ui::frmStockBuscarDeposito> ui;
};

} // namespace qv
