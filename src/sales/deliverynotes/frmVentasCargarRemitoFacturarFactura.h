#pragma once
#include <QWidget>
#include <memory>

namespace Ui { class frmVentasCargarRemitoFacturarFactura; }

namespace qv {

class clsAppClientesClientes;
class clsAppVentasRemitoFacturar;

// "Facturar Remito": a customer's pending delivery notes to be invoiced of one invoice type are
// listed, chosen and loaded with the quantities not yet invoiced; each line can be invoiced for
// less and repriced; the customer's fixed charges are ticked or not; the save stores one sales
// invoice whose lines point back to the note lines, and the window clears itself for the next.
class frmVentasCargarRemitoFacturarFactura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(QString strObservacion MEMBER strObservacion)
public:
    explicit frmVentasCargarRemitoFacturarFactura(QWidget* parent = nullptr);
    ~frmVentasCargarRemitoFacturarFactura() override;

    int vAccion = 1;
    int intRemitoId = 0;
    QString strObservacion;
    double dblOldValue = 0;

    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    clsAppVentasRemitoFacturar* remito() const { return m_remito.get(); }

    void initForm();
    // The customer's credit verdict into lbMensaje; false only for a suspended account (or an
    // unknown state), which loads nothing.
    bool setDeudasPendientes();

    // Handlers, public so that the offscreen tests drive them as the controls do.
    void txtCodigoCli_LostFocus();
    bool hayCliente();
    void cargarDatosCliente();
    void Command2_Click();
    void Command4_Click();
    void cmdGuardar_Click();
    void lstCargos_Click();
    // Asked before a typed cell value is written: false refuses it (the cell keeps its value).
    bool validarCelda(int row, const QString& field, const QVariant& value);
    void celdaEditada(int row, const QString& field);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cargarCliente(int id, bool desdeBuscador);
    void sinCliente();
    void mostrarSumas();
    void enlazarGrilla();
    int tipoDoc() const;

    std::unique_ptr<Ui::frmVentasCargarRemitoFacturarFactura> ui;
    std::unique_ptr<clsAppVentasRemitoFacturar> m_remito;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    int m_clienteId = 0;
    bool m_cargado = false;
};

} // namespace qv
