/*
 * Proposes the current month as a date range, lets the user change either end by typing or from a
 * pop-up calendar, and opens the named report with the result. The text fields are what counts: a
 * calendar click only writes its date into the field, and the print button reads the fields back.
 * Each run creates a new report window, so this dialog keeps its dates for the next one.
 */
#include "reports/frmAppShowReportFechaDesdeHasta.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "reports/ReportFilters.h"
#include "reports/ReportWindowCore.h"
#include "core/WindowRegistry.h"
#include "ui_frmAppShowReportFechaDesdeHasta.h"

#include <QShowEvent>

namespace qv {

frmAppShowReportFechaDesdeHasta::frmAppShowReportFechaDesdeHasta(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAppShowReportFechaDesdeHasta>())
{
    ui->setupUi(this);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    connect(ui->cmdFecDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFecHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdImprimir_Click(); }); });
}

frmAppShowReportFechaDesdeHasta::~frmAppShowReportFechaDesdeHasta() = default;

void frmAppShowReportFechaDesdeHasta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The month is proposed on the first show only, so hiding and showing the dialog again keeps
    // the dates the user entered.
    if (m_loaded) return;
    m_loaded = true;
    load();
}

void frmAppShowReportFechaDesdeHasta::load()
{
    reports::applyUserSkin(this);
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The first of the next month less one day gives the month's end whatever its length: in
    // February 2024, 1 March less a day is the 29th.
    const QDate last = first.addMonths(1).addDays(-1);
    ui->calFecDesde->setSelectedDate(first);
    ui->calFechaHasta->setSelectedDate(last);
    ui->txtFecDesde->setText(formatDate(first));
    ui->txtFecHasta->setText(formatDate(last));
}

void frmAppShowReportFechaDesdeHasta::cmdImprimir_Click()
{
    QDate desde, hasta;
    // A date that can't be read ends the run here, before a window has been created.
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppShowReportById"));
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Dates and report name go in before the window is shown, as it loads its report on its first
    // show; set later, they would miss that load.
    QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, desde), Q_ARG(QDate, hasta));
    WindowRegistry::applySettings(w, {{"strReportName", m_strNombreReporte}, {"strFormCaption", QStringLiteral("Informe")}});
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
