/*
 * Turns the supplier, date range and branch picked on screen into a FilterReport and hands it to
 * the report window. strNombreInforme steers everything: the first show uses it to decide which
 * controls appear and whether suppliers are listed, and printing uses it to choose the field that
 * each filter clause names. It must therefore be set before the dialog is shown. Printing builds a
 * fresh request each time, so the dialog can stay open for several runs.
 */
#include "reports/frmAppBuscarProveeFecDesdeFecHasta.h"
#include "ui_frmAppBuscarProveeFecDesdeFecHasta.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"

#include <QShowEvent>

namespace qv {

namespace {
const QString kOrdenes = QStringLiteral("rptCompraOrdenDeCompraPeriodoDetallado.rpt");
const QString kRecepcionados = QStringLiteral("rptStockProductosRecepcionados.rpt");
const QString kMontoProvee = QStringLiteral("rptComprasMontoCompraProvee.rpt");
} // namespace

frmAppBuscarProveeFecDesdeFecHasta::frmAppBuscarProveeFecDesdeFecHasta(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAppBuscarProveeFecDesdeFecHasta>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose); // nothing survives from one opening to the next
    wireSupplierList(ui->cboFiltrar, ui->txtCodigo);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFechaHasta, ui->cmdFechaHasta, ui->calFecHasta);
    // These three controls start hidden; load() shows them again once the report name is known.
    ui->Check1->hide();
    ui->lblSucursal->hide();
    ui->cboSucursal->hide();
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarProveeFecDesdeFecHasta::~frmAppBuscarProveeFecDesdeFecHasta() = default;

void frmAppBuscarProveeFecDesdeFecHasta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the dialog reappears, so the flag keeps a later one from
    // resetting the dates and lists the user has changed.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { load(); });
}

void frmAppBuscarProveeFecDesdeFecHasta::load()
{
    applyUserSkin(this);
    const QDate today = QDate::currentDate();
    // Both ends of the range start on the first day of the current month: opened on 17 May, the
    // dialog offers 1 May to 1 May and the user widens it.
    const QDate first = firstOfMonth(today.year(), today.month());
    setDateField(ui->txtFecDesde, ui->calFecDesde, first);
    setDateField(ui->txtFechaHasta, ui->calFecHasta, first);
    MainFunctions().llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    appendAllItem(ui->cboSucursal, QStringLiteral("-- TODAS LAS SUCURSALES --"));
    if (strNombreInforme == kMontoProvee || strNombreInforme == kRecepcionados || strNombreInforme == kOrdenes) {
        ui->lblProveedor->setText(QStringLiteral("Proveedores"));
        fillSupplierList(ui->cboFiltrar);
    }
    // The branch list is filled for every report, but the branch and the detail switch are visible
    // for the purchase-order report alone.
    const bool ordenes = strNombreInforme == kOrdenes;
    ui->Check1->setVisible(ordenes);
    ui->lblSucursal->setVisible(ordenes);
    ui->cboSucursal->setVisible(ordenes);
}

void frmAppBuscarProveeFecDesdeFecHasta::cmdImprimir_Click()
{
    // Any other report name makes the button do nothing; load() likewise leaves the supplier list
    // unfilled for such a name.
    if (strNombreInforme != kOrdenes && strNombreInforme != kRecepcionados && strNombreInforme != kMontoProvee) return;
    QDate desde, hasta;
    // Each reader returns false when its field gives no usable value, and the run stops before any
    // report is opened.
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFechaHasta, QStringLiteral("hasta"), &hasta)) return;
    int proveedor = 0;
    if (!readChosenId(ui->cboFiltrar, QStringLiteral("Proveedor"), &proveedor)) return;
    FilterReport r;
    r.desde = desde;
    r.hasta = hasta;
    r.caption = QStringLiteral("Informe");
    r.reportName = strNombreInforme;
    if (strNombreInforme == kOrdenes) {
        // An id of 0 adds no clause and so means all. Supplier 12 with branch 3 yields " and
        // {vel_proveedores.proProveedorId} = 12 and {vel_ordencompra.sucSucursalId} = 3".
        if (proveedor != 0) r.selectFormula += QStringLiteral(" and {vel_proveedores.proProveedorId} = ") + QString::number(proveedor);
        const int sucursal = chosenId(ui->cboSucursal);
        if (sucursal != 0) r.selectFormula += QStringLiteral(" and {vel_ordencompra.sucSucursalId} = ") + QString::number(sucursal);
        // Only the request's name switches to the summarised report; strNombreInforme keeps the
        // detailed one, so the next click still enters this branch.
        r.reportName = ui->Check1->isChecked() ? kOrdenes : QStringLiteral("rptCompraOrdenDeCompraPeriodoResumido.rpt");
    } else if (strNombreInforme == kRecepcionados) {
        // The clause carries its leading blank, so that it never runs into the stored formula.
        if (proveedor != 0) r.selectFormula = QStringLiteral(" and {vel_remitocompra.proProveedorId} = ") + QString::number(proveedor);
    } else {
        if (proveedor != 0) r.selectFormula = QStringLiteral(" and {vel_facturacompra.proProveedorId} = ") + QString::number(proveedor);
    }
    openFilterReport(r);
}

} // namespace qv
