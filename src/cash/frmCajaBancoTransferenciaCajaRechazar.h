#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoTransferenciaCajaRechazar; }

namespace qv {

// "Transferencia": the values of one transfer still pending at the user's box; the ticked ones
// go back to the origin box, all of them or some, with a note.
class frmCajaBancoTransferenciaCajaRechazar : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int lngTransfId MEMBER lngTransfId)
public:
    explicit frmCajaBancoTransferenciaCajaRechazar(QWidget* parent = nullptr);
    ~frmCajaBancoTransferenciaCajaRechazar() override;

    int lngTransfId = 0;

protected:
    void load() override;

private:
    void filtrar();
    void guardar();
    void marcar(bool todas);

    std::unique_ptr<Ui::frmCajaBancoTransferenciaCajaRechazar> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
