#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrCargarMotivoMovimiento; }

namespace qv {

// "Movimiento": a movement type of one of the four kinds (cash box or bank, income or expense).
class frmHerrCargarMotivoMovimiento : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
    Q_PROPERTY(bool boolCaja MEMBER boolCaja)
    Q_PROPERTY(bool boolDebe MEMBER boolDebe)
public:
    explicit frmHerrCargarMotivoMovimiento(QWidget* parent = nullptr);
    ~frmHerrCargarMotivoMovimiento() override;
    int vAccion = 1;
    int intId = 0;
    bool boolCaja = true;
    bool boolDebe = true;
protected:
    void load() override;

private:
    bool save();
    std::unique_ptr<Ui::frmHerrCargarMotivoMovimiento> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
