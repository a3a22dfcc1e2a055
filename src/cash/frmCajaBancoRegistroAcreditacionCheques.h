#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoRegistroAcreditacionCheques; }

namespace qv {

// "Registro Acreditación Cheques": lists a bank account's movements awaiting crediting (or, with
// "Desacreditar", the credited ones) in a period, and records the crediting of the ticked ones
// on a date (or takes it back). The save acts on the list shown: it needs a search made with a
// box and at least one ticked movement.
class frmCajaBancoRegistroAcreditacionCheques : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoRegistroAcreditacionCheques(QWidget* parent = nullptr);
    ~frmCajaBancoRegistroAcreditacionCheques() override;

protected:
    void load() override;

private:
    void buscar();
    void guardar();
    void marcar(bool todos);
    std::unique_ptr<Ui::frmCajaBancoRegistroAcreditacionCheques> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
    int m_acredita = 0;   // state of the movements the list shows
    bool m_listado = false;
};

} // namespace qv
