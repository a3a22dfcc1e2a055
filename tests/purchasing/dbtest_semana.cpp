// A clerk's purchasing week through the menus, offscreen against the server: each window is
// opened by its menu code, typed into and clicked as the clerk does, and what was stored is
// checked beside what the clerk was told.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "PurchasingFixture.h"
#include "ReportCheck.h"
#include "core/CellDelegate.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "reports/ReportEngine.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void elegir(QComboBox* cbo, int id)
{
    for (int i = 0; i < cbo->count(); ++i)
        if (cbo->itemData(i, Qt::UserRole).toInt() == id) cbo->setCurrentIndex(i);
}

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

// Lets queued work run (messages shown after a cell's commit, editors opened again).
void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Types text into a grid cell as the clerk does: the cell made current, an editor opened on
// it, the keys, then Return.
void tipearCelda(QTableView* grd, int row, int col, const QString& text)
{
    const QModelIndex ix = grd->model()->index(row, col);
    grd->setCurrentIndex(ix);
    grd->edit(ix);
    auto* ed = qobject_cast<QLineEdit*>(grd->indexWidget(ix));
    ASSERT_NE(ed, nullptr) << "no editor on the cell";
    QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    settle();
}

// Types into a box and leaves it by Tab, as the clerk does.
void tipear(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

class SemanaCompras : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        asBuyer();
        CurrentModule() = 3;
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
        CurrentModule() = 0;
    }
    // Runs a menu code; the modal window it opens is shown and handed to `drive`.
    void menu(const char* code, const std::function<void(QWidget*)>& drive)
    {
        bool opened = false;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (opened) return;  // windows the driven one opens are driven inside `drive`
            opened = true;
            w->show();
            settle();
            drive(w);
        });
        ExecuteMenuCode(QString::fromLatin1(code));
        WindowRegistry::instance().setModalRunner({});
        EXPECT_TRUE(opened) << code;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList shown() const
    {
        QStringList out;
        for (const auto& m : messages->shown) out << m.text;
        return out;
    }
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

// The order window of the menu, with supplier 7001's products proposed in pesos.
frmCompraCargarNotaPedidoConDatos* proponer(QWidget* w)
{
    auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w);
    if (!f) return nullptr;
    elegir(child<QComboBox>(w, "cboProveedores"), 7001);
    elegir(child<QComboBox>(w, "cboMoneda"), 0);
    child<QPushButton>(w, "Command1")->click();
    settle();
    return f;
}

int fila(const frmCompraCargarNotaPedidoConDatos& f, int prod)
{
    const Recordset& t = *f.orden()->getRSProductos();
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == prod) return r;
    return -1;
}

} // namespace

