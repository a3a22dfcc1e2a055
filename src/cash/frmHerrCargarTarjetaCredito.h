/*
 * Declares the credit card dialog, whose mode and record id are Qt properties that an opener can
 * set by name.
 */
#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmHerrCargarTarjetaCredito; }

namespace qv {

// "Tarjeta de Crédito": a card bound to one bank account.
class frmHerrCargarTarjetaCredito : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmHerrCargarTarjetaCredito(QWidget* parent = nullptr);
    // Defined in the .cpp, where the Ui class is complete, as unique_ptr needs to delete it.
    ~frmHerrCargarTarjetaCredito() override;
    // 2 changes card intId; other values add one.
    int vAccion = 1;
    int intId = 0;
protected:
    void load() override;

private:
    bool save();
    void prepare();
    std::unique_ptr<Ui::frmHerrCargarTarjetaCredito> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
