#pragma once
#include "products/clsAppStock.h"
namespace Ui {
class frmHerrCargarDeposito;
}

#include <QDialog>
#include <memory>

namespace qv {

// Adds warehouses one after another, each in a branch chosen for it (vAccion 1), or renames
// one (vAccion 2, intDepositoId); a warehouse stays in the branch it was added to.
class frmHerrCargarDeposito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intDepositoId MEMBER intDepositoId)
public:
    explicit frmHerrCargarDeposito(QWidget* parent = nullptr);
    ~frmHerrCargarDeposito() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int intDepositoId = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmHerrCargarDeposito> ui;
    std::unique_ptr<clsAppStock> m_obj;
    bool m_loaded = false;
};

} // namespace qv
