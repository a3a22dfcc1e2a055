#include "stock/movements/MovementDates.h"
#include "stock/frmStockConsultaMovimientoProducto.h"
#include "ui_frmStockConsultaMovimientoProducto.h"

#include "core/DateCriterion.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "stock/ProductFinderPanel.h"
#include "stock/StockReports.h"
#include "stock/StockText.h"
#include "stock/clsAppStockProductoBusqueda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace qv {

namespace {
const QString kInterno = QStringLiteral("rptStockMovimientoInternoDeProducto.rpt");
const QString kCliente = QStringLiteral("rptStockMovimientoDeProducto.rpt");
const QString kFecha = QStringLiteral("dd/MM/yyyy");
} // namespace

frmStockConsultaMovimientoProducto::frmStockConsultaMovimientoProducto(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockConsultaMovimientoProducto>()),
      m_obj(std::make_unique<clsAppStockProductoBusqueda>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_finder = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::MovementReport, m_obj.get());
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigoCli, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { listaClienteElegir(false); }); }, [this] { ClienteID = -1; });
    for (QObject* o : std::initializer_list<QObject*>{ui->txtdesde, ui->txthasta, ui->txtCodigoCli, ui->txtCliente})
        o->installEventFilter(this);
}

frmStockConsultaMovimientoProducto::~frmStockConsultaMovimientoProducto() = default;

int frmStockConsultaMovimientoProducto::productoId() const { return m_finder->ProductoId; }
void frmStockConsultaMovimientoProducto::setProductoId(int id) { m_finder->ProductoId = id; }
void frmStockConsultaMovimientoProducto::setBarcode(const QString& text) { m_finder->setBarcode(text); }

QDate frmStockConsultaMovimientoProducto::primerDiaMes(const QDate& today) { return QDate(today.year(), today.month(), 1); }
QDate frmStockConsultaMovimientoProducto::ultimoDiaMes(const QDate& today)
{
    return QDate(today.year(), today.month(), today.daysInMonth());
}

bool frmStockConsultaMovimientoProducto::modoCliente() const { return strReportName == kCliente; }

void frmStockConsultaMovimientoProducto::load()
{
    if (m_loaded) return;
    m_loaded = true;
    initForm();
}

void frmStockConsultaMovimientoProducto::initForm()
{
    const QDate today = QDate::currentDate();
    ui->txtdesde->setText(primerDiaMes(today).toString(kFecha));
    ui->txthasta->setText(ultimoDiaMes(today).toString(kFecha));
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    ui->cboDeposito->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    ui->cmdImprimir->setVisible(vAcc == 4);
    if (strReportName == kInterno) {
        ui->frmCliente->hide();
    } else if (strReportName == kCliente) {
        ui->frmCliente->show();
        ui->cboDeposito->hide();
    }
    setBarcode(QStringLiteral("000000"));
}

void frmStockConsultaMovimientoProducto::imprimir()
{
    if (productoId() <= 0) return;
    // A blank box is the month's first (last) day, as on leaving it; a text that is no date is refused.
    const QDate today = QDate::currentDate();
    QDate desde, hasta;
    if (!readDateBoxOr(ui->txtdesde, &desde, primerDiaMes(today)) || !readDateBoxOr(ui->txthasta, &hasta, ultimoDiaMes(today))) return;
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::ById;
    r.desde = desde;
    r.hasta = hasta;
    r.id = productoId();
    if (modoCliente()) {
        // Movements of the chosen customer (all customers without one), whatever the warehouse.
        r.secondaryId = 0;
        if (ClienteID > 0) r.selectFormula = QStringLiteral(" and {vel_clientes.cliClienteId} = ") + QString::number(ClienteID);
    } else {
        r.secondaryId = MainFunctions().GetCboValor(ui->cboDeposito);
    }
    r.reportName = strReportName;
    r.caption = QStringLiteral("Movimiento de Producto");
    stock::openStockReport(r);
}

void frmStockConsultaMovimientoProducto::codigoClienteSalir()
{
    auto reset = [this] {
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        ui->cboCliente->setCurrentRow(-1);
        ClienteID = 0;
    };
    if (!IsNumeric(ui->txtCodigoCli->text())) return reset();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {ui->txtCodigoCli->text()});
    if (rs.RecordCount() == 0) return reset();
    ui->txtCliente->setText(rs["cliNombre"].toString().trimmed());
    ClienteID = rs["cliClienteId"].toInt();
}

void frmStockConsultaMovimientoProducto::listaClienteElegir(bool hide)
{
    QListWidgetItem* item = ui->cboCliente->currentItem();
    if (!item || ui->cboCliente->currentRow() < 0) {
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        ClienteID = -1;
        return;
    }
    const int id = item->data(Qt::UserRole).toInt();
    ui->txtCodigoCli->setText(QString::number(id));
    ui->txtCliente->setText(item->text());
    ClienteID = id;
    if (hide) ui->cboCliente->hide();
}

bool frmStockConsultaMovimientoProducto::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (box) QTimer::singleShot(0, box, [box] { if (box->hasFocus()) box->selectAll(); });
        if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
        return false;
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
        if (o == ui->txtdesde || o == ui->txthasta) {
            if (!stock::fechaDe(box).isValid()) {
                const QDate today = QDate::currentDate();
                box->setText((o == ui->txtdesde ? primerDiaMes(today) : ultimoDiaMes(today)).toString(kFecha));
            }
        } else if (o == ui->txtCodigoCli) {
            runGuarded([this] { codigoClienteSalir(); });
        }
        return false;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == ui->cboCliente) {
            if (k->text().isEmpty() && !enter) return false;
            if (enter && ui->cboCliente->currentItem()) runGuarded([this] { listaClienteElegir(true); });
            ui->txtCliente->setFocus();
            return true;
        }
        if (enter) {
            focusNextChild();
            return true;
        }
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            return true;
        }
        if (o == ui->txtCodigoCli && !k->text().isEmpty()) {
            int ascii = k->text().at(0).unicode();
            if (ascii == 8) return false;
            MainFunctions().setTxtNumber_KeyPress(ui->txtCodigoCli, ascii);
            if (ascii == 0) return true;
            if (ascii != k->text().at(0).unicode()) {
                ui->txtCodigoCli->insert(QString(QChar(ascii)));
                return true;
            }
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->isAutoRepeat()) return false;
        if (o == ui->txtCodigoCli && k->key() == Qt::Key_F1) {
            runGuarded([this] { buscarClienteDesdeCajas(9, ui->txtCodigoCli, ui->txtCliente, [this](int id) { ClienteID = id; }); });
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace qv
