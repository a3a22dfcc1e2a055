#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmCajaBancoFiltrarMotivo; }

namespace qv {

// "Informe": the movements of a box or account under one reason between two dates. intCaja (1 cash boxes, 0 bank accounts) is kept between openings.
class frmCajaBancoFiltrarMotivo : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int intCaja MEMBER intCaja)
    Q_PROPERTY(int calOrigen MEMBER calOrigen)
public:
    explicit frmCajaBancoFiltrarMotivo(QWidget* parent = nullptr);
    ~frmCajaBancoFiltrarMotivo() override;
    int intCaja = 0;
    int calOrigen = 1;
    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();
    void fillReasons();
    std::unique_ptr<Ui::frmCajaBancoFiltrarMotivo> ui;
};

} // namespace qv
