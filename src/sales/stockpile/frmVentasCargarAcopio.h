#pragma once
#include <QDialog>

#include <memory>

class QShowEvent;
class QCloseEvent;

namespace Ui {
class frmVentasCargarAcopio;
}

namespace qv {

class clsAppVentasFactura;
class clsAppClientesClientes;
class DocumentGridModel;
struct RenglonAcopio;

// "Cargar Acopio": a stockpile sale without invoice, paid with the receipts and credit notes the
// customer already holds. The header (customer, seller, invoice type) is confirmed first; then
// the lines are entered and the amounts of the documents applied; the save stores the sale with
// its internal debit note (the invoice object's addAcopioSinFactura).
class frmVentasCargarAcopio : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ getProductoId WRITE setProductoId)
public:
    explicit frmVentasCargarAcopio(QWidget* parent = nullptr);
    ~frmVentasCargarAcopio() override;

    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int getProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }
    clsAppVentasFactura* factura() const { return m_factura.get(); }
    int vModoRenglon = 1;

    void initForm();
    void confirmarCabecera();
    // The line as its boxes hold it now, shown in the strip (and answered in *out): false, said in
    // words, when it cannot be computed (no product, a discount or bonus of 100 or more).
    bool calcularRenglon(RenglonAcopio* out = nullptr);
    void agregarRenglon();
    void borrarRenglon(int row);
    void cambiarLista();
    int guardar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cargarDatosCliente();
    void actualizarRentabilidad();
    void ponerProducto(int id, const QString& codigo, const QString& nombre, const QVariant& precio, const QVariant& comision,
                       bool stock, bool conservarComision);
    std::unique_ptr<Ui::frmVentasCargarAcopio> ui;
    std::unique_ptr<clsAppVentasFactura> m_factura;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    DocumentGridModel* m_aplicados = nullptr;
    int m_clienteId = 0;
    int m_productoId = 0;
    int vListaId = 0;
    bool onLoad = true;
    bool boolVieneBarcode = false;
    bool m_cargado = false;
};

} // namespace qv
