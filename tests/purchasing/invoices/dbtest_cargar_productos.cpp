// The purchase invoice entry window's product look-ups (bar code, the supplier's code and the
// description with their match list) and the other discount and surcharge derived from a typed
// real subtotal, driven offscreen through the controls' names.
#include "../PurchasingFixture.h"
#include "BoxTyping.h"
#include "ReportCheck.h"
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// A total box read as the window reads it (grouped, with its decimals).
Currency montoDe(const QLineEdit* t)
{
    Currency c;
    EXPECT_TRUE(parseAmount(t->text(), &c)) << t->objectName().toStdString() << " " << t->text().toStdString();
    return c;
}

template <class T = QLineEdit> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// What leaving a box does, without depending on the window having the focus.
void salir(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

QStringList entradas(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

class ComprasCargarProductos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        // Bar codes for a listed product and for one supplier 7001 does not list; sale prices
        // that must never become a purchase price.
        exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '7790001', prdPrecio = 999 WHERE prdProductoId = 8001"));
        exec(QStringLiteral("UPDATE vel_productos SET prdBarcode = '7790003', prdPrecio = 888, prdPrecioCompra = 321 "
                            "WHERE prdProductoId = 8003"));
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        WindowRegistry::instance().clear();
        registerPurchasingWindows();
    }

    // Confirms a type-A header of supplier 7001, which opens the line strip.
    static void cabecera(frmCompraCargarFactura& w, const char* nro = "77")
    {
        w.show();
        auto* prov = child<QComboBox>(&w, "proProveedorId");
        prov->setCurrentIndex(prov->findData(7001));
        auto* tipo = child<QComboBox>(&w, "cboTipoDoc");
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("A")));
        child(&w, "txtPtoVta")->setText(QStringLiteral("5"));
        child(&w, "txtNro")->setText(QString::fromLatin1(nro));
        child<QComboBox>(&w, "cboTipo")->setCurrentIndex(0);
        child<QPushButton>(&w, "Command1")->click();
        ASSERT_FALSE(child<QGroupBox>(&w, "Frame1")->isEnabled());
    }
    // One line of 1000 added: CABLE 4 MM, no discounts.
    static void lineaDeMil(frmCompraCargarFactura& w)
    {
        w.ProductoId = 8002;
        child(&w, "txtCod")->setText(QStringLiteral("CA0002"));
        child(&w, "txtProd")->setText(QStringLiteral("CABLE 4 MM"));
        child(&w, "txtPrecio")->setText(QStringLiteral("1000"));
        child(&w, "TXTCANT")->setText(QStringLiteral("1"));
        w.calculaTotalRenglon();
        child<QPushButton>(&w, "cmdAgrContac")->click();
    }
};

} // namespace

