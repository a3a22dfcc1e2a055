#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmClientesBuscar;
}

namespace qv {

class clsAppClientesClientes;

// "Buscar Clientes": finds a customer by code, name, document number or address, and then, by
// its action mode vAccion, opens it to modify (2) or delete (3), prints a report about it (0, 4,
// with rptName), or hands it back to the form that opened it (6, 7, 8, 9, 10, 14).
//
// Handing back: the chosen customer is the property ClienteID (-1: none chosen). Every choice
// sets it (a click on a row, the quick choice by code or name, the action); it keeps its value
// after the window has closed, for as long as the opener holds the window. Openers use
// frmClientesBuscar::elegir(), which opens a new instance modally and returns ClienteID: the
// choice goes to the window that opened the search, and to no other.
class frmClientesBuscar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(QString rptName MEMBER rptName)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmClientesBuscar(QWidget* parent = nullptr);
    ~frmClientesBuscar() override;

    int vAccion = 0;
    QString rptName;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    // Opens a new picker in the mode, modally, and returns the chosen customer's id, -1 for none.
    static int elegir(int vAccion);

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void subButonAccion();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buscar(int tipo, const QString& texto);
    void elegirFila(bool actuar);
    void quickChoice();
    void codigoLostFocus();
    void abrirReporte(const QString& caption, bool cuentaCorriente);

    std::unique_ptr<Ui::frmClientesBuscar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    bool m_loaded = false;
};

} // namespace qv
