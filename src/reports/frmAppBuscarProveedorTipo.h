#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarProveedorTipo; }

namespace qv {

// "Buscar Proveedores": a supplier type (or all) and the enabled-only switch for the supplier
// list report, opened in the list report window.
class frmAppBuscarProveedorTipo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReporte MEMBER strReporte)
public:
    explicit frmAppBuscarProveedorTipo(QWidget* parent = nullptr);
    ~frmAppBuscarProveedorTipo() override;
    QString strReporte;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppBuscarProveedorTipo> ui;
    bool m_loaded = false;
};

} // namespace qv
