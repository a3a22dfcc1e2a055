/*
 * Opens the customer debt report, narrowed by a formula built from the salesman combo. Unlike a
 * filter that insists on a choice, printing goes ahead with the combo empty, and generateFormula()
 * turns that case into its own argument.
 */
#include "sales/supervision/frmVentasFiltrarDeudaPorVendedor.h"
#include "ui_frmVentasFiltrarDeudaPorVendedor.h"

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

frmVentasFiltrarDeudaPorVendedor::frmVentasFiltrarDeudaPorVendedor(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarDeudaPorVendedor>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarDeudaPorVendedor::~frmVentasFiltrarDeudaPorVendedor() = default;

void frmVentasFiltrarDeudaPorVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarDeudaPorVendedor::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    // Starts with no salesman, so printing straight away takes the branch without one in
    // generateFormula().
    ui->cboVendedor->setCurrentIndex(-1);
}

QString frmVentasFiltrarDeudaPorVendedor::generateFormula() const
{
    // An index below 0 is passed on as an empty optional, which stays distinct from any id, 0
    // included.
    if (ui->cboVendedor->currentIndex() < 0) return formulaDeudaVendedor(std::nullopt);
    return formulaDeudaVendedor(chosenId(ui->cboVendedor));
}

void frmVentasFiltrarDeudaPorVendedor::cmdImprimir_Click()
{
    // The joining word is added whatever the formula holds, so generateFormula() has to return a
    // condition even without a salesman; an empty text would leave " and " with nothing after it.
    FilterReport r;
    r.window = FilterReport::WithFormula;
    r.reportName = QStringLiteral("rptVentasDeudaTotalPorCliente.rpt");
    // The report window appends what it is given to the report's own formula: " and " joins them.
    r.selectFormula = QStringLiteral(" and ") + generateFormula();
    openFilterReport(r);
}

} // namespace qv