// The order's "Compra" cell refuses a minus as the quantity box does; the bonus lowers the
// taxable base as it lowers the subtotal, in the stored rows and on the printout.
TEST_F(SemanaCompras, PurchaseOrderRefusesMinusAndTaxesTheNetAfterTheBonus)
{
    // Two products in pesos, both at 21 %, without line discounts: 10 x 1.000 and 1 x 400.
    exec(QStringLiteral("UPDATE vel_productos SET prdIva = 1, prdCantxBulto = 0 WHERE prdProductoId IN (8001, 8002)"));
    exec(QStringLiteral("UPDATE vel_productoproveedor SET prpMonedaId = NULL, prpPrecioMoneda = IF(prdProductoId = 8001, 1000, 400), "
                        "prpPrecio = IF(prdProductoId = 8001, 1000, 400), prpDto = 0, prpDto1 = 0 WHERE proProveedorId = 7001"));
    const int motivo = scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
    menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
        auto* f = proponer(w);
        ASSERT_NE(f, nullptr);
        auto* grd = child<QTableView>(w, "grdProductos");
        const int compra = f->orden()->getRSProductos()->fieldIndex(QStringLiteral("Compra"));
        ASSERT_GE(fila(*f, 8001), 0);
        messages->shown.clear();
        // The minus is refused as it is typed (the keys that follow would go to the message).
        tipearCelda(grd, fila(*f, 8001), compra, QStringLiteral("-"));
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->shown.front().text, negativeNumberMessage(QStringLiteral("Compra")));
        EXPECT_FALSE(f->orden()->getQttyProductosComprados());
        // The editor opened again on the cell: what is typed now replaces the old value.
        if (auto* ed = qobject_cast<QLineEdit*>(grd->indexWidget(grd->currentIndex()))) {
            QTest::keyClicks(ed, QStringLiteral("10"));
            QTest::keyClick(ed, Qt::Key_Return);
            settle();
        } else {
            tipearCelda(grd, fila(*f, 8001), compra, QStringLiteral("10"));
        }
        tipearCelda(grd, fila(*f, 8002), compra, QStringLiteral("1"));
        EXPECT_EQ(CCur(f->orden()->getRSProductos()->at(fila(*f, 8001), compra)), Currency(10));
        tipear(child<QLineEdit>(w, "txtBoni"), QStringLiteral("5"));
        Currency monto;
        EXPECT_TRUE(parseAmount(child<QLineEdit>(w, "txtMonto")->text(), &monto));
        EXPECT_EQ(monto, Currency(9880));
        child<QPushButton>(w, "cmdGuardar")->click();
        elegir(child<QComboBox>(w, "cboPedidoPor"), motivo);
        messages->shown.clear();
        child<QPushButton>(w, "Command2")->click();
        settle();
        EXPECT_TRUE(shown().filter(QStringLiteral("Nota de compra cargada/editada correctamente\nNota de compra Nro ")).size() == 1)
            << shown().join(" | ").toStdString();
    });
    const int id = scalar(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT odcSubTotal FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id})), Currency(9880));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT odcTotalIva FROM vel_ordencompra WHERE odcOrdenCompraId = ?"), {id})),
              Currency::fromString(QStringLiteral("2074,80")));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(ociBase) FROM vel_ordencompraimpuesto WHERE odcOrdenCompraId = ?"), {id})),
              Currency(9880));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? AND rocCantidad < 0"), {id})
                  .toInt(),
              0);
    // The printout names the bonus and totals the net with its tax.
    qvtest::ShippedReports shipped;
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = QStringLiteral("rptCompraOrdenDeCompra.rpt");
    r.parameters = {{QStringLiteral("intPedidoId"), id}};
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    ASSERT_TRUE(doc);
    const QStringList texts = doc->pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Bonificación"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("10.400,00"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("520,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("11.954,80")));
    reports::clearSession(key);
}

// A negative quantity that reaches the server by another road is refused there, nothing stored.
TEST_F(SemanaCompras, ServerRefusesANegativeOrderQuantity)
{
    clsAppComprasNotaPedido o;
    proposedOrder(o);
    Recordset& t = *o.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Compra")), QStringLiteral("5"));
    clsAppComprasNotaPedido::recalcularLinea(t, 0, QStringLiteral("Compra"), 2);
    t.setAt(0, t.fieldIndex(QStringLiteral("Compra")), QVariant::fromValue(Currency(-5)));
    o.odcSubTotal = CCur(t.at(0, t.fieldIndex(QStringLiteral("Sub Total"))));
    o.calcularTotales();
    const int res = o.addNotaPedido(7001, QDate::currentDate(), {}, {}, 0, Currency(1),
                                    scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt(), {}, 1);
    EXPECT_EQ(res, -7);
    EXPECT_EQ(clsAppComprasNotaPedido::messageForCode(res), QStringLiteral("Una línea tiene una cantidad o un precio negativo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")).toInt(), 0);
}

