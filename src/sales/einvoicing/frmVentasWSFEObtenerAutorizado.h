#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasWSFEObtenerAutorizado;
}

namespace qv {

class clsAppWebServicesAFIP;

// "Consultar": asks the agency for an authorised voucher, tells whether the database holds it, imports
// it when it does not and prints it (menu "mnFacturaVentaDocumentoAutorizado").
class frmVentasWSFEObtenerAutorizado : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasWSFEObtenerAutorizado(QWidget* parent = nullptr);
    ~frmVentasWSFEObtenerAutorizado() override;

    int vTipoDoc = 0;
    int vObjID = 0;
    int vCliId = 0;
    QString strXML;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void initForm();
    void cmdImprimir_Click();
    void cmdImport_Click();
    void cmdPrint_Click();
    void limpiar();

    std::unique_ptr<Ui::frmVentasWSFEObtenerAutorizado> ui;
    std::unique_ptr<clsAppWebServicesAFIP> m_afip;
    bool m_loaded = false;
};

} // namespace qv
