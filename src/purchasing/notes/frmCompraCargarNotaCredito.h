#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui { class frmCompraCargarNotaCredito; }

namespace qv {

class clsAppComprasNotaDeCredito;

// "Nota de Crédito Compra": a supplier's credit note (mode 1), a stored one shown (2) or to
// delete (3). The motive decides its kind: goods returned against one of the supplier's invoices
// (lines taken from the invoice, each capped by what is still creditable), a concept, or a concept
// settling an award. Other discounts, surcharges, other taxes and payment discounts follow; every
// change rebuilds the taxes per rate and the totals.
class frmCompraCargarNotaCredito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaCreditoId MEMBER intNotaCreditoId)
    Q_PROPERTY(int intFacturaId MEMBER intFacturaId)
public:
    explicit frmCompraCargarNotaCredito(QWidget* parent = nullptr);
    ~frmCompraCargarNotaCredito() override;

    int vAccion = 1;
    QDate dtmFechaIva;
    int intFacturaId = 0;
    bool boolConProductos = true;
    int intNotaCreditoId = 0;
    int ProductoId = 0;

    void initForm();
    void calculaTotal();
    void calculaTotalRenglon();
    void calculaTotalRenglonOtros();
    void recalcular();
    void Command2_Click();
    int guardar(bool imprimir);
    void cmdEliminar_Click();
    clsAppComprasNotaDeCredito* nota() const { return m_nota.get(); }
    // Expands one of the frames "PRODUCTOS", "DESCUENTOS Y RECARGOS", "OTROS DESCUENTOS" (0-2)
    // and folds the other two to their titles.
    void expandirPanel(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The net unit price of the invoice line chosen: no credit above it.
    Currency m_netoFacturado;
    void proveedorElegido();
    void proveedorPorCodigo();
    void motivoElegido();
    void buscarFactura();
    void renglonElegido();
    void agregarRenglon();
    void agregarConcepto();
    void limpiarRenglon();
    void numeroOculto();
    void cargarNota();

    std::unique_ptr<Ui::frmCompraCargarNotaCredito> ui;
    std::unique_ptr<clsAppComprasNotaDeCredito> m_nota;
    bool m_cargado = false;
};

} // namespace qv