// A bonus above 100 % would make the order negative: the window gives the box its last bonus
// back, the second step refuses it, and the server refuses such an order by any other road.
TEST_F(SemanaCompras, BonusAboveAHundredIsRefusedInTheWindowAndOnTheServer)
{
    exec(QStringLiteral("UPDATE vel_productos SET prdIva = 1, prdCantxBulto = 0 WHERE prdProductoId IN (8001, 8002)"));
    exec(QStringLiteral("UPDATE vel_productoproveedor SET prpMonedaId = NULL, prpPrecioMoneda = 1000, prpPrecio = 1000, prpDto = 0, "
                        "prpDto1 = 0 WHERE proProveedorId = 7001"));
    menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
        auto* f = proponer(w);
        ASSERT_NE(f, nullptr);
        const int compra = f->orden()->getRSProductos()->fieldIndex(QStringLiteral("Compra"));
        tipearCelda(child<QTableView>(w, "grdProductos"), fila(*f, 8001), compra, QStringLiteral("10"));
        auto* boni = child<QLineEdit>(w, "txtBoni");
        tipear(boni, QStringLiteral("5"));
        messages->shown.clear();
        tipear(boni, QStringLiteral("150"));
        EXPECT_TRUE(shown().contains(QStringLiteral("La bonificación no puede superar el 100 %"))) << shown().join(" | ").toStdString();
        EXPECT_EQ(boni->text(), QStringLiteral("5"));
        Currency monto;
        EXPECT_TRUE(parseAmount(child<QLineEdit>(w, "txtMonto")->text(), &monto));
        EXPECT_EQ(monto, Currency(9500));
        // Typed and never left: the second step refuses it too.
        boni->setText(QStringLiteral("150"));
        messages->shown.clear();
        child<QPushButton>(w, "cmdGuardar")->click();
        settle();
        EXPECT_TRUE(shown().contains(QStringLiteral("La bonificación no puede superar el 100 %")));
        EXPECT_FALSE(child<QWidget>(w, "frmOtrosDatos")->isVisible());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")).toInt(), 0);

    clsAppComprasNotaPedido o;
    proposedOrder(o);
    Recordset& t = *o.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Compra")), QStringLiteral("5"));
    o.odcSubTotal = clsAppComprasNotaPedido::recalcularLinea(t, 0, QStringLiteral("Compra"), 2);
    o.odcSubTotal = o.odcSubTotal - o.odcSubTotal * Currency(150) / Currency(100);
    o.calcularTotales();
    const int motivo = scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
    const int res = o.addNotaPedido(7001, QDate::currentDate(), Currency(150), o.odcSubTotal, 0, Currency(1), motivo, {}, 1);
    EXPECT_EQ(res, -8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordencompra")).toInt(), 0);
}

// The purchase VAT book prints a supplier's whole CUIT inside its column (its last digit was cut).
TEST_F(SemanaCompras, PurchaseVatBookShowsTheWholeCuit)
{
    exec(QStringLiteral("UPDATE vel_proveedores SET proCuit = '30-71234567-1', proNombre = 'Ferretería del Sur Sociedad Anónima' "
                        "WHERE proProveedorId = 7001"));
    exec(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, "
                        "fcoFechaLibroIva, sucSucursalId, fcoSubTotalConDto, fcoTotal) "
                        "VALUES (7001, 1, '0001-00001234', '2026-12-10', '2026-12-10', '2026-12-15', 1, 10400, 12584)"));
    qvtest::ShippedReports shipped;
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes/");
    r.file = QStringLiteral("rptCompraLibroIvaResumido.rpt");
    r.parameters = {{QStringLiteral("fechaDesde"), QDate(2026, 12, 1)}, {QStringLiteral("fechaHasta"), QDate(2026, 12, 31)}};
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    ASSERT_TRUE(doc);
    ASSERT_GT(doc->pageCount(), 0);
    // Measured as the page is painted: the report's font at its size, in millimetres.
    QImage hoja(10, 10, QImage::Format_RGB32);
    hoja.setDotsPerMeterX(11811);  // 300 dpi
    hoja.setDotsPerMeterY(11811);
    bool visto = false;
    for (const reports::PlacedItem& it : doc->page(0).items) {
        if (it.text != QStringLiteral("30-71234567-1")) continue;
        visto = true;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(it.object->fontSize);
        font.setBold(it.object->bold);
        const double mm = QFontMetricsF(font, &hoja).horizontalAdvance(it.text) / (300.0 / 25.4);
        EXPECT_LE(mm, it.rect.width()) << "the CUIT needs " << mm << " mm, its column has " << it.rect.width();
    }
    EXPECT_TRUE(visto) << doc->pageTexts(0).join(" | ").toStdString();
    reports::clearSession(key);
}

