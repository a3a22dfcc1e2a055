#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmClientesCargarZona;
}

namespace qv {

class clsAppClientesClientes;

// Zones: the "Cargar Zona" dialog. Opened modally with vAccion 1 (new: stores, clears and stays open for the next one) or
// 2 (edit the record intZonaId: loads it, stores the new name and closes).
class frmClientesCargarZona : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intZonaId MEMBER intZonaId)
public:
    explicit frmClientesCargarZona(QWidget* parent = nullptr);
    ~frmClientesCargarZona() override;

    int vAccion = 0;
    int intZonaId = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmClientesCargarZona> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
