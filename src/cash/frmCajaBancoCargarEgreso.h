#pragma once
#include "cash/CashForms.h"
#include "cash/DestinosCheques.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoCargarEgreso; }

namespace qv {

// "Egreso de Caja": money out of one of the user's cash boxes: one typed amount (never above
// what the box holds for the centre and form of payment) and cheques of its portfolio, picked
// with the cheque picker, which writes into this window's list.
class frmCajaBancoCargarEgreso : public CashDialog, public DestinoChequesEgreso {
    Q_OBJECT
public:
    explicit frmCajaBancoCargarEgreso(QWidget* parent = nullptr);
    ~frmCajaBancoCargarEgreso() override;

    Q_INVOKABLE void initForm();

    // The cheque picker's view of the expense (mode 2).
    QTreeWidget* ListView1() override;
    int fcoFormaCobroId() const override;
    int tmoTipoMovimientoId() const override;
    QString movDebe() const override;
    void setMovDebe(const QString& monto) override;

protected:
    void load() override { initForm(); }

private:
    void aceptarCaja();
    void formaElegida();
    void mostrarDisponible();
    void cargar();
    void buscarCheques();
    void quitar();
    void guardar(bool imprimir);
    int caja() const;
    Currency total() const;
    void setTotal(Currency c);

    std::unique_ptr<Ui::frmCajaBancoCargarEgreso> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
