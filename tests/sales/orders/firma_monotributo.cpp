// A monotributista firm's first invoices, as its administrator and clerk make them: the firm says
// its VAT condition with the README's command and makes its point of sale from the menus; the
// invoice entry, from its menu, offers C (and X) to a consumer and to a registered business alike,
// and says why it offers a supplier abroad nothing; each invoice C is saved, printed on its
// layout (pdftotext reads its letter), numbered on the point of sale and collected in cash in the
// issuing dialog, and the server holds it without VAT.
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
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
template <class T> T* c(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

void escribir(QWidget* f, const char* box, const QString& text) { qvtest::typeAndLeave(f, box, text); }

constexpr int kConsumidor = 5801, kEmpresa = 5802; // a final consumer and a registered business

} // namespace

TEST(FirmaMonotributo, IssuesCToAConsumerAndToARegisteredBusinessPrintsNumbersAndCollectsThem)
{
    const QString login = QStringLiteral("qvt_mono");
    qvtest::AppWindowsWorld world(login);
    qvtest::MessageRecorder messages;
    auto dicho = [&] { return messages.said(); };
    const int usuario = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = ?"), {login}).toInt();

    // The README: "scripts/afip-config SOCKET DATABASE LOGIN --condicion-iva monotributo".
    qvtest::sayFirmCondition(login, QStringLiteral("monotributo"));
    if (HasFatalFailure()) return;
    // The firm's counter from the menus: "Mantenimiento de Sucursales" > a new pre-printed point of
    // sale of branch 1 for the invoices' cost centre (FISCAL); the clerk numbers on it.
    bool abrio = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        const QString clase = qvtest::windowClassName(win);
        if (clase == QLatin1String("frmHerrSucursalesMantenimiento")) {
            c<QPushButton>(win, "Command1")->click();
        } else if (clase == QLatin1String("frmHerrPuntoVenta")) {
            abrio = true;
            c<QLineEdit>(win, "txtNro")->setText(QStringLiteral("3"));
            c<QLineEdit>(win, "txtNombre")->setText(QStringLiteral("MOSTRADOR"));
            for (const char* n : {"cboTipo", "cboSucursal", "cboCentroCosto"}) {
                auto* cbo = c<QComboBox>(win, n);
                cbo->setCurrentIndex(cbo->findData(1));
            }
            c<QPushButton>(win, "cmdGuardar")->click();
        }
        win->close();
    });
    const int modulo = CurrentModule();
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnsHerrMantenimientoSucursales"));
    CurrentModule() = modulo;
    ASSERT_TRUE(abrio);
    const int punto = scalar(QStringLiteral("SELECT pvtPuntoVentaId FROM vel_puntosventa WHERE pvtNro = 3 AND ppvTipoPtoVtaId = 1 "
                                            "AND cenCentroCostoId = 1"))
                          .toInt();
    ASSERT_GT(punto, 0) << dicho();
    exec(QStringLiteral("DELETE FROM vel_puntoventausuario WHERE usuUsuarioId = ? AND cenCentroCostoId = 1"), {usuario});
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                        "VALUES (?, 1, 0, ?)"),
         {usuario, punto});
    // Two customers with an account: a consumer with a DNI and a registered business with its CUIT.
    for (const auto& [id, cond, ident, cuit] : {std::tuple{kConsumidor, 5, 96, "20111222"}, std::tuple{kEmpresa, 1, 80, "30-71111111-5"}}) {
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, cliCuit, "
                            "venVendedorId, zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, "
                            "cliDeudaMaxima, cliDireccion) VALUES (?, ?, ?, ?, ?, 1, 1, 2, 1, 1, 2, 100000, 'SAN MARTIN 1')"),
             {id, id == kConsumidor ? QStringLiteral("JUAN CONSUMIDOR") : QStringLiteral("OBRAS DEL SUR SA"), cond, ident,
              QString::fromLatin1(cuit)});
        exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1)"), {id});
    }
    // The clerk issues C and X, ticked in the user's window as the first administrator has them.
    exec(QStringLiteral("INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 3), (?, 4)"),
         {usuario, usuario});
    // Its price list sells product 1 at 100: a monotributista's price is what the buyer pays.
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 1, 100, 30) "
                        "ON DUPLICATE KEY UPDATE crpPrecio = 100"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100) "
                        "ON DUPLICATE KEY UPDATE stoCantidad = 100"));
    SessionSettings().DefaultCashBox = qvtest::firmday::kCaja;
    SessionSettings().DefaultDeposit = 1; // the clerk's warehouse
    const QString codigo = scalar(QStringLiteral("SELECT fnProductoCodigo(prdCodigo, prdNroCodigo) FROM vel_productos WHERE prdProductoId = 1"))
                               .toString().trimmed();

    QTemporaryDir salida;
    int impresos = 0;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(salida.filePath(QStringLiteral("factura%1.pdf").arg(++impresos)));
        return true;
    });
    // The report window's "Imprimir Factura", and the issuing dialog: the collection in cash of the
    // whole invoice, then Aceptar to propose the number and again to store it with the collection.
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        const QString clase = qvtest::windowClassName(win);
        if (clase == QLatin1String("frmAppShowReportById")) {
            auto* b = c<QPushButton>(win, "cmdTemp");
            b->setVisible(true);
            b->click();
        } else if (clase == QLatin1String("frmVentasSetNroFactura")) {
            QPointer<QWidget> d = win;
            c<QCheckBox>(win, "Check1")->setChecked(true); // REGISTRAR COBRO
            auto* forma = c<QComboBox>(win, "cboFormaCobro");
            forma->setCurrentIndex(forma->findData(1));
            c<QPushButton>(win, "cmdAdd")->click();
            for (int i = 0; i < 2 && d && d->isVisible(); ++i) c<QPushButton>(win, "Command2")->click();
        }
    });

    auto abrirFactura = [&] { return qvtest::openInvoiceEntry(world); };
    // A buyer no letter goes to (a supplier abroad): the window says why instead of an empty list.
    {
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (5803, 'IMPORT CO', 8, 80, 1, 1, 2, 1, 1, 2)"));
        frmVentasCargarFactura* w = abrirFactura();
        ASSERT_NE(w, nullptr);
        messages.shown.clear();
        escribir(w, "txtCodigo", QStringLiteral("5803"));
        EXPECT_EQ(c<QComboBox>(w, "cboTipoDoc")->count(), 0);
        ASSERT_EQ(messages.shown.size(), 1u) << dicho();
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("no recibe ningún tipo de comprobante de una empresa "
                                                                   "\"Responsable Monotributo\"")))
            << dicho();
        w->close();
        qvtest::settleWindows();
    }

    int numeroAnterior = 0;
    for (const int cliente : {kConsumidor, kEmpresa}) {
        SCOPED_TRACE(cliente);
        messages.shown.clear();
        frmVentasCargarFactura* w = abrirFactura();
        ASSERT_NE(w, nullptr);
        escribir(w, "txtCodigo", QString::number(cliente));
        auto* tipos = c<QComboBox>(w, "cboTipoDoc");
        // C for either buyer (and the internal X); neither A nor B.
        EXPECT_GE(tipos->findData(3), 0);
        EXPECT_LT(tipos->findData(1), 0);
        EXPECT_LT(tipos->findData(2), 0);
        tipos->setCurrentIndex(tipos->findData(3));
        emit tipos->activated(tipos->currentIndex());
        c<QPushButton>(w, "Command2")->click();
        escribir(w, "txtCod", codigo);
        escribir(w, "TXTCANT", QStringLiteral("2"));
        c<QPushButton>(w, "cmdAgrContac")->click();
        ASSERT_EQ(w->factura()->getProductosCount(), 1) << dicho();
        const int antes = impresos;
        c<QPushButton>(w, "Command1")->click(); // Guardar e Imprimir
        qvtest::settleWindows();

        const int id = scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa WHERE cliClienteId = ?"), {cliente}).toInt();
        ASSERT_GT(id, 0) << dicho();
        auto col = [&](const char* n) {
            return scalar(QStringLiteral("SELECT %1 FROM vel_facturaventa WHERE fvtFacturaVentaId = ?").arg(QLatin1String(n)), {id});
        };
        EXPECT_EQ(col("tpfTipoFacturaId").toInt(), 3);
        // No VAT on a C: the total is the lines' amount, no tax row carries anything.
        const Currency total = CCur(col("fvtTotal"));
        EXPECT_EQ(total, Currency(200));
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(rfvCantidad * rfvPRECIODTOBONIVA) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"),
                              {id})),
                  total);
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT IFNULL(SUM(ifvTotal), 0) FROM vel_facturaventaimpuesto WHERE fvtFacturaVentaId = ?"), {id})),
                  Currency());
        // Numbered on the firm's point of sale, one after the other.
        EXPECT_EQ(col("pvtPuntoVentaId").toInt(), punto) << dicho();
        const int numero = col("IFNULL(fvtNroFactura, 0)").toInt();
        EXPECT_GT(numero, numeroAnterior) << dicho();
        numeroAnterior = numero;
        // Collected whole in cash.
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT IFNULL(SUM(cuvPagado), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id})), total)
            << dicho();
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT IFNULL(MAX(cobMonto), 0) FROM vel_cobro WHERE cliClienteId = ?"), {cliente})), total);
        // Printed: the page says C, and the print is stamped.
        ASSERT_EQ(impresos, antes + 1) << dicho();
        EXPECT_FALSE(col("fvtFechaImpresion").isNull());
        const QString texto = qvtest::pdfText(salida.filePath(QStringLiteral("factura%1.pdf").arg(impresos)));
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)C(\\s|$)")))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*B\\s*(\\n|$)")))) << texto.toStdString();
        w->close();
        qvtest::settleWindows();
    }
    reports::ReportViewer::setPrintResponder({});
    WindowRegistry::instance().setModalRunner({});
}