TEST_F(ComprasCargarProductos, TypedSearchesFillTheMatchListFromTheirThreshold)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    auto* lista = child<QListWidget>(&w, "cboProd");
    const QString cable25 = QStringLiteral("CABLE 2,5 MM"), cable4 = QStringLiteral("CABLE 4 MM");
    // Each step types into a box emptied first; the list is what the last search left.
    struct Paso {
        const char* campo;
        const char* texto;
        bool visible;
        QStringList lista;
    } pasos[] = {
        {"txtCodPrv", "C", false, {}},  // one character: no search
        {"txtCodPrv", "C2", true, {QStringLiteral("C25 - CABLE 2,5 MM")}},
        {"txtCodPrv", "ZZ", false, {}},
        {"txtProd", "CA", false, {}},  // two characters: no search
        {"txtProd", "CAB", true, {cable25, cable4}},
        {"txtProd", "XY", true, {cable25, cable4}},  // too short: the list stays as it was
        {"txtProd", "LAM", false, {}},  // a product of another supplier only
    };
    for (const Paso& p : pasos) {
        auto* campo = child(&w, p.campo);
        campo->clear();
        QTest::keyClicks(campo, QString::fromLatin1(p.texto));
        EXPECT_EQ(lista->isVisibleTo(&w), p.visible) << p.campo << " " << p.texto;
        EXPECT_EQ(entradas(lista), p.lista) << p.campo << " " << p.texto;
        EXPECT_EQ(lista->currentRow(), -1) << "a search selects nothing";
    }
    EXPECT_EQ(w.ProductoId, 0);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ComprasCargarProductos, ChoosingFromTheListFillsTheStripAndAddsTheLine)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    auto* lista = child<QListWidget>(&w, "cboProd");
    auto* prod = child(&w, "txtProd");
    QTest::keyClicks(prod, QStringLiteral("CAB"));
    ASSERT_EQ(lista->count(), 2);

    // Moving onto an entry fills the strip with the supplier's price and discounts:
    // 500 less 10 % and 5 %; the description keeps what was typed.
    lista->setCurrentRow(0);
    EXPECT_EQ(child(&w, "txtCod")->text(), QStringLiteral("CA0001"));
    EXPECT_EQ(child(&w, "txtPrecio")->text(), QStringLiteral("500,00"));
    EXPECT_EQ(child(&w, "dto1")->text(), QStringLiteral("10"));
    EXPECT_EQ(child(&w, "dto2")->text(), QStringLiteral("5"));
    EXPECT_EQ(child(&w, "txtPrecioU")->text(), QStringLiteral("427,50"));
    EXPECT_EQ(child(&w, "txtCodPrv")->text(), QStringLiteral("C25"));
    EXPECT_EQ(w.ProductoId, 8001);
    EXPECT_EQ(prod->text(), QStringLiteral("CAB"));

    // Escape or a typed letter in the list chooses nothing and leaves it open.
    QTest::keyClick(lista, Qt::Key_Escape);
    QTest::keyClick(lista, Qt::Key_X);
    EXPECT_TRUE(lista->isVisibleTo(&w));
    EXPECT_EQ(prod->text(), QStringLiteral("CAB"));
    // Enter chooses it: the description and the id, the list hidden.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(prod->text(), QStringLiteral("CABLE 2,5 MM"));
    EXPECT_FALSE(lista->isVisibleTo(&w));
    child(&w, "TXTCANT")->setText(QStringLiteral("2"));
    child<QPushButton>(&w, "cmdAgrContac")->click();
    ASSERT_EQ(w.objFactura()->getProductosCount(), 1);
    const Recordset& r = *w.objFactura()->rsProductos;
    EXPECT_EQ(CLng(r.at(0, r.fieldIndex(QStringLiteral("ID")))), 8001);
    EXPECT_EQ(CStr(r.at(0, r.fieldIndex(QStringLiteral("Descripcion")))), QStringLiteral("CABLE 2,5 MM"));
    EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Precio")))), Currency::fromString(QStringLiteral("427,5")));

    // A double click chooses too: the code normalised, the description of the entry.
    QTest::keyClicks(prod, QStringLiteral("CAB"));
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    emit lista->itemDoubleClicked(lista->item(1));
    EXPECT_EQ(child(&w, "txtCod")->text(), QStringLiteral("CA0002"));
    EXPECT_EQ(prod->text(), QStringLiteral("CABLE 4 MM"));
    EXPECT_EQ(w.ProductoId, 8002);
    EXPECT_FALSE(lista->isVisibleTo(&w));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ComprasCargarProductos, BarCodeChoosesTheProductOrEmptiesTheStrip)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    struct Caso {
        const char* barra;
        int id;
        const char* cod, *prod, *codPrv, *precio, *dto1, *precioU, *barraDespues;
    } casos[] = {
        // listed by the supplier: its price and discounts, never the sale price (999)
        {"7790001", 8001, "CA0001", "CABLE 2,5 MM", "C25", "500,00", "10", "427,50", "7790001"},
        // not listed by this supplier: the purchase price, no discounts, no supplier code
        {"7790003", 8003, "LU0001", "LAMPARA LED", "", "321,00", "0", "321,00", "7790003"},
        // unknown: the product, its code, price and quantity are emptied
        {"0000000", 0, "", "", "C25", "500", "10", "0", ""},
    };
    for (const Caso& c : casos) {
        // Start from another product, so that a stale one would show.
        w.ProductoId = 8002;
        child(&w, "txtCod")->setText(QStringLiteral("CA0002"));
        child(&w, "txtProd")->setText(QStringLiteral("CABLE 4 MM"));
        child(&w, "txtCodPrv")->setText(QStringLiteral("C25"));
        child(&w, "txtPrecio")->setText(QStringLiteral("500"));
        child(&w, "dto1")->setText(QStringLiteral("10"));
        child(&w, "TXTCANT")->setText(QStringLiteral("3"));
        auto* barra = child(&w, "txtBarCode");
        barra->setText(QString::fromLatin1(c.barra));
        salir(barra);
        EXPECT_EQ(w.ProductoId, c.id) << c.barra;
        EXPECT_EQ(child(&w, "txtCod")->text(), QString::fromLatin1(c.cod)) << c.barra;
        EXPECT_EQ(child(&w, "txtProd")->text(), QString::fromLatin1(c.prod)) << c.barra;
        EXPECT_EQ(child(&w, "txtCodPrv")->text(), QString::fromLatin1(c.codPrv)) << c.barra;
        EXPECT_EQ(child(&w, "txtPrecio")->text(), QString::fromLatin1(c.precio)) << c.barra;
        EXPECT_EQ(child(&w, "dto1")->text(), QString::fromLatin1(c.dto1)) << c.barra;
        EXPECT_EQ(child(&w, "txtPrecioU")->text(), QString::fromLatin1(c.precioU)) << c.barra;
        EXPECT_EQ(barra->text(), QString::fromLatin1(c.barraDespues)) << c.barra;
    }
    EXPECT_EQ(child(&w, "TXTCANT")->text(), QStringLiteral("0"));
    // With no product chosen the strip adds nothing.
    child<QPushButton>(&w, "cmdAgrContac")->click();
    EXPECT_EQ(w.objFactura()->getProductosCount(), 0);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ComprasCargarProductos, CodeFieldTakesCodeCharactersOnly)
{
    frmCompraCargarFactura w;
    cabecera(w);
    auto* cod = child(&w, "txtCod");
    QTest::keyClicks(cod, QStringLiteral("Ab 1-2./_[3"));
    EXPECT_EQ(cod->text(), QStringLiteral("Ab12_[3"));
}

