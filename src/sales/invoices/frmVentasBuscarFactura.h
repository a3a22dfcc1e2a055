#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasBuscarFactura;
}

namespace qv {

class clsAppVentasFactura;

// "Buscar Factura": finds stored sales invoices by one criterion (creation or print dates, the
// latest N, the user's own, a product, a number range), optionally for one customer and for the
// user's branch or every branch, and applies to the chosen one the single action of its mode
// (vAccion): 2 edit and 3 delete in the entry window, 4 and 6 print, 5 annul, 8 undo the
// annulment, 9 profitability report, 11 stockpile report; 7 and 12 hand the id back in
// intFacturaId (0: nothing chosen) and close. After an action the list is searched again and the
// same row position selected. A criterion that is not a date or a number, or an action with no
// row selected, shows a message and does nothing.
class frmVentasBuscarFactura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intClienteId MEMBER intClienteId)
    Q_PROPERTY(int intTipoDocId MEMBER intTipoDocId)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
    Q_PROPERTY(int intTipoFactura MEMBER intTipoFactura)
    Q_PROPERTY(QString strNombreInforme MEMBER strNombreInforme)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ ProductoId WRITE setProductoId)
public:
    explicit frmVentasBuscarFactura(QWidget* parent = nullptr);
    ~frmVentasBuscarFactura() override;

    int vAccion = 0;
    int intClienteId = 0;
    int intTipoDocId = 0;
    int intFacturaId = 0;
    int intTipoFactura = 0;
    QString strNombreInforme;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int ProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    // "Buscar": false when the criteria stopped it.
    Q_INVOKABLE bool buscar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void elegirCriterio();
    void codigoLostFocus();
    void cambiarCliente(int id);
    void elegirCliente(bool ocultar);
    void elegirProducto();
    void abrirReporte(int id, int tipo, const QString& reporte, const QString& caption, bool imprimirFactura);

    std::unique_ptr<Ui::frmVentasBuscarFactura> ui;
    std::unique_ptr<clsAppVentasFactura> m_factura;
    int m_clienteId = 0;
    int m_productoId = 0;
    bool m_loaded = false;
};

} // namespace qv
