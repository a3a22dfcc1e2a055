#include "cash/CashReports.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace qv {

namespace {

ReportOpener& opener()
{
    static ReportOpener o;
    return o;
}

void setIfPresent(QWidget* w, const char* name, const QVariant& value)
{
    if (w->metaObject()->indexOfProperty(name) >= 0) w->setProperty(name, value);
}

void openWithReportWindows(const ReportRequest& r)
{
    const QString cls = r.window == ReportRequest::ById ? QStringLiteral("frmAppShowReportById") : QStringLiteral("frmAppShowReport");
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(cls) ? reg.create(cls) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(w);
    if (r.window == ReportRequest::ById) {
        setIfPresent(w, "strReportName", r.reportName);
        setIfPresent(w, "strFormCaption", r.caption);
        setIfPresent(w, "strSelectFormula", r.selectFormula);
        if (r.id) QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, *r.id));
        if (r.secondaryId) QMetaObject::invokeMethod(w, "pasarParametroSecundario", Q_ARG(int, *r.secondaryId));
        if (r.desde && r.hasta) QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, *r.desde), Q_ARG(QDate, *r.hasta));
    } else {
        setIfPresent(w, "reporte", r.reportName);
        setIfPresent(w, "strSelectFormula", r.selectFormula);
        QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(QString, r.titulo), Q_ARG(QDate, r.fechaDesde), Q_ARG(QDate, r.fechaHasta),
                                  Q_ARG(int, r.intId), Q_ARG(double, r.saldoAnterior), Q_ARG(int, r.movimiento));
        if (!r.caption.isEmpty()) w->setWindowTitle(r.caption);
    }
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace

void setReportOpener(ReportOpener o) { opener() = std::move(o); }

void openCashReport(const ReportRequest& request)
{
    if (opener()) opener()(request);
    else openWithReportWindows(request);
}

} // namespace qv
