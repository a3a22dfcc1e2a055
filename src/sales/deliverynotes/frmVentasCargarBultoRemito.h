#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmVentasCargarBultoRemito; }

namespace qv {

// "Cargar Bulto de Remito": adds package types to vel_bultos through the generic save, whose
// server side writes only the tables and columns it lists. It stays open for the next type.
class frmVentasCargarBultoRemito : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasCargarBultoRemito(QWidget* parent = nullptr);
    ~frmVentasCargarBultoRemito() override;
    // Stores the typed package type; false when nothing was stored.
    bool cmdGuardar_Click();

private:
    std::unique_ptr<Ui::frmVentasCargarBultoRemito> ui;
};

} // namespace qv
