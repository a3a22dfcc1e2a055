#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmHerrProveeMantenimiento;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Mantenimiento de Proveedores": the supplier payment-form descriptions (left, through the
// "Forma de Pago" dialog) and the supplier groups (right, through the "Cargar" value dialog).
class frmHerrProveeMantenimiento : public QWidget {
    Q_OBJECT
public:
    explicit frmHerrProveeMantenimiento(QWidget* parent = nullptr);
    ~frmHerrProveeMantenimiento() override;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void fillFormas();
    void fillGrupos();
    // Opens the value dialog in a mode for a group; false when it was left without asking the
    // server, else answer gets the server's answer.
    bool grupoDialog(int modo, int id, int& answer);
    void nuevoGrupo();
    void editarGrupo();
    void eliminarGrupo();
    void nuevaForma();
    void editarForma();
    void eliminarForma();

    std::unique_ptr<Ui::frmHerrProveeMantenimiento> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
};

} // namespace qv
