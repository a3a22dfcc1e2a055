#pragma once
#include <exception>
#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmVentasCargarRecibo;
}

namespace qv {

class clsAppVentasCobros;
class PanelPagos;

// The sales receipt window: money a customer hands over on account. The customer, the box and
// the document type are confirmed first, then the payment lines are entered (the shared
// payment-line panel) and the receipt is stored, and printed or not. Mode 3 shows a stored
// receipt read-only for deletion. The window loads itself when first shown.
class frmVentasCargarRecibo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intReciboId MEMBER intReciboId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit frmVentasCargarRecibo(QWidget* parent = nullptr);
    ~frmVentasCargarRecibo() override;

    int vAccion = 1;
    int intReciboId = 0;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    clsAppVentasCobros* objCobro() const { return m_obj.get(); }
    PanelPagos* panel() const { return m_panel; }

    void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void salirCodigo();
    void cargarDatosCliente();
    void confirmar();
    // Stores the receipt; with `despues`, a failure of what follows a stored save is kept there
    // instead of thrown.
    void guardar(std::exception_ptr* despues = nullptr);
    // Back to a new, empty receipt of the same customer, on screen only (no server call).
    void reiniciarCarga();
    void guardarEImprimir();
    void eliminar();

    std::unique_ptr<Ui::frmVentasCargarRecibo> ui;
    std::unique_ptr<clsAppVentasCobros> m_obj;
    PanelPagos* m_panel = nullptr;
    int m_clienteId = 0;
    bool m_loaded = false;
};

} // namespace qv