TEST_F(ComprasCargarProductos, DiscountAndSurchargeFromTheRealSubtotal)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    lineaDeMil(w);
    ASSERT_EQ(montoDe(child(&w, "fcoMonto")), Currency(1000));
    EXPECT_EQ(child(&w, "fcoMonto")->text(), QStringLiteral("1.000,00"));  // grouped, as the grids show amounts

    const QString tope = QStringLiteral("El descuento no puede superar el 100%");
    struct Caso {
        const char* campo;
        const char* texto;
        const char* realDto, *importe, *dto, *realRec, *rec;
        const char* mensaje;  // nullptr: none
    } casos[] = {
        {"txtSubTotalRealDto", "950", "950", "50,00", "5,00", "0", "0", nullptr},
        {"txtSubTotalRealDto", "1.050", "1.050", "-50,00", "-5,00", "0", "0", nullptr},  // refused when added
        {"txtSubTotalRealDto", "-10", "0", "0", "0", "0", "0", "El descuento no puede superar el 100%"},
        {"txtSubTotalRealDto", "abc", "0", "0", "0", "0", "0", nullptr},  // nothing derived from letters
        {"txtSubTotalRealDto", "", "0", "0", "0", "0", "0", nullptr},
        {"txtDtoImporte", "250", "0", "250", "25,00", "0", "0", nullptr},
        {"txtDtoImporte", "1000", "0", "0", "0", "0", "0", "El descuento no puede superar el 100%"},
        {"txtDtoImporte", "1200", "0", "0", "0", "0", "0", "El descuento no puede superar el 100%"},
        {"txtDto", "12,5", "0", "125,00", "12,5", "0", "0", nullptr},
        {"txtDto", "100", "0", "0", "0", "0", "0", "El descuento no puede superar el 100%"},
        {"txtSubTotalReal", "1050", "0", "0", "0", "1050", "50,00", nullptr},
        {"txtSubTotalReal", "950,5", "0", "0", "0", "950,5", "-49,50", nullptr},
        {"txtSubTotalReal", "x", "0", "0", "0", "0", "0", nullptr},
    };
    for (const Caso& c : casos) {
        for (const char* n : {"txtSubTotalRealDto", "txtDtoImporte", "txtDto", "txtSubTotalReal", "txtRec"})
            child(&w, n)->setText(QStringLiteral("0"));
        const size_t antes = msgs.shown.size();
        auto* campo = child(&w, c.campo);
        if (QByteArray(c.campo) == "txtDto") {
            // The percentage typed as a clerk types it: one refused gives the box back what it had.
            qvtest::typeIntoBox(campo, QString::fromLatin1(c.texto));
        } else {
            campo->setText(QString::fromLatin1(c.texto));
            salir(campo);
        }
        EXPECT_EQ(child(&w, "txtSubTotalRealDto")->text(), QString::fromLatin1(c.realDto)) << c.campo << " " << c.texto;
        EXPECT_EQ(child(&w, "txtDtoImporte")->text(), QString::fromLatin1(c.importe)) << c.campo << " " << c.texto;
        EXPECT_EQ(child(&w, "txtDto")->text(), QString::fromLatin1(c.dto)) << c.campo << " " << c.texto;
        EXPECT_EQ(child(&w, "txtSubTotalReal")->text(), QString::fromLatin1(c.realRec)) << c.campo << " " << c.texto;
        EXPECT_EQ(child(&w, "txtRec")->text(), QString::fromLatin1(c.rec)) << c.campo << " " << c.texto;
        if (c.mensaje) {
            ASSERT_EQ(msgs.shown.size(), antes + 1) << c.campo << " " << c.texto;
            EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(msgs.shown.back().icon, vbCritical);
        } else {
            EXPECT_EQ(msgs.shown.size(), antes) << c.campo << " " << c.texto;
        }
    }

    // 950 against 1000 records a 5 % discount; the boxes go back to 0.
    child(&w, "txtDescrip")->setText(QStringLiteral("Ajuste factura"));
    auto* realDto = child(&w, "txtSubTotalRealDto");
    realDto->setText(QStringLiteral("950"));
    salir(realDto);
    child<QPushButton>(&w, "Command3")->click();
    EXPECT_EQ(montoDe(child(&w, "fcoDtoGeneral")), Currency(50));
    EXPECT_EQ(montoDe(child(&w, "fcoMonto")), Currency(950));
    for (const char* n : {"txtDto", "txtDtoImporte", "txtSubTotalRealDto"}) EXPECT_EQ(child(&w, n)->text(), QStringLiteral("0")) << n;

    // A real subtotal above the subtotal gives a negative percentage, which is not added; a
    // percentage of 100 or more typed straight into the box is refused when added too.
    const Currency dtoAntes = montoDe(child(&w, "fcoDtoGeneral"));
    child(&w, "txtDescrip")->setText(QStringLiteral("Otro"));
    realDto->setText(QStringLiteral("1000"));
    salir(realDto);
    child<QPushButton>(&w, "Command3")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El descuento debe ser mayor que 0"));
    child(&w, "txtDto")->setText(QStringLiteral("150"));
    child<QPushButton>(&w, "Command3")->click();
    EXPECT_EQ(msgs.shown.back().text, tope);
    EXPECT_EQ(montoDe(child(&w, "fcoDtoGeneral")), dtoAntes);

    // A real subtotal of 1000 against 950 in the surcharge row: a surcharge of 50.
    child(&w, "txtRecargo")->setText(QStringLiteral("Flete"));
    auto* realRec = child(&w, "txtSubTotalReal");
    realRec->setText(QStringLiteral("1000"));
    salir(realRec);
    EXPECT_EQ(child(&w, "txtRec")->text(), QStringLiteral("50,00"));
    child<QPushButton>(&w, "Command7")->click();
    EXPECT_EQ(montoDe(child(&w, "txtRecargosFinal")), Currency(50));
    EXPECT_EQ(realRec->text(), QStringLiteral("0"));
}

