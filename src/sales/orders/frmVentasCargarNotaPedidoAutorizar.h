#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasCargarNotaPedidoAutorizar;
}

namespace qv {

class clsAppClientesClientes;

// "Autorizar Notas de Ventas": the orders of one customer (ClienteID, set by the opener) that wait
// for an authorisation, the log of the order clicked, and the authorisation of the selected one
// with a note typed in the note prompt. No menu entry opens it; it is registered by class name.
class frmVentasCargarNotaPedidoAutorizar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmVentasCargarNotaPedidoAutorizar(QWidget* parent = nullptr);
    ~frmVentasCargarNotaPedidoAutorizar() override;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdAutorizar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int ordenSeleccionada() const;
    void mostrarLog();

    std::unique_ptr<Ui::frmVentasCargarNotaPedidoAutorizar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = 0;
    bool m_loaded = false;
};

} // namespace qv
