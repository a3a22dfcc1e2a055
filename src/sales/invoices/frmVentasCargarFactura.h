#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasCargarFactura;
}
class QLineEdit;
class QKeyEvent;

namespace qv {

class clsAppVentasFactura;
class clsAppClientesClientes;

// "Factura Venta": types a new sales invoice (vAccion 1), edits a stored one that is not printed
// (2) or deletes it (3). The window owns one invoice in memory (clsAppVentasFactura) whose tables
// its grids show, and stores it only through that object. A new invoice starts in the header:
// the customer (by number, name type-ahead, search or quick entry) brings its seller, carrier,
// price lists and invoice types; accepting the header runs the credit check and opens the line
// editor. Lines are priced from the chosen price list (calcularLinea); the save checks the
// header and lines, holds an invoice whose credit or profitability falls short (the reason typed
// is stored in the invoice's authorisation log), sends one instalment for the whole total and,
// in mode 1, clears itself for the next invoice. A save the server refuses leaves the invoice on
// screen as it was.
// Stockpile kinds 3 and 4 ("ACOPIO DE LISTA...") first show the stockpile frame, whose buttons
// store one line of the stockpile product for the typed amount with the grid's goods as its list.
class frmVentasCargarFactura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ ProductoId WRITE setProductoId)
    Q_PROPERTY(int vAccGuardar MEMBER vAccGuardar)
    Q_PROPERTY(int strDocTipoTemp MEMBER strDocTipoTemp)
    Q_PROPERTY(QString strObservacion MEMBER strObservacion)
    Q_PROPERTY(bool onLoad MEMBER onLoad)
    Q_PROPERTY(bool vCancel MEMBER vCancel)
    Q_PROPERTY(int vListaId MEMBER vListaId)
    Q_PROPERTY(QString vstrXMLRengAcopio MEMBER vstrXMLRengAcopio)
    Q_PROPERTY(bool boolVieneBarcode MEMBER boolVieneBarcode)
public:
    explicit frmVentasCargarFactura(QWidget* parent = nullptr);
    ~frmVentasCargarFactura() override;

    int vAccion = 1;
    int intFacturaId = 0;
    int vAccGuardar = 1;
    int strDocTipoTemp = 0;
    QString strObservacion;
    bool onLoad = true;
    bool vCancel = false;
    int vListaId = 0;
    QString vstrXMLRengAcopio;
    bool boolVieneBarcode = false;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int ProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }

    Q_INVOKABLE void setTotalesCuotas();
    Q_INVOKABLE void initForm();
    Q_INVOKABLE bool validarGuardar();

    // The invoice being edited (tests and the issuing dialog read it).
    clsAppVentasFactura* factura() const { return m_factura.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Header and customer.
    void codigoClienteLostFocus();
    void soltarCliente();
    void elegirClienteDeLista(bool ocultar);
    void buscarCliente();
    void nuevoCliente();
    void cargarCliente();
    void aceptarCabecera();
    void cambiarLista();
    // Line editor.
    void codigoLostFocus();
    void barcodeLostFocus();
    void codPrvKeyUp();
    void nombreProductoKeyUp(int key);
    void cargarProductoDeLista();
    void tomarProductoDeLista();
    void listaPreciosYStock(bool comisionCero);
    // Shows the taken product's stock in the user's warehouse as the server has it now.
    void mostrarStock();
    void precioLostFocus();
    void calcularRenglon();
    bool precioAlCentavo();
    void agregarRenglon();
    void limpiarEditor();
    void editarRenglon();
    void borrarRenglon();
    void mostrarTotales();
    void mostrarRentabilidad();
    // Saving.
    void cmdGuardar_Click();
    void command1_Click();
    void cmdGuarCobrar_Click();
    void cmdEliminar_Click();
    void guardarMostrarReporte();
    void guardar();
    void guardarMotivoRetencion(int id, const QString& texto);
    // The held reason said after saving a held invoice, and saying it.
    static QString motivoRetencion(int motivo);
    void avisarRetencion(const QString& motivo);
    void mostrarFrameAcopio();
    void calcularTotalAcopio();
    // The stockpile invoice for the frame's amount: one line of the stockpile product.
    void armarFacturaAcopio(clsAppVentasFactura& tmp);
    void guardarAcopio(bool imprimir);
    void agregarBulto();
    void limpiar();
    void nota();
    void abrirReporte(int facturaId, int tipo, const QString& reporte, bool cargarCobro);

    double leer(const QLineEdit* box) const;
    int tipoDoc() const;

    std::unique_ptr<Ui::frmVentasCargarFactura> ui;
    std::unique_ptr<clsAppVentasFactura> m_factura;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    int m_productoId = 0;
    // The bonus the box held when the clerk entered it, given back to a bonus refused on leaving.
    int m_modoRenglon = 1;
    int m_renglonEditado = -1;
    // Set while "Guardar y Cobrar" saves: the issuing dialog that follows says what comes next.
    bool m_cobraDespues = false;
    bool m_guardado = false; // the last save stored the invoice
    bool m_loaded = false;
};

} // namespace qv
