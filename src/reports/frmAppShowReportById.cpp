#include "reports/frmAppShowReportById.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "reports/Barcode.h"
#include "reports/ReportHooks.h"
#include "reports/frmAppObservacion.h"
#include "ui_frmAppShowReportById.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace qv {

using reports::reportPrintHooks;

frmAppShowReportById::frmAppShowReportById(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmAppShowReportById>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    ui->cmdImprimir->setVisible(false);
    ui->cmdTemp->setVisible(false);
    ui->cmdNotaCompraCerrar->setVisible(false);
    ui->cmdCobrarDocumento->setVisible(false);
    m_core = std::make_unique<reports::ReportWindowCore>(this, ui->crViewer);
    connect(ui->crViewer, &reports::ReportViewer::printRequested, this, [this] { reports::runGuarded([this] { imprimirDocumento(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdTemp, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdTemp_Click(); }); });
    connect(ui->cmdNotaCompraCerrar, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdNotaCompraCerrar_Click(); }); });
    connect(ui->cmdCobrarDocumento, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdCobrarDocumento_Click(); }); });
}

frmAppShowReportById::~frmAppShowReportById() = default;

void frmAppShowReportById::SetParametrosFechasDesdeHasta(const QDate& desde, const QDate& hasta)
{
    SetParametroDate(desde);
    SetParametroDateHasta(hasta);
}

void frmAppShowReportById::SetParametroDate(const QDate& desde) { m_desde = desde.isValid() ? desde : dayZero(); }

void frmAppShowReportById::SetParametroDateHasta(const QDate& hasta) { m_hasta = hasta.isValid() ? hasta : dayZero(); }

void frmAppShowReportById::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loadedOnce) return;
    m_loadedOnce = true;
    // A document the opener prints through "Imprimir" or "Imprimir Factura" (an order's checks
    // and print stamp, an invoice's number) is printed only there: the viewer's own print is off.
    if (!ui->cmdImprimir->isHidden() || !ui->cmdTemp->isHidden()) ui->crViewer->setEnablePrintButton(false);
    // The numbering print names the document on view: a debit or credit note is no invoice.
    if (m_strDocumento == 2) ui->cmdTemp->setText(QStringLiteral("Imprimir Nota de Débito"));
    else if (m_strDocumento == 3) ui->cmdTemp->setText(QStringLiteral("Imprimir Nota de Crédito"));
    load();
    m_core->closeIfFailed();
}

void frmAppShowReportById::closeEvent(QCloseEvent* e)
{
    m_core->release();
    QWidget::closeEvent(e);
}

void frmAppShowReportById::Actualizar()
{
    m_loadedOnce = true;
    load();
}

void frmAppShowReportById::load()
{
    reports::ReportRequest r;
    r.folder = SessionSettings().ReportFolder;
    // A purchase order's report comes from the folder of the order's branch, for this load only.
    if (m_strReportName == QLatin1String("rptCompraOrdenDeCompra.rpt")) {
        ui->cmdNotaCompraCerrar->setVisible(true);
        r.folder = QStringLiteral("reportes%1/").arg(reportPrintHooks().purchaseOrderBranch(m_id));
    }
    if (m_bolCargarCobro) ui->cmdCobrarDocumento->setVisible(true);
    setWindowTitle(m_strFormCaption);
    r.file = m_strReportName;
    const int dec = SessionSettings().CANT_DECIMALES;
    const QString barcode = reports::afipBarcodeText(m_barcode);
    r.parameters = {{QStringLiteral("CentroId"), m_strTipoDoc},
                    {QStringLiteral("intPedidoId"), m_id},
                    {QStringLiteral("IdProvincia"), m_id},
                    {QStringLiteral("fechaDesde"), m_desde},
                    {QStringLiteral("fechaHasta"), m_hasta},
                    {QStringLiteral("FechaDesdeTotal"), m_desde},
                    {QStringLiteral("FechaHastaTotal"), m_hasta},
                    {QStringLiteral("cant_decimales"), dec},
                    {QStringLiteral("barcode"), barcode},
                    {QStringLiteral("qr"), m_qr}};
    r.subreportParameters = {{QStringLiteral("FechaDesdeTotal"), m_desde},
                             {QStringLiteral("FechaDesdeDetalle"), m_desde},
                             {QStringLiteral("FechaHastaTotal"), m_hasta},
                             {QStringLiteral("FechaHastaDetalle"), m_hasta},
                             {QStringLiteral("idProvinciaDetalle"), m_id},
                             {QStringLiteral("IdProvincia"), m_id},
                             {QStringLiteral("intPedidoId"), m_id},
                             {QStringLiteral("cant_decimales"), dec},
                             {QStringLiteral("CodPostalDetalle"), m_texto},
                             {QStringLiteral("CodPostal"), m_texto},
                             {QStringLiteral("barcode"), barcode},
                             {QStringLiteral("qr"), m_qr},
                             {QStringLiteral("CentroId"), m_strTipoDoc}};
    r.selectionFragment = m_strSelectFormula;
    m_core->load(r);
}

