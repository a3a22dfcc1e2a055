#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrCargarMarca;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds brands one after another (vAccion 1) or changes one (vAccion 2, intMarcaId). From the
// product family form (vOrigen 1) it closes after the first save and selects the new brand there.
class frmHerrCargarMarca : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intMarcaId MEMBER intMarcaId)
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
public:
    explicit frmHerrCargarMarca(QWidget* parent = nullptr);
    ~frmHerrCargarMarca() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intMarcaId = 0;
    int vOrigen = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarMarca> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
