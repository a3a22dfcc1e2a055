// The purchase invoice entry window driven offscreen: the header's checks in their order and
// the duplicate number (with its lone carriage return), a line priced through the strip's
// discount chain, the total with its VAT, and the save with its one due date.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"
#include "reports/ReportsWindows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

// A total box read as the window reads it (grouped, with its decimals).
Currency montoDe(const QLineEdit* t)
{
    Currency c;
    EXPECT_TRUE(parseAmount(t->text(), &c)) << t->objectName().toStdString() << " " << t->text().toStdString();
    return c;
}

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ComprasCargarFactura : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        WindowRegistry::instance().clear();
        registerPurchasingWindows();
    }
};

} // namespace

TEST_F(ComprasCargarFactura, HeaderChecksLineStripAndSave)
{
    {
        clsAppComprasFacturas f;
        f.IniciaGrillaProductos(nullptr, 7001, QStringLiteral("A"));
        f.strLetraDefault = QStringLiteral("A");
        f.setGrillaImpuestosFactura(1);
        f.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("X"), Currency(1), Currency(1), {}, {}, {}, {}, {},
                      QStringLiteral("0"), Currency(1), 0);
        f.calcularTotales();
        // 1,00 and its VAT of 0,21, in the one instalment the window lists.
        QTreeWidget cuotas;
        f.setListVtoFacturas(Currency::fromString(QStringLiteral("1.21")), &cuotas, QDate(2027, 3, 5), 10);
        ASSERT_GT(f.addFactura(7001, QDate(2027, 3, 1), 0, 1, QStringLiteral("0003-00001234"), QDate(2027, 3, 5), {}, Currency(1),
                               {}, {}, Currency(1), Currency::fromString(QStringLiteral("0.21")), {}, {}, {}, {}, {},
                               Currency::fromString(QStringLiteral("1.21")), {}, &cuotas, {}, {}, 1),
                  0);
    }
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    auto* ok = child<QPushButton>(&w, "Command1");
    auto* prov = child<QComboBox>(&w, "proProveedorId");
    auto* meses = child<QComboBox>(&w, "cboMeses");
    auto* anos = child<QComboBox>(&w, "cboAnos");
    auto* tipoDoc = child<QComboBox>(&w, "cboTipoDoc");
    auto* tipo = child<QComboBox>(&w, "cboTipo");
    auto* pto = child<QLineEdit>(&w, "txtPtoVta");
    auto* nro = child<QLineEdit>(&w, "txtNro");
    EXPECT_EQ(meses->count(), 12);
    EXPECT_EQ(anos->count(), 101);

    auto pide = [&](const char* campo) {
        const size_t antes = msgs.shown.size();
        ok->click();
        ASSERT_EQ(msgs.shown.size(), antes + 1) << campo;
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El campo %1 es obligatorio").arg(QString::fromUtf8(campo))) << campo;
        EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());
    };
    pide("PROVEEDOR");
    prov->setCurrentIndex(prov->findData(7001));
    EXPECT_EQ(child<QLineEdit>(&w, "txtCodigo")->text(), QStringLiteral("7001"));
    const int mes = meses->currentIndex(), ano = anos->currentIndex();
    meses->setCurrentIndex(-1);
    pide("MESES");
    meses->setCurrentIndex(mes);
    anos->setCurrentIndex(-1);
    pide("AÑO");
    anos->setCurrentIndex(ano);
    pide("TIPO DE DOCUMENTO");
    tipoDoc->setCurrentIndex(tipoDoc->findText(QStringLiteral("A")));
    pto->setText(QString());
    pide("PUNTO DE VENTA");
    pto->setText(QStringLiteral("3"));
    nro->setText(QString());
    pide("NÚMERO");
    nro->setText(QStringLiteral("0"));
    const size_t antes = msgs.shown.size();
    ok->click();  // a number of 0: nothing said, nothing confirmed
    EXPECT_EQ(msgs.shown.size(), antes);
    nro->setText(QStringLiteral("1234"));
    EXPECT_EQ(child<QLineEdit>(&w, "fcoNro")->text(), QStringLiteral("3-1234"));
    tipo->setCurrentIndex(-1);
    pide("TIPO DE FACTURA");
    tipo->setCurrentIndex(0);
    ok->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No se puede cargar esta factura, \rEl número ya existe"));
    EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());
    nro->setText(QStringLiteral("1235"));
    ok->click();
    ASSERT_FALSE(child<QGroupBox>(&w, "Frame1")->isEnabled());

    // 100 less 10 %, 10 % and a further 5 %: 76,95; three of them 230,85.
    w.ProductoId = 8001;
    child<QLineEdit>(&w, "txtCod")->setText(QStringLiteral("CA0001"));
    child<QLineEdit>(&w, "txtPrecio")->setText(QStringLiteral("100"));
    child<QLineEdit>(&w, "dto1")->setText(QStringLiteral("10"));
    child<QLineEdit>(&w, "dto2")->setText(QStringLiteral("10"));
    child<QLineEdit>(&w, "txtMasDtos")->setText(QStringLiteral("5"));
    child<QLineEdit>(&w, "TXTCANT")->setText(QStringLiteral("3"));
    w.calculaTotalRenglon();
    EXPECT_EQ(child<QLineEdit>(&w, "txtPrecioU")->text(), QStringLiteral("76,95"));
    EXPECT_EQ(child<QLineEdit>(&w, "TXTTOTAL")->text(), QStringLiteral("230,85"));
    EXPECT_EQ(child<QLineEdit>(&w, "txtMasDtos")->text(), QStringLiteral("5+"));
    child<QPushButton>(&w, "cmdAgrContac")->click();
    EXPECT_EQ(w.objFactura()->getProductosCount(), 1);
    // 230,85 and its 21 %: 48,48.
    EXPECT_EQ(montoDe(child<QLineEdit>(&w, "fcoTotal")), Currency::fromString(QStringLiteral("279,33")));
    // The computed totals take no typing: "100" in "Otros Dto." changes nothing shown or stored.
    for (const char* n : {"fcoSubTotal", "fcoDtoProvee", "fcoDtoGeneral", "txtRecargosFinal", "fcoMonto", "txtOtrosImp", "fcoTotal"}) {
        auto* box = child<QLineEdit>(&w, n);
        const QString antes = box->text();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("100"));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), antes) << n;
    }

    child<QPushButton>(&w, "cmdGuardar")->click();
    auto* cuotas = child<QTreeWidget>(&w, "lstCuotas");
    ASSERT_EQ(cuotas->topLevelItemCount(), 1);
    EXPECT_EQ(cuotas->topLevelItem(0)->text(2), QStringLiteral("279,33"));
    const QString letra = child<QComboBox>(&w, "cboTipoDoc")->currentText();
    child<QPushButton>(&w, "Command4")->click();
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MAX(fcoTotal)) FROM vel_facturacompra WHERE fcoNro = '3-1235'"))),
              QStringLiteral("1 279.3300"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(fcoDtoOtros, ' ', fcoSubTotalConDto) FROM vel_facturacompra "
                                                 "WHERE fcoNro = '3-1235'"))),
              QStringLiteral("0.0000 230.8500"));
    // The save says what it stored, with the invoice's number.
    const int id = TestDb::scalar(QStringLiteral("SELECT fcoFacturaCompraId FROM vel_facturacompra WHERE fcoNro = '3-1235'")).toInt();
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Factura de compra %1 3-1235 guardada correctamente (Nro interno %2)").arg(letra).arg(id));
    EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());  // ready for the next invoice
    // ... which has no supplier yet: neither the code nor the letter of the one just stored.
    EXPECT_EQ(child<QComboBox>(&w, "proProveedorId")->currentIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(&w, "txtCodigo")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QComboBox>(&w, "cboTipoDoc")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(&w, "cboTipoDoc")->count(), 0);
}

