#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasWSFEObtenerUltimo;
}

namespace qv {

class clsAppWebServicesAFIP;

// "Obtener Último Autorizado": asks the agency for its last authorised number of a voucher code and
// point of sale and records it (menu "mnFacturaVentaFEUltimoAutorizado").
class frmVentasWSFEObtenerUltimo : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasWSFEObtenerUltimo(QWidget* parent = nullptr);
    ~frmVentasWSFEObtenerUltimo() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void initForm();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmVentasWSFEObtenerUltimo> ui;
    std::unique_ptr<clsAppWebServicesAFIP> m_afip;
    bool m_loaded = false;
};

} // namespace qv
