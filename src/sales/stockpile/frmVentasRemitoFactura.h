#pragma once
#include <QDialog>

#include <memory>

class QShowEvent;

namespace Ui {
class frmVentasRemitoFactura;
}

namespace qv {

class clsAppVentasAcopio;

// "Remito de Factura": the goods of a stored ordinary invoice leave on a delivery note made
// against it (reason 17), which replaces the invoice's own unprinted note.
class frmVentasRemitoFactura : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intFactId MEMBER intFactId)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit frmVentasRemitoFactura(QWidget* parent = nullptr);
    ~frmVentasRemitoFactura() override;

    int vAccion = 1;
    int intFactId = 0;
    int intRemitoId = 0;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    clsAppVentasAcopio* acopio() const { return m_acopio.get(); }

    void initForm();
    // The chosen invoice (as the invoice search hands it back): customer and description.
    void elegirFactura(int facturaId);
    void buscarFactura();
    void cargarRenglones();
    bool guardar();
    void guardarEImprimir();
    void agregarEmpaque();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasRemitoFactura> ui;
    std::unique_ptr<clsAppVentasAcopio> m_acopio;
    int m_clienteId = 0;
    bool m_cargado = false;
};

} // namespace qv
