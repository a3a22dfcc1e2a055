#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoImprimirTransferencia; }

namespace qv {

// "Buscar Transferencia": the latest transfers of the user's boxes; mode 1 reprints one, mode 2
// confirms one bound for the user's box (with a note), mode 4 opens its rejection.
class frmCajaBancoImprimirTransferencia : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCajaBancoImprimirTransferencia(QWidget* parent = nullptr);
    ~frmCajaBancoImprimirTransferencia() override;

    int vAccion = 1;

protected:
    void load() override;

private:
    void buscar();
    int seleccionada() const;
    void imprimir(int id);
    bool confirmar(int id, const QString& error);
    void btnAccion();
    void confirmarEImprimir();

    std::unique_ptr<Ui::frmCajaBancoImprimirTransferencia> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
