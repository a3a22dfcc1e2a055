#pragma once
#include "cash/CashForms.h"
#include "cash/DestinosCheques.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoTransferenciaCaja; }

namespace qv {

// "Registrar Tranferencia Entre Cajas": values of one of the user's cash boxes (cash, foreign
// currency and withholdings typed; cheques, rejected cheques, deposit receipts and card coupons
// picked) sent to another cash box, which confirms or rejects them later. The pickers add
// their lines through this window (modes 4 and 8, and the receipt and coupon picker).
class frmCajaBancoTransferenciaCaja : public CashDialog, public DestinoTransferencia {
    Q_OBJECT
public:
    explicit frmCajaBancoTransferenciaCaja(QWidget* parent = nullptr);
    ~frmCajaBancoTransferenciaCaja() override;

    Q_INVOKABLE void initForm();
    clsAppCajaBancos* caja() const { return objCaja.get(); }

    int fcoFormaCobroId() const override;
    QString fcoFormaCobroTexto() const override;
    bool checkChequeCargadoTransferencia(int cheChequeId) override;
    void addRenglonTransferencia(int fcoFormaCobroId, const QString& fcoDescripcion, const QString& detalle, Currency monto,
                                 int cheChequeId) override;

protected:
    void load() override { initForm(); }

private:
    void confirmarCabecera();
    void formaElegida();
    void monedaElegida();
    void cargar();
    void buscarCheques();
    void buscarComprobantes(bool cupones);
    void guardar(bool imprimir);
    void cancelar();
    void mostrarTotal();
    void mostrarPanel(QWidget* panel);
    int combo(const class QComboBox* c) const;

    std::unique_ptr<Ui::frmCajaBancoTransferenciaCaja> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