bool frmAppShowReportById::print() { return m_core->printStep(); }

// The order's print date locks it: it is stamped only once the order went to the printer, so a
// print cancelled in the page set-up or the print dialog leaves it open (as the purchase order's
// "Imprimir y Cerrar" does). reload shows the report again first.
void frmAppShowReportById::printAndStamp(int orderId, bool reload)
{
    if (reload) Actualizar();
    if (!print()) return;
    if (!reportPrintHooks().stampSalesOrder(orderId))
        MsgBox(QStringLiteral("No se pudo registrar la impresión de la nota de pedido"), vbCritical);
}

void frmAppShowReportById::requestAuthorisation(const QString& message, int motive, int orderId)
{
    reports::NoteRequest n;
    n.origin = 17;
    n.opener = this;
    n.message = message;
    n.facturaId = orderId;
    n.motive = motive;
    reports::askNote(n);
}

// An order held for its profitability or its customer's credit (state 1 or 2, not yet decided)
// is neither printed nor stamped, whichever button asks: its authorisation is asked for instead.
bool frmAppShowReportById::refuseHeldOrder(const reports::SalesOrderInfo& order)
{
    const bool held = order.odvPasoAutorizacion == 0 && (order.odvEstadoId == 1 || order.odvEstadoId == 2);
    if (held) refuseUnauthorisedOrder(order);
    return held;
}

void frmAppShowReportById::refuseUnauthorisedOrder(const reports::SalesOrderInfo& order)
{
    requestAuthorisation(QStringLiteral("LA NOTA DE VENTA REQUIERE DE UNA AUTORIZACIÓN"), order.mavMotivoId, order.odvOrdenVentaId);
    MsgBox(QStringLiteral("NO SE PUEDE IMPRIMIR ESTA NOTA DE VENTA\rLA NOTA DE VENTA REQUIERE AUTORIZACION"), vbCritical);
}

void frmAppShowReportById::imprimirDocumento()
{
    auto& hooks = reportPrintHooks();
    switch (m_strDocumento) {
    case 1:
    case 2:
    case 3:
        if (m_strTipoDoc >= 1 && m_strTipoDoc <= 3) {
            bool electronic = false;
            if (!hooks.issueDocument(this, m_strTipoDoc, m_strDocumento, m_id, &electronic)) return;
            // The number just assigned is printed: the report is read again (cmdTemp_Click too).
            Actualizar();
        }
        stampInvoiceIfPrinted(print());
        return;
    case 4: {
        const auto order = hooks.loadSalesOrder(m_id);
        if (!order || refuseHeldOrder(*order)) return;
        const bool open = order->odvEstadoId == 0 || order->odvEstadoId == 1 || order->odvEstadoId == 4;
        if (open && order->odvPasoAutorizacion == 0 && order->cliPlazoDias != 0) {
            if (hooks.customerDebt(order->cliClienteId) + order->odvMonto > order->cliDeudaMaxima) {
                requestAuthorisation(QStringLiteral("EL IMPORTE TOTAL DE LA DEUDA SUPERA EL IMPORTE DEL LÍMITE DE CRÉDITO ASIGNADO"),
                                     0, order->odvOrdenVentaId);
                return;
            }
        }
        printAndStamp(order->odvOrdenVentaId, false);
        return;
    }
    case 5:
        if (!hooks.numberDeliveryNote(this, m_strTipoDoc, 5, m_id)) return;
        // The note prints the number it was just given, not the preview's unnumbered zeros.
        Actualizar();
        print();
        return;
    default:
        print();
        return;
    }
}

void frmAppShowReportById::cmdImprimir_Click()
{
    if (m_strDocumento != 4) {
        print();
        return;
    }
    auto& hooks = reportPrintHooks();
    const auto order = hooks.loadSalesOrder(m_id);
    if (!order || refuseHeldOrder(*order)) return;
    const int id = order->odvOrdenVentaId;
    if (order->odvPasoAutorizacion == 1 || !SessionSettings().BOOL_AUTORIZACION) {
        printAndStamp(id, true);
        return;
    }
    if (order->odvPasoAutorizacion != 0) {
        printAndStamp(id, false);
        return;
    }
    if (order->odvEstadoId != 0) {
        if (order->odvEstadoId == 3) {
            print();
            return;
        }
        refuseUnauthorisedOrder(*order);
        return;
    }
    if (order->cliDeudaMaxima.isZero() && order->cliPlazoDias == 0) {
        printAndStamp(id, true);
        return;
    }
    const reports::CreditCheckResult check = hooks.checkCustomer(order->cliClienteId);
    if (!check.passed) {
        requestAuthorisation(check.message, check.motive, id);
        return;
    }
    if (hooks.customerDebt(order->cliClienteId) + order->odvMonto > order->cliDeudaMaxima)
        MsgBox(QStringLiteral("CON ESTA VENTA, EL IMPORTE TOTAL DE LA DEUDA, SUPERARÍA EL LÍMITE \r"
                              "DE CRÉDITO ASIGNADO, LA VENTA REQUIERE UN PAGO AL CONTADO"),
               vbCritical);
    printAndStamp(id, false);
}

