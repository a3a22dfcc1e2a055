#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasInformarPendientes;
}

namespace qv {

class clsAppStockProductoPendientes;

// "Informar Productos Pendientes": the order lines still owed to a customer, with a reason
// recorded on the ticked ones or the ticked ones cancelled.
class frmVentasInformarPendientes : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasInformarPendientes(QWidget* parent = nullptr);
    ~frmVentasInformarPendientes() override;

    int ClienteID = 0;  // the customer of the last filter
    Q_INVOKABLE void initForm();
    void filtrarPendientes();
    void cmdAplicar_Click();
    void cmdAnular_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasInformarPendientes> ui;
    std::unique_ptr<clsAppStockProductoPendientes> m_prod;
    bool m_loaded = false;
    void marcar(bool si);
    bool seleccionMarcada() const;
};

} // namespace qv
