/*
 * Shows the authorisation report of one quote and sends its authorisation to the server. FacturaId
 * is the key for the report, the question and the call, so it must be set before the first show,
 * when initForm() creates m_cliente and loads the report.
 */
#include "sales/supervision/frmVentasCargarPresupuestoAutorizar.h"
#include "ui_frmVentasCargarPresupuestoAutorizar.h"

#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "customers/clsAppClientesClientes.h"
#include "reports/ReportViewer.h"
#include "reports/ReportWindowCore.h"
#include "reports/frmAppObservacion.h"
#include "sales/supervision/frmVentasAutorizar.h"

#include <QShowEvent>

namespace qv {

frmVentasCargarPresupuestoAutorizar::frmVentasCargarPresupuestoAutorizar(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarPresupuestoAutorizar>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_reporte = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->cmdAutorizar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAutorizar_Click(); }); });
}

// The report is released here, before Qt destroys the child viewer it was attached to.
frmVentasCargarPresupuestoAutorizar::~frmVentasCargarPresupuestoAutorizar() { m_reporte->release(); }

void frmVentasCargarPresupuestoAutorizar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Raised before loading, so hiding and showing the dialog again does not reload the report.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarPresupuestoAutorizar::initForm()
{
    applyUserSkin(this);
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->tbFicha->setCurrentWidget(ui->tabFA);
    showPresupuestoAutorizar();
}

void frmVentasCargarPresupuestoAutorizar::showPresupuestoAutorizar()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    r.file = QStringLiteral("rptVentasPresupuestoVentaAutorizar.rpt");
    r.parameters = {{QStringLiteral("intPedidoId"), FacturaId}};
    m_reporte->load(r);
}

void frmVentasCargarPresupuestoAutorizar::cmdAutorizar_Click()
{
    if (MsgBox(QStringLiteral("Desea autorizar el presupuesto %1 ?").arg(FacturaId), vbYesNo | vbQuestion) != vbYes) return;
    // Emptied before the note is asked for, so no earlier text is sent with this quote.
    strLos.clear();
    reports::NoteRequest n;
    n.origin = 16;
    n.opener = this;
    reports::askNote(n);
    const int r = m_cliente->autorizarPresupuestoVenta(FacturaId, strLos);
    // Positive answers are shown as information, the rest as a warning. An answer of 1 or -2 also
    // disables the button below, while -1 leaves it enabled for another attempt.
    MsgBox(frmVentasAutorizar::mensajeDecision(QStringLiteral("PV"), true, r), r > 0 ? vbInformation : vbExclamation);
    strLos.clear();
    // A decided quote is not offered for authorising again.
    if (r > 0 || r == -2) ui->cmdAutorizar->setEnabled(false);
}

} // namespace qv