TEST_F(ComprasCargarProductos, RealSubtotalOverAZeroSubtotalIsRefused)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    ASSERT_EQ(child(&w, "fcoMonto")->text(), QStringLiteral("0,00"));
    struct Caso {
        const char* campo;
        const char* mensaje;
    } casos[] = {
        {"txtSubTotalRealDto", "El subtotal de la factura es 0: no se puede calcular el descuento"},
        {"txtDtoImporte", "El subtotal de la factura es 0: no se puede calcular el descuento"},
        {"txtSubTotalReal", "El subtotal de la factura es 0: no se puede calcular el recargo"},
    };
    for (const Caso& c : casos) {
        auto* campo = child(&w, c.campo);
        campo->setText(QStringLiteral("950"));
        salir(campo);
        ASSERT_FALSE(msgs.shown.empty()) << c.campo;
        EXPECT_EQ(msgs.shown.back().text, QString::fromUtf8(c.mensaje)) << c.campo;
        EXPECT_EQ(campo->text(), QStringLiteral("0")) << c.campo;
        for (const char* n : {"txtDto", "txtRec"}) EXPECT_EQ(child(&w, n)->text(), QStringLiteral("0")) << c.campo << " " << n;
    }
}

TEST_F(ComprasCargarProductos, PanelsFoldAsAnAccordion)
{
    frmCompraCargarFactura w;
    w.show();
    auto* lineas = child<QWidget>(&w, "pnlProductos_0");
    auto* ajustes = child<QWidget>(&w, "pnlProductos_1");
    EXPECT_TRUE(lineas->isVisibleTo(&w));
    EXPECT_FALSE(ajustes->isVisibleTo(&w));
    auto dobleClick = [](QWidget* panel) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &e);
    };
    dobleClick(child<QGroupBox>(&w, "frmProductos_1"));
    EXPECT_FALSE(lineas->isVisibleTo(&w));
    EXPECT_TRUE(ajustes->isVisibleTo(&w));
    dobleClick(child<QGroupBox>(&w, "frmProductos_0"));
    EXPECT_TRUE(lineas->isVisibleTo(&w));
    EXPECT_FALSE(ajustes->isVisibleTo(&w));
}

