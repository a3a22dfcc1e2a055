#include "stock/frmStockInformeProductos.h"
#include "ui_frmStockInformeProductos.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/StockReports.h"

namespace qv {

frmStockInformeProductos::frmStockInformeProductos(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmStockInformeProductos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(
        this, {{}, {}, {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"), QStringLiteral("cboClasificacion")}, false});
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockInformeProductos::~frmStockInformeProductos() = default;

void frmStockInformeProductos::initForm()
{
    m_panel->fill();
    m_panel->showOption(ui->optFlia);
}

void frmStockInformeProductos::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockInformeProductos::imprimir()
{
    const stock::FilterOption opt = m_panel->option();
    switch (opt) {
    case stock::FilterOption::Family:
        if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
        break;
    case stock::FilterOption::Brand:
        if (!MainFunctions().ValidarCbo(ui->cboMarca, QStringLiteral("Marca"))) return;
        break;
    case stock::FilterOption::Supplier:
        if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
        break;
    }
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::WithFormula;
    r.selectFormula = stock::formulaInformeProductos(opt, m_panel->ids());
    r.reportName = strReporte;
    r.caption = QStringLiteral("Imforme de Productos");
    stock::openStockReport(r);
}

} // namespace qv
