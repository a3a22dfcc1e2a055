#pragma once
#include "core/Currency.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qv::reports {

// What the document report window needs of modules above it: the issuing dialog, the
// delivery-note numbering dialog, the sales order and its customer's credit, the tax agency's
// bar code, the purchase order's branch and the collection form. Each module fills its members
// when it registers its windows (registerAllWindows sets every one: tests/app checks it).
struct SalesOrderInfo {
    int odvOrdenVentaId = 0;
    int cliClienteId = 0;
    Currency odvMonto;
    int odvEstadoId = 0;        // also odvAutorizar
    int odvPasoAutorizacion = 0;
    int mavMotivoId = 0;
    int cliPlazoDias = 0;       // of the order's customer
    Currency cliDeudaMaxima;    // the customer's credit limit, 0 = no current account
};

struct CreditCheckResult {
    bool passed = true;
    QString message;
    int motive = 0;             // AuthorisationMotive
};

struct ReportPrintHooks {
    // frmVentasSetNroFactura shown modally; returns whether the number was assigned
    // (DocumentNumberAssigned / vrtas) and sets *electronic when it was issued through the
    // tax agency (ElectronicIssueRequested).
    std::function<bool(QWidget* owner, int strTipoFactura, int strDocumento, int intFacID, bool* electronic)> issueDocument;
    // frmVentasSetNroRemito shown modally; returns its bolImprime.
    std::function<bool(QWidget* owner, int tpfTipoFacturaId, int strDocumento, int intFacID)> numberDeliveryNote;
    // clsAppVentasNotaPedido.load with its customer; nullopt when the order was not found.
    std::function<std::optional<SalesOrderInfo>(int orderId)> loadSalesOrder;
    // clsAppVentasNotaPedido.solicitarAutorizacion; false when the server refused the request.
    std::function<bool(int orderId, const QString& reason, int motive)> requestOrderAuthorisation;
    // "setFechaImpresionNotaPedido": the order's print stamp; false when the server refused it.
    std::function<bool(int orderId)> stampSalesOrder;
    // "setVentasFacturaFechaImpresion": an invoice's print stamp, once its print ran.
    std::function<bool(int invoiceId)> stampSalesInvoice;
    // The same for a debit and a credit note ("setVentasNotaDebitoFechaImpresion", "...Credito...").
    std::function<bool(int noteId)> stampSalesDebitNote;
    std::function<bool(int noteId)> stampSalesCreditNote;
    // clsAppClientesClientes.getDeudaTotal.
    std::function<Currency(int customerId)> customerDebt;
    // clsAppClientesClientes.validarClienteHabilitado on the order's customer.
    std::function<CreditCheckResult(int customerId)> checkCustomer;
    // clsAppWebServicesAFIP.getBarcodeWSFEv1 (the 39 digits).
    std::function<QString(int documentId, int voucherType)> barcodeWSFEv1;
    // The tax agency's QR text of the same document (its address with the voucher's data), printed
    // beside the bar code; empty when there is none.
    std::function<QString(int documentId, int voucherType)> qrWSFEv1;
    // clsAppComprasNotaPedido.load: the order's branch (sucSucursalId).
    std::function<int(int orderId)> purchaseOrderBranch;
    // frmVentasCargarCobro shown modally with vAccion 7, strDoc and longDocId.
    std::function<void(QWidget* owner, const QString& strDoc, int longDocId)> openCollection;
};

ReportPrintHooks& reportPrintHooks();

} // namespace qv::reports
