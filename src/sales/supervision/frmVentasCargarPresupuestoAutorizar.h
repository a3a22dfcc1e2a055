#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasCargarPresupuestoAutorizar;
}

namespace qv {

class clsAppClientesClientes;
namespace reports {
class ReportWindowCore;
}

// "Autorizar Venta" of one held quote (FacturaId, set by the task board): its authorisation report
// and its authorisation with a note.
class frmVentasCargarPresupuestoAutorizar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int FacturaId MEMBER FacturaId)
    Q_PROPERTY(QString strLos MEMBER strLos)
public:
    explicit frmVentasCargarPresupuestoAutorizar(QWidget* parent = nullptr);
    ~frmVentasCargarPresupuestoAutorizar() override;

    int FacturaId = 0;
    QString strLos;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void showPresupuestoAutorizar();
    void cmdAutorizar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasCargarPresupuestoAutorizar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    std::unique_ptr<reports::ReportWindowCore> m_reporte;
    bool m_loaded = false;
};

} // namespace qv
