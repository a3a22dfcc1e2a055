/*
 * Finds one product through m_finder and prints its movement report. The finder holds the product
 * id, and the accessors here pass through to it, so imprimir prints whatever product was last set
 * there. vAcc has to be set before initForm runs and strReportName before imprimir.
 */
#include "stock/frmStockProductoBuscar.h"
#include "ui_frmStockProductoBuscar.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "stock/ProductFinderPanel.h"
#include "stock/StockReports.h"
#include "stock/clsAppStockProductoBusqueda.h"

namespace qv {

frmStockProductoBuscar::frmStockProductoBuscar(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockProductoBuscar>()), m_obj(std::make_unique<clsAppStockProductoBusqueda>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // Created after setupUi because it works on this window's widgets; m_obj stays owned by the
    // window.
    m_finder = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::MovementFinder, m_obj.get());
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockProductoBuscar::~frmStockProductoBuscar() = default;

int frmStockProductoBuscar::productoId() const { return m_finder->ProductoId; }
void frmStockProductoBuscar::setProductoId(int id) { m_finder->ProductoId = id; }
void frmStockProductoBuscar::setBarcode(const QString& text) { m_finder->setBarcode(text); }

void frmStockProductoBuscar::initForm()
{
    // Each opening starts as designed; the chosen product stays.
    for (QLineEdit* b : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd}) b->clear();
    m_finder->clearBoxes();
    ui->cboProd->clear();
    ui->cboProd->hide();
    ui->picFoto->clear();
    // Visibility is decided here and not when vAcc changes, so a later change shows after the next
    // initForm.
    ui->cmdImprimir->setVisible(vAcc == 4);
    setBarcode(QStringLiteral("000000"));
}

void frmStockProductoBuscar::imprimir()
{
    // Ids start at 1 here; 0 or a negative id means no product, and nothing opens.
    if (productoId() <= 0) return;
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::ById;
    r.id = productoId();
    r.reportName = strReportName;
    r.caption = QStringLiteral("Movimiento de Producto");
    stock::openStockReport(r);
}

} // namespace qv
