#include "stock/movements/MovementDates.h"
#include "stock/frmStockBuscarFliaProductosFechas.h"
#include "ui_frmStockBuscarFliaProductosFechas.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/StockReports.h"

#include <QCalendarWidget>

namespace qv {

namespace {
const QString kFecha = QStringLiteral("dd/MM/yyyy");

void wireCalendar(QPushButton* button, QCalendarWidget* cal, QLineEdit* box)
{
    QObject::connect(button, &QPushButton::clicked, cal, [cal] { cal->setVisible(!cal->isVisible()); });
    QObject::connect(cal, &QCalendarWidget::clicked, box, [cal, box](const QDate& d) {
        box->setText(d.toString(kFecha));
        cal->hide();
    });
}
} // namespace

frmStockBuscarFliaProductosFechas::frmStockBuscarFliaProductosFechas(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarFliaProductosFechas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {});
    wireCalendar(ui->cmdFechaDesde, ui->calFecDesde, ui->txtFecDesde);
    wireCalendar(ui->cmdFechaHasta, ui->calFechaHasta, ui->txtFecHasta);
    for (QPushButton* b : {ui->Command2, ui->Command3, ui->Command4})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimirEstadistica(); }); });
}

frmStockBuscarFliaProductosFechas::~frmStockBuscarFliaProductosFechas() = default;

void frmStockBuscarFliaProductosFechas::initForm()
{
    const QDate today = QDate::currentDate();
    const QDate desde(today.year(), today.month(), 1);
    const QDate hasta(today.year(), today.month(), today.daysInMonth());
    ui->calFecDesde->setSelectedDate(desde);
    ui->calFechaHasta->setSelectedDate(hasta);
    ui->txtFecDesde->setText(desde.toString(kFecha));
    ui->txtFecHasta->setText(hasta.toString(kFecha));
    ui->calFecDesde->hide();
    ui->calFechaHasta->hide();
    m_panel->fill();
    m_panel->showOption(ui->optFlia);
}

void frmStockBuscarFliaProductosFechas::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockBuscarFliaProductosFechas::imprimirEstadistica()
{
    const stock::FilterOption opt = m_panel->option();
    const stock::FilterIds ids = m_panel->ids();
    if (opt == stock::FilterOption::Family && ui->cboCategoria->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una categoría"), vbInformation);
        return;
    }
    if (opt == stock::FilterOption::Brand && ui->cboMarca->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una marca"), vbInformation);
        return;
    }
    if (opt == stock::FilterOption::Supplier && ui->cboProveedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una Proveedor"), vbInformation);
        return;
    }
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::ById;
    r.selectFormula = stock::formulaEstadistica(opt, ids);
    // A blank box reads as no date, as before; a text that is no date is refused.
    QDate desde, hasta;
    if (!readDateBox(ui->txtFecDesde, &desde, true) || !readDateBox(ui->txtFecHasta, &hasta, true)) return;
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = QStringLiteral("rptStockEstadisticaVentasPorMes.rpt");
    r.caption = QStringLiteral("Estadisticas de Venta de Productos");
    stock::openStockReport(r);
}

} // namespace qv
