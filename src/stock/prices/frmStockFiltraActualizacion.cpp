/*
 * Takes a from-date and opens a price report with it. The date lives as text in txtFecha: initForm
 * puts today there, a click in the calendar overwrites it and imprimir parses it back, so typed
 * and picked dates take the same path. strRptName goes into the request as it stands and must be
 * set before printing.
 */
#include "stock/prices/frmStockFiltraActualizacion.h"
#include "ui_frmStockFiltraActualizacion.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "stock/prices/PricesReports.h"
#include "core/InputBoxes.h"

namespace qv {

frmStockFiltraActualizacion::frmStockFiltraActualizacion(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockFiltraActualizacion>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    connect(ui->cmdCal, &QPushButton::clicked, this, [this] { ui->cal->setVisible(!ui->cal->isVisible()); });
    connect(ui->cal, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecha->setText(formatDate(d));
        ui->cal->hide();
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockFiltraActualizacion::~frmStockFiltraActualizacion() = default;

void frmStockFiltraActualizacion::initForm()
{
    const QDate hoy = QDate::currentDate();
    // Selecting a date from code does not emit clicked, so the text field has to be filled
    // separately below.
    ui->cal->setSelectedDate(hoy);
    ui->cal->hide();
    ui->txtFecha->setText(formatDate(hoy));
}

void frmStockFiltraActualizacion::imprimir()
{
    QDate fecha;
    // Text that does not parse leaves the window open with the focus on the field, and no report
    // is requested.
    if (!parseDate(typedDateText(ui->txtFecha->text()), &fecha)) {
        MsgBox(QStringLiteral("Ingrese una fecha válida"), vbInformation);
        ui->txtFecha->setFocus();
        return;
    }
    PriceReportRequest r;
    r.desde = fecha;
    r.reportName = strRptName;
    r.caption = QStringLiteral("Actualización de precios");
    openPriceReport(r);
}

} // namespace qv
