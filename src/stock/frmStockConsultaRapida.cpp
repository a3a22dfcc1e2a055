#include "stock/frmStockConsultaRapida.h"
#include "ui_frmStockConsultaRapida.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/StockReports.h"
#include "stock/clsAppStockConsulta.h"

#include <QApplication>

namespace qv {

frmStockConsultaRapida::frmStockConsultaRapida(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmStockConsultaRapida>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {});
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
            const stock::FilterIds i = m_panel->ids();
            buscar(0, i.marcaFlia, i.categoria, i.subCategoria, i.clasificacion);
        });
    });
    connect(ui->Command3, &QPushButton::clicked, this,
            [this] { runGuarded([this] { buscar(0, MainFunctions().GetCboValor(ui->cboMarca), 0, 0, 0); }); });
    connect(ui->Command4, &QPushButton::clicked, this,
            [this] { runGuarded([this] { buscar(MainFunctions().GetCboValor(ui->cboProveedor), 0, 0, 0, 0); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockConsultaRapida::~frmStockConsultaRapida() = default;

void frmStockConsultaRapida::initForm()
{
    m_stock = std::make_unique<clsAppStockConsulta>();
    m_panel->fill();
    m_panel->showOption(ui->optFlia);
    ui->fraEspera->hide();
}

void frmStockConsultaRapida::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockConsultaRapida::buscar(int prov, int marca, int cat, int sub, int cla)
{
    ui->fraEspera->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    struct Hide {
        QWidget* w;
        ~Hide() { w->hide(); }
    } hide{ui->fraEspera};
    m_stock->getStockProductos(ui->grdProd, prov, marca, cat, sub, cla);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmStockConsultaRapida::imprimir()
{
    const stock::FilterOption opt = m_panel->option();
    if (opt == stock::FilterOption::Brand && ui->cboMarca->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una marca"), vbInformation);
        ui->cboMarca->setFocus();
        return;
    }
    if (opt == stock::FilterOption::Supplier && ui->cboProveedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione un proveedor"), vbInformation);
        ui->cboProveedor->setFocus();
        return;
    }
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::WithFormula;
    r.selectFormula = stock::formulaStock(opt, m_panel->ids());
    r.reportName = QStringLiteral("rptStockStockProductos.rpt");
    stock::openStockReport(r);
}

} // namespace qv
