#pragma once
#include "cash/CashForms.h"

#include <memory>

namespace Ui { class frmCajaBancoBuscarCaja; }

namespace qv {

// "Cajas": prints the cheques in portfolio of one of the user's cash boxes, or of all of them, for one cost centre or all.
class frmCajaBancoBuscarCaja : public CashDialog {
    Q_OBJECT

public:
    explicit frmCajaBancoBuscarCaja(QWidget* parent = nullptr);
    ~frmCajaBancoBuscarCaja() override;

    Q_INVOKABLE void initForm();

protected:
    void load() override { initForm(); }

private:
    void print();

    std::unique_ptr<Ui::frmCajaBancoBuscarCaja> ui;
};

} // namespace qv
