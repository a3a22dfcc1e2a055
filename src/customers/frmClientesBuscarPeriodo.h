#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmClientesBuscarPeriodo;
}

namespace qv {

class clsAppClientesClientes;

// "Buscar Cliente" with a period beside the search: the user chooses one customer (by code, by
// name or from the search grid) and the action mode vAccion runs on it: 0 prints rptName as
// "Cuenta Corriente" (preparing the account first for "rptVentasCtaCteCliente.rpt"), 2 and 3
// open the customer to modify or delete, 4 prints rptName as "Ficha de Cliente", 6 and 8 hand
// the customer to the invoice and delivery-note invoicing forms and close. The period is shown
// only; no action reads it.
class frmClientesBuscarPeriodo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(QString rptName MEMBER rptName)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmClientesBuscarPeriodo(QWidget* parent = nullptr);
    ~frmClientesBuscarPeriodo() override;

    int vAccion = 0;
    QString rptName;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void subButonAccion();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buscar(int tipo, const QString& texto);
    void codigoLostFocus();
    void clickLista();
    void tomarDeLista();
    void abrirReporte(const QString& caption, bool cuentaCorriente);

    std::unique_ptr<Ui::frmClientesBuscarPeriodo> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    bool m_loaded = false;
};

} // namespace qv
