/*
 * Lists a customer's held invoices and authorises the selected one, with two report viewers beside
 * the list. The first show creates m_cliente and fills the list, and the click handler and
 * cmdAutorizar_Click() both find their invoice through facturaSeleccionada(). ClienteID drives the
 * list and both reports, so it must be set before the dialog is shown. After an authorisation the
 * list is read again from the server.
 */
#include "sales/supervision/frmVentasCargarFacturaAutorizar.h"
#include "ui_frmVentasCargarFacturaAutorizar.h"

#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/modConectErrors.h"
#include "customers/clsAppClientesClientes.h"
#include "reports/ReportFilters.h"
#include "reports/ReportViewer.h"
#include "reports/ReportWindowCore.h"
#include "reports/frmAppObservacion.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/supervision/frmVentasAutorizar.h"

#include <QShowEvent>
#include <QTreeWidget>

namespace qv {

frmVentasCargarFacturaAutorizar::frmVentasCargarFacturaAutorizar(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarFacturaAutorizar>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_cuenta = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    m_movimiento = std::make_unique<reports::ReportWindowCore>(this, ui->crMovimiento);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    connect(ui->lvFacturas, &QTreeWidget::itemClicked, this, [this] {
        runGuarded([this] {
            // An empty list has no invoice to ask a log for, and facturaSeleccionada() would give
            // 0.
            if (ui->lvFacturas->topLevelItemCount() == 0) return;
            m_cliente->actualizaListaLogsMensajesFacturas(facturaSeleccionada(), ui->lvMensajes);
        });
    });
    connect(ui->cmdAutorizar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAutorizar_Click(); }); });
    connect(ui->cmdMovimiento, &QPushButton::clicked, this, [this] { runGuarded([this] { showMovimiento(); }); });
    // The customer's account report is shown the first time its tab is chosen.
    connect(ui->tbFicha, &QTabWidget::currentChanged, this, [this](int i) {
        // currentChanged fires for the other tabs too, so they are filtered out here. The flag is
        // raised before the load, which means a load that fails is not tried again when the tab is
        // chosen later.
        if (ui->tbFicha->widget(i) != ui->tabCC || m_cuentaMostrada) return;
        m_cuentaMostrada = true;
        runGuarded([this] {
            reports::ReportRequest r;
            r.folder = SessionSettings().ReportFolder;
            r.file = QStringLiteral("rptVentasCtaCteCliente.rpt");
            r.parameters = {{QStringLiteral("intPedidoId"), ClienteID}, {QStringLiteral("cant_decimales"), SessionSettings().CANT_DECIMALES}};
            m_cuenta->load(r);
        });
    });
}

frmVentasCargarFacturaAutorizar::~frmVentasCargarFacturaAutorizar()
{
    // The reports are released in the destructor body, while the viewer widgets they were given
    // still exist; Qt destroys the child widgets later, in the base class destructor.
    m_cuenta->release();
    m_movimiento->release();
}

void frmVentasCargarFacturaAutorizar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarFacturaAutorizar::initForm()
{
    applyUserSkin(this);
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->tbFicha->setCurrentWidget(ui->tabFA);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    m_cliente->setListFacturasPendienteAutorizar(1, ui->lvFacturas);
    m_cliente->setListMensajesFacturasPendienteAutorizar(1, ui->lvMensajes);
    m_cliente->actualizaListaFacturaPendienteAutorizar(ClienteID, ui->lvFacturas);
}

int frmVentasCargarFacturaAutorizar::facturaSeleccionada() const
{
    // Without a current row the first one stands in, so the button works before anything has been
    // clicked; an empty list yields a null item and the result 0.
    QTreeWidgetItem* it = ui->lvFacturas->currentItem() ? ui->lvFacturas->currentItem() : ui->lvFacturas->topLevelItem(0);
    // The id is the second dash-separated part of the row's stored key: "A-123" gives 123, and a
    // key without a dash gives 0.
    return it ? it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt() : 0;
}

void frmVentasCargarFacturaAutorizar::cmdAutorizar_Click()
{
    if (ui->lvFacturas->topLevelItemCount() == 0) return;
    // The id is read once, before the message boxes, so that the question, the call and the later
    // label all refer to the same invoice.
    const int id = facturaSeleccionada();
    // Named as the clerk knows it, not by its internal id.
    const QString nombre = clsAppVentasFactura::nombreFactura(id);
    if (MsgBox(QStringLiteral("Desea autorizar la factura %1 ?").arg(nombre.isEmpty() ? QString::number(id) : nombre),
               vbYesNo | vbQuestion) != vbYes)
        return;
    // strLos is the text sent with the authorisation. It is emptied before the note is asked for
    // and again after use, so text from one invoice cannot go out with the next.
    strLos.clear();
    reports::NoteRequest n;
    n.origin = 15;
    n.opener = this;
    reports::askNote(n);
    const int r = m_cliente->autorizarFacturaVenta(id, strLos);
    const QString m = frmVentasAutorizar::mensajeDecision(QStringLiteral("FV"), true, r);
    // A positive answer is a success; zero and negative answers are shown as a warning.
    MsgBox(m, r > 0 ? vbInformation : vbExclamation);
    strLos.clear();
    // The list shows what still awaits a decision: the authorised invoice leaves it.
    ui->lvMensajes->clear();
    const auto refrescar = [&] { m_cliente->actualizaListaFacturaPendienteAutorizar(ClienteID, ui->lvFacturas); };
    // Nothing was authorised by this call, so no row is removed by hand and the server's list
    // alone decides what is shown.
    if (r <= 0) return refrescar();
    // It leaves the list before the list is read again from the server.
    delete (ui->lvFacturas->currentItem() ? ui->lvFacturas->currentItem() : ui->lvFacturas->topLevelItem(0));
    // The label falls back to the id when the invoice has no name. As the row is already gone, the
    // list no longer offers this invoice even if the new reading fails.
    runAfterSave(QStringLiteral("la autorización de la factura %1").arg(nombre.isEmpty() ? QString::number(id) : nombre), refrescar);
}

void frmVentasCargarFacturaAutorizar::showMovimiento()
{
    // The plain "reportes" folder, as this view always read the movement report.
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = QStringLiteral("rptVentasMovimientoCliente.rpt");
    // The start date comes from the calendar, not from the text box, and the decimals are fixed at
    // 2, whereas the account report takes them from the session.
    r.parameters = {{QStringLiteral("intPedidoId"), ClienteID},
                    {QStringLiteral("fechaDesde"), ui->calFecDesde->selectedDate()},
                    {QStringLiteral("cant_decimales"), 2}};
    m_movimiento->load(r);
}

} // namespace qv