// The supplier's account counts a credit note once: the payment that applied it (form 4) counts
// only what it paid besides the note, so the balance is what the instalments say is owed.
TEST_F(SemanaCompras, SupplierAccountCountsAnAppliedCreditNoteOnce)
{
    exec(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, "
                        "fcoFechaLibroIva, sucSucursalId, fcoTotal) VALUES (7001, 1, '0001-00000100', '2026-12-01', '2026-12-01', "
                        "'2026-12-15', 1, 20940)"));
    exec(QStringLiteral("INSERT INTO vel_notadebitocompra (proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, ndcFechaLibroIva, "
                        "ndcTotal, sucSucursalId) VALUES (7001, 1, '0001-00000007', '2026-12-02', '2026-12-15', 1210, 1)"));
    exec(QStringLiteral("INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, mncMotivoNotaCreditoId, nccNroFactura, "
                        "nccFecha, nccFechaLibroIva, nccTotal, nccMontoCancelado, sucSucursalId) VALUES (7001, 1, 2, '0001-00000003', "
                        "'2026-12-03', '2026-12-15', 2420, 2420, 1)"));
    const int nota = scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    exec(QStringLiteral("INSERT INTO vel_pago (pagNro, pagFecha, proProveedorId, tpfTipoFacturaId, pagTotal, sucSucursalId) VALUES "
                        "(1, '2026-12-04', 7001, 1, 9210, 1), (2, '2026-12-05', 7001, 1, 7420, 1)"));
    const int pago2 = scalar(QStringLiteral("SELECT pagPagoId FROM vel_pago WHERE pagNro = 2")).toInt();
    exec(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, nccNotaCreditoCompraId) VALUES (?, 4, 2420, ?)"),
         {pago2, nota});
    exec(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto) VALUES (?, 1, 5000)"), {pago2});
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptCompraCtaCteProveedor.rpt"), {{QStringLiteral("intPedidoId"), 7001}});
    QStringList lineas;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.contains(QLatin1String("Pago")) || l.contains(QLatin1String("Nota de"))) lineas << l.simplified();
    ASSERT_EQ(lineas.size(), 4) << texto.toStdString();
    EXPECT_TRUE(lineas[3].endsWith(QStringLiteral("5.000,00 5.520,00"))) << lineas[3].toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("22.150,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("16.630,00"))) << texto.toStdString();
}

// The order printout's "Dtos." is each line's chain of discounts, apart from its price; a line
// without discounts prints none (it printed "0" against the price: "1.100,00 0").
TEST_F(SemanaCompras, OrderPrintoutShowsEachLinesDiscountChain)
{
    exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, sucSucursalId) "
                        "VALUES (9301, 7001, CURDATE(), 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, rocPrecio, rocDto, rocDto1, "
                        "rocDtoReng, rocPrecioConDto, rocTotal) VALUES (9301, 8001, 2, 1100, 10, 12.5, '2+', 846.45, 1692.90), "
                        "(9301, 8002, 1, 1100, 0, 0, '0', 1100, 1100)"));
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptCompraOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), 9301}});
    const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("CA000"));
    ASSERT_EQ(lineas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("2 1.100,00 10+12,5+2 1.692,90"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("1 1.100,00 1.100,00"))) << lineas[1].toStdString();
}