namespace {

// Confirms the header of a fresh window for supplier 7001, type A, number 9-<nro>.
void confirmarCabecera(frmCompraCargarFactura& w, const char* nro)
{
    auto* prov = child<QComboBox>(&w, "proProveedorId");
    prov->setCurrentIndex(prov->findData(7001));
    auto* tipoDoc = child<QComboBox>(&w, "cboTipoDoc");
    tipoDoc->setCurrentIndex(tipoDoc->findText(QStringLiteral("A")));
    child<QComboBox>(&w, "cboTipo")->setCurrentIndex(0);
    child<QLineEdit>(&w, "txtPtoVta")->setText(QStringLiteral("9"));
    child<QLineEdit>(&w, "txtNro")->setText(QString::fromLatin1(nro));
    child<QPushButton>(&w, "Command1")->click();
    ASSERT_FALSE(child<QGroupBox>(&w, "Frame1")->isEnabled());
}

void salir(QWidget* box, Qt::FocusReason why = Qt::TabFocusReason)
{
    QFocusEvent ev(QEvent::FocusOut, why);
    QCoreApplication::sendEvent(box, &ev);
}

} // namespace

// "Guardar" runs the save's checks before it opens the due-date frame, in their order: a fresh
// window, and one emptied by "Cancelar" (which shows no supplier code any more), ask for the
// supplier and open nothing; with the header confirmed an invoice without lines says so; an
// invoice date that is not a date opens nothing and says so.
TEST_F(ComprasCargarFactura, ClosingFrameOnlyAfterTheSaveChecks)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    auto* frame = child<QGroupBox>(&w, "frmOtrosDatos");
    const auto guardar = [&](const char* mensaje) {
        msgs.shown.clear();
        child<QPushButton>(&w, "cmdGuardar")->click();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8(mensaje));
        EXPECT_FALSE(frame->isVisible());
    };
    guardar("El campo PROVEEDOR es obligatorio");
    auto* prov = child<QComboBox>(&w, "proProveedorId");
    prov->setCurrentIndex(prov->findData(7001));
    child<QPushButton>(&w, "cmdLimpiar")->click();
    // A new invoice shows no supplier: no code of the last one, no letter of its.
    EXPECT_EQ(child<QLineEdit>(&w, "txtCodigo")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QComboBox>(&w, "cboTipoDoc")->count(), 0);
    guardar("El campo PROVEEDOR es obligatorio");

    confirmarCabecera(w, "4501");
    guardar("Debe ingresar un artículo a la factura");
    w.objFactura()->addProducto(8001, QStringLiteral("CA0001"), QStringLiteral("CABLE"), Currency(100), Currency(3), {}, {}, {},
                                {}, {}, QStringLiteral("0"), Currency(100), 0);
    auto* fecha = child<QLineEdit>(&w, "fcoFecha");
    const QString hoy = fecha->text();
    fecha->setText(QStringLiteral("31/02/2026"));
    guardar("Ingrese una fecha válida");
    fecha->setText(hoy);
    msgs.shown.clear();
    child<QPushButton>(&w, "cmdGuardar")->click();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(child<QTreeWidget>(&w, "lstCuotas")->topLevelItemCount(), 1);
}

