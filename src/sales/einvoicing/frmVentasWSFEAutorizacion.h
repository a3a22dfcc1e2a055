#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasWSFEAutorizacion;
}

namespace qv {

class clsAppWebServicesAFIP;

// "Obtener autorización de AFIP": obtains an access ticket for a certificate record and stores it
// (menu "mnFacturaVentaAutorizacionAFIP"). Token and sign are shown masked.
class frmVentasWSFEAutorizacion : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasWSFEAutorizacion(QWidget* parent = nullptr);
    ~frmVentasWSFEAutorizacion() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void initForm();
    void callws();

    std::unique_ptr<Ui::frmVentasWSFEAutorizacion> ui;
    std::unique_ptr<clsAppWebServicesAFIP> m_afip;
    bool m_loaded = false;
};

} // namespace qv
