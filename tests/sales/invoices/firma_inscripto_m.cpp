// A registered firm the agency has put on letter M, as its clerk sells: the firm says its VAT
// condition with the README's command; the invoice entry, from its menu, offers M to a registered
// buyer and prices its line net; "Guardar e Imprimir" stores it with its VAT, the issuing dialog
// numbers it and collects it in cash, and the page (read by pdftotext) shows the letter M, the
// agency's legend, the net price, the VAT of its rate and the total. Its reprint through
// "Reimprimir Factura" shows it paid, and its credit and debit notes print as an M too, the credit
// note naming the invoice it credits.
#include "AppWindows.h"
#include "FirmDay.h"
#include "FirmWalk.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "reports/ReportViewer.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/creditnotes/frmVentasBuscarNotaCredito.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
template <class T> T* c(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

void escribir(QWidget* f, const char* box, const QString& text) { qvtest::typeAndLeave(f, box, text); }

// A line of the page, its words separated by any run of blanks, as pdftotext lays it out.
bool renglon(const QString& texto, const QStringList& palabras)
{
    QStringList partes;
    for (const QString& p : palabras) partes << QRegularExpression::escape(p);
    return texto.contains(QRegularExpression(QStringLiteral("(^|\\n)[^\\n]*") + partes.join(QStringLiteral("\\s+")) +
                                             QStringLiteral("[^\\n]*(\\n|$)")));
}

// What the M layouts show: the letter, the agency's legend, the net amount, the VAT of the rate
// and the total.
void esLetraM(const QString& t, const char* neto, const char* total)
{
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("(^|\\s)M(\\s|$)")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("OPERACIÓN SUJETA A RETENCIÓN"))) << t.toStdString();
    EXPECT_TRUE(renglon(t, {QStringLiteral("IVA 21%"), QLatin1String(neto), QStringLiteral("21,00")})) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL:?\\s+") + QRegularExpression::escape(QLatin1String(total)))))
        << t.toStdString();
}

constexpr int kEmpresa = 5811, kPunto = 5811; // a registered buyer; the firm's pre-printed counter

} // namespace

