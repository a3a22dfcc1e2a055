#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrCargarSucursal; }

namespace qv {

class clsSistema;

// "Sucursal": a new branch (vAccion 1, stays open for the next) or the branch intId renamed
// (vAccion 2, closes after saving). A refused save keeps what was typed.
class frmHerrCargarSucursal : public ToolsDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmHerrCargarSucursal(QWidget* parent = nullptr);
    ~frmHerrCargarSucursal() override;
    int vAccion = 1;
    int intId = 0;

protected:
    void initForm() override;

private:
    void cmdGuardar_Click();
    std::unique_ptr<Ui::frmHerrCargarSucursal> ui;
    std::unique_ptr<clsSistema> objSistema;
};

} // namespace qv
