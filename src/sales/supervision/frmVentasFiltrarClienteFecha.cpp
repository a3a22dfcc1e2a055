/*
 * Opens the report named by strRptName for one customer from a given date. The lookup writes the
 * customer it finds into ClienteID, and cmdImprimir_Click() reads it from there together with the
 * date, so the two meet only in that member.
 */
#include "sales/supervision/frmVentasFiltrarClienteFecha.h"
#include "ui_frmVentasFiltrarClienteFecha.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/FiltrosVentas.h"
#include "sales/supervision/ClienteLookup.h"

#include <QShowEvent>

namespace qv {

frmVentasFiltrarClienteFecha::frmVentasFiltrarClienteFecha(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarClienteFecha>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    ClienteLookup::Opciones op;
    // The callback is the link between the lookup and the print button; without it ClienteID would
    // stay at -1 and nothing would print.
    m_lookup = new ClienteLookup(ui->txtCodigo, ui->txtCliente, ui->cboCliente, op, [this](int id) { ClienteID = id; }, this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarClienteFecha::~frmVentasFiltrarClienteFecha() = default;

void frmVentasFiltrarClienteFecha::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarClienteFecha::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    // A ClienteID set before the first show is discarded here, so the customer has to be picked in
    // the dialog.
    ClienteID = -1;
}

void frmVentasFiltrarClienteFecha::cmdImprimir_Click()
{
    if (ClienteID == -1) return;
    QDate desde;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    // No end date is filled in: hasta keeps the default of FilterReport.
    FilterReport r;
    r.reportName = strRptName;
    r.caption = QStringLiteral("Informe");
    r.desde = desde;
    r.id = ClienteID;
    openFilterReport(r);
}

} // namespace qv
