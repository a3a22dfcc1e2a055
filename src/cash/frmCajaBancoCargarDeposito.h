#pragma once
#include "cash/CashForms.h"
#include "cash/DestinosCheques.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoCargarDeposito; }

namespace qv {

// "Cargar Depósito": cash of one of the user's cash boxes (never above what it holds) and
// cheques of its portfolio, deposited into one of the user's bank accounts. The cheque picker
// adds the picked cheques through this window (mode 5).
class frmCajaBancoCargarDeposito : public CashDialog, public DestinoChequesDeposito {
    Q_OBJECT
public:
    explicit frmCajaBancoCargarDeposito(QWidget* parent = nullptr);
    ~frmCajaBancoCargarDeposito() override;

    Q_INVOKABLE void initForm();
    clsAppCajaBancos* caja() const { return objCaja.get(); }

    bool checkChequeCargadoDeposito(int cheChequeId) override;
    void addCajaBancoRenglonDepositoCuenta(int tipoValorId, const QString& tipoValor, const QString& descripcion, Currency monto,
                                           int cheChequeId, int cajaOrigenId, int centroId) override;

protected:
    void load() override { initForm(); }

private:
    void fijarCabecera();
    void origenElegido();
    void confirmarForma();
    void cargarEfectivo();
    void buscarCheques();
    void guardar(bool imprimir);
    void mostrarDisponible(int centro);
    void mostrarTotal();
    int origen() const;

    std::unique_ptr<Ui::frmCajaBancoCargarDeposito> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
