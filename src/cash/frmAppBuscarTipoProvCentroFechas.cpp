/*
 * Asks for a type, a cost centre and two dates and opens the purchases by reason report, summary
 * or detailed. strReporte acts as a gate: print goes on only for the summary report's name, and
 * Check1 then swaps in the detailed one. Choices of 0 add no clause, and the result is passed to
 * openCashReport.
 */
#include "cash/frmAppBuscarTipoProvCentroFechas.h"
#include "ui_frmAppBuscarTipoProvCentroFechas.h"

#include "cash/CashReports.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmAppBuscarTipoProvCentroFechas::frmAppBuscarTipoProvCentroFechas(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmAppBuscarTipoProvCentroFechas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFecEmision, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->Command4, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarTipoProvCentroFechas::~frmAppBuscarTipoProvCentroFechas() = default;

void frmAppBuscarTipoProvCentroFechas::initForm()
{
    MainFunctions().llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    MainFunctions().llenacbo(ui->cboTipo, QStringLiteral("getTipoProveedor"));
    // The "all" entries go in after llenacbo has filled the combos, one call for each.
    addAllItem(ui->cboTipo, QStringLiteral("-- TODOS LOS TIPOS --"));
    addAllItem(ui->cboCentro, QStringLiteral("-- TODOS LOS CENTROS --"));
    ui->Check1->setChecked(false);
    setDateBox(ui->txtFechaDesde, ui->calFecDesde, QDate::currentDate());
    setDateBox(ui->txtFechaHasta, ui->calFechaHasta, QDate::currentDate());
}

void frmAppBuscarTipoProvCentroFechas::print()
{
    // The opener passes the summary name even when the detailed report is wanted; the detailed
    // name itself would be turned away here.
    if (strReporte != QLatin1String("rptCompraCompraMotivo.rpt")) return;
    int tipo = 0, centro = 0;
    QDate desde, hasta;
    if (!readChoice(ui->cboTipo, QStringLiteral("tipo"), &tipo)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro"), &centro)) return;
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.window = ReportRequest::List;
    if (tipo != 0) r.selectFormula = QStringLiteral(" AND {vel_categoria.catServicio} = ") + QString::number(tipo);
    // Appending works whether or not a type clause came before, since the formula is empty when
    // tipo is 0.
    if (centro != 0) r.selectFormula += QStringLiteral(" AND {vel_centrocostotipofactura.cenCentroCostoId} = ") + QString::number(centro);
    r.titulo = QStringLiteral("Informe de Caja");
    r.fechaDesde = desde;
    r.fechaHasta = hasta;
    // Both layouts receive the same formula, title and dates; the tick changes nothing but the
    // report name.
    r.reportName = ui->Check1->isChecked() ? QStringLiteral("rptCompraCompraMotivoDetallado.rpt") : strReporte;
    openCashReport(r);
}

} // namespace qv
