#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrSucursalesMantenimiento; }

namespace qv {

// "Mantenimineto de Sucursales": the branches and the points of sale, with the entry windows
// of each and their deletion. Released when it closes, so each opening starts afresh.
class frmHerrSucursalesMantenimiento : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrSucursalesMantenimiento(QWidget* parent = nullptr);
    ~frmHerrSucursalesMantenimiento() override;

protected:
    void initForm() override;

private:
    void fillSucursales();
    void fillPuntosVenta();
    void newSucursal();
    void editSucursal();
    void deleteSucursal();
    void newPuntoVenta();
    void deletePuntoVenta();

    std::unique_ptr<Ui::frmHerrSucursalesMantenimiento> ui;
};

} // namespace qv
