#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrMantenimientoSistema; }

namespace qv {

// "Sistema": the provinces and the cities of the chosen one; opens the city dialog to add a
// city to the province or to change a city. Released when it closes.
class frmHerrMantenimientoSistema : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrMantenimientoSistema(QWidget* parent = nullptr);
    ~frmHerrMantenimientoSistema() override;

protected:
    void initForm() override;

private:
    void lstProvincia_Click();
    void newCiudad();
    void editCiudad();
    std::unique_ptr<Ui::frmHerrMantenimientoSistema> ui;
};

} // namespace qv
