#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrCargarClasificacion;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds classifications of one sub-category (vAccion 1; intRubroId and intCategoId are positions
// in the lists of "getCategorias" and "getSubCategorias") or changes one (vAccion 2,
// intClasifId). From the product family form (vOrigen 1) it closes after the first save and
// selects the new entry in that form.
class frmHerrCargarClasificacion : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRubroId MEMBER intRubroId)
    Q_PROPERTY(int intCategoId MEMBER intCategoId)
    Q_PROPERTY(int intClasifId MEMBER intClasifId)
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
public:
    explicit frmHerrCargarClasificacion(QWidget* parent = nullptr);
    ~frmHerrCargarClasificacion() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intRubroId = 0;
    int intCategoId = 0;
    int intClasifId = 0;
    int vOrigen = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarClasificacion> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