// The electronic layout is the ordinary layout's electronic twin; the agency's voucher code in
// its bar code and QR is the one of the voucher it authorised: the document's class (invoice,
// debit or credit note) and its own type ("getWSAfipTipoDoc"), so that a C or M document printed
// on the A or B layout still carries its own code (11, 51...).
void frmAppShowReportById::cmdTemp_Click()
{
    auto& hooks = reportPrintHooks();
    bool electronic = false;
    if (!hooks.issueDocument(this, m_strTipoDoc, m_strDocumento, m_id, &electronic)) return;
    if (electronic) {
        struct Layout { const char* current; const char* electronic; };
        static const Layout table[] = {
            {"rptVentasFactura.rpt", "rptVentasFacturaElectronicaA.rpt"},
            {"rptVentasFacturaB.rpt", "rptVentasFacturaElectronicaB.rpt"},
            {"rptVentasNotaCredito.rpt", "rptVentasNotaCreditoElectronicaA.rpt"},
            {"rptVentasNotaCreditoB.rpt", "rptVentasNotaCreditoElectronicaB.rpt"},
            {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoElectronica.rpt"},
            {"rptVentasNotaDebitoB.rpt", "rptVentasNotaDebitoElectronicaB.rpt"},
        };
        for (const Layout& l : table) {
            if (m_strReportName != QLatin1String(l.current)) continue;
            const int voucher = agencyVoucherCode();
            m_barcode = voucher > 0 ? hooks.barcodeWSFEv1(m_id, voucher) : QString();
            m_qr = voucher > 0 ? hooks.qrWSFEv1(m_id, voucher) : QString();
            m_strReportName = QString::fromLatin1(l.electronic);
            break;
        }
    }
    Actualizar();
    stampInvoiceIfPrinted(print());
}

// The agency's code of this document's voucher (vel_afipcomprobante by class and the type the
// document is stored with; the window's type when the document has none); 0 when the type has
// none.
int frmAppShowReportById::agencyVoucherCode() const
{
    if (m_strDocumento < 1 || m_strDocumento > 3) return 0;
    static const char* const typeOf[] = {"", "getVentasFacturaTipoById", "getVentasNotaDebitoTipoById", "getVentasNotaCreditoTipoById"};
    Recordset stored = CallProcedureRecordset(QString::fromLatin1(typeOf[m_strDocumento]), {m_id});
    const int tipo = stored.RecordCount() > 0 && !stored.at(0, 0).isNull() && CLng(stored.at(0, 0)) > 0 ? CLng(stored.at(0, 0)) : m_strTipoDoc;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getWSAfipTipoDoc"), {m_strDocumento, tipo});
    return rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
}

// An invoice or a note is stamped printed only once its print ran: numbered and cancelled in the
// page set-up, it stays among those to print.
void frmAppShowReportById::stampInvoiceIfPrinted(bool printed)
{
    auto& hooks = reportPrintHooks();
    if (!printed) return;
    const auto& stamp = m_strDocumento == 1 ? hooks.stampSalesInvoice
                        : m_strDocumento == 2 ? hooks.stampSalesDebitNote
                        : m_strDocumento == 3 ? hooks.stampSalesCreditNote : std::function<bool(int)>();
    if (!stamp) return;
    static const char* nombres[] = {"", "de la factura", "de la nota de débito", "de la nota de crédito"};
    if (!stamp(m_id))
        MsgBox(QStringLiteral("No se pudo registrar la impresión %1").arg(QString::fromUtf8(nombres[m_strDocumento])), vbCritical);
}

void frmAppShowReportById::cmdNotaCompraCerrar_Click()
{
    if (m_strDocumento == 21) {
        if (reportPrintHooks().numberDeliveryNote(this, m_strTipoDoc, 21, m_id)) MsgBox(QStringLiteral("REMITO CERRADO"));
        return;
    }
    if (MsgBox(QStringLiteral("Desea cerrar esta nota de compra?"), vbYesNo) != vbYes) return;
    // The order is stamped printed (closed) only once it was printed: a print cancelled in the
    // page set-up or print dialog leaves it open.
    Actualizar();
    if (!print()) return;
    CallProcedureExecute(CurrentSession().usuSucursal == 1 ? QStringLiteral("setCompraFechaImpresionNotaPedido")
                                                           : QStringLiteral("setCompraEnviarCasaCentralNotaPedido"),
                         {m_id});
    // The order is printed and closed: so is its preview.
    close();
}

void frmAppShowReportById::cmdCobrarDocumento_Click()
{
    imprimirDocumento();
    static const char* kinds[] = {"", "FV", "ND", "NC"};
    const QString strDoc = m_strDocumento >= 1 && m_strDocumento <= 3 ? QString::fromLatin1(kinds[m_strDocumento]) : QString();
    reportPrintHooks().openCollection(this, strDoc, m_id);
    close();
}

} // namespace qv