// A typed code is the line's product as a scanned bar code is: the supplier's price and discounts,
// the product's own purchase price when the supplier does not list it, an empty strip when no
// product has it; never the price of a product picked before and not added.
TEST_F(ComprasCargarProductos, TypedCodeTakesTheSuppliersPriceOfThatProduct)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    struct Caso {
        const char* cod;
        int id;
        const char* prod, *codPrv, *precio, *dto1, *dto2, *precioU;
    } casos[] = {
        {"CA0001", 8001, "CABLE 2,5 MM", "C25", "500,00", "10", "5", "427,50"},
        {"LU0001", 8003, "LAMPARA LED", "", "321,00", "0", "0", "321,00"},
        {"ZZ0099", 0, "", "", "0", "0", "0", "0,00"},
    };
    auto* lista = child<QListWidget>(&w, "cboProd");
    auto* cod = child(&w, "txtCod");
    for (const Caso& c : casos) {
        // Another product picked from the match list and not added: its price and discounts show.
        child(&w, "txtProd")->clear();
        QTest::keyClicks(child(&w, "txtProd"), QStringLiteral("CAB"));
        ASSERT_EQ(lista->count(), 2);
        lista->setCurrentRow(1);
        ASSERT_EQ(w.ProductoId, 8002);
        ASSERT_EQ(child(&w, "dto1")->text(), QStringLiteral("3"));
        // The supplier's price in the amount format, as the strip's net beside it.
        ASSERT_EQ(child(&w, "txtPrecio")->text(), QStringLiteral("1.000,00"));
        cod->setFocus();
        cod->selectAll();
        QTest::keyClicks(cod, QString::fromLatin1(c.cod));
        salir(cod);
        EXPECT_EQ(w.ProductoId, c.id) << c.cod;
        EXPECT_EQ(child(&w, "txtProd")->text(), QString::fromLatin1(c.prod)) << c.cod;
        EXPECT_EQ(child(&w, "txtCodPrv")->text(), QString::fromLatin1(c.codPrv)) << c.cod;
        EXPECT_EQ(child(&w, "txtPrecio")->text(), QString::fromLatin1(c.precio)) << c.cod;
        EXPECT_EQ(child(&w, "dto1")->text(), QString::fromLatin1(c.dto1)) << c.cod;
        EXPECT_EQ(child(&w, "dto2")->text(), QString::fromLatin1(c.dto2)) << c.cod;
        EXPECT_EQ(child(&w, "txtPrecioU")->text(), QString::fromLatin1(c.precioU)) << c.cod;
    }
    // The typed product is the one added, at the supplier's price.
    cod->setText(QStringLiteral("CA0001"));
    salir(cod);
    child(&w, "TXTCANT")->setText(QStringLiteral("2"));
    child<QPushButton>(&w, "cmdAgrContac")->click();
    ASSERT_EQ(w.objFactura()->getProductosCount(), 1);
    const Recordset& r = *w.objFactura()->rsProductos;
    EXPECT_EQ(CLng(r.at(0, r.fieldIndex(QStringLiteral("ID")))), 8001);
    EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Precio")))), Currency::fromString(QStringLiteral("427,5")));
    EXPECT_TRUE(msgs.shown.empty());
}

