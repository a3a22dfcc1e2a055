/*
 * Opens the by-id report window for a MovementReport, or hands the request to a replacement opener
 * if one is set. The window is created by name through the registry and filled through its
 * meta-object, so this code needs no knowledge of its class. Parameters go in before it is shown,
 * because the modal show comes last.
 */
#include "stock/movements/MovementReports.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

#include <QWidget>

namespace qv::stock {

namespace {
std::function<void(const MovementReport&)>& opener()
{
    static std::function<void(const MovementReport&)> o;
    return o;
}
// setProperty with an undeclared name would quietly add a dynamic property, so the declared ones
// are checked first.
void setIfPresent(QWidget* w, const char* name, const QVariant& value)
{
    if (w->metaObject()->indexOfProperty(name) >= 0) w->setProperty(name, value);
}
} // namespace

void setMovementReportOpener(std::function<void(const MovementReport&)> o) { opener() = std::move(o); }

void openMovementReport(const MovementReport& r)
{
    if (opener()) {
        opener()(r);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The range is passed on only when both ends are present; one date alone is ignored.
    if (r.desde && r.hasta)
        QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, *r.desde), Q_ARG(QDate, *r.hasta));
    if (r.id) QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, *r.id));
    if (r.tipoDoc) setIfPresent(w, "strTipoDoc", *r.tipoDoc);
    if (r.documento) setIfPresent(w, "strDocumento", *r.documento);
    if (!r.selectFormula.isEmpty()) setIfPresent(w, "strSelectFormula", r.selectFormula);
    setIfPresent(w, "strReportName", r.reportName);
    if (!r.caption.isEmpty()) setIfPresent(w, "strFormCaption", r.caption);
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv::stock
