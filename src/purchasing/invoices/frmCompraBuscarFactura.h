#pragma once
#include <QPointer>
#include <QWidget>

class QLineEdit;
#include <memory>

namespace Ui {
class frmCompraBuscarFactura;
}

namespace qv {

class clsAppComprasFacturas;

// "Buscar Factura de Compra": a supplier's purchase invoices by invoice or entry date, the latest
// N, the user's own, those holding a product, or a number. The one action of the mode vAccion
// runs on the chosen invoice: 2 modify and 3 delete (after the payment check) open the entry
// window, 4 prints, 7 picks the invoice for a purchase credit note (writes intFacturaId on the
// opener and closes), 10 changes its date, number and VAT-book period (frame Frame5).
class frmCompraBuscarFactura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intTipoDocId MEMBER intTipoDocId)
    Q_PROPERTY(int intProveedorId MEMBER intProveedorId)
    Q_PROPERTY(QString strInforme MEMBER strInforme)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
    // The window that opened the pick (mode 7); its property "intFacturaId" receives the choice.
    Q_PROPERTY(QObject* opener READ opener WRITE setOpener)
public:
    explicit frmCompraBuscarFactura(QWidget* parent = nullptr);
    ~frmCompraBuscarFactura() override;
    int vAccion = 0;
    int intTipoDocId = 0;
    int intProveedorId = 0;
    QString strInforme;
    int intFacturaId = 0;
    int ProductoId = 0;
    QObject* opener() const { return m_opener.data(); }
    void setOpener(QObject* o) { m_opener = o; }
    Q_INVOKABLE void initForm();
    void buscar();
    void btnAccion();
    void guardarFechas();

signals:
    // Mode 7: the invoice picked for the credit note.
    void facturaElegida(int id);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void opcion();
    void codigoSalio();
    void productoPorCodigo();
    void buscarProductos(QLineEdit* campo);
    void productoSeleccionado(bool elegido);
    void armarNro();
    std::unique_ptr<Ui::frmCompraBuscarFactura> ui;
    std::unique_ptr<clsAppComprasFacturas> m_factura;
    QPointer<QObject> m_opener;
    bool m_loaded = false;
};

} // namespace qv