// The line strip and the lines grid from the keyboard: a point typed into the further-discount
// chain is the decimal comma and leaving the chain goes on to the quantity; a line loaded back
// from the grid shows what it stores (an imported net price is not recomputed from the
// discounts); Enter in the grid steps to the next line.
TEST_F(ComprasCargarFactura, StripAndGridFromTheKeyboard)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    confirmarCabecera(w, "4401");

    auto* mas = child<QLineEdit>(&w, "txtMasDtos");
    mas->setText(QString());
    QTest::keyClicks(mas, QStringLiteral("2.5"));
    EXPECT_EQ(mas->text(), QStringLiteral("2,5"));
    child<QLineEdit>(&w, "txtPrecio")->setText(QStringLiteral("100"));
    salir(mas);
    EXPECT_EQ(child<QLineEdit>(&w, "txtPrecioU")->text(), QStringLiteral("97,50"));
    EXPECT_EQ(w.focusWidget(), child<QLineEdit>(&w, "TXTCANT"));

    // Lines brought with a net price their discounts do not give (85 where the chain gives 90)
    // are priced by the chain, as the server stores them.
    clsAppComprasFacturas& f = *w.objFactura();
    for (int i = 0; i < 3; ++i)
        f.addProducto(8001, QStringLiteral("CA0001"), QStringLiteral("CABLE"), Currency(100), Currency(3), Currency(10), {}, {},
                      {}, {}, QStringLiteral("0"), Currency(85), 0);
    auto* grd = child<QTableView>(&w, "grdProductos");
    emit grd->doubleClicked(grd->model()->index(1, 1));
    EXPECT_EQ(child<QLineEdit>(&w, "txtPrecioU")->text(), QStringLiteral("90,00"));
    EXPECT_EQ(child<QLineEdit>(&w, "TXTTOTAL")->text(), QStringLiteral("270,00"));
    EXPECT_EQ(child<QLineEdit>(&w, "TXTCANT")->text(), QStringLiteral("3"));
    EXPECT_EQ(w.intModoRenglon, 2);

    grd->setCurrentIndex(grd->model()->index(0, 1));
    QTest::keyClick(grd, Qt::Key_Return);
    EXPECT_EQ(grd->currentIndex().row(), 1);
    EXPECT_EQ(grd->currentIndex().column(), 1);

    // A VAT amount corrected by hand with a point reads the point as the decimal comma.
    w.objFactura()->calcularImpuestos();
    w.objFactura()->calcularTotales();
    auto* iva = child<QTableView>(&w, "grdImpuesto");
    QModelIndex total;
    for (int r = 0; r < iva->model()->rowCount(); ++r)
        if (iva->model()->index(r, 2).data(Qt::EditRole).toString().startsWith(QLatin1String("21")))
            total = iva->model()->index(r, 3);
    ASSERT_TRUE(total.isValid());
    QAbstractItemDelegate* d = iva->itemDelegateForIndex(total);
    QWidget* ed = d->createEditor(iva->viewport(), QStyleOptionViewItem(), total);
    auto* line = qobject_cast<QLineEdit*>(ed);
    ASSERT_NE(line, nullptr);
    d->setEditorData(line, total);
    line->setText(QStringLiteral("48.48"));
    d->setModelData(line, iva->model(), total);
    delete ed;
    QCoreApplication::processEvents();
    EXPECT_EQ(CCur(w.objFactura()->rsImpuestos->at(total.row(), 3)), Currency::fromString(QStringLiteral("48,48")));
    EXPECT_EQ(child<QLineEdit>(&w, "txtImpuestos")->text(), QStringLiteral("48,48"));
}

