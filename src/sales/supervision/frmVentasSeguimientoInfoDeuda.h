#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasSeguimientoInfoDeuda;
}

namespace qv {

class clsAppVentasFacturaCasos;

// "Seguimiento de Información de Deuda": lists debt cases by state and salesman, shows one with
// its documents and messages, adds messages, closes and prints it.
class frmVentasSeguimientoInfoDeuda : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasSeguimientoInfoDeuda(QWidget* parent = nullptr);
    ~frmVentasSeguimientoInfoDeuda() override;

    int CasoID = 0;  // the case shown; 0 none
    Q_INVOKABLE void initForm();
    void Command4_Click();
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasSeguimientoInfoDeuda> ui;
    std::unique_ptr<clsAppVentasFacturaCasos> m_fac;
    bool m_loaded = false;
    void mostrarCaso();
    void listarCasos(const QString& procedure, const QVariantList& args = {});
};

} // namespace qv
