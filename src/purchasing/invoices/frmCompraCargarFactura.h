#pragma once
#include "core/Currency.h"

#include <QWidget>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frmCompraCargarFactura;
}

namespace qv {

class clsAppComprasFacturas;
class clsAppProveedoresProveedores;

// "Quelvorant - Factura Compra": a supplier's invoice entered in two stages. The header
// (supplier, kind, type, point of sale and number, dates, VAT-book month) is checked once, the
// number against the supplier's other invoices, and then locked; the body takes lines from the
// line strip, supplier and other discounts, surcharges, other taxes, the VAT per rate and the
// amounts of the paper invoice, and the closing frame saves it with its due date (and prints
// it). Mode 1 new, 2 modify (shows the totals only), 3 delete (the stored invoice, read-only,
// with "Eliminar").
class frmCompraCargarFactura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
    Q_PROPERTY(QString strObservacion MEMBER strObservacion)
    Q_PROPERTY(QString strNotasRemitos MEMBER strNotasRemitos)
    Q_PROPERTY(QString caption READ windowTitle WRITE setWindowTitle)
public:
    explicit frmCompraCargarFactura(QWidget* parent = nullptr);
    ~frmCompraCargarFactura() override;

    int vAccion = 1;
    int intFacturaId = 0;
    QString strObservacion;
    QString strNotasRemitos;
    int ProductoId = 0;
    int intRengEdit = 0;
    int BookMarkId = 0;
    int intModoRenglon = 1;
    clsAppComprasFacturas* objFactura() const { return m_factura.get(); }

    Q_INVOKABLE void initForm();
    void confirmarCabecera();
    // The strip's one line computation: the net price and the line amount from the price, the
    // discounts and the quantity as the boxes hold them (false, with its message, when the chain
    // of further discounts reaches 100 %).
    bool calculaTotalRenglon();
    void agregarRenglon();
    void calculaTotal();
    // Opens one of the two panels (0 lines, 1 discounts and surcharges) and folds the other
    // to its title.
    void expandirPanel(int index);
    void generarVencimientos();
    // Stores the invoice (and prints it when asked); the id, or the server's refusal code.
    int guardarFactura(bool imprimir);
    void eliminar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void proveedorElegido();
    void codigoSalio();
    void productoPorCodigo();
    void productoPorCodigoBarras();
    void buscarPorCodigoProveedor();
    void buscarPorDescripcion();
    void productoSeleccionado();
    QString llenarRenglonProducto(int id);
    void productoDobleClick();
    void productoElegidoConEnter();
    void descuentoDesdePorcentaje();
    // desdeReal: the amount was derived from the real subtotal the clerk typed.
    void descuentoDesdeImporte(bool desdeReal = false);
    void descuentoDesdeSubTotalReal();
    void recargoDesdeSubTotalReal();
    void precioUSalio();
    void armarNro();
    void recomputar();
    void editarRenglon(int row);
    void siguienteRenglon();
    void verNotas();
    void cargarFacturaGuardada();
    bool validarDatosFactura();
    void descuentoProveedor(QTreeWidgetItem* it);
    void agregarOtroDescuento();
    void agregarRecargo();
    void agregarOtroImpuesto();
    std::unique_ptr<Ui::frmCompraCargarFactura> ui;
    std::unique_ptr<clsAppComprasFacturas> m_factura;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedores;
    Currency m_tmpPrecioUnit;
    // What the other discount's amount and real subtotal held when the clerk entered them: a
    // refused entry gives them back.
    QString m_importeDtoAntes = QStringLiteral("0"), m_subTotalRealDtoAntes = QStringLiteral("0");
    bool m_loaded = false;
    bool m_llenando = false;
};

} // namespace qv
