#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrCargarCiudad; }

namespace qv {

class clsSistema;

// "Ciudad": a new city of the province intProvId (vAccion 1; the dialog stays open, empty, for
// the next city of that province) or the city intCiudadId changed (vAccion 2, closes after the
// save). The province is shown, never chosen; a refused save keeps what was typed.
class frmHerrCargarCiudad : public ToolsDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intProvId MEMBER intProvId)
    Q_PROPERTY(int intCiudadId MEMBER intCiudadId)
public:
    explicit frmHerrCargarCiudad(QWidget* parent = nullptr);
    ~frmHerrCargarCiudad() override;
    int vAccion = 0;
    int intProvId = 0;
    int intCiudadId = 0;

protected:
    void initForm() override;

private:
    void cmdGuardar_Click();
    std::unique_ptr<Ui::frmHerrCargarCiudad> ui;
    std::unique_ptr<clsSistema> objSistema;
};

} // namespace qv
