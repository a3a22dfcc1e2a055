/*
 * Collects a date range and a province and opens the report named in strRptName. The first show
 * runs initForm, which loads the lists and defaults; the print button then reads the fields back
 * into a FilterReport. strRptName has to be set before printing, because it decides whether the
 * province goes through a stored procedure or in the report's id.
 */
#include "sales/supervision/frmVentasFiltrarLibroConvenio.h"
#include "ui_frmVentasFiltrarLibroConvenio.h"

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

frmVentasFiltrarLibroConvenio::frmVentasFiltrarLibroConvenio(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarLibroConvenio>())
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it has to be created with new and its pointer not used after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarLibroConvenio::~frmVentasFiltrarLibroConvenio() = default;

void frmVentasFiltrarLibroConvenio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A hidden dialog gets another show event when it reappears; the flag keeps that from
    // resetting the dates and province already chosen.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarLibroConvenio::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    MainFunctions().llenacbo(ui->cboProv, QStringLiteral("getProvincias"));
    // Left at -1 so that the user has to pick a province; printing returns without opening a
    // report while none is selected.
    ui->cboProv->setCurrentIndex(-1);
}

void frmVentasFiltrarLibroConvenio::cmdImprimir_Click()
{
    const int prov = chosenId(ui->cboProv);
    if (ui->cboProv->currentIndex() < 0) return;
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    FilterReport r;
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = strRptName;
    if (strRptName == QLatin1String("rptVentaLibroIva.rpt")) {
        // The VAT book reads the period and province recorded for this connection.
        CallProcedureExecute(QStringLiteral("setReportesInformeLibroIvaConvenio"), {toYmd(desde), toYmd(hasta), prov});
        r.caption = QStringLiteral("Informe");
    } else {
        // Here the province travels in the report's id, with nothing recorded on the server first.
        r.id = prov;
        r.caption = QStringLiteral("Libro IVA Venta");
    }
    openFilterReport(r);
}

} // namespace qv
