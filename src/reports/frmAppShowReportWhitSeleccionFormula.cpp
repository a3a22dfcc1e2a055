/*
 * Runs a list report narrowed by a selection fragment, with a title, a date range and a currency
 * as parameters. Callers store these values through the setters and properties, and the first show
 * packs them into one request for the core. Values changed after that show don't reach the report,
 * since nothing here loads it again.
 */
#include "reports/frmAppShowReportWhitSeleccionFormula.h"
#include "core/AppPaths.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "ui_frmAppShowReportWhitSeleccionFormula.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace qv {

frmAppShowReportWhitSeleccionFormula::frmAppShowReportWhitSeleccionFormula(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAppShowReportWhitSeleccionFormula>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    m_core = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->crViewer, &reports::ReportViewer::printRequested, this, [this] { m_core->printStep(); });
}

frmAppShowReportWhitSeleccionFormula::~frmAppShowReportWhitSeleccionFormula() = default;

void frmAppShowReportWhitSeleccionFormula::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loadedOnce) return;
    m_loadedOnce = true;
    load();
    m_core->closeIfFailed();
}

void frmAppShowReportWhitSeleccionFormula::closeEvent(QCloseEvent* e)
{
    // The report is released before the base class handles the close, while the window and its
    // viewer still exist.
    m_core->release();
    QWidget::closeEvent(e);
}

void frmAppShowReportWhitSeleccionFormula::load()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    r.file = m_reporte;
    const int dec = SessionSettings().CANT_DECIMALES;
    // Values the caller never set are sent too, as their defaults: an empty title and currency,
    // dayZero() dates and a rate of 0.
    r.parameters = {{QStringLiteral("strTitulo"), m_titulo},
                    {QStringLiteral("fechaDesde"), m_desde},
                    {QStringLiteral("fechaHasta"), m_hasta},
                    {QStringLiteral("strMoneda"), m_moneda},
                    {QStringLiteral("dblcotizacion"), m_cotizacion},
                    {QStringLiteral("cant_decimales"), dec}};
    // Subreports take the same two dates under their own names. The province ids are fixed at 0,
    // as this window has no id to pass.
    r.subreportParameters = {{QStringLiteral("FechaDesdeTotal"), m_desde},
                             {QStringLiteral("FechaDesdeDetalle"), m_desde},
                             {QStringLiteral("FechaHastaTotal"), m_hasta},
                             {QStringLiteral("FechaHastaDetalle"), m_hasta},
                             {QStringLiteral("IdProvincia"), 0},
                             {QStringLiteral("idProvinciaDetalle"), 0},
                             {QStringLiteral("cant_decimales"), dec}};
    r.selectionFragment = m_strSelectFormula;
    m_core->load(r);
}

void frmAppShowReportWhitSeleccionFormula::SetParametrosFechasDesdeHasta(const QDate& desde, const QDate& hasta)
{
    // An invalid date is stored as dayZero(), the field's initial value, so passing one has the
    // same effect as never setting that end of the range.
    m_desde = desde.isValid() ? desde : dayZero();
    m_hasta = hasta.isValid() ? hasta : dayZero();
}

void frmAppShowReportWhitSeleccionFormula::SetParametrosMonedaExtranjera(const QString& moneda, double cotizacion)
{
    m_moneda = moneda;
    m_cotizacion = cotizacion;
}

} // namespace qv
