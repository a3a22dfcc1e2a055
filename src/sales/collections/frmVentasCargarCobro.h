#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <memory>

class QShowEvent;

namespace Ui {
class frmVentasCargarCobro;
}

namespace qv {

class clsAppVentasCobros;
class PanelPagos;
class BotonesTrasDobleClic;

// The collection window: the customer, the box and the document type; the customer's open
// instalments; the payment-line panel; the confirmation panel with the surplus receipt; the save
// (and print). Mode 3 shows a stored collection read-only for deletion; mode 7 is a new
// collection opened from the report window. The window loads itself when first shown.
class frmVentasCargarCobro : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intCobroId MEMBER intCobroId)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
    Q_PROPERTY(QString strDoc MEMBER strDoc)
    Q_PROPERTY(int longDocId MEMBER longDocId)
public:
    explicit frmVentasCargarCobro(QWidget* parent = nullptr);
    ~frmVentasCargarCobro() override;

    int vAccion = 1;
    int intCobroId = 0;
    QString strDoc;
    int longDocId = 0;

    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    clsAppVentasCobros* objCobro() const { return m_obj.get(); }

    void initForm();
    PanelPagos* panel() const { return m_panel; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cargarCliente();
    void salirCodigo();
    void cargarDocumentos();
    void mostrarTotales();
    void abrirGuardar();
    QString textoConfirmacion(Currency aCancelar, Currency sobrante) const;
    void guardar(bool imprimir);
    // Back to a new, empty collection of the same customer, on screen only (no server call).
    void reiniciarCarga();
    void eliminar();
    bool validarPago(int row, const QVariant& value);
    int tipoDocId() const;
    int cajaId() const;

    std::unique_ptr<Ui::frmVentasCargarCobro> ui;
    std::unique_ptr<clsAppVentasCobros> m_obj;
    int m_clienteId = 0;
    bool m_loaded = false;
    BotonesTrasDobleClic* m_panelGuardar = nullptr; // the save panel's buttons wait a double click's time
    PanelPagos* m_panel = nullptr;
};

} // namespace qv
