#pragma once
#include "core/Currency.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui { class frmVentasCargarRemitoFacturar; }

namespace qv {

class clsAppClientesClientes;
class clsAppVentasRemitoFacturar;

// A delivery note to be invoiced: goods leave with a note priced like a sales order, invoiced
// later from "Facturar Remito". Mode 1 enters a new note (the customer is confirmed first, then
// the lines are entered), mode 2 edits a stored note ("Editar Remito"), mode 3 shows it for
// deletion ("Eliminar Remito"). The note lives in the window's clsAppVentasRemitoFacturar.
class frmVentasCargarRemitoFacturar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemId MEMBER intRemId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int ProductoId READ ProductoId WRITE setProductoId)
public:
    explicit frmVentasCargarRemitoFacturar(QWidget* parent = nullptr);
    ~frmVentasCargarRemitoFacturar() override;

    int vAccion = 1;
    int intRemId = 0;
    int vListaId = 0;
    bool onLoad = true;
    int intEstadoId = 0;
    QString strNotaLog;
    int vAcuerdoId = 0;
    int vvTipoVta = 0;
    std::vector<int> arrOfertas;
    int pofpOfertaProductoId = 0;
    bool boolVieneBarcode = false;
    Currency oldCantidad;
    int intModoRenglon = 1;
    int intRenglonEditar = 0;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    int ProductoId() const { return m_productoId; }
    void setProductoId(int id) { m_productoId = id; }
    clsAppVentasRemitoFacturar* remito() const { return m_remito.get(); }

    void initForm();
    void validarCliente();
    void soltarCliente();
    void setTotales();
    void setEstadoAcuerdo();
    void setPrecio();
    void setEstadoEditarPrecio(bool locked);
    void calcularPrecioRenglon();

    // Handlers, public so that the offscreen tests drive them as the controls do.
    void txtCodigo_LostFocus();
    void cargarDatosCliente();
    void Command4_Click();
    void cboLista_Click();
    // False when nothing was stored (a check failed or the server refused).
    bool cmdGuardar_Click();
    void Command1_Click();
    void cmdEliminar_Click();
    void txtCod_LostFocus();
    void txtBarCode_LostFocus();
    void txtCodPrv_KeyUp();
    void txtProd_KeyUp(bool enter);
    void cboProd_Click();
    void cboProd_DblClick();
    void txtCant_LostFocus();
    void TXTDTO_LostFocus();
    void txtRec_LostFocus();
    void TXTPRECIOU_LostFocus();
    void TXTPRECIODTOBONIVA_LostFocus();
    void cmdAgrContac_Click();
    void grdProductos_DblClick();
    void grdProductos_Esc();
    void grdProductos_Delete();
    bool grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value);
    void grdProductos_AfterColUpdate(int row, const QString& field);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mensajeRentabilidad();
    void stockProducto();
    void limpiarEntrada();
    void bindGrilla();
    void enfocar(QWidget* w);
    // The type whose taxes the note's prices carry: that of the chosen letter (none on a C).
    int tipoImpuestos() const;
    // The note's one line computation, for the entry row, "Cargar" and a grid edit alike: the
    // price after discount, bonus and surcharge (each step rounded), with the letter's taxes,
    // and the line's subtotal (to the firm's decimals) and total (rounded to `decimalesTotal`).
    struct Linea {
        Currency puDto, puImp, sub, total;
    };
    Linea calcularLinea(Currency pu, Currency dto, Currency bon, Currency rec, Currency cant, int producto,
                        int decimalesTotal) const;

    std::unique_ptr<Ui::frmVentasCargarRemitoFacturar> ui;
    std::unique_ptr<clsAppVentasRemitoFacturar> m_remito;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = -1;
    int m_productoId = 0;
    bool m_cargado = false;
    bool m_cargandoLista = false;
};

} // namespace qv
