#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrCargarUnidad;
}

#include <QDialog>
#include <memory>

namespace qv {

// The line dialog: adds lines of the brand intMarcaId one after another (vAccion 1) or renames
// the line intLineaId (vAccion 2), whose current name the opener puts into txtCategoria.
class frmHerrCargarUnidad : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intMarcaId MEMBER intMarcaId)
    Q_PROPERTY(int intLineaId MEMBER intLineaId)
public:
    explicit frmHerrCargarUnidad(QWidget* parent = nullptr);
    ~frmHerrCargarUnidad() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intMarcaId = 0;
    int intLineaId = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarUnidad> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
