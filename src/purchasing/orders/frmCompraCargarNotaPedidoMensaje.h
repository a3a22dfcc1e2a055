#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraCargarNotaPedidoMensaje;
}

namespace qv {

// "Nota de Pedido": the product being added is already on the order with a quantity. Each
// button sets vAccionAgregarRenglon and closes: 2 add the quantities, 0 keep the order's, 1 keep
// the new one; closed otherwise it stays 0.
class frmCompraCargarNotaPedidoMensaje : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccionAgregarRenglon MEMBER vAccionAgregarRenglon)
public:
    explicit frmCompraCargarNotaPedidoMensaje(QWidget* parent = nullptr);
    ~frmCompraCargarNotaPedidoMensaje() override;
    int vAccionAgregarRenglon = 0;

private:
    std::unique_ptr<Ui::frmCompraCargarNotaPedidoMensaje> ui;
};

} // namespace qv
