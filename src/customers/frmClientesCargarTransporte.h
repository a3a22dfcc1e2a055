#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmClientesCargarTransporte;
}

namespace qv {

class clsAppClientesClientes;

// Carriers: the "Cargar Transporte" dialog, with its address card. Opened modally with vAccion 1 (new: stores, clears and
// stays open for the next one) or 2 (edit the record intId: loads it, stores it and closes).
class frmClientesCargarTransporte : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmClientesCargarTransporte(QWidget* parent = nullptr);
    ~frmClientesCargarTransporte() override;

    int vAccion = 0;
    int intId = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmClientesCargarTransporte> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