// "Otros Descuentos": an amount of 100 % or more of the subtotal is refused in words, and the
// discount stays as it was: its percentage, its amount and the real subtotal keep what they held,
// so that "Cargar" still records the 5 % typed before.
TEST_F(ComprasCargarProductos, OtherDiscountAmountOfTheWholeSubtotalKeepsEveryBox)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    lineaDeMil(w);
    ASSERT_EQ(montoDe(child(&w, "fcoMonto")), Currency(1000));
    child(&w, "txtDescrip")->setText(QStringLiteral("Ajuste"));
    qvtest::typeIntoBox(child(&w, "txtDto"), QStringLiteral("5"));
    ASSERT_EQ(child(&w, "txtDtoImporte")->text(), QStringLiteral("50,00"));
    for (const char* importe : {"1500", "1000"}) {
        SCOPED_TRACE(importe);
        msgs.shown.clear();
        qvtest::typeIntoBox(child(&w, "txtDtoImporte"), QString::fromLatin1(importe));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El descuento no puede superar el 100%"));
        EXPECT_EQ(child(&w, "txtDto")->text(), QStringLiteral("5"));
        EXPECT_EQ(child(&w, "txtDtoImporte")->text(), QStringLiteral("50,00"));
        EXPECT_EQ(child(&w, "txtSubTotalRealDto")->text(), QStringLiteral("0"));
    }
    child<QPushButton>(&w, "Command3")->click();
    EXPECT_EQ(montoDe(child(&w, "fcoDtoGeneral")), Currency(50));
    EXPECT_EQ(montoDe(child(&w, "fcoMonto")), Currency(950));
}

// The strip after a refused quantity: "+" adds the quantity the box holds times the price, as
// leaving the box shows it, never the amount an earlier step left; a valid quantity typed after
// the refusal is what the line shows, stores and prints.
TEST_F(ComprasCargarProductos, StripLineAfterARefusedQuantityIsItsQuantityTimesItsPrice)
{
    struct Caso {
        const char* nro;
        const char* valida;  // nullptr: "+" right after the refusal
        const char* total;
        bool sinSalir;  // the valid quantity typed and "+" pressed by its own activation, the box never left
        const char* dto = nullptr;  // then this discount typed the same way, the box never left
    };
    for (const Caso& c : {Caso{"81", nullptr, nullptr, false}, Caso{"82", "3", "963,00", false}, Caso{"83", "3", "963,00", true},
                          Caso{"84", "3", "866,70", false, "10"}}) {
        SCOPED_TRACE(std::string(c.valida ? c.valida : "+") + (c.sinSalir ? " sin salir" : "") + (c.dto ? " con dto" : ""));
        auto msgs = std::make_unique<MessageRecorder>();
        frmCompraCargarFactura w;
        cabecera(w, c.nro);
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        auto* cod = child(&w, "txtCod");
        cod->setFocus();
        QTest::keyClicks(cod, QStringLiteral("LU0001"));
        salir(cod);
        ASSERT_EQ(w.ProductoId, 8003);
        auto* cant = child(&w, "TXTCANT");
        qvtest::typeIntoBox(cant, QStringLiteral("1"));
        ASSERT_EQ(child(&w, "TXTTOTAL")->text(), QStringLiteral("321,00"));
        msgs.reset();
        // The refusal's message takes the focus while it is up, as on screen.
        EXPECT_EQ(qvtest::typeKeysUnderModalMessages(cant, &w, "-5").size(), 1u);
        msgs = std::make_unique<MessageRecorder>();
        if (c.valida && !c.sinSalir) {
            qvtest::typeIntoBox(cant, QString::fromLatin1(c.valida));
            if (!c.dto) EXPECT_EQ(child(&w, "TXTTOTAL")->text(), QString::fromLatin1(c.total));
        }
        if (c.sinSalir || c.dto) {
            QLineEdit* caja = c.dto ? child(&w, "dto1") : cant;
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(c.dto ? c.dto : c.valida));
            child<QPushButton>(&w, "cmdAgrContac")->click();
        } else {
            QTest::mouseClick(child<QPushButton>(&w, "cmdAgrContac"), Qt::LeftButton);
        }
        QApplication::processEvents();
        const Recordset& r = *w.objFactura()->rsProductos;
        if (!c.valida) {
            // Nothing at 0,00 and nothing at the earlier "1 x 321,00": what the box holds, at its price.
            for (int i = 0; i < r.RecordCount(); ++i) {
                const Currency q = CCur(r.at(i, r.fieldIndex(QStringLiteral("Cantidad"))));
                EXPECT_GT(q, Currency());
                EXPECT_EQ(CCur(r.at(i, r.fieldIndex(QStringLiteral("Sub. Total")))), q * Currency(321));
            }
            continue;
        }
        ASSERT_EQ(r.RecordCount(), 1);
        Currency esperado;
        ASSERT_TRUE(parseAmount(QString::fromLatin1(c.total), &esperado));
        EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Sub. Total")))), esperado);
        child<QPushButton>(&w, "cmdGuardar")->click();
        child<QPushButton>(&w, "Command4")->click();
        const int id = TestDb::scalar(QStringLiteral("SELECT MAX(fcoFacturaCompraId) FROM vel_facturacompra")).toInt();
        ASSERT_GT(id, 0) << msgs->said();
        EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rfcSubTotal FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = ?"), {id})),
                  esperado);
        qvtest::ShippedReports shipped;
        const QString texto = qvtest::shippedReportText(QStringLiteral("rptComprasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
        const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("LAMPARA"));
        ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
        EXPECT_TRUE(lineas[0].contains(QStringLiteral("321,00"))) << lineas[0].toStdString();
        EXPECT_TRUE(lineas[0].endsWith(QString::fromLatin1(c.total))) << lineas[0].toStdString();
    }
}

