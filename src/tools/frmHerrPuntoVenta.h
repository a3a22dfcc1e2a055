#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrPuntoVenta; }

namespace qv {

class clsSistema;

// "Punto de Venta": a new point of sale (vAccion 1) with its number, description, kind, fiscal
// printer (kind 2 only) and branch; closes after a save, keeps what was typed after a refusal.
class frmHerrPuntoVenta : public ToolsDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmHerrPuntoVenta(QWidget* parent = nullptr);
    ~frmHerrPuntoVenta() override;
    int vAccion = 1;

protected:
    void initForm() override;

private:
    void cboTipo_Click();
    void cmdGuardar_Click();
    std::unique_ptr<Ui::frmHerrPuntoVenta> ui;
    std::unique_ptr<clsSistema> objSistema;
};

} // namespace qv
