#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoImprimirMovimiento; }

namespace qv {

// "Buscar Movimientos": the latest cash incomes (boolIngreso) or expenses of the user's boxes,
// and the reprint of the one chosen. frmCajaBancoImprimirMovimientoBanco does the same for bank
// deposits and extractions.
class frmCajaBancoImprimirMovimiento : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(bool boolIngreso MEMBER boolIngreso)
public:
    explicit frmCajaBancoImprimirMovimiento(QWidget* parent = nullptr, bool banco = false);
    ~frmCajaBancoImprimirMovimiento() override;

    int vAccion = 1;
    bool boolIngreso = true;

protected:
    void load() override;

private:
    void buscar();
    void imprimir();

    std::unique_ptr<Ui::frmCajaBancoImprimirMovimiento> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
    bool m_banco;
};

class frmCajaBancoImprimirMovimientoBanco : public frmCajaBancoImprimirMovimiento {
    Q_OBJECT
public:
    explicit frmCajaBancoImprimirMovimientoBanco(QWidget* parent = nullptr) : frmCajaBancoImprimirMovimiento(parent, true) {}
};

} // namespace qv
