/*
 * Searches the latest cash or bank movements and reprints the selected one. load prepares the list
 * and its size selector, buscar fills the list, and imprimir turns the current row into a report
 * request. The flags m_banco and boolIngreso steer both the query and the report, so they must
 * agree with the rows on screen.
 */
#include "cash/frmCajaBancoImprimirMovimiento.h"
#include "ui_frmCajaBancoImprimirMovimiento.h"

#include "cash/CashReports.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmCajaBancoImprimirMovimiento::frmCajaBancoImprimirMovimiento(QWidget* parent, bool banco)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoImprimirMovimiento>()), m_banco(banco)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoImprimirMovimiento::~frmCajaBancoImprimirMovimiento() = default;

void frmCajaBancoImprimirMovimiento::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->ListView1->clear();
    objCaja->IniciaListaMovimientos(ui->ListView1);
    // vAccion is read here, so it has to be set before load runs; buscar and imprimir do nothing
    // for a value other than 1.
    ui->cmdImprimir->setVisible(vAccion == 1);
}

void frmCajaBancoImprimirMovimiento::buscar()
{
    if (vAccion != 1) return;
    const int cantidad = ui->txtUltimos->currentData().toInt();
    if (m_banco) objCaja->setGrillaBuscarMovimientosUltimasBanco(cantidad, vAccion, boolIngreso, ui->ListView1);
    else objCaja->setGrillaBuscarMovimientosUltimas(cantidad, vAccion, boolIngreso, ui->ListView1);
    // Selecting the first row lets imprimir work straight after a search without a click.
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

void frmCajaBancoImprimirMovimiento::imprimir()
{
    if (vAccion != 1 || ui->ListView1->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) {
        MsgBox(QStringLiteral("Elija el movimiento a imprimir."), vbInformation);
        return;
    }
    ReportRequest r;
    // The id is the second dash-separated part of the row's stored key: "A-152-7" would give 152.
    // A key without a dash gives an empty section and so id 0.
    r.id = it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
    // Two flags select among four reports: bank with boolIngreso false gives the extraction, cash
    // with it true gives the income receipt.
    if (m_banco) {
        r.reportName = boolIngreso ? QStringLiteral("rptCajaBancosDeposito.rpt") : QStringLiteral("rptCajaBancosExtraccion.rpt");
        r.caption = boolIngreso ? QStringLiteral("DEPÓSITO") : QStringLiteral("Extracción");
    } else {
        r.reportName = boolIngreso ? QStringLiteral("rptCajaBancosIngreso.rpt") : QStringLiteral("rptCajaBancosEgresos.rpt");
        r.caption = boolIngreso ? QStringLiteral("Ingreso de Caja") : QStringLiteral("Egreso de Caja");
    }
    openCashReport(r);
}

} // namespace qv
