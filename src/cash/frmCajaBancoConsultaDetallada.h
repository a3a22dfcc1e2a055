#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoConsultaDetallada; }

namespace qv {

// "Consulta de Disponibilidad por Caja": what one of the user's boxes holds now, in detail (by
// cost centre, form of payment and currency) and in summary, with the total of each currency.
class frmCajaBancoConsultaDetallada : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoConsultaDetallada(QWidget* parent = nullptr);
    ~frmCajaBancoConsultaDetallada() override;

protected:
    void load() override;

private:
    void search();
    void print();
    std::unique_ptr<Ui::frmCajaBancoConsultaDetallada> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
