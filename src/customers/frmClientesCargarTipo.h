#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmClientesCargarTipo;
}

namespace qv {

class clsAppClientesClientes;

// Customer types: the "Cargar Tipo de Cliente" dialog (the record's id is intZonaId). Opened modally with vAccion 1 (new: stores, clears and stays open for the next one) or
// 2 (edit the record intZonaId: loads it, stores the new name and closes).
class frmClientesCargarTipo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intZonaId MEMBER intZonaId)
public:
    explicit frmClientesCargarTipo(QWidget* parent = nullptr);
    ~frmClientesCargarTipo() override;

    int vAccion = 0;
    int intZonaId = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmClientesCargarTipo> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
