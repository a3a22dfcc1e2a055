#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoLiquidarCaja; }

namespace qv {

// "Liquidar Caja": everything one of the user's cash boxes holds in a cost centre, value by
// value, sent to another cash box as one transfer.
class frmCajaBancoLiquidarCaja : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoLiquidarCaja(QWidget* parent = nullptr);
    ~frmCajaBancoLiquidarCaja() override;

    clsAppCajaBancos* caja() const { return objCaja.get(); }

protected:
    void load() override;

private:
    bool elegidos(int* origen, int* destino, int* centro, bool mismaCaja);
    void cargar();
    void guardar(bool imprimir);
    void elegir(bool libre);

    std::unique_ptr<Ui::frmCajaBancoLiquidarCaja> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
