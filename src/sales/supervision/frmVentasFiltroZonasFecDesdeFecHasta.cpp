/*
 * Asks for a zone and a date range and opens the report named in strRptName with the zone as its
 * id. The zone is compulsory: the list starts with nothing selected, has no entry for all zones,
 * and printing stops until one is chosen. initForm runs once, on the first show, and the print
 * button checks the zone first and then the two dates.
 */
#include "sales/supervision/frmVentasFiltroZonasFecDesdeFecHasta.h"
#include "ui_frmVentasFiltroZonasFecDesdeFecHasta.h"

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

frmVentasFiltroZonasFecDesdeFecHasta::frmVentasFiltroZonasFecDesdeFecHasta(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltroZonasFecDesdeFecHasta>())
{
    ui->setupUi(this);
    // The object is destroyed when the dialog closes, so callers must allocate it on the heap and
    // drop their pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireComboFilter(ui->cboZonas);
    wireFilterList(ui->cboZonas);
    connect(ui->cmdAyuda, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("Elija una zona y el período, y presione Imprimir."), vbInformation);
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltroZonasFecDesdeFecHasta::~frmVentasFiltroZonasFecDesdeFecHasta() = default;

void frmVentasFiltroZonasFecDesdeFecHasta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Marked before initForm runs, so a failed load is not tried again on a later show.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltroZonasFecDesdeFecHasta::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    // The proposed period is the current month from its first day to its last, and the user can
    // change it.
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    MainFunctions().llenacbo(ui->cboZonas, QStringLiteral("getZonas"));
    // Undoes a selection that filling the list may have made, so a zone is not printed by default.
    ui->cboZonas->setCurrentIndex(-1);
}

void frmVentasFiltroZonasFecDesdeFecHasta::cmdImprimir_Click()
{
    int zona = 0;
    // Two cases stop here: readChosenId refuses the entry, or it accepts but leaves the id at 0,
    // which is not a zone. The test for 0 runs only after a successful read, and zone 4 goes on to
    // become the report's id 4.
    if (!readChosenId(ui->cboZonas, QStringLiteral("Zona"), &zona) || zona == 0) return;
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    FilterReport r;
    r.reportName = strRptName;
    r.caption = QStringLiteral("Rentabilidad por Zona");
    r.id = zona;
    r.desde = desde;
    r.hasta = hasta;
    openFilterReport(r);
}

} // namespace qv