// A line discount of 100 % or more is refused in words when its box is left: the box gets back
// what it had and the strip never shows a negative net price or total; "+" adds what it shows.
TEST_F(ComprasCargarProductos, ALineDiscountOfAHundredOrMoreIsRefusedAndTheStripKeepsItsTotal)
{
    frmCompraCargarFactura w;
    cabecera(w, "91");
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // The clerk is in the box typed: the focus comes into it, then leaves it.
    auto teclear = [&](const char* caja, const QString& texto) {
        child(&w, caja)->setFocus();
        qvtest::typeIntoBox(child(&w, caja), texto);
    };
    teclear("txtCod", QStringLiteral("LU0001"));
    ASSERT_EQ(w.ProductoId, 8003);
    teclear("TXTCANT", QStringLiteral("2"));
    teclear("dto1", QStringLiteral("10"));
    ASSERT_EQ(child(&w, "TXTTOTAL")->text(), QStringLiteral("577,80"));
    const struct {
        const char* caja;
        const char* texto;
        const char* queda;
    } casos[] = {{"dto1", "150", "10"}, {"dto1", "100", "10"}, {"dto3", "100", "0"}, {"dto5", "250,5", "0"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.caja) + " " + k.texto);
        MessageRecorder msgs;
        teclear(k.caja, QString::fromLatin1(k.texto));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El descuento no puede superar el 100%"));
        EXPECT_EQ(child(&w, k.caja)->text(), QString::fromLatin1(k.queda));
        EXPECT_EQ(child(&w, "txtPrecioU")->text(), QStringLiteral("288,90"));
        EXPECT_EQ(child(&w, "TXTTOTAL")->text(), QStringLiteral("577,80"));
    }
    MessageRecorder msgs;
    child<QPushButton>(&w, "cmdAgrContac")->click();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.said();
    const Recordset& r = *w.objFactura()->rsProductos;
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Sub. Total")))), Currency::fromString(QStringLiteral("577.80")));
    EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Dto1")))), Currency(10));
}

// A price and discount typed over the supplier's survive the code box left with the same
// product's code (typed again, or entered and left by the click on "+"): the line is shown,
// stored and printed at them. Another code loads its product, and after the line the same code
// loads the supplier's figures afresh.
TEST_F(ComprasCargarProductos, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedFigures)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w);
    QApplication::setActiveWindow(&w);
    auto* cod = child(&w, "txtCod");
    auto tipear = [&](QLineEdit* box, const char* t) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(t));
        salir(box);
    };
    tipear(cod, "LU0001");
    ASSERT_EQ(w.ProductoId, 8003);
    tipear(child(&w, "TXTCANT"), "2");
    tipear(child(&w, "txtPrecio"), "300");
    tipear(child(&w, "dto1"), "10");
    tipear(cod, "CA0001");
    EXPECT_EQ(child(&w, "txtPrecio")->text(), QStringLiteral("500,00"));
    tipear(cod, "LU0001");
    EXPECT_EQ(child(&w, "txtPrecio")->text(), QStringLiteral("321,00"));
    EXPECT_EQ(child(&w, "dto1")->text(), QStringLiteral("0"));
    tipear(child(&w, "TXTCANT"), "2");
    tipear(child(&w, "txtPrecio"), "300");
    tipear(child(&w, "dto1"), "10");
    tipear(cod, "LU001");
    EXPECT_EQ(cod->text(), QStringLiteral("LU0001"));
    EXPECT_EQ(montoDe(child(&w, "txtPrecio")), Currency(300));
    EXPECT_EQ(child(&w, "dto1")->text(), QStringLiteral("10"));
    EXPECT_EQ(child(&w, "TXTTOTAL")->text(), QStringLiteral("540,00"));
    cod->setFocus();
    QTest::mouseClick(child<QPushButton>(&w, "cmdAgrContac"), Qt::LeftButton);
    QApplication::processEvents();
    const Recordset& r = *w.objFactura()->rsProductos;
    ASSERT_EQ(r.RecordCount(), 1) << msgs.said();
    EXPECT_EQ(CCur(r.at(0, r.fieldIndex(QStringLiteral("Sub. Total")))), Currency(540));
    tipear(cod, "LU0001");
    EXPECT_EQ(child(&w, "txtPrecio")->text(), QStringLiteral("321,00"));
    cod->clear();
    child<QPushButton>(&w, "cmdGuardar")->click();
    child<QPushButton>(&w, "Command4")->click();
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(fcoFacturaCompraId) FROM vel_facturacompra")).toInt();
    ASSERT_GT(id, 0) << msgs.said();
    EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT rfcSubTotal FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = ?"), {id})),
              Currency(540));
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptComprasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
    QStringList lineas;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("LAMPARA"))) lineas << l.simplified();
    ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
    EXPECT_TRUE(lineas[0].contains(QStringLiteral("300,00"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("540,00"))) << lineas[0].toStdString();
}

