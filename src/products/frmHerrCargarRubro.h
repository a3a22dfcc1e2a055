#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrCargarRubro;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds rubros one after another (vAccion 1) or changes one (vAccion 2, intRubroId). Enter moves
// to the next field. Opened from the product family form (vOrigen 1) it closes after the first
// save, as the other quick-add dialogs of that form do.
class frmHerrCargarRubro : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRubroId MEMBER intRubroId)
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
public:
    explicit frmHerrCargarRubro(QWidget* parent = nullptr);
    ~frmHerrCargarRubro() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intRubroId = 0;
    int vOrigen = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarRubro> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
