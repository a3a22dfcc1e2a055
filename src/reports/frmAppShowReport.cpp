/*
 * Hosts a report viewer and feeds it one report. The opener sets the report name and selection and
 * calls pasarParametros() first; the first show then packs those values into a ReportRequest for
 * ReportWindowCore, which does the loading and printing. Values changed after that show do not
 * reach the loaded report.
 */
#include "reports/frmAppShowReport.h"
#include "core/AppPaths.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "ui_frmAppShowReport.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace qv {

frmAppShowReport::frmAppShowReport(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAppShowReport>())
{
    ui->setupUi(this);
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    // Needs the viewer that setupUi has just created.
    m_core = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->crViewer, &reports::ReportViewer::printRequested, this, [this] { m_core->printStep(); });
}

frmAppShowReport::~frmAppShowReport() = default;

void frmAppShowReport::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loadedOnce) return;
    m_loadedOnce = true;
    load();
    // Has to follow load(), since it acts on how that load went.
    m_core->closeIfFailed();
}

void frmAppShowReport::closeEvent(QCloseEvent* e)
{
    // The core lets go of the report before the base class handles the close.
    m_core->release();
    QWidget::closeEvent(e);
}

void frmAppShowReport::load()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    r.file = m_reporte;
    // All seven parameters are passed for every report, whether or not the opener gave them a
    // value.
    r.parameters = {{QStringLiteral("strTitulo"), m_titulo},
                    {QStringLiteral("fechaDesde"), m_desde},
                    {QStringLiteral("fechaHasta"), m_hasta},
                    {QStringLiteral("intId"), m_id},
                    {QStringLiteral("dblSaldoAnterior"), m_saldoAnterior},
                    {QStringLiteral("intMovimiento"), m_movimiento},
                    {QStringLiteral("cant_decimales"), SessionSettings().CANT_DECIMALES}};
    r.selectionFragment = m_strSelectFormula;
    m_core->load(r);
}

void frmAppShowReport::pasarParametros(const QString& sParam1, const QDate& pFechaDesde, const QDate& pFechaHasta,
                                       int pIntID, double pMontoAnterior, int intTipo)
{
    m_titulo = sParam1;
    // An invalid date is replaced by dayZero(), so the report is given a valid date even when the
    // opener has no range.
    m_desde = pFechaDesde.isValid() ? pFechaDesde : dayZero();
    m_hasta = pFechaHasta.isValid() ? pFechaHasta : dayZero();
    m_id = pIntID;
    m_saldoAnterior = pMontoAnterior;
    m_movimiento = intTipo;
}

// For reports that need just a title; it also resets any range, id, balance and movement set by an
// earlier call.
void frmAppShowReport::pasarParametros(const QString& sParam1) { pasarParametros(sParam1, dayZero(), dayZero(), 0, 0, 0); }

} // namespace qv