// An invoice of two VAT rates typed line by line prints each rate with its net and its VAT as
// stored, above the totals (the print had one "I.V.A." line for both).
TEST_F(ComprasCargarProductos, AnInvoiceOfTwoRatesPrintsEachRateAsStored)
{
    MessageRecorder msgs;
    frmCompraCargarFactura w;
    cabecera(w, "92");
    QApplication::setActiveWindow(&w);
    auto* cod = child(&w, "txtCod");
    auto tipear = [&](QLineEdit* box, const char* t) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(t));
        salir(box);
    };
    const struct { const char* codigo; int producto; const char* precio; } lineas[] = {{"LU0001", 8003, "100"}, {"CA0002", 8002, "300"}};
    for (const auto& l : lineas) {
        tipear(cod, l.codigo);
        ASSERT_EQ(w.ProductoId, l.producto);
        tipear(child(&w, "TXTCANT"), "1");
        tipear(child(&w, "txtPrecio"), l.precio);
        QTest::mouseClick(child<QPushButton>(&w, "cmdAgrContac"), Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_EQ(w.objFactura()->rsProductos->RecordCount(), 2) << msgs.said();
    child<QPushButton>(&w, "cmdGuardar")->click();
    child<QPushButton>(&w, "Command4")->click();
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(fcoFacturaCompraId) FROM vel_facturacompra")).toInt();
    ASSERT_GT(id, 0) << msgs.said();
    // Two rates stored, each with its net and its VAT; the print shows each as stored.
    const Recordset filas = TestDb::admin().query(
        QStringLiteral("SELECT i.impDesc, x.ifcBase, x.ifcTotal FROM vel_facturacompraimpuesto x JOIN vel_impuestos i "
                       "ON i.impImpuestoId = x.impImpuestoId WHERE x.fcoFacturaCompraId = ? AND x.ifcTotal <> 0 ORDER BY i.impAlicuota DESC"),
        {id});
    ASSERT_EQ(filas.RecordCount(), 2);
    const auto importe = [](const QVariant& v) { return formatNumber(Currency::fromString(v.toString()), 2); };
    QStringList esperadas;
    for (int r = 0; r < filas.RecordCount(); ++r)
        esperadas << QStringLiteral("%1 %2 %3").arg(filas.at(r, 0).toString(), importe(filas.at(r, 1)), importe(filas.at(r, 2)));
    EXPECT_EQ(esperadas.front().left(8), QStringLiteral("IVA 21% "));
    EXPECT_TRUE(esperadas.back().startsWith(QStringLiteral("IVA 10,5% ")));
    esperadas << QStringLiteral("I.V.A.: ") + importe(TestDb::scalar(QStringLiteral("SELECT fcoImpuestos FROM vel_facturacompra WHERE fcoFacturaCompraId = ?"), {id}));
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptComprasFactura.rpt"), {{QStringLiteral("intPedidoId"), id}});
    for (const QString& fila : esperadas) {
        bool hallada = false;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.simplified().endsWith(fila)) hallada = true;
        EXPECT_TRUE(hallada) << fila.toStdString() << "\n" << texto.toStdString();
    }
}
