/*
 * Runs a report whose parameters are known only by their order, matching the caller's list of
 * values to the names declared in the report file. The file's definition is therefore read once
 * for the names, before the core loads the report itself. Report name and list must both be set
 * before the first show, which runs the only load.
 */
#include "reports/frmAppShowReportParams.h"
#include "core/AppPaths.h"
#include "core/Numbers.h"
#include "core/Error.h"
#include "core/Session.h"
#include "ui_frmAppShowReportParams.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace qv {

frmAppShowReportParams::frmAppShowReportParams(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAppShowReportParams>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    m_core = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->crViewer, &reports::ReportViewer::printRequested, this, [this] { m_core->printStep(); });
}

frmAppShowReportParams::~frmAppShowReportParams() = default;

void frmAppShowReportParams::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loadedOnce) return;
    m_loadedOnce = true;
    load();
    m_core->closeIfFailed();
}

void frmAppShowReportParams::closeEvent(QCloseEvent* e)
{
    m_core->release();
    QWidget::closeEvent(e);
}

void frmAppShowReportParams::load()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    r.file = m_reporte;
    r.decorateReportHeader = false;
    r.parameters = {{QStringLiteral("cant_decimales"), SessionSettings().CANT_DECIMALES}};
    if (!m_arrParams.isEmpty()) {
        // The names come from the file: read it once to know the order of its parameters.
        try {
            const reports::ReportDefinition def = reports::loadDefinition(reports::reportPath(r));
            int k = 0;
            for (const reports::ReportParameter& p : def.parameters) {
                // Already filled above, so it is skipped without using up a list element: with
                // cant_decimales declared first, element 0 still goes to the second parameter.
                if (p.name == QLatin1String("cant_decimales")) continue;
                // A list shorter than the declarations leaves the remaining parameters out of the
                // request; surplus elements are ignored.
                if (k >= m_arrParams.size()) break;
                const QVariant v = m_arrParams.at(k++);
                QDate d = v.toDate();
                if (!d.isValid()) parseDate(v.toString(), &d);
                // 5 March 2024 is sent as "20240305"; a value that is no date goes through as its
                // own text.
                r.parameters.push_back({p.name, d.isValid() ? toYmd(d) : v.toString()});
            }
        } catch (const Error&) {
            // The load below reports the file's failure.
        }
    }
    m_core->load(r);
}

} // namespace qv
