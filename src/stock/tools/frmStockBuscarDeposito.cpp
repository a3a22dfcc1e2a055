/*
 * Lets the user pick a warehouse and passes its id with a report name to the shared report opener.
 * initForm reads strRptName to decide whether the Check1 box is offered, and imprimir picks the
 * report from that box, so strRptName has to be set before initForm runs.
 */
#include "stock/tools/frmStockBuscarDeposito.h"
#include "ui_frmStockBuscarDeposito.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "stock/tools/StockToolsReports.h"

namespace qv {

frmStockBuscarDeposito::frmStockBuscarDeposito(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarDeposito>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->Check1->hide();
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockBuscarDeposito::~frmStockBuscarDeposito() = default;

void frmStockBuscarDeposito::initForm()
{
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    ui->cboDeposito->setCurrentIndex(-1);
    ui->Check1->setVisible(strRptName == QLatin1String("rptStockStockPorDeposito.rpt"));
}

void frmStockBuscarDeposito::imprimir()
{
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    stock::ToolsReport r;
    r.id = MainFunctions().GetCboValor(ui->cboDeposito);
    // isHidden reports the box's own hide flag, whatever the state of the dialog around it. A box
    // that initForm left hidden therefore gives the plain report.
    r.reportName = !ui->Check1->isHidden() && ui->Check1->isChecked() ? QStringLiteral("rptStockStockPorDepositoValorizado.rpt")
                                                                      : QStringLiteral("rptStockStockPorDeposito.rpt");
    r.caption = QStringLiteral("Stock por Depósito");
    stock::openToolsReport(r);
}

} // namespace qv
