#include "sales/einvoicing/EInvoicingWindows.h"

#include "reports/ReportHooks.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/einvoicing/frmVentasWSFEAutorizacion.h"
#include "sales/einvoicing/frmVentasWSFECargarCertificado.h"
#include "sales/einvoicing/frmVentasWSFEObtenerAutorizado.h"
#include "sales/einvoicing/frmVentasWSFEObtenerUltimo.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerEInvoicingWindows()
{
    registerWindowClass<frmVentasWSFEObtenerUltimo>(QStringLiteral("frmVentasWSFEObtenerUltimo"));
    registerWindowClass<frmVentasWSFEAutorizacion>(QStringLiteral("frmVentasWSFEAutorizacion"));
    registerWindowClass<frmVentasWSFECargarCertificado>(QStringLiteral("frmVentasWSFECargarCertificado"));
    registerWindowClass<frmVentasWSFEObtenerAutorizado>(QStringLiteral("frmVentasWSFEObtenerAutorizado"));
    issuing::setElectronicIssuerFactory([] { return std::make_unique<EmisorElectronico>(); });
    reports::reportPrintHooks().barcodeWSFEv1 = [](int documentId, int voucherType) {
        clsAppWebServicesAFIP afip;
        return afip.getBarcodeWSFEv1(documentId, voucherType);
    };
    reports::reportPrintHooks().qrWSFEv1 = [](int documentId, int voucherType) {
        clsAppWebServicesAFIP afip;
        return afip.getQrWSFEv1(documentId, voucherType);
    };
}

} // namespace qv
