/*
 * Opens the report named in strRptName for a date range and, if one was chosen, a customer.
 * ClienteLookup links the code, name and combo fields and reports the choice through a callback
 * that stores it in ClienteID. Printing reads that member and not the fields, and -1 stands for no
 * customer.
 */
#include "sales/supervision/frmVentasFiltroClienteFecDesdeFecHasta.h"
#include "ui_frmVentasFiltroClienteFecDesdeFecHasta.h"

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

frmVentasFiltroClienteFecDesdeFecHasta::frmVentasFiltroClienteFecDesdeFecHasta(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltroClienteFecDesdeFecHasta>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    ClienteLookup::Opciones op;
    // The dialog is passed as the last argument and the callback captures it, so the lookup must
    // not outlive the dialog whose ClienteID it writes.
    m_lookup = new ClienteLookup(ui->txtCodigo, ui->txtCliente, ui->cboCliente, op, [this](int id) { ClienteID = id; }, this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->Command1, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltroClienteFecDesdeFecHasta::~frmVentasFiltroClienteFecDesdeFecHasta() = default;

void frmVentasFiltroClienteFecDesdeFecHasta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltroClienteFecDesdeFecHasta::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    // The first show puts back the value for no customer, so a ClienteID assigned before it does
    // not last.
    ClienteID = -1;
}

void frmVentasFiltroClienteFecDesdeFecHasta::cmdImprimir_Click()
{
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    FilterReport r;
    r.reportName = strRptName;
    r.caption = QStringLiteral("Informe");
    r.desde = desde;
    r.hasta = hasta;
    // With -1 neither id nor formula is set and the report gets only the dates. With customer 57
    // the profitability report receives 57 as its id, while another report receives the formula
    // built for 57.
    if (ClienteID != -1) {
        if (strRptName == QLatin1String("rptVentasInformeRentabilidadCliente.rpt")) r.id = ClienteID;
        else r.selectFormula = formulaIngresosCliente(ClienteID);
    }
    openFilterReport(r);
}

} // namespace qv
