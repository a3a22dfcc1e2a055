#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmClientesCargarFormaPago;
}

namespace qv {

class clsAppClientesClientes;

// Sale conditions of invoices: the "Forma de Pago" dialog (the record's id is intMarcaId). Opened modally with vAccion 1 (new: stores, clears and stays open for the next one) or
// 2 (edit the record intMarcaId: loads it, stores the new name and closes).
class frmClientesCargarFormaPago : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intMarcaId MEMBER intMarcaId)
public:
    explicit frmClientesCargarFormaPago(QWidget* parent = nullptr);
    ~frmClientesCargarFormaPago() override;

    int vAccion = 0;
    int intMarcaId = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmClientesCargarFormaPago> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
