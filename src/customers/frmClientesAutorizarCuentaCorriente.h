#pragma once
#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmClientesAutorizarCuentaCorriente;
}

namespace qv {

class clsAppClientesClientes;

// "Autorizar Cuenta Corriente": the customers whose current account awaits authorisation,
// narrowed by code, name, document number or address as the user types (3 characters or more);
// a double click or Enter opens the customer in the entry form's authorisation mode (8), and the
// list is read again (with the last search) once that form closes.
class frmClientesAutorizarCuentaCorriente : public QWidget {
    Q_OBJECT
public:
    explicit frmClientesAutorizarCuentaCorriente(QWidget* parent = nullptr);
    ~frmClientesAutorizarCuentaCorriente() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abrirCliente();
    void refrescar();

    std::unique_ptr<Ui::frmClientesAutorizarCuentaCorriente> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
    QLineEdit* m_buscadoEn = nullptr; // the box of the last search, if any
    int m_tipoBuscado = 0;
};

} // namespace qv
