#pragma once
#include "core/Currency.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class QKeyEvent;

namespace Ui {
class frmVentasCargarNotaPedido;
}

namespace qv {

class clsAppClientesClientes;
class clsAppVentasNotaPedido;

// "Quelvorant - Nota de Pedido Venta": a customer's sales order entered (mode 1), changed
// (mode 2) or deleted (mode 3). The header takes the customer and its credit verdict; the line
// area finds a product, prices it from the price list, the salesman's offer or a framework
// agreement and adds it to the order object's lines; the buttons store the order as normal or
// held for authorisation, print it, or delete it.
//
// The same window in foreign currency is frmVentasCargarNotaPedidoMonedas: each line carries a
// currency and its rate, the order keeps totals per currency and shows them in pesos, and new
// orders are stored with the currency flag 1. The differences sit where they apply (m_monedas).
//
// The opener sets vAccion (and intNotaPedidoId in modes 2 and 3) before showing the window; it
// loads itself when first shown.
class frmVentasCargarNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ ProductoId WRITE setProductoId)
    Q_PROPERTY(int intEstadoId MEMBER intEstadoId)
    Q_PROPERTY(QString strNotaLog MEMBER strNotaLog)
    Q_PROPERTY(int intIdImportado MEMBER intIdImportado)
    Q_PROPERTY(int vAcuerdoId MEMBER vAcuerdoId)
public:
    explicit frmVentasCargarNotaPedido(QWidget* parent = nullptr);
    ~frmVentasCargarNotaPedido() override;

    int vAccion = 0;
    int intNotaPedidoId = 0;
    int intEstadoId = 0;
    QString strNotaLog;
    int intIdImportado = 0;
    int vAcuerdoId = 0;

    int ClienteID() const { return m_ClienteID; }
    void setClienteID(int id) { m_ClienteID = id; }
    int ProductoId() const { return m_ProductoId; }
    void setProductoId(int id) { m_ProductoId = id; }

    Q_INVOKABLE void initForm();
    void validarCliente();
    void setNotasPedidoPendientes();
    void setEstadoAcuerdo();
    void limpiarRenglon();
    void setPrecio();
    void setEstadoEditarPrecio(bool pModifica);
    void setTotales();

    // The order being entered (tests and benchmarks read its lines and totals).
    clsAppVentasNotaPedido* pedido() const { return m_pedido.get(); }
    bool esMonedaExtranjera() const { return m_monedas; }

protected:
    frmVentasCargarNotaPedido(bool monedas, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Header.
    void txtCodigo_LostFocus();
    void buscarCliente();
    void soltarCliente();
    void cboCliente_Tomar(bool ocultar);
    void cargarDatosCliente();
    void Command4_Click();
    void Command5_Click();
    void claDate_Click();
    void txtBoni_LostFocus();
    // Product lookup.
    void stockProducto();
    void txtCod_LostFocus();
    void txtCod_Buscar();
    void cmdBuscaInteligencia_Click();
    void txtBarCode_LostFocus();
    void txtCodPrv_KeyUp();
    void txtProd_KeyUp(bool enter);
    void cboProd_GotFocus();
    void cboProd_Click();
    void cboProd_DblClick();
    void cboProd_Enter();
    void cboProd_LostFocus();
    // Pricing.
    void calcularPrecioRenglon();
    void txtCant_LostFocus();
    void TXTDTO_LostFocus();
    void txtRec_LostFocus();
    void TXTPRECIOU_LostFocus();
    void TXTPRECIODTOBONIVA_LostFocus();
    void cboLista_Click();
    void Command6_Click();
    void cboMoneda_Click();
    // Lines grid.
    void cmdAgrContac_Click();
    void grdProductos_DblClick();
    void grdProductos_Esc();
    bool grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value);
    void grdProductos_AfterColUpdate(int row, const QString& field);
    void grdProductos_BeforeDelete();
    void mensajeRentabilidad();
    void bindGrilla();
    // Save, print and delete.
    bool guardar();
    void cmdGuardar_Click();
    void cmdGuarSali_Click();
    void Command1_Click();
    void cmdEliminar_Click();
    void Command2_Click();
    void cmdLimpiar_Click();

    QList<Currency> alicuotas(int productoId);
    int decimales() const;
    bool filtroNumerico(QObject* o, QKeyEvent* k);
    void enfocar(QWidget* w);

    const bool m_monedas;
    std::unique_ptr<Ui::frmVentasCargarNotaPedido> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_ClienteID = -1;
    int m_ProductoId = -1;
    int vvTipoVta = 0;
    int vListaId = 0;
    bool onLoad = true;
    bool boolVieneBarcode = false;
    int pofpOfertaProductoId = 0;
    Currency vPrecioCompra;
    int CANT_RENG_PEDIDO = 0;
    Currency oldCantidad;
    int vModoRenglon = 1;
    int vRenglonId = 0;
    std::vector<int> vProductosOferta;
    int vCurrentMonedaId = 0;
    bool m_loaded = false;
    bool m_cargandoLista = false;
};

// The foreign-currency twin: the same window with a currency per line.
class frmVentasCargarNotaPedidoMonedas : public frmVentasCargarNotaPedido {
    Q_OBJECT
public:
    explicit frmVentasCargarNotaPedidoMonedas(QWidget* parent = nullptr) : frmVentasCargarNotaPedido(true, parent) {}
};

} // namespace qv
