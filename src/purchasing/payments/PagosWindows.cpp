/*
 * Ties the payment and receipt windows to the window registry, by the names that callers use to
 * open them, and opens the report window through that same registry. Registration has to run
 * before any of these windows is asked for by name.
 */
#include "purchasing/payments/PagosWindows.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "purchasing/payments/frmCompraBuscarPago.h"
#include "purchasing/payments/frmCompraBuscarPagoLote.h"
#include "purchasing/payments/frmCompraBuscarRecibo.h"
#include "purchasing/payments/frmCompraCargarPagoLote.h"
#include "purchasing/payments/frmCompraCargarRecibo.h"

#include <QVariant>

namespace qv {

void abrirInformePago(QWidget*, const char* report, const char* caption, int id)
{
    WindowRegistry& reg = WindowRegistry::instance();
    // An unregistered report window and a failed creation both end as null, so one message covers
    // the two.
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("Los informes no están disponibles en esta instalación."), vbCritical);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The method is found by name and argument type at run time, so the id must go as an int; a
    // mismatch would not stop compilation.
    QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, id));
    w->setProperty("strReportName", QString::fromLatin1(report));
    w->setProperty("strFormCaption", QString::fromUtf8(caption));
    reg.show(w, WindowRegistry::Show::Modal);
}

void registerPagosWindows()
{
    registerWindowClass<frmCompraCargarPagoLote>(QStringLiteral("frmCompraCargarPagoLote"));
    // The single-document payment window stores nothing and stays unregistered: its menu code opens nothing.
    registerWindowClass<frmCompraBuscarPago>(QStringLiteral("frmCompraBuscarPago"));
    // The template argument and the text must name the same class, as nothing here compares them.
    registerWindowClass<frmCompraBuscarPagoLote>(QStringLiteral("frmCompraBuscarPagoLote"));
    registerWindowClass<frmCompraCargarRecibo>(QStringLiteral("frmCompraCargarRecibo"));
    registerWindowClass<frmCompraBuscarRecibo>(QStringLiteral("frmCompraBuscarRecibo"));
}

} // namespace qv
