#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraCargarNotaPedidoConfirmar;
}

namespace qv {

class clsAppComprasNotaPedido;

// "Confirmar Pre Nota de Compra": one stored pre-order with each line's supplier price data;
// the user sets the quantities to confirm (numbers only; each line's total follows) and the
// note, and stores it as confirmed. Every line keeps its customer. A refusal is reported and the
// window stays open.
class frmCompraCargarNotaPedidoConfirmar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
public:
    explicit frmCompraCargarNotaPedidoConfirmar(QWidget* parent = nullptr);
    ~frmCompraCargarNotaPedidoConfirmar() override;
    int vAccion = 2;
    int intNotaPedidoId = 0;
    Q_INVOKABLE void initForm();
    bool guardar();
    clsAppComprasNotaPedido* orden() const { return m_orden.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraCargarNotaPedidoConfirmar> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    bool m_loaded = false;
};

} // namespace qv
