#pragma once
#include "core/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraCargarNotaPedidoConDatos;
}

namespace qv {

class clsAppComprasNotaPedido;
class clsAppProveedoresProveedores;
class BotonesTrasDobleClic;

// "Nota de Compra": a purchase order to one supplier in one currency. The buyer picks the
// supplier (and a framework agreement where it has them), loads its products with stock,
// minimum, sales per month and packs, sets quantities by months to cover or by hand, adds
// products through the entry row, brings in confirmed pre-order lines, ticks the supplier's
// named discounts, adds other discounts with a reason, and saves (and prints) the order.
// vAccion 1 new, 2 modify, 3 delete (intNotaPedidoId the stored order). A save or delete the
// server refuses is reported and the form keeps the order as it was.
class frmCompraCargarNotaPedidoConDatos : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
public:
    explicit frmCompraCargarNotaPedidoConDatos(QWidget* parent = nullptr);
    ~frmCompraCargarNotaPedidoConDatos() override;

    int vAccion = 1;
    int intNotaPedidoId = 0;
    int vAcuerdoId = 0;
    QString stracuerdo;
    int vAccionAgregarRenglon = 0;
    int ClienteID = -1;
    int ProductoId = 0;

    Q_INVOKABLE void initForm();
    void limpiarRenglones();
    void setTotales();
    bool bonificacionValida();
    void setNotasPedidoPendientes();
    clsAppComprasNotaPedido* orden() const { return m_orden.get(); }

    // The handlers, public so that tests drive them as the controls do.
    void cargarProductos();           // Command1
    void agregarRenglon();            // Command4
    void recalcularPrecio();          // line price of the entry row (txtPrecioU lost focus)
    void guardarPaso1();              // cmdGuardar
    void guardar(bool imprimir);      // Command2 / Command3
    void eliminar();                  // cmdEliminar
    void importarPreNotas();          // cmdPreNotaCompra
    void celdaEditada(int row, const QString& campo);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    BotonesTrasDobleClic* m_pasoGuardar = nullptr; // the second step's buttons wait a double click's time
    void conectarGrilla();
    void proveedorElegido();
    void monedaElegida();
    void codigoProveedorSalio();
    void codigoProductoSalio();
    void productoElegido(bool dobleClick);
    // A product the supplier does not list, from its own record: code, list price, no discounts.
    bool productoPropio(int id);
    void buscarCodPrv();
    void buscarDescripcion();
    void otroDescuento();
    void borrarOtroDescuento(int row);
    void descuentoProveedorMarcado(class QTreeWidgetItem* it);
    void mostrarTotales();
    void vistaPrevia();
    void vistaPreviaElegida();
    void acuerdos();
    void clienteCodigoSalio();
    void clienteElegido();
    void mostrarCliente();
    void llenarDescuentosProveedor(int proveedor);
    int proveedorId() const;
    int monedaId() const;
    Currency cotizacion() const;
    Currency numero(const class QLineEdit* box) const;
    void mostrarPrecio(class QLineEdit* box, const QVariant& precio);
    void mostrarListaProductos();
    void alternarPendientes();
    void siguienteFila();

    std::unique_ptr<Ui::frmCompraCargarNotaPedidoConDatos> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    Currency m_oldSubTotal;
    QString m_boniAceptada = QStringLiteral("0");
    bool m_loaded = false;
    bool m_enCarga = false;
    bool m_pendientesAbierto = false;
};

} // namespace qv
