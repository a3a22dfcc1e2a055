#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frmClientesGenerarEnviarCuentaWEB;
}

namespace qv {

class clsAppClientesClientes;

// "Generar/Enviar Cuenta WEB": gives a customer an account on the firm's web shop (its mail
// address as user, with the express service a six-digit password) and posts it to the web shop,
// which sends it on to the customer. The web shop is reached only over https with its certificate
// verified (parameters "STR_URL_WEB" and "STR_CA_WEB"); the password is never shown or logged.
class frmClientesGenerarEnviarCuentaWEB : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmClientesGenerarEnviarCuentaWEB(QWidget* parent = nullptr);
    ~frmClientesGenerarEnviarCuentaWEB() override;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    // A random password of 8 letters and digits (cryptographic source).
    static QString generatePassword();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aceptar();
    void mostrarCliente();
    void codigoLostFocus();
    void elegirDeLista(bool ocultar);
    QTreeWidgetItem* agregarPaso(const QString& texto);
    void enviar(const QString& url, const QByteArray& body);

    std::unique_ptr<Ui::frmClientesGenerarEnviarCuentaWEB> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    bool m_loaded = false;
};

} // namespace qv
