#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrCargarBanco; }

namespace qv {

// "Banco": a bank, new (vAccion 1, stays open for the next) or changed (vAccion 2, closes after saving).
class frmHerrCargarBanco : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intBancoId MEMBER intBancoId)
public:
    explicit frmHerrCargarBanco(QWidget* parent = nullptr);
    ~frmHerrCargarBanco() override;
    int vAccion = 1;
    int intBancoId = 0;
protected:
    void load() override;

private:
    bool save();
    std::unique_ptr<Ui::frmHerrCargarBanco> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
