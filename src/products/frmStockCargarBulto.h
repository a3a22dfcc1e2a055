#pragma once
#include "products/clsAppStock.h"
namespace Ui {
class frmStockCargarBulto;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds package types one after another through the generic save (vAccion 1) or changes one
// (vAccion 2, intId). Its one text box is named after its column, bulDescrip.
class frmStockCargarBulto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmStockCargarBulto(QWidget* parent = nullptr);
    ~frmStockCargarBulto() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intId = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmStockCargarBulto> ui;
    std::unique_ptr<clsAppStock> m_obj;
    bool m_loaded = false;
};

} // namespace qv