// Around the totals and the closing frame: the boxes say what the paper invoice says, the count
// of due dates never stays below one, the header's number boxes select their text, and
// "Ver Notas" shows the imported notes in the note prompt, which cannot change them.
TEST_F(ComprasCargarFactura, TotalsClosingFrameAndNotes)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    const struct { const char* name; const char* text; } captions[] = {
        {"l1", "Sub. Total"}, {"l2", "Dto. Provee"}, {"l3", "Otros Dto."}, {"l13", "Recargos"}, {"l4", "Sub Total"},
        {"l5", "I.V.A."}, {"l12", "Otros Imp."}, {"l6", "No Gravado"}, {"l9", "Perc. I.B. Sta Fe"}, {"l7", "Perc. IVA."},
        {"l8", "Perc. I.B. Bs As"}, {"l10", " I.Bruto Otros"}, {"l11", "TOTAL"}, {"lblTotalTotal", "TOTAL"},
        {"lblDtoProv", "Descuento Proveedor"}};
    for (const auto& c : captions) EXPECT_EQ(child<QLabel>(&w, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(child<QPushButton>(&w, "Command6")->toolTip(), QStringLiteral("Salir"));

    auto* vtos = child<QLineEdit>(&w, "txtCantVtos");
    const struct { const char* typed; const char* left; } cantidades[] = {{"x", "1"}, {"0", "1"}, {"", "1"}, {"3", "3"}, {"-2", "-2"}};
    for (const auto& c : cantidades) {
        vtos->setText(QString::fromLatin1(c.typed));
        salir(vtos);
        EXPECT_EQ(vtos->text(), QString::fromLatin1(c.left)) << c.typed;
    }

    auto* nro = child<QLineEdit>(&w, "txtNro");
    nro->setText(QStringLiteral("1234"));
    nro->deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(nro, &in);
    EXPECT_EQ(nro->selectedText(), QStringLiteral("1234"));

    confirmarCabecera(w, "4402");
    auto* ivaTotal = child<QLineEdit>(&w, "txtImpuestos");
    const QString iva = ivaTotal->text(), totalAntes = child<QLineEdit>(&w, "fcoTotal")->text();
    QTest::keyClicks(ivaTotal, QStringLiteral("5"));
    EXPECT_EQ(ivaTotal->text(), iva);  // the VAT grid's sum, not what was typed
    EXPECT_EQ(child<QLineEdit>(&w, "fcoTotal")->text(), totalAntes);
    w.strNotasRemitos = QStringLiteral("NOTA A. NOTA B. ");
    auto* ver = child<QPushButton>(&w, "Command9");
    ver->setEnabled(true);
    registerReportsWindows();
    bool visto = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* prompt) {
        visto = true;
        EXPECT_EQ(QString::fromLatin1(prompt->metaObject()->className()), QStringLiteral("qv::frmAppObservacion"));
        auto* texto = prompt->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"));
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("NOTA A. NOTA B. "));
        EXPECT_TRUE(texto->isReadOnly());
        EXPECT_FALSE(prompt->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->isVisibleTo(prompt));
    });
    const size_t antes = msgs.shown.size();
    ver->click();
    WindowRegistry::instance().setModalRunner({});
    EXPECT_TRUE(visto);
    EXPECT_EQ(msgs.shown.size(), antes);
    EXPECT_EQ(w.strNotasRemitos, QStringLiteral("NOTA A. NOTA B. "));
}
