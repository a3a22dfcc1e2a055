#include "stock/prices/PricesReports.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

#include <QVariant>
#include <QWidget>

namespace qv {

namespace {
std::function<void(const PriceReportRequest&)>& opener()
{
    static std::function<void(const PriceReportRequest&)> f;
    return f;
}
void setIfPresent(QWidget* w, const char* name, const QVariant& v)
{
    if (w->metaObject()->indexOfProperty(name) >= 0) w->setProperty(name, v);
}
} // namespace

void setPriceReportOpener(std::function<void(const PriceReportRequest&)> f) { opener() = std::move(f); }

void openPriceReport(const PriceReportRequest& r)
{
    if (opener()) {
        opener()(r);
        return;
    }
    const QString cls = r.window == PriceReportRequest::ById ? QStringLiteral("frmAppShowReportById")
                                                             : QStringLiteral("frmAppShowReportWhitSeleccionFormula");
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(cls) ? reg.create(cls) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (r.window == PriceReportRequest::ById) {
        if (r.desde) QMetaObject::invokeMethod(w, "SetParametroDate", Q_ARG(QDate, *r.desde));
        if (r.id) QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, *r.id));
        setIfPresent(w, "strReportName", r.reportName);
        setIfPresent(w, "strFormCaption", r.caption);
    } else {
        setIfPresent(w, "strSelectFormula", r.selectFormula);
        if (r.moneda)
            QMetaObject::invokeMethod(w, "SetParametrosMonedaExtranjera", Q_ARG(QString, *r.moneda), Q_ARG(double, r.cotizacion));
        setIfPresent(w, "reporte", r.reportName);
    }
    if (!r.caption.isEmpty()) w->setWindowTitle(r.caption);
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
