#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasCargarFacturaAutorizar;
}

namespace qv {

class clsAppClientesClientes;
namespace reports {
class ReportWindowCore;
}

// "Autorizar Factura de Venta": the held invoices of one customer (ClienteID, set by the task
// board), the log of the one clicked, its authorisation with a note, the customer's account and
// his account movements from a date.
class frmVentasCargarFacturaAutorizar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
    Q_PROPERTY(QString strLos MEMBER strLos)
public:
    explicit frmVentasCargarFacturaAutorizar(QWidget* parent = nullptr);
    ~frmVentasCargarFacturaAutorizar() override;

    int ClienteID = 0;
    QString strLos;

    Q_INVOKABLE void initForm();
    void cmdAutorizar_Click();
    void showMovimiento();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int facturaSeleccionada() const;

    std::unique_ptr<Ui::frmVentasCargarFacturaAutorizar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    std::unique_ptr<reports::ReportWindowCore> m_cuenta;
    std::unique_ptr<reports::ReportWindowCore> m_movimiento;
    bool m_cuentaMostrada = false;
    bool m_loaded = false;
};

} // namespace qv
