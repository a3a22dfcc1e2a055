#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrMantenimientoTarjetas; }

namespace qv {

// "Gestión de Tarjetas": the list of cards, which opens the card window.
class frmHerrMantenimientoTarjetas : public CashDialog {
    Q_OBJECT

public:
    explicit frmHerrMantenimientoTarjetas(QWidget* parent = nullptr);
    ~frmHerrMantenimientoTarjetas() override;

protected:
    void load() override;

private:
    void refill();
    void openCard(bool edit);
    std::unique_ptr<Ui::frmHerrMantenimientoTarjetas> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
