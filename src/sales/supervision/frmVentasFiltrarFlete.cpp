/*
 * Prints the freight report of one carrier over a period. The first show loads the carriers and
 * proposes the current month, and cmdImprimir_Click() validates carrier, start and end in that
 * order, stopping at the first that fails, before it opens the report.
 */
#include "sales/supervision/frmVentasFiltrarFlete.h"
#include "ui_frmVentasFiltrarFlete.h"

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

frmVentasFiltrarFlete::frmVentasFiltrarFlete(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarFlete>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireComboFilter(ui->cboTransporte);
    wireFilterList(ui->cboTransporte);
    connect(ui->cmdAyuda, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("Elija un transporte y el período, y presione Imprimir."), vbInformation);
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarFlete::~frmVentasFiltrarFlete() = default;

void frmVentasFiltrarFlete::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows keep the carrier and dates the user entered, since initForm() would reset them.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarFlete::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    // No carrier is preselected, so the user has to make a choice before anything prints.
    ui->cboTransporte->setCurrentIndex(-1);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    // The period covers the whole month, including days still to come: on 10 February 2024 it runs
    // from the 1st to the 29th.
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
}

void frmVentasFiltrarFlete::cmdImprimir_Click()
{
    // The freight report is of one carrier: without one nothing is printed.
    int transporte = 0;
    if (!readChosenId(ui->cboTransporte, QStringLiteral("Transporte"), &transporte)) return;
    // readChosenId() can succeed and still give 0, so that value needs its own check and message.
    if (transporte == 0) {
        MsgBox(QStringLiteral("Seleccione un transporte"), vbInformation);
        return;
    }
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    FilterReport r;
    r.window = FilterReport::WithFormula;
    r.reportName = QStringLiteral("rptVentasFletes.rpt");
    // The period travels in the request's date fields, while the carrier goes in the selection
    // formula; a change to the filter has to respect that split.
    r.desde = desde;
    r.hasta = hasta;
    r.selectFormula = formulaFlete(transporte);
    openFilterReport(r);
}

} // namespace qv
