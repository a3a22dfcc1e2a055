/*
 * Opens a report window from a request, or passes the request to the replacement opener when one
 * is set. The window is found by class name and filled through its methods and properties by name,
 * so this code needs none of the report window headers.
 */
#include "stock/StockReports.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

#include <QWidget>

namespace qv::stock {

namespace {
StockReportOpener& opener()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static StockReportOpener o;
    return o;
}
void setIfPresent(QWidget* w, const char* name, const QVariant& value)
{
    // setProperty with an undeclared name would quietly add a dynamic property, so only declared
    // ones are written.
    if (w->metaObject()->indexOfProperty(name) >= 0) w->setProperty(name, value);
}
} // namespace

void setStockReportOpener(StockReportOpener o) { opener() = std::move(o); }

void openStockReport(const StockReportRequest& r)
{
    if (opener()) {
        opener()(r);
        return;
    }
    // Indexed by StockReportRequest::Window, so the names must stay in the order of that enum.
    static const char* classes[] = {"frmAppShowReportById", "frmAppShowReportWhitSeleccionFormula", "frmAppShowReport"};
    const QString cls = QString::fromLatin1(classes[r.window]);
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(cls) ? reg.create(cls) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (r.window == StockReportRequest::ById) {
        // The dates go together or not at all. Dates and ids are used for the by-id window only;
        // the other two windows ignore them.
        if (r.desde && r.hasta)
            QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, *r.desde), Q_ARG(QDate, *r.hasta));
        if (r.id) QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, *r.id));
        if (r.secondaryId) QMetaObject::invokeMethod(w, "pasarParametroSecundario", Q_ARG(int, *r.secondaryId));
        setIfPresent(w, "strSelectFormula", r.selectFormula);
        setIfPresent(w, "strReportName", r.reportName);
        setIfPresent(w, "strFormCaption", r.caption);
    } else {
        setIfPresent(w, "reporte", r.reportName);
        setIfPresent(w, "strSelectFormula", r.selectFormula);
    }
    if (!r.caption.isEmpty()) w->setWindowTitle(r.caption);
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv::stock
