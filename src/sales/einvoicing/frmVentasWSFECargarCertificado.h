#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasWSFECargarCertificado;
}

namespace qv {

class clsAppWebServicesAFIP;

// "Cargar Certificado": loads a certificate file and a key file into a certificate record (menu
// "mnFacturaVentaCargarCertificadosAFIP"). The key is shown masked and kept only until stored.
class frmVentasWSFECargarCertificado : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasWSFECargarCertificado(QWidget* parent = nullptr);
    ~frmVentasWSFECargarCertificado() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void initForm();
    void cargarArchivo(bool clave);
    void guardar(bool clave);
    QString m_clave;
    QString m_cert;  // the certificate as read, line ends included

    std::unique_ptr<Ui::frmVentasWSFECargarCertificado> ui;
    std::unique_ptr<clsAppWebServicesAFIP> m_afip;
    bool m_loaded = false;
};

} // namespace qv
