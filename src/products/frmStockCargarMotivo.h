#pragma once
#include "products/clsAppStock.h"
namespace Ui {
class frmStockCargarMotivo;
}

#include <QDialog>
#include <memory>

namespace qv {

// A reason of other delivery notes of one kind (motIngresoEgreso: 0 in-coming, 1 out-going):
// added (vAccion 1), changed (2) or deleted (3) with the users allowed to use it. The roles list
// only helps to select users. After a new reason is saved, motMotivoOtrosRemitoId holds its id.
class frmStockCargarMotivo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int motIngresoEgreso MEMBER motIngresoEgreso)
    Q_PROPERTY(int motMotivoOtrosRemitoId MEMBER motMotivoOtrosRemitoId)
public:
    explicit frmStockCargarMotivo(QWidget* parent = nullptr);
    ~frmStockCargarMotivo() override;

    Q_INVOKABLE void initForm();

    int vAccion = 0;
    int motIngresoEgreso = 0;
    int motMotivoOtrosRemitoId = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();
    void cmdEliminar_Click();
    void lstRol_Click(QListWidgetItem* role);
    void loadMotivo();

    std::unique_ptr<Ui::frmStockCargarMotivo> ui;
    std::unique_ptr<clsAppStock> m_obj;
    bool m_loaded = false;
};

} // namespace qv
