#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QWidget>

class QListWidgetItem;
#include <memory>

namespace Ui { class frmVentasRemitoVentas; }

namespace qv {

class clsAppClientesClientes;
class clsAppVentasRemito;

// "Facturar Nota de Pedido": turns a customer's pending sales orders into a delivery note and
// its invoices. The user picks the customer, lists and ticks its pending orders, loads them
// (lines per invoice letter, fixed charges and totals per invoice type), edits lines, packages
// and charges, and saves; the note's object issues the invoices in one transaction. Mode 1 is a
// new note; mode 2 shows a stored note read-only; mode 3 shows it for deletion.
class frmVentasRemitoVentas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId MEMBER m_productoId)
    Q_PROPERTY(QString strObservacion MEMBER strObservacion)
public:
    explicit frmVentasRemitoVentas(QWidget* parent = nullptr);
    ~frmVentasRemitoVentas() override;

    int vAccion = 1;
    int intRemitoId = 0;
    QString strObservacion;
    double dblOldValue = 0;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    clsAppVentasRemito* remito() const { return m_remito.get(); }

    void initForm();
    // The credit verdict written into lbMensaje; false when the orders may not be loaded.
    bool setDeudasPendientes();
    void setTotales() {}

    // Handlers, public so that the offscreen tests drive them as the buttons do.
    void txtCodigoCli_LostFocus();
    // The customer name list: filled from three typed letters of the name; a customer chosen in
    // it (a click, the keys, Enter, a double click) is the window's customer, with its defaults.
    void clienteDeLista(QListWidgetItem* it);
    void Command2_Click();
    void Command4_Click();
    void cmdGuardar_Click();
    // The stockpile panel (modes 3 and 4): save with the typed amount, or leave the panel.
    void cmdGuardarAcopio_Click();
    void cmdGuardarAcopioSalir_Click();
    // The stockpile amount with the VAT chosen in cboIvaAcopio.
    void calcularTotalAcopio();
    void cmdEliminar_Click();
    void Command1_Click();
    void txtCod_LostFocus();
    // The other roads to a product: its barcode, or the name list filled by supplier code or
    // by up to three words of its name ("+" between them).
    void txtBarCode_LostFocus();
    void txtCodPrv_KeyUp();
    void txtProd_KeyUp(int key);
    // The name list: a new current item loads its product (code, price, stock); a double click
    // keeps the product's own price without a list; Enter (or leaving it) takes the item.
    void cboProd_Click();
    void cboProd_DblClick();
    void cboProd_Tomar();
    void calcularEntrada();
    // The entry row's one line computation, for its leave steps and "Cargar" alike: the price
    // (rounded to the firm's decimals) with the letter's taxes, and the line's subtotal and total.
    struct LineaEntrada {
        Currency precio, conImp, sub, total;
    };
    LineaEntrada lineaEntrada(Currency precio, double cantidad) const;
    void cmdAgrContac_Click();
    // A cell of the lines grid was edited.
    void celdaEditada(int row, int column);
    void lstCargos_Click(int row);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cargarTiposDoc();
    void prepararAcopio();
    void productoDeLista(bool precioPropio);
    void precioDeLista();
    void cargarDatosCliente();
    void datosDelCliente(const Recordset& rs);
    void recalcularTotales();
    void mostrarAFacturar();
    void enlazarGrillas();
    int tipoDoc() const;

    std::unique_ptr<Ui::frmVentasRemitoVentas> ui;
    std::unique_ptr<clsAppVentasRemito> m_remito;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    Recordset m_lineasPrevias; // the lines as they stood before the last edit
    int m_clienteId = 0;
    int m_productoId = 0;
    bool m_cargado = false;
    bool m_editando = false;
};

} // namespace qv
