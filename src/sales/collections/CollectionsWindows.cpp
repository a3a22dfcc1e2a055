/*
 * Registers the collection and receipt windows under their names and opens the printed form of a
 * stored document. Both report functions pass through abrirInforme, which prefers a replaceable
 * opener and otherwise creates the by-id report window from the registry.
 * registerCollectionsWindows has to run before those names can be opened, and it also gives the
 * report windows a way to open a collection.
 */
#include "sales/collections/CollectionsWindows.h"

#include "core/MessageBox.h"
#include "reports/ReportHooks.h"
#include "sales/collections/frmVentasBuscarCobro.h"
#include "sales/collections/frmVentasBuscarRecibo.h"
#include "sales/collections/frmVentasCargarCobro.h"
#include "sales/collections/frmVentasCargarRecibo.h"
#include "core/WindowRegistry.h"

#include <QPointer>
#include <QWidget>

namespace qv {

namespace {
CollectionReportOpener& opener()
{
    // Built on the first call, so the setter works whatever the order in which static objects of
    // other files are initialised.
    static CollectionReportOpener o;
    return o;
}
} // namespace

void setCollectionReportOpener(CollectionReportOpener o) { opener() = std::move(o); }

namespace {
void abrirInforme(const char* report, const char* caption, int id)
{
    if (opener()) {
        opener()(report, caption, id);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    // An unregistered name and a failed creation both end as null and lead to the same message.
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Called by name, so this code needs no header of that window; the method name and the int
    // argument must match what the window declares.
    QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, id));
    w->setProperty("strReportName", QString::fromLatin1(report));
    // The caption can hold accented letters and is read as UTF-8, unlike the plain report name.
    w->setProperty("strFormCaption", QString::fromUtf8(caption));
    reg.show(w, WindowRegistry::Show::Modal);
}
} // namespace

void openCollectionReport(QWidget*, int cobroId) { abrirInforme("rptVentasCobro.rpt", "Detalle de Cobro", cobroId); }
void openReceiptReport(QWidget*, int reciboId, const char* caption) { abrirInforme("rptVentasReciboVenta.rpt", caption, reciboId); }

void registerCollectionsWindows()
{
    registerWindowClass<frmVentasCargarCobro>(QStringLiteral("frmVentasCargarCobro"));
    registerWindowClass<frmVentasCargarRecibo>(QStringLiteral("frmVentasCargarRecibo"));
    registerWindowClass<frmVentasBuscarCobro>(QStringLiteral("frmVentasBuscarCobro"));
    registerWindowClass<frmVentasBuscarRecibo>(QStringLiteral("frmVentasBuscarRecibo"));
    reports::reportPrintHooks().openCollection = [](QWidget*, const QString& strDoc, int longDocId) {
        WindowRegistry::instance().open(QStringLiteral("frmVentasCargarCobro"), false,
                                        {{"vAccion", 7}, {"strDoc", strDoc}, {"longDocId", longDocId}},
                                        WindowRegistry::Show::Modal);
    };
}

} // namespace qv
