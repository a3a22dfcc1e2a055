#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrCargarCategoria;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds sub-categories of one rubro (vAccion 1; intRubroId is the rubro's position in the list
// of "getCategorias") or changes one (vAccion 2, intCateId). From the product family form
// (vOrigen 1) it closes after the first save and selects the new entry in that form.
class frmHerrCargarCategoria : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRubroId MEMBER intRubroId)
    Q_PROPERTY(int intCateId MEMBER intCateId)
    Q_PROPERTY(int vOrigen MEMBER vOrigen)
public:
    explicit frmHerrCargarCategoria(QWidget* parent = nullptr);
    ~frmHerrCargarCategoria() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intRubroId = 0;
    int intCateId = 0;
    int vOrigen = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarCategoria> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
