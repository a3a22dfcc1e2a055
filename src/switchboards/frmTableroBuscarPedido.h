#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmTableroBuscarPedido;
}

namespace qv {

class clsAppVentasTablero;

// "Buscar Pedidos de Stock": the material requests created between two dates. Mode 3 opens the
// selected one in the request window for deletion; mode 15 hands its id back (vPedidoId) to the
// internal delivery note that opened the window as a picker.
class frmTableroBuscarPedido : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vPedidoId MEMBER vPedidoId)
    Q_PROPERTY(int vDepositoDestinoId MEMBER vDepositoDestinoId)
public:
    explicit frmTableroBuscarPedido(QWidget* parent = nullptr);
    ~frmTableroBuscarPedido() override;

    int vAccion = 0;
    int vPedidoId = 0;
    int vDepositoDestinoId = 0;

    Q_INVOKABLE void buscar();
    Q_INVOKABLE void accion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmTableroBuscarPedido> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    bool m_loaded = false;
};

} // namespace qv
