#include "stock/frmStockConsultaMovimientoProductoCliente.h"
#include "products/ProductCode.h"
#include "ui_frmStockConsultaMovimientoProductoCliente.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/StockReports.h"
#include "stock/StockText.h"

#include <QKeyEvent>

namespace qv {

frmStockConsultaMovimientoProductoCliente::frmStockConsultaMovimientoProductoCliente(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockConsultaMovimientoProductoCliente>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboProd);
    wireComboFilter(ui->cboCliente);
    connect(ui->cboProd, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { productoElegido(); }); });
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { clienteElegido(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    ui->txtCod->installEventFilter(this);
    ui->txtCodigo->installEventFilter(this);
}

frmStockConsultaMovimientoProductoCliente::~frmStockConsultaMovimientoProductoCliente() = default;

void frmStockConsultaMovimientoProductoCliente::load()
{
    if (m_loaded) return;
    m_loaded = true;
    initForm();
}

void frmStockConsultaMovimientoProductoCliente::initForm()
{
    const QSignalBlocker b1(ui->cboProd), b2(ui->cboCliente);
    MainFunctions().llenacbo(ui->cboProd, QStringLiteral("getProductos"));
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getClientes"), QVariantList{2});
    ui->cboProd->setCurrentIndex(-1);
    ui->cboCliente->setCurrentIndex(-1);
    ui->txtCodigo->setText(QStringLiteral("0"));
}

void frmStockConsultaMovimientoProductoCliente::productoElegido()
{
    if (ui->cboProd->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {MainFunctions().GetCboValor(ui->cboProd)});
    if (rs.RecordCount() > 0) ui->txtCod->setText(MainFunctions().getCodProducto(rs["codigo"].toString()));
}

void frmStockConsultaMovimientoProductoCliente::codigoProductoSalir()
{
    if (ui->txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    if (rs.RecordCount() == 0) return;
    MainFunctions().setComboBox(ui->cboProd, rs["prdProductoId"].toInt());
    productoElegido(); // the code box shows the code in its normal form, also when the choice stayed
}

void frmStockConsultaMovimientoProductoCliente::clienteElegido()
{
    const int i = ui->cboCliente->currentIndex();
    ui->txtCodigo->setText(i < 0 ? QStringLiteral("0") : QString::number(MainFunctions().GetCboValor(ui->cboCliente)));
}

void frmStockConsultaMovimientoProductoCliente::codigoClienteSalir()
{
    if (!IsNumeric(ui->txtCodigo->text())) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {ui->txtCodigo->text()});
    if (rs.RecordCount() == 0) return;
    // The customer of that id, never another one that bears the same name.
    const int id = rs["cliClienteId"].toInt();
    const int idx = ui->cboCliente->findData(id);
    ui->cboCliente->setCurrentIndex(idx);
    if (idx < 0) ui->txtCodigo->setText(QStringLiteral("0"));
}

void frmStockConsultaMovimientoProductoCliente::imprimir()
{
    if (ui->cboProd->currentIndex() < 0 || ui->cboCliente->currentIndex() < 0) return;
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::WithFormula;
    r.selectFormula = stock::formulaMovimientoCliente(MainFunctions().GetCboValor(ui->cboCliente), MainFunctions().GetCboValor(ui->cboProd));
    r.reportName = QStringLiteral("rptStockMovimientoProductoCliente.rpt");
    stock::openStockReport(r);
}

bool frmStockConsultaMovimientoProductoCliente::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        if (o == ui->txtCod) runGuarded([this] { codigoProductoSalir(); });
        else if (o == ui->txtCodigo) runGuarded([this] { codigoClienteSalir(); });
        return false;
    }
    if (e->type() == QEvent::KeyPress && o == ui->txtCod) {
        return !products::teclaDeCodigo(static_cast<QKeyEvent*>(e));
    }
    return false;
}

} // namespace qv
