/*
 * Opens the report of cheques in portfolio, using one layout for a single box and another for all
 * boxes. The meaning of the request id depends on that choice, and the centre is added as a
 * formula clause when it is not 0.
 */
#include "cash/frmCajaBancoBuscarCaja.h"
#include "ui_frmCajaBancoBuscarCaja.h"

#include "cash/CashReports.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmCajaBancoBuscarCaja::frmCajaBancoBuscarCaja(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoBuscarCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoBuscarCaja::~frmCajaBancoBuscarCaja() = default;

void frmCajaBancoBuscarCaja::initForm()
{
    MainFunctions().llenacbo(ui->cboCajas, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    MainFunctions().llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    addAllItem(ui->cboCentro, QStringLiteral("-- TODOS LOS CENTROS --"));
    addAllItem(ui->cboCajas, QStringLiteral("-- TODAS LAS CAJAS --"));
}

void frmCajaBancoBuscarCaja::print()
{
    // An index below 0 means that no box is selected, so there is no value to read.
    if (ui->cboCajas->currentIndex() < 0) return;
    const int caja = MainFunctions().GetCboValor(ui->cboCajas);
    const int centro = MainFunctions().GetCboValor(ui->cboCentro);
    ReportRequest r;
    // For box 4 the id is 4. For all boxes the second layout gets the user's id instead, so report
    // name and id must change together.
    if (caja != 0) {
        r.reportName = QStringLiteral("rptCajaBancosCarteraCheques.rpt");
        r.id = caja;
    } else {
        r.reportName = QStringLiteral("rptCajaBancosCarteraChequesTodasLasCajas.rpt");
        r.id = CurrentSession().usuUsuarioId;
    }
    if (centro != 0) r.selectFormula = QStringLiteral(" and {vel_centrocostotipofactura.cenCentroCostoId} = ") + QString::number(centro);
    r.caption = QStringLiteral("Cheques en Cartera");
    openCashReport(r);
}

} // namespace qv
