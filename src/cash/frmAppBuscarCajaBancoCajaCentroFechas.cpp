/*
 * Collects a cash box, a cost centre and a date range and turns them into a ReportRequest for one
 * of five cash reports. strReporte names the report and must be set before initForm runs, since
 * both the combo set-up and print branch on it. The print button calls print through runGuarded;
 * print reads the fields back, builds a selection formula or plain ids, and hands the request to
 * openCashReport. In print a value of 0 for the box or the centre means no restriction to a single
 * one.
 */
#include "cash/frmAppBuscarCajaBancoCajaCentroFechas.h"
#include "ui_frmAppBuscarCajaBancoCajaCentroFechas.h"

#include "cash/CashReports.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

namespace qv {

namespace {
const QString kCobros = QStringLiteral("rptVentasCobroPeriodo.rpt");
const QString kCheques = QStringLiteral("rptCajaBancosChequesMovimientos.rpt");
const QString kResumidos = QStringLiteral("rptCajaBancosMovimientosResumidos.rpt");
const QString kControl = QStringLiteral("rptCajaBancosControlCaja.rpt");
const QString kGeneral = QStringLiteral("rptCajaBancosMovimientosResumenGeneral.rpt");

// Restricts rows to the boxes linked to the session user: user 7 yields a clause ending in
// "usuUsuarioId} = 7". The leading " and " lets clauses be joined by plain concatenation.
QString userBoxes() { return QStringLiteral(" and {vel_cajausuarios.usuUsuarioId} = ") + QString::number(CurrentSession().usuUsuarioId); }
// Centre 0 yields an empty string, so callers can append the result without testing it first.
QString centreClause(int centro)
{
    return centro != 0 ? QStringLiteral(" and {vel_centrocostotipofactura.cenCentroCostoId} = ") + QString::number(centro) : QString();
}
} // namespace

frmAppBuscarCajaBancoCajaCentroFechas::frmAppBuscarCajaBancoCajaCentroFechas(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmAppBuscarCajaBancoCajaCentroFechas>())
{
    ui->setupUi(this);
    // Closing destroys the dialog, so it must be created with new, and a pointer to it is dead
    // once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFecEmision, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->Command4, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarCajaBancoCajaCentroFechas::~frmAppBuscarCajaBancoCajaCentroFechas() = default;

void frmAppBuscarCajaBancoCajaCentroFechas::initForm()
{
    MainFunctions().llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    MainFunctions().llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    ui->Check1->setChecked(true);
    // The box chooses between incoming and outgoing cheques, which matters to the cheque report
    // alone; print does not read it for the others.
    ui->Check1->setVisible(strReporte == kCheques);
    if (strReporte == kCobros || strReporte == kCheques || strReporte == kResumidos) {
        addAllItem(ui->cajCajaId, QStringLiteral("-- TODAS LAS CAJAS --"));
        addAllItem(ui->cboCentro, QStringLiteral("-- TODOS LOS CENTROS --"));
    } else if (strReporte == kControl || strReporte == kGeneral) {
        // These two reports get no "all" entry, so the last real item is preselected. On an empty
        // combo count() - 1 is -1, which in Qt means no selection.
        ui->cajCajaId->setCurrentIndex(ui->cajCajaId->count() - 1);
        ui->cboCentro->setCurrentIndex(ui->cboCentro->count() - 1);
    }
    setDateBox(ui->txtFechaDesde, ui->calFecDesde, QDate::currentDate());
    setDateBox(ui->txtFechaHasta, ui->calFechaHasta, QDate::currentDate());
}

void frmAppBuscarCajaBancoCajaCentroFechas::print()
{
    if (strReporte != kCobros && strReporte != kCheques && strReporte != kResumidos && strReporte != kControl && strReporte != kGeneral)
        return;
    int caja = 0, centro = 0;
    QDate desde, hasta;
    // Each reader that returns false ends the print, so no request is built from partly read
    // fields.
    if (!readChoice(ui->cajCajaId, QStringLiteral("caja"), &caja)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro"), &centro)) return;
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.reportName = strReporte;
    if (strReporte == kResumidos) {
        r.window = ReportRequest::List;
        // With no single box chosen the summary falls back to the user's own boxes instead of
        // dropping the limit. Box 4 with centre 2 gives a cajCajaId clause for 4 followed by a
        // centre clause for 2.
        r.selectFormula = (caja != 0 ? QStringLiteral(" and {vel_movimientos.cajCajaId} = ") + QString::number(caja) : userBoxes())
                          + centreClause(centro);
        r.titulo = QStringLiteral("Informe de Caja");
        // This report takes its dates in fechaDesde and fechaHasta together with the List window;
        // the other four use desde and hasta.
        r.fechaDesde = desde;
        r.fechaHasta = hasta;
        openCashReport(r);
        return;
    }
    r.desde = desde;
    r.hasta = hasta;
    if (strReporte == kCobros) {
        // All boxes adds no box clause: who may read the collections is the grant of the menu entry.
        r.selectFormula = (caja != 0 ? QStringLiteral(" and {vel_movimientos.cajCajaId} = ") + QString::number(caja) : QString())
                          + centreClause(centro);
    } else if (strReporte == kCheques) {
        // The tick decides which column the chosen box is compared with, the box the cheque came
        // into or the one it left from.
        const bool ingresos = ui->Check1->isChecked();
        if (caja != 0)
            r.selectFormula = (ingresos ? QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.CAJAINGRESO} = ")
                                        : QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.CAJAEGRESO} = "))
                              + QString::number(caja);
        if (centro != 0)
            r.selectFormula += QStringLiteral(" and {view_caja_y_bancos_cheques_movimientos.cenCentroCostoId} = ") + QString::number(centro);
        // The direction travels in the id as well, so it reaches the request even when all boxes
        // are chosen and no box clause is written.
        r.id = ingresos ? 1 : 0;
    } else {
        // Control and general summary: their definitions prepare the rows ("RptInformeControlCajas")
        // under the report window's session key before reading them; a failed preparation stops
        // the report, which never opens on rows it did not prepare.
        r.id = caja;
        r.secondaryId = centro;
    }
    openCashReport(r);
}

} // namespace qv
