#pragma once
#include "cash/CashForms.h"
#include "cash/DestinosCheques.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoBuscarComprobantes; }

namespace qv {

// "Buscar Comprobantes": the deposit receipts and card coupons that stand in one box under one
// form of payment, all ticked; "Buscar" narrows the list shown by account, number or a range of
// entry or collection dates, and the add step turns the ticked rows shown into lines of the
// opener's transfer (mode 4), each once.
class frmCajaBancoBuscarComprobantes : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intCajaId MEMBER intCajaId)
    Q_PROPERTY(int vfcoFormaCobroId MEMBER vfcoFormaCobroId)
public:
    explicit frmCajaBancoBuscarComprobantes(QWidget* parent = nullptr);
    ~frmCajaBancoBuscarComprobantes() override;

    int vAccion = 0;
    int intCajaId = 0;
    int vfcoFormaCobroId = 0;
    void setDestino(DestinoTransferencia* d) { m_transferencia = d; }

protected:
    void load() override;

private:
    void mostrarFiltro(QWidget* frame);
    void buscar();
    void importar();

    std::unique_ptr<Ui::frmCajaBancoBuscarComprobantes> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
    DestinoTransferencia* m_transferencia = nullptr;
};

} // namespace qv
