#include "sales/deliverynotes/DeliveryNotesWindows.h"

#include "reports/ReportHooks.h"
#include "sales/deliverynotes/frmVentasBuscarRemito.h"
#include "sales/deliverynotes/frmVentasCargarBultoRemito.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturar.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturarFactura.h"
#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "sales/deliverynotes/frmVentasSetNroRemito.h"
#include "core/WindowRegistry.h"

#include <QDialog>

namespace qv {

void registerDeliveryNotesWindows()
{
    // Opened by the report window before it prints a delivery note (5) or closes a stockpile
    // delivery note (21); never from a menu.
    // "mnVentasRemitoCargar": a new order-invoicing window each time, not modal.
    registerWindowClass<frmVentasRemitoVentas>(QStringLiteral("frmVentasRemitoVentas"));
    // Package types: a stand-alone dialog, opened by class name.
    registerWindowClass<frmVentasCargarBultoRemito>(QStringLiteral("frmVentasCargarBultoRemito"));
    registerWindowClass<frmVentasSetNroRemito>(QStringLiteral("frmVentasSetNroRemito"));
    // The ten delivery-note search codes: kind (intmotivo) and action (vAccion) come with the code.
    registerWindowClass<frmVentasBuscarRemito>(QStringLiteral("frmVentasBuscarRemito"));
    // Delivery notes to be invoiced: "mnVentasRemitoAFacturarNuevo" (mode 1) and the search's
    // modes 2 and 3 open the entry window; "mnVentasRemitoAFacturarFacturar" the invoicing.
    registerWindowClass<frmVentasCargarRemitoFacturar>(QStringLiteral("frmVentasCargarRemitoFacturar"));
    registerWindowClass<frmVentasCargarRemitoFacturarFactura>(QStringLiteral("frmVentasCargarRemitoFacturarFactura"));

    reports::reportPrintHooks().numberDeliveryNote = [](QWidget*, int tpfTipoFacturaId, int, int intFacID) {
        QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasSetNroRemito"));
        if (!w) return false;
        WindowRegistry::applySettings(w, {{"tpfTipoFacturaId", tpfTipoFacturaId}, {"intFacID", intFacID}});
        // The window may be deleted once closed: its answer is read as it finishes.
        bool imprime = false;
        if (auto* d = qobject_cast<QDialog*>(w.data()))
            QObject::connect(d, &QDialog::finished, d, [&imprime, d] { imprime = d->property("bolImprime").toBool(); });
        WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
        if (w) imprime = imprime || w->property("bolImprime").toBool();
        return imprime;
    };
}

} // namespace qv
