#pragma once
#include "cash/DestinosCheques.h"

#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraCargarRecibo;
}

namespace qv {

class clsAppComprasRecibo;
class PanelPagoCompra;

// The purchase receipt window: money paid to a supplier on account. The supplier, the box and
// the invoice type are chosen and loaded, the payment lines entered (portfolio cheques through
// the cheque picker, mode 6) and the receipt stored, printed or not.
class frmCompraCargarRecibo : public QDialog, public DestinoChequesPago {
    Q_OBJECT
public:
    explicit frmCompraCargarRecibo(QWidget* parent = nullptr);
    ~frmCompraCargarRecibo() override;

    clsAppComprasRecibo* objRecibo() const { return m_obj.get(); }
    PanelPagoCompra* panel() const { return m_panel; }
    int vIntCentroCosto = 0;

    int chekDocEnGrilla(int intRecCheNCId, int cboTipoCobId) override;
    void addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId, int intOrigen,
                         int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                         Currency curMontoMoneda, int pTipoChequeId, const QString& pTipoChequeDesc) override;

    void initForm();
    // Empties the entry on screen (a new receipt), without a call to the server.
    void limpiarRecibo();
    void cargar();
    void buscarCheques();
    void borrarLinea(int row);
    // The new receipt's id, or 0 / a negative code when not stored (the entry is kept).
    int guardar(bool imprimir);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refrescar();

    std::unique_ptr<Ui::frmCompraCargarRecibo> ui;
    std::unique_ptr<clsAppComprasRecibo> m_obj;
    PanelPagoCompra* m_panel = nullptr;
    bool m_loaded = false;
};

} // namespace qv