TEST(FirmaInscriptoM, InvoicesAndNotesMDiscriminateVatAndCarryTheLegend)
{
    const QString login = QStringLiteral("qvt_insm");
    qvtest::AppWindowsWorld world(login);
    qvtest::MessageRecorder messages;
    auto dicho = [&] { return messages.said(); };
    const int usuario = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = ?"), {login}).toInt();

    // The README: "scripts/afip-config SOCKET DATABASE LOGIN --condicion-iva inscripto-m".
    qvtest::sayFirmCondition(login, QStringLiteral("inscripto-m"));
    if (HasFatalFailure()) return;
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (?, 3, 'MOSTRADOR', 1, 1, 1)"),
         {kPunto});
    exec(QStringLiteral("DELETE FROM vel_puntoventausuario WHERE usuUsuarioId = ? AND cenCentroCostoId = 1"), {usuario});
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                        "VALUES (?, 1, 0, ?)"),
         {usuario, kPunto});
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, cliCuit, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, "
                        "cliDireccion) VALUES (?, 'OBRAS DEL OESTE SA', 1, 80, '30-71111111-5', 1, 1, 2, 1, 1, 2, 100000, 'MITRE 1')"),
         {kEmpresa});
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1)"), {kEmpresa});
    exec(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 5)"), {usuario});
    // The list's price is net of VAT: 100, product 1 at 21 %.
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30) "
                        "ON DUPLICATE KEY UPDATE crpPrecio = 100"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    SessionSettings().DefaultCashBox = qvtest::firmday::kCaja;
    SessionSettings().DefaultDeposit = 1;
    const QString codigo = scalar(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos WHERE prdProductoId = 1"))
                               .toString().trimmed();

    QTemporaryDir salida;
    int impresos = 0;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(salida.filePath(QStringLiteral("impreso%1.pdf").arg(++impresos)));
        return true;
    });
    auto impreso = [&] { return qvtest::pdfText(salida.filePath(QStringLiteral("impreso%1.pdf").arg(impresos))); };
    // The report window's "Imprimir Factura" and the issuing dialog: on the first issue the
    // collection in cash of the whole invoice; Aceptar until the dialog closes.
    QString pagado, pendiente;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        const QString clase = qvtest::windowClassName(win);
        if (clase == QLatin1String("frmAppShowReportById")) {
            auto* b = c<QPushButton>(win, "cmdTemp");
            b->setVisible(true);
            b->click();
        } else if (clase == QLatin1String("frmVentasSetNroFactura")) {
            QPointer<QWidget> d = win;
            pagado = c<QLineEdit>(win, "txtMontoDetalle")->text();
            pendiente = c<QLineEdit>(win, "txtPendiente")->text();
            if (c<QCheckBox>(win, "Check1")->isEnabled()) {
                c<QCheckBox>(win, "Check1")->setChecked(true); // REGISTRAR COBRO
                auto* forma = c<QComboBox>(win, "cboFormaCobro");
                forma->setCurrentIndex(forma->findData(1));
                c<QPushButton>(win, "cmdAdd")->click();
            }
            for (int i = 0; i < 2 && d && d->isVisible(); ++i) c<QPushButton>(win, "Command2")->click();
        }
    });

    // The invoice, from its menu: M (not A) for the registered buyer, its line priced net.
    frmVentasCargarFactura* w = qvtest::openInvoiceEntry(world);
    ASSERT_NE(w, nullptr);
    escribir(w, "txtCodigo", QString::number(kEmpresa));
    auto* tipos = c<QComboBox>(w, "cboTipoDoc");
    ASSERT_GE(tipos->findData(5), 0) << dicho();
    EXPECT_LT(tipos->findData(1), 0);
    tipos->setCurrentIndex(tipos->findData(5));
    emit tipos->activated(tipos->currentIndex());
    c<QPushButton>(w, "Command2")->click();
    escribir(w, "txtCod", codigo);
    escribir(w, "TXTCANT", QStringLiteral("1"));
    c<QPushButton>(w, "cmdAgrContac")->click();
    ASSERT_EQ(w->factura()->getProductosCount(), 1) << dicho();
    c<QPushButton>(w, "Command1")->click(); // Guardar e Imprimir
    qvtest::settleWindows();

    const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa WHERE cliClienteId = ?"), {kEmpresa}).toInt();
    ASSERT_GT(id, 0) << dicho();
    Recordset f = TestDb::admin().query(QStringLiteral("SELECT tpfTipoFacturaId, fvtSubTotal, fvtImpuesto, fvtTotal, IFNULL(fvtNroFactura, 0), "
                                                       "fvtFecha FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                                        {id});
    EXPECT_EQ(f.at(0, 0).toInt(), 5);
    EXPECT_EQ(CCur(f.at(0, 1)), Currency(100));
    EXPECT_EQ(CCur(f.at(0, 2)), Currency(21));
    EXPECT_EQ(CCur(f.at(0, 3)), Currency(121));
    const int numero = f.at(0, 4).toInt();
    EXPECT_GT(numero, 0) << dicho();
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rfvPrecioSinIva FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id})), Currency(100));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT IFNULL(SUM(cuvPagado), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id})),
              Currency(121))
        << dicho();
    // Printed on the layout that discriminates VAT: the net price in the line, not 121.
    ASSERT_EQ(impresos, 1) << dicho();
    {
        const QString t = impreso();
        esLetraM(t, "100,00", "121,00");
        EXPECT_TRUE(renglon(t, {QStringLiteral("Subtotal:"), QStringLiteral("100,00")})) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Precio 121"))) << t.toStdString();
    }
    w->close();
    qvtest::settleWindows();

    // Its reprint: the issuing dialog shows it paid, as the stored collection says.
    ExecuteMenuCode(QStringLiteral("mnVentasFacturaReimprimirFactura"));
    qvtest::settleWindows();
    QWidget* buscar = nullptr;
    for (QWidget* t : QApplication::allWidgets())
        if (t->isVisible() && t->inherits("qv::frmVentasBuscarFactura")) buscar = t;
    ASSERT_NE(buscar, nullptr);
    escribir(buscar, "txtCodigo", QString::number(kEmpresa));
    c<QPushButton>(buscar, "cmbBuscar")->click();
    auto* lista = c<QTreeWidget>(buscar, "ListView1");
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt() == id) lista->setCurrentItem(lista->topLevelItem(i));
    ASSERT_NE(lista->currentItem(), nullptr);
    pagado.clear();
    c<QPushButton>(buscar, "cmdImprimir")->click();
    EXPECT_EQ(pagado, QStringLiteral("121,00")) << dicho();
    EXPECT_EQ(pendiente, QStringLiteral("0,00"));
    ASSERT_EQ(impresos, 2) << dicho();
    esLetraM(impreso(), "100,00", "121,00");
    buscar->close();
    qvtest::settleWindows();

    // The electronic layout of the same invoice.
    esLetraM(qvtest::shippedReportText(QStringLiteral("rptVentasFacturaElectronicaA.rpt"), {{QStringLiteral("intPedidoId"), id}}),
             "100,00", "121,00");

    // A credit note M of its line and a debit note M, on the layouts their openers choose.
    const int reng = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toInt();
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(5);
    // Letter M states its lines net of VAT: 100, 121 with it.
    nc.addProducto(reng, 1, Currency(100), Currency(), Currency(), Currency(100), Currency(121), Currency(), 1, Currency(100), Currency(121),
                   kEmpresa, 5, 1, QStringLiteral("DEVOLUCIÓN"));
    const int ncm = nc.addNotaCredito(kEmpresa, 1, 0, 5, QStringLiteral("DEVOLUCIÓN"), false, 1, QString(), Currency(), Currency(), Currency());
    ASSERT_GT(ncm, 0) << ncm;
    EXPECT_EQ(informeNotaCredito(5), QStringLiteral("rptVentasNotaCredito.rpt"));
    {
        const QString t = qvtest::shippedReportText(informeNotaCredito(5), {{QStringLiteral("intPedidoId"), ncm}});
        esLetraM(t, "100,00", "121,00");
        const QString asociado = QStringLiteral("Comprobante asociado: Factura M 0003-%1 del %2")
                                     .arg(numero, 8, 10, QLatin1Char('0'))
                                     .arg(f.at(0, 5).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_TRUE(t.simplified().contains(asociado)) << t.toStdString();
    }
    clsAppVentasNotaDeDebito nd;
    const int ndm = nd.addNotaDebito(QDate::currentDate(), kEmpresa, 1, 5, clsAppVentasNotaDeDebito::chequesXml({}), 100, 0, 0, 0, Currency(100),
                                     Currency(21), Currency(121), Currency(21), QStringLiteral("Gastos"), clsAppVentasNotaDeDebito::impuestosXml({1}));
    ASSERT_GT(ndm, 0) << nd.ultimoCodigo;
    EXPECT_EQ(frmVentasBuscarNotaDebito::informeDeTipo(5), QStringLiteral("rptVentasNotaDebito.rpt"));
    for (const char* file : {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoElectronica.rpt"}) {
        SCOPED_TRACE(file);
        esLetraM(qvtest::shippedReportText(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), ndm}}), "100,00", "121,00");
    }

    reports::ReportViewer::setPrintResponder({});
    WindowRegistry::instance().setModalRunner({});
}
