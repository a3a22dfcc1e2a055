#pragma once
#include "cash/DestinosCheques.h"
#include "core/Currency.h"

#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraCargarPagoLote;
}

namespace qv {

class clsAppComprasPagos;
class PanelPagoCompra;
class DocumentosPagoModel;

// The payment order window: one payment to one supplier over the open instalments of one invoice
// type, with payment lines of every form of payment, the withholding kept as one line and a
// surplus kept as a receipt. Mode 3 (from the payment search) shows a stored payment to delete it.
// The cheque picker (mode 3) writes portfolio cheques into the payment through DestinoChequesPago.
class frmCompraCargarPagoLote : public QDialog, public DestinoChequesPago {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vIntPagoId MEMBER vIntPagoId)
    Q_PROPERTY(QString strNota MEMBER strNota)
public:
    explicit frmCompraCargarPagoLote(QWidget* parent = nullptr);
    ~frmCompraCargarPagoLote() override;

    int vAccion = 1;
    int vIntPagoId = 0;
    QString strNota;
    int vIntCentroCosto = 0;
    Currency dblMontoRetencion;

    clsAppComprasPagos* objCobro() const { return m_obj.get(); }
    PanelPagoCompra* panel() const { return m_panel; }

    // DestinoChequesPago: the payment's lines.
    int chekDocEnGrilla(int intRecCheNCId, int cboTipoCobId) override;
    void addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId, int intOrigen,
                         int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                         Currency curMontoMoneda, int pTipoChequeId, const QString& pTipoChequeDesc) override;

    void initForm();
    void cargarProveedor();      // the supplier chosen
    void proveedorPorCodigo();   // the supplier code typed and left
    void cargarDocumentos();     // Command1
    void buscarCheques();        // Command7
    // A "Pago" cell typed: capped, recounted, the withholding and the totals follow.
    void pagoEditado(int row);
    void calculaRetencion();
    // The amount applied recounted from the "Pago" cells (the value typed is already in its cell).
    void calculaMontoPagado(double dblNewValor);
    void calculaSetTotales();
    void setTotales();
    void borrarLinea(int row);
    // Save (with printing or not); a surplus asks for confirmation first unless `confirmado`.
    void guardar(bool imprimir, bool confirmado = false);
    void eliminar();
    void agregarComentario();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void despuesDeCambiarLineas();
    // Back to a new, empty payment, on screen only (no server call).
    void limpiarPago();
    Currency montoPagado() const;

    std::unique_ptr<Ui::frmCompraCargarPagoLote> ui;
    std::unique_ptr<clsAppComprasPagos> m_obj;
    PanelPagoCompra* m_panel = nullptr;
    DocumentosPagoModel* m_docs = nullptr;
    bool m_loaded = false;
    bool m_imprimirAlConfirmar = false;
};

} // namespace qv