// The order's line strip after a refused quantity: "Cargar" adds the quantity the box holds times
// the price, as leaving the box shows it (a subtotal left by an earlier step is not what goes in),
// and what is stored and printed is that line; a quantity that is no quantity adds nothing.
TEST_F(SemanaCompras, OrderStripLineIsItsQuantityTimesItsPriceAfterARefusal)
{
    // LAMPARA LED at $ 4, in dollars at 40: 0,10 a unit.
    exec(QStringLiteral("UPDATE vel_productos SET prdPrecio = 4 WHERE prdProductoId = 8003"));
    const int motivo = scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
    struct Caso {
        const char* rechazada;
        const char* valida;  // nullptr: "Cargar" right after the refusal
        const char* subtotal;
        bool sinSalir;  // the valid quantity typed and "Cargar" pressed by its own activation, the box never left
    };
    for (const Caso& c : {Caso{"-5", nullptr, nullptr, false}, Caso{"-5", "10", "1,00", false}, Caso{"-2", "7", "0,70", false},
                          Caso{"-5", "10", "1,00", true}}) {
        SCOPED_TRACE(std::string(c.rechazada) + " / " + (c.valida ? c.valida : "Cargar") + (c.sinSalir ? " sin salir" : ""));
        const int antes = scalar(QStringLiteral("SELECT COALESCE(MAX(odcOrdenCompraId), 0) FROM vel_ordencompra")).toInt();
        menu("mnComprasNotaCompraCargarConDatos", [&](QWidget* w) {
            auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w);
            ASSERT_NE(f, nullptr);
            elegir(child<QComboBox>(w, "cboProveedores"), 7001);
            elegir(child<QComboBox>(w, "cboMoneda"), 901);
            child<QPushButton>(w, "Command1")->click();
            settle();
            tipear(child<QLineEdit>(w, "txtCod"), QStringLiteral("LU0001"));
            ASSERT_EQ(f->ProductoId, 8003);
            auto* cant = child<QLineEdit>(w, "txtCantidad");
            auto* sub = child<QLineEdit>(w, "txtSubTotalReng");
            tipear(cant, QStringLiteral("1"));  // one unit first: 0,10
            ASSERT_EQ(sub->text(), QStringLiteral("0,10"));
            // The refusal is a message box that takes the focus while it is up, as on screen;
            // the window gets it back when it closes.
            EXPECT_EQ(qvtest::typeKeysUnderModalMessages(cant, w, c.rechazada), (std::vector<QString>{negativeNumberMessage(QStringLiteral("Cant."))}));
            messages.reset();  // the recorder answers the messages again
            messages = std::make_unique<qvtest::MessageRecorder>();
            if (c.valida && !c.sinSalir) tipear(cant, QString::fromLatin1(c.valida));
            if (c.sinSalir) {
                cant->setFocus();
                cant->selectAll();
                QTest::keyClicks(cant, QString::fromLatin1(c.valida));
                child<QPushButton>(w, "Command4")->click();
            } else {
                QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
            }
            settle();
            const Recordset& t = *f->orden()->getRSProductos();
            const int r = fila(*f, 8003);
            const auto comprado = [&] { return r >= 0 && CLng(t.at(r, t.fieldIndex(QStringLiteral("boolActualizada")))) != 0; };
            if (!c.valida) {
                // What the box holds is what goes in, at its price: never a line at the subtotal an
                // earlier step left ("1 x 0,10"), nor one at 0,00.
                if (comprado()) {
                    const Currency q = CCur(t.at(r, t.fieldIndex(QStringLiteral("Compra"))));
                    EXPECT_GT(q, Currency());
                    EXPECT_EQ(CCur(t.at(r, t.fieldIndex(QStringLiteral("Sub Total")))), (q * Currency::fromString(QStringLiteral("0,1"))).rounded(2));
                } else {
                    EXPECT_FALSE(messages->shown.empty());  // the add says why it adds nothing
                }
                return;
            }
            ASSERT_GE(r, 0);
            EXPECT_EQ(CCur(t.at(r, t.fieldIndex(QStringLiteral("Compra")))), CCur(QString::fromLatin1(c.valida)));
            EXPECT_EQ(CCur(t.at(r, t.fieldIndex(QStringLiteral("Sub Total")))), CCur(QString::fromLatin1(c.subtotal)));
            EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), QString::fromLatin1(c.subtotal));
            child<QPushButton>(w, "cmdGuardar")->click();
            elegir(child<QComboBox>(w, "cboPedidoPor"), motivo);
            child<QPushButton>(w, "Command2")->click();
            settle();
        });
        const int id = scalar(QStringLiteral("SELECT COALESCE(MAX(odcOrdenCompraId), 0) FROM vel_ordencompra")).toInt();
        if (!c.valida) {
            EXPECT_EQ(id, antes);
            continue;
        }
        ASSERT_GT(id, antes) << shown().join(" | ").toStdString();
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT rocTotal FROM vel_renglonordcompra WHERE odcOrdenCompraId = ?"), {id})),
                  CCur(QString::fromLatin1(c.subtotal)));
        qvtest::ShippedReports shipped;
        const QString texto =
            qvtest::shippedReportText(QStringLiteral("rptCompraOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), id}});
        const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("LU000"));
        ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
        EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("%1 0,10 %2").arg(QString::fromLatin1(c.valida), QString::fromLatin1(c.subtotal))))
            << lineas[0].toStdString();
    }
}
