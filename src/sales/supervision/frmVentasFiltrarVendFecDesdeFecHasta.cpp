/*
 * Asks for a salesman, or all of them, and a date range, and opens the report that
 * planFiltroVendedor works out from them. strRptName selects the report and has to be set before
 * the first show, because initForm uses it to decide whether the two check boxes appear. The print
 * button passes the choices to the plan and copies the result, with the dates, into a
 * FilterReport.
 */
#include "sales/supervision/frmVentasFiltrarVendFecDesdeFecHasta.h"
#include "ui_frmVentasFiltrarVendFecDesdeFecHasta.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/FiltrosVentas.h"

#include <QShowEvent>

namespace qv {

frmVentasFiltrarVendFecDesdeFecHasta::frmVentasFiltrarVendFecDesdeFecHasta(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarVendFecDesdeFecHasta>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
frmVentasFiltrarVendFecDesdeFecHasta::~frmVentasFiltrarVendFecDesdeFecHasta() = default;

void frmVentasFiltrarVendFecDesdeFecHasta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarVendFecDesdeFecHasta::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    // Added after llenacbo has filled the combo, so that it joins the loaded salesmen.
    appendAllItem(ui->cboVendedor, QStringLiteral("-- TODOS LOS VENDEDORES --"));
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    // The name is compared once, on the first show; changing strRptName later does not show or
    // hide the boxes.
    const bool comisiones = strRptName == QLatin1String("rptVentasComisiones.rpt");
    ui->Check1->setVisible(comisiones);
    ui->Check2->setVisible(comisiones);
}

void frmVentasFiltrarVendFecDesdeFecHasta::cmdImprimir_Click()
{
    QDate desde, hasta;
    // A date that cannot be read ends the print here, before the plan is made or a report opened.
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    // The sales by salesman are prepared for this report session by the report's definition.
    const PlanVendedor p = planFiltroVendedor(strRptName, chosenId(ui->cboVendedor), ui->Check1->isChecked(), ui->Check2->isChecked());
    FilterReport r;
    // The report name, formula, caption and id come from the plan; strRptName is only its input.
    r.reportName = p.reportName;
    r.selectFormula = p.formula;
    r.caption = p.caption;
    r.id = p.id;
    r.desde = desde;
    r.hasta = hasta;
    openFilterReport(r);
}

} // namespace qv
