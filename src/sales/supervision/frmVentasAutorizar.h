#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasAutorizar;
}

namespace qv {

class clsAppClientesClientes;
class clsAppVentasFactura;
class clsAppVentasNotaPedido;
class clsAppVentasPresupuesto;
namespace reports {
class ReportWindowCore;
}

// "Autorizar Venta": the desk where a supervisor decides one held invoice ("FV"), sales order
// ("NV") or quote ("PV"): its report, the first entry of its authorisation log, the customer's
// account, movements and earlier authorisations, and the decision with a note. An order whose lines
// fall short of their profitability offers the line-cost window before the question. The decision
// is the server's: the desk shows what it answered (decided, decided already elsewhere, no right).
// The task board opens a new desk, modeless, for each double click.
class frmVentasAutorizar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString vDoc MEMBER vDoc)
    Q_PROPERTY(int vDocumentoID MEMBER vDocumentoID)
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
public:
    explicit frmVentasAutorizar(QWidget* parent = nullptr);
    ~frmVentasAutorizar() override;

    QString vDoc;
    int vDocumentoID = 0;
    int ClienteID = 0;
    QString strReportName;
    QString strLos;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void showFacturaVenta();
    void cmdAutorizar_Click();
    void cmdRechazar_Click();

    // The message for a decision's answer; empty for a kind the desk does not know.
    static QString mensajeDecision(const QString& doc, bool autoriza, int resultado);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool rentabilidadSuperada();
    QString pedirNota();

    std::unique_ptr<Ui::frmVentasAutorizar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    std::unique_ptr<clsAppVentasFactura> m_factura;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    std::unique_ptr<clsAppVentasPresupuesto> m_presupuesto;
    std::unique_ptr<reports::ReportWindowCore> m_reporte;
    bool m_loaded = false;
};

} // namespace qv
