#pragma once
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"

#include <memory>

namespace Ui { class frmCajaBancoCargarIngreso; }

namespace qv {

// "Ingreso de Caja": the lines of one cash income (cash, cheques received, deposits, foreign
// currency, card coupons) into one of the user's cash boxes, saved whole, printed on request;
// then a new income starts.
class frmCajaBancoCargarIngreso : public CashDialog {
    Q_OBJECT
public:
    explicit frmCajaBancoCargarIngreso(QWidget* parent = nullptr);
    ~frmCajaBancoCargarIngreso() override;

    Q_INVOKABLE void initForm();
    void setCiudad(int id);
    int intCiudadId = 0;
    clsAppCajaBancos* caja() const { return objCaja.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void formaElegida();
    void monedaElegida();
    void cargar();
    void limpiarLinea();
    void limpiarPaneles();
    void mostrarTotal();
    void guardar(bool imprimir);
    void buscarCiudad(bool porCodigo);

    std::unique_ptr<Ui::frmCajaBancoCargarIngreso> ui;
    std::unique_ptr<clsAppCajaBancos> objCaja;
};

} // namespace qv
