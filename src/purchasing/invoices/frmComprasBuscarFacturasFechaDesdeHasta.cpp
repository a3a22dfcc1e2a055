/*
 * Asks for two dates and a period length, then opens the matching debt report in the shared report
 * window. The dates live in two text boxes, which the pop-up calendars fill when a day is clicked
 * and which can also be typed in. Printing reads the boxes, not the calendars, so the text is what
 * counts. The report window is created by its registered name and gets all its values before it is
 * shown.
 */
#include "purchasing/invoices/frmComprasBuscarFacturasFechaDesdeHasta.h"
#include "ui_frmComprasBuscarFacturasFechaDesdeHasta.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/InputBoxes.h"

namespace qv {

frmComprasBuscarFacturasFechaDesdeHasta::frmComprasBuscarFacturasFechaDesdeHasta(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmComprasBuscarFacturasFechaDesdeHasta>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->Option1->setChecked(true);
    // The button works as a toggle, so a second click folds the calendar without choosing a day.
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmComprasBuscarFacturasFechaDesdeHasta::~frmComprasBuscarFacturasFechaDesdeHasta() = default;

void frmComprasBuscarFacturasFechaDesdeHasta::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The defaults are set on the first showing only; later ones keep the dates the user left.
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    // The whole current month, from day 1 to its real last day: 28 or 29 in February.
    const QDate desde(hoy.year(), hoy.month(), 1), hasta(hoy.year(), hoy.month(), hoy.daysInMonth());
    ui->calFecDesde->setSelectedDate(desde);
    ui->calFechaHasta->setSelectedDate(hasta);
    ui->txtFecDesde->setText(formatDate(desde));
    ui->txtFecHasta->setText(formatDate(hasta));
}

QString frmComprasBuscarFacturasFechaDesdeHasta::informeElegido() const
{
    if (ui->Option2->isChecked()) return QStringLiteral("rptCompraDeudaProyectadaQuincenal.rpt");
    if (ui->Option3->isChecked()) return QStringLiteral("rptCompraDeudaProyectadaMensual.rpt");
    if (ui->Option4->isChecked()) return QStringLiteral("rptCompraDeudaProyectadaTriMestral.rpt");
    if (ui->Option5->isChecked()) return QStringLiteral("rptCompraDeudaProyectadaSemestral.rpt");
    if (ui->Option6->isChecked()) return QStringLiteral("rptCompraDeudaProyectadaAnual.rpt");
    // Weekly is both the initial choice, Option1, and the answer when no other option is checked.
    return QStringLiteral("rptCompraDeudaProyectadaSemanal.rpt");
}

void frmComprasBuscarFacturasFechaDesdeHasta::imprimir()
{
    QDate desde, hasta;
    // A box that does not read as a date is refused rather than sent as day zero.
    if (!parseDate(typedDateText(ui->txtFecDesde->text()), &desde) || !parseDate(typedDateText(ui->txtFecHasta->text()), &hasta)) {
        MsgBox(QStringLiteral("Ingrese fechas válidas"), vbExclamation);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppShowReportById"));
    if (!w) return;
    // The call is resolved by name at run time, so the target must expose an invokable method with
    // exactly two QDate arguments; a mismatch is not caught when compiling.
    QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, desde), Q_ARG(QDate, hasta));
    WindowRegistry::applySettings(w, {{"strReportName", informeElegido()}, {"strFormCaption", QStringLiteral("Informe")}});
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
