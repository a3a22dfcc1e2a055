/*
 * Opens a tool's report through a replaceable function or, when none is set, through a window
 * created by its registered name. The window receives its values by method and property name, so
 * this code needs no header of that class, but a renamed property would not be caught at compile
 * time. If the window cannot be created, the user gets a message and nothing opens.
 */
#include "stock/tools/StockToolsReports.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

#include <QVariant>
#include <QWidget>

namespace qv::stock {

namespace {
std::function<void(const ToolsReport&)>& opener()
{
    // Built on first use, so it exists even if an opener is set during static initialisation.
    static std::function<void(const ToolsReport&)> o;
    return o;
}
} // namespace

void setToolsReportOpener(std::function<void(const ToolsReport&)> o) { opener() = std::move(o); }

void openToolsReport(const ToolsReport& r)
{
    if (opener()) {
        opener()(r);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    const QString cls = QStringLiteral("frmAppShowReportById");
    QWidget* w = reg.isRegistered(cls) ? reg.create(cls) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, r.id));
    w->setProperty("strReportName", r.reportName);
    if (!r.caption.isEmpty()) {
        w->setProperty("strFormCaption", r.caption);
        w->setWindowTitle(r.caption);
    }
    if (r.strDocumento) {
        w->setProperty("strDocumento", r.strDocumento);
        w->setProperty("strTipoDoc", r.strTipoDoc);
    }
    reg.show(w, WindowRegistry::Show::Modal);
}

QString sinPermiso() { return QStringLiteral("No tiene permiso para realizar esta operación."); }

} // namespace qv::stock
