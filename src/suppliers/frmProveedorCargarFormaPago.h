#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorCargarFormaPago;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Forma de Pago": a supplier payment-form description. vAccion 1 stores a new one and stays
// open, empty, for the next; 2 loads the description intFormaId, stores the new text and closes.
class frmProveedorCargarFormaPago : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intFormaId MEMBER intFormaId)
public:
    explicit frmProveedorCargarFormaPago(QWidget* parent = nullptr);
    ~frmProveedorCargarFormaPago() override;

    int vAccion = 0;
    int intFormaId = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmProveedorCargarFormaPago> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
};

} // namespace qv
