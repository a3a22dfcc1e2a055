/*
 * Builds the request for the supplier payments report, filtered by supplier type or by one
 * supplier, plus box, cost centre and dates. Option1 switches between the two supplier filters:
 * its toggled signal swaps the visible frame, and print looks at the same button to decide which
 * combo counts. initForm fills the combos through llenacbo and adds the "all" entries afterwards;
 * print then leaves out the clause for a value of 0. The finished request goes to openCashReport.
 */
#include "cash/frmAppBuscarProveedorTipoCajaCentro.h"
#include "ui_frmAppBuscarProveedorTipoCajaCentro.h"

#include "cash/CashReports.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmAppBuscarProveedorTipoCajaCentro::frmAppBuscarProveedorTipoCajaCentro(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmAppBuscarProveedorTipoCajaCentro>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboProveedor);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFecEmision, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->Command4, ui->calFechaHasta);
    // The two frames are shown in turn, so the user sees just the filter that print will use.
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool tipo) {
        ui->frmTipoProveedor->setVisible(tipo);
        ui->frmProvee->setVisible(!tipo);
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarProveedorTipoCajaCentro::~frmAppBuscarProveedorTipoCajaCentro() = default;

void frmAppBuscarProveedorTipoCajaCentro::initForm()
{
    auto& mf = MainFunctions();
    mf.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    mf.llenacbo(ui->cboTipo, QStringLiteral("getTipoProveedor"));
    mf.llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{2});
    // The supplier box starts blank, which print takes as no supplier filter.
    ui->cboProveedor->setEditText(QString());
    addAllItem(ui->cboTipo, QStringLiteral("-- TODOS LOS TIPOS --"));
    addAllItem(ui->cajCajaId, QStringLiteral("-- TODAS LAS CAJAS --"));
    addAllItem(ui->cboCentro, QStringLiteral("-- TODOS LOS CENTROS --"));
    ui->Option1->setChecked(true);
    // setChecked emits toggled only on a change of state. If Option1 was already checked the
    // handler does not run, so both frames are set here by hand.
    ui->frmTipoProveedor->setVisible(true);
    ui->frmProvee->setVisible(false);
    setDateBox(ui->txtFechaDesde, ui->calFecDesde, QDate::currentDate());
    setDateBox(ui->txtFechaHasta, ui->calFechaHasta, QDate::currentDate());
}

void frmAppBuscarProveedorTipoCajaCentro::print()
{
    // Any other report name ends here without a message and before a field is read.
    if (strReporte != QLatin1String("rptComprasInformePagos.rpt")) return;
    int tipo = 0, caja = 0, centro = 0;
    QDate desde, hasta;
    // The type is read only while its option is active; in supplier mode a missing type must not
    // stop the print, and tipo stays 0.
    if (ui->Option1->isChecked() && !readChoice(ui->cboTipo, QStringLiteral("tipo de proveedor"), &tipo)) return;
    if (!readChoice(ui->cajCajaId, QStringLiteral("caja"), &caja)) return;
    if (!readChoice(ui->cboCentro, QStringLiteral("centro"), &centro)) return;
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    QString formula;
    if (ui->Option1->isChecked()) {
        if (tipo != 0) formula = QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = ") + QString::number(tipo);
    } else {
        // A supplier name that matches no item lists every supplier.
        const int i = ui->cboProveedor->findText(ui->cboProveedor->currentText(), Qt::MatchFixedString);
        // MatchFixedString ignores case, so "acme" finds "ACME". Blank text is tested apart,
        // because an item with an empty text could otherwise match it.
        if (i >= 0 && !ui->cboProveedor->currentText().isEmpty())
            formula = QStringLiteral(" AND {vel_proveedores.proProveedorId}  = ") + QString::number(ui->cboProveedor->itemData(i).toInt());
    }
    // All boxes adds no box clause: this purchasing report lists the suppliers' payments out of
    // every box (who may read it is the menu entry's grant); one box is one of the user's own.
    if (caja != 0) formula += QStringLiteral(" AND {vel_pago.cajCajaId}  = ") + QString::number(caja);
    // Clauses are appended, each starting with " AND ". Type 3, box 0 and centre 5 give the type
    // clause followed directly by the centre clause.
    if (centro != 0) formula += QStringLiteral(" AND {vel_centrocostotipofactura.cenCentroCostoId} = ") + QString::number(centro);
    ReportRequest r;
    r.window = ReportRequest::List;
    r.reportName = strReporte;
    r.selectFormula = formula;
    r.titulo = QStringLiteral("Informe de Caja");
    r.fechaDesde = desde;
    r.fechaHasta = hasta;
    openCashReport(r);
}

} // namespace qv
