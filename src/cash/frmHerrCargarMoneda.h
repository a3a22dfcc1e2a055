#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrCargarMoneda; }

namespace qv {

// "Moneda": a currency with its rate; changing the rate may first open the price update by currency.
class frmHerrCargarMoneda : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intMonedaId MEMBER intMonedaId)
public:
    explicit frmHerrCargarMoneda(QWidget* parent = nullptr);
    ~frmHerrCargarMoneda() override;
    int vAccion = 1;
    int intMonedaId = 0;
protected:
    void load() override;

private:
    bool save();
    std::unique_ptr<Ui::frmHerrCargarMoneda> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
