/*
 * Lists a customer's orders awaiting authorisation and authorises the selected one. The first show
 * creates m_cliente and loads the orders for m_clienteId, so the opener has to set ClienteID
 * before showing the window. A click on an order loads its messages, and the button asks for
 * confirmation, then for a note, before calling the server. Both paths take the order number from
 * ordenSeleccionada.
 */
#include "sales/orders/frmVentasCargarNotaPedidoAutorizar.h"
#include "ui_frmVentasCargarNotaPedidoAutorizar.h"

#include "core/MessageBox.h"
#include "customers/clsAppClientesClientes.h"
#include "reports/frmAppObservacion.h"
#include "sales/supervision/frmVentasAutorizar.h"

#include <QTreeWidget>

namespace qv {

frmVentasCargarNotaPedidoAutorizar::frmVentasCargarNotaPedidoAutorizar(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarNotaPedidoAutorizar>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->lvFacturas, &QTreeWidget::itemClicked, this, [this] { runGuarded([this] { mostrarLog(); }); });
    connect(ui->cmdAutorizar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAutorizar_Click(); }); });
}

frmVentasCargarNotaPedidoAutorizar::~frmVentasCargarNotaPedidoAutorizar() = default;

void frmVentasCargarNotaPedidoAutorizar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Later show events are ignored, so the lists are loaded once per window.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarNotaPedidoAutorizar::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->frmFacturas->setVisible(true);
    m_cliente->setListNotaVentaAutorizar(1, ui->lvFacturas);
    m_cliente->setListMensajesFacturasPendienteAutorizar(1, ui->lvMensajes);
    m_cliente->actualizaListaNotaVentaAutorizar(m_clienteId, ui->lvFacturas);
}

int frmVentasCargarNotaPedidoAutorizar::ordenSeleccionada() const
{
    QTreeWidgetItem* it = ui->lvFacturas->currentItem();
    // Falls back to the first row, which is null for an empty list and then yields 0.
    if (!it) it = ui->lvFacturas->topLevelItem(0);
    if (!it) return 0;
    QString key = it->data(0, Qt::UserRole).toString();
    // A row without a stored key gets one built from its first column. Text "125" becomes
    // "OV-125", so the same split below returns 125.
    if (key.isEmpty()) key = QStringLiteral("OV-") + it->text(0);
    return key.section(QLatin1Char('-'), 1, 1).toInt();
}

void frmVentasCargarNotaPedidoAutorizar::mostrarLog()
{
    if (ui->lvFacturas->topLevelItemCount() == 0) return;
    m_cliente->actualizaListaLogsMensajesNotasVentas(ordenSeleccionada(), ui->lvMensajes);
}

void frmVentasCargarNotaPedidoAutorizar::cmdAutorizar_Click()
{
    if (ui->lvFacturas->topLevelItemCount() == 0) return;
    const int id = ordenSeleccionada();
    if (MsgBox(QStringLiteral("Desea autorizar la nota de venta nro %1 ?").arg(id), vbYesNo | vbQuestion) != vbYes) return;
    reports::NoteRequest n;
    n.origin = 14;
    n.opener = this;
    // The note is optional: when the prompt does not end in success, an empty note is sent and the
    // authorisation still goes ahead.
    const frmAppObservacion::Outcome nota = reports::askNote(n);
    // The confirmation only follows an authorisation the server agreed to; a refusal says why,
    // as the invoice window and the authorisation desk do.
    const int r = m_cliente->autorizarNotaVenta(id, nota.boolExito ? nota.strMsg : QString());
    // A positive result counts as authorised and picks the information icon; zero or less shows
    // the exclamation.
    MsgBox(frmVentasAutorizar::mensajeDecision(QStringLiteral("NV"), true, r), r > 0 ? vbInformation : vbExclamation);
}

} // namespace qv
