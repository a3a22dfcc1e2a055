/*
 * Shows a report file as it is stored, passing it neither parameters nor a selection. The report
 * name must be set before the first show, because that show runs the only load and then lets the
 * core close the window if it failed.
 */
#include "reports/frmAppShowReportAll.h"
#include "core/AppPaths.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "ui_frmAppShowReportAll.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace qv {

frmAppShowReportAll::frmAppShowReportAll(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAppShowReportAll>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    // The core works on crViewer, which exists only after setupUi has run.
    m_core = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->crViewer, &reports::ReportViewer::printRequested, this, [this] { m_core->printStep(); });
}

frmAppShowReportAll::~frmAppShowReportAll() = default;

void frmAppShowReportAll::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loadedOnce) return;
    m_loadedOnce = true;
    load();
    m_core->closeIfFailed();
}

void frmAppShowReportAll::closeEvent(QCloseEvent* e)
{
    m_core->release();
    QWidget::closeEvent(e);
}

void frmAppShowReportAll::load()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    r.file = m_reporte;
    r.decorateReportHeader = false;
    m_core->load(r);
}

} // namespace qv
