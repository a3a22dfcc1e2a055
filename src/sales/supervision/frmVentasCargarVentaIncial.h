#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasCargarVentaIncial;
}

namespace qv {

class clsAppVentasNotaPedido;

// "Cargar Venta Inicial": loads a model sales order into a chosen customer as a new order.
class frmVentasCargarVentaIncial : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasCargarVentaIncial(QWidget* parent = nullptr);
    ~frmVentasCargarVentaIncial() override;

    Q_INVOKABLE void initForm();
    void cmdCargar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasCargarVentaIncial> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    bool m_loaded = false;
};

} // namespace qv
