#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorAcuerdoMarcoListar;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Acuerdos Marcos": the framework agreements listed; by the mode vAccion it opens the selected
// one to edit (2) or delete (3), prints it (4), or hands it back to a purchase order (7, the
// supplier's agreements, vCliId the supplier) or to a sales order or quote (15, the customer's
// agreements, vCliId the customer) in vAcuerdoId, with the dollar rate in vCotizDolar and, for
// the purchase order, the agreement's name in stracuerdo.
class frmProveedorAcuerdoMarcoListar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vCliId MEMBER vCliId)
    Q_PROPERTY(int vAcuerdoId MEMBER vAcuerdoId)
    Q_PROPERTY(qv::Currency vCotizDolar MEMBER vCotizDolar)
    Q_PROPERTY(QString stracuerdo MEMBER stracuerdo)
public:
    explicit frmProveedorAcuerdoMarcoListar(QWidget* parent = nullptr);
    ~frmProveedorAcuerdoMarcoListar() override;

    int vAccion = 0;
    int vCliId = 0;
    int vAcuerdoId = 0;
    Currency vCotizDolar;
    QString stracuerdo;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int idSeleccionado() const; // 0 when the list is empty
    void cmdImport_Click();

    std::unique_ptr<Ui::frmProveedorAcuerdoMarcoListar> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
};

} // namespace qv
