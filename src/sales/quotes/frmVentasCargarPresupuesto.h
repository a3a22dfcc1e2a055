#pragma once
#include "core/Currency.h"

#include <QWidget>
#include <memory>
#include <vector>

class QKeyEvent;

namespace Ui {
class frmVentasCargarPresupuesto;
}

namespace qv {

class Recordset;
class clsAppClientesClientes;
class clsAppVentasPresupuesto;

// "Quelvorant - Presupuesto de Venta": a sales quote for a customer or a prospect ("Sin
// Cliente", stored under customer 1 with the typed name), entered (mode 1), edited (2), deleted
// (3), discarded (5) or converted into a sales order (7). The header takes the customer and its
// credit verdict; the line row finds a product, prices it from the list, the salesman's offer or
// a framework agreement and hands the line to the quote object; the save decides whether the
// quote waits for authorisation (credit, profitability, a global discount) and asks the reason.
//
// The foreign-currency window frmVentasCargarPresupuestoMoneda is the same window with a
// currency and its rate per line, a totals row per currency and the totals shown in pesos; the
// differences sit where they apply (m_monedas).
//
// The opener sets vAccion (and intNotaPedidoId in modes 2 to 7) before showing the window; it
// loads itself when first shown.
class frmVentasCargarPresupuesto : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ ProductoId WRITE setProductoId)
    Q_PROPERTY(QString strNotaLog MEMBER strNotaLog)
    Q_PROPERTY(int vAcuerdoId MEMBER vAcuerdoId)
    Q_PROPERTY(bool boolImprime MEMBER boolImprime)
public:
    explicit frmVentasCargarPresupuesto(QWidget* parent = nullptr);
    ~frmVentasCargarPresupuesto() override;

    int vAccion = 0;
    int intNotaPedidoId = 0;
    QString strNotaLog;
    bool boolImprime = false;
    bool onLoad = true;
    int vListaId = 0;
    int vAcuerdoId = 0;
    Currency curCotizDolarAcuerdo;
    int vvTipoVta = 0;
    int pofpOfertaProductoId = 0;
    Currency vPrecioCompra;

    int ClienteID() const { return m_ClienteID; }
    void setClienteID(int id) { m_ClienteID = id; }
    int ProductoId() const { return m_ProductoId; }
    void setProductoId(int id) { m_ProductoId = id; }

    Q_INVOKABLE void initForm();
    void validarCliente();
    void setEstadoAcuerdo();
    void setEstadoEditarPrecio(bool locked);
    void setTotales();
    void limpiarRenglon();
    void setPrecio();

    // The quote being entered (tests and benchmarks read its lines and totals).
    clsAppVentasPresupuesto* presupuesto() const { return m_presupuesto.get(); }
    bool esMonedaExtranjera() const { return m_monedas; }

protected:
    frmVentasCargarPresupuesto(bool monedas, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Header.
    void txtCodigo_LostFocus();
    void buscarCliente();
    void soltarCliente();
    void cboCliente_Tomar(bool ocultar);
    void cargarDatosCliente();
    void mostrarDatosCliente(const Recordset& rs);
    void chkSinCliente_Click();
    void Command4_Click();
    void verCliente();
    void txtDate_LostFocus(Qt::FocusReason reason);
    void txtCliBarcode_LostFocus();
    void txtBoni_LostFocus();
    void cboLista_Click();
    void Command6_Click();
    void cboMoneda_Click();
    // Line row.
    void txtCod_LostFocus();
    void txtBarCode_LostFocus();
    void txtCodPrv_KeyUp();
    void txtProd_KeyUp(bool enter);
    void cboProd_GotFocus();
    void cboProd_Click();
    void cboProd_DblClick();
    void cboProd_Enter();
    void cboProd_LostFocus();
    void stockProducto();
    void calcularRenglon();
    void salirImporte(QObject* box);
    void cmdAgrContac_Click();
    void mensajeRentabilidad();
    bool aplicarOferta();
    // Lines grid.
    void bindGrilla();
    void grdProductos_DblClick();
    void grdProductos_Esc();
    bool grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value);
    void grdProductos_AfterColUpdate(int row, const QString& field);
    void grdProductos_BeforeDelete();
    // Actions.
    bool guardar();
    void cmdGuardar_Click();
    void cmdGuarSali_Click();
    void Command1_Click();
    void cmdEliminar_Click();
    void cmdDescartar_Click();
    void cmdTransformar_Click();
    void Command3_Click();
    void Command2_Click();
    void cmdLimpiar_Click();
    void grdSinProd_DblClick();
    void Command7_Click();
    void imprimirPresupuesto(int id, const QString& reporte);

    int decimales() const;
    bool filtroNumerico(QObject* o, QKeyEvent* k);
    void enfocar(QWidget* w);
    bool puedeEditarRenglones() const;

    const bool m_monedas;
    std::unique_ptr<Ui::frmVentasCargarPresupuesto> ui;
    std::unique_ptr<clsAppVentasPresupuesto> m_presupuesto;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_ClienteID = -1;
    int m_ProductoId = -1;
    int vModoRenglon = 1;
    int vProductoIdRenglon = 0;
    int vCurrentMonedaId = 0;
    bool boolVieneBarcode = false;
    std::vector<int> arrOfertas;
    bool m_loaded = false;
    bool m_cargandoLista = false;
};

// The foreign-currency twin: the same window with a currency per line.
class frmVentasCargarPresupuestoMoneda : public frmVentasCargarPresupuesto {
    Q_OBJECT
public:
    explicit frmVentasCargarPresupuestoMoneda(QWidget* parent = nullptr) : frmVentasCargarPresupuesto(true, parent) {}
};

} // namespace qv
