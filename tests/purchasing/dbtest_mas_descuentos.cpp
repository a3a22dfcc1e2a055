// The purchase order's "Mas Descuentos" as a clerk types them, from the menu: the further
// discounts come off the supplier's price once (1.000 less 10+5 is 855,00 a unit), the price box
// keeps the supplier's price, and the strip, the grid, what is stored and what is printed are
// one computation; a net price typed in its box is the new list price.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "PurchasingFixture.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void elegir(QComboBox* cbo, int id)
{
    for (int i = 0; i < cbo->count(); ++i)
        if (cbo->itemData(i, Qt::UserRole).toInt() == id) cbo->setCurrentIndex(i);
}

// Keys typed into a box that has the focus, then Tab: the focus goes on as the form moves it.
void teclearYTab(QLineEdit* box, const QString& texto)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, texto);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

class MasDescuentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        asBuyer();
        // Product 8002 at the supplier's 1.000, with no discounts of its own.
        exec(QStringLiteral("UPDATE vel_productoproveedor SET prpDto = 0 WHERE prdProductoId = 8002"));
    }
};

} // namespace

TEST_F(MasDescuentos, TypedFurtherDiscountsComeOffOnceAndTheSupplierPriceStays)
{
    qvtest::MessageRecorder msgs;
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmCompraCargarNotaPedidoConDatos"));
    ASSERT_TRUE(w);
    auto* f = qobject_cast<frmCompraCargarNotaPedidoConDatos*>(w.data());
    ASSERT_NE(f, nullptr);
    f->vAccion = 1;
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    elegir(child<QComboBox>(f, "cboProveedores"), 7001);
    child<QPushButton>(f, "Command1")->click();
    QApplication::processEvents();

    auto* precioU = child<QLineEdit>(f, "txtPrecioU");
    auto* precio = child<QLineEdit>(f, "txtPrecio");
    auto* otros = child<QLineEdit>(f, "txtOtrosDto");
    auto* cantidad = child<QLineEdit>(f, "txtCantidad");
    qvtest::typeIntoBox(child<QLineEdit>(f, "txtCod"), QStringLiteral("CA0002"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));
    // "10+5", Tab: the focus passes through the net price on to the quantity.
    teclearYTab(otros, QStringLiteral("10+5"));
    EXPECT_EQ(f->focusWidget(), cantidad);
    EXPECT_EQ(otros->text(), QStringLiteral("10+5+"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));
    EXPECT_EQ(precio->text(), QStringLiteral("855,00"));
    teclearYTab(cantidad, QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(f, "txtSubTotalReng")->text(), QStringLiteral("1.710,00"));
    // Tab round again through the same boxes changes nothing.
    teclearYTab(otros, QStringLiteral("10+5+"));
    EXPECT_EQ(precio->text(), QStringLiteral("855,00"));
    EXPECT_EQ(CCur(precioU->text()), Currency(1000));

    child<QPushButton>(f, "Command4")->click();  // "Cargar"
    QApplication::processEvents();
    const Recordset& t = *f->orden()->getRSProductos();
    int fila = -1;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.at(r, 0).toInt() == 8002) fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(CStr(t.at(fila, t.fieldIndex(QStringLiteral("Precio")))), QStringLiteral("855,00"));
    EXPECT_EQ(CStr(t.at(fila, t.fieldIndex(QStringLiteral("Sub Total")))), QStringLiteral("1710,00"));
    EXPECT_EQ(CCur(t.at(fila, t.fieldIndex(QStringLiteral("Precio $")))), Currency(1000));

    // Saved: the supplier's price, the net and the amount as shown.
    child<QPushButton>(f, "cmdGuardar")->click();
    QApplication::processEvents();
    auto* motivo = child<QComboBox>(f, "cboPedidoPor");
    motivo->setCurrentIndex(motivo->count() > 1 ? 1 : 0);
    child<QPushButton>(f, "Command2")->click();
    QApplication::processEvents();
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra")).toInt();
    ASSERT_GT(id, 0) << (msgs.shown.empty() ? std::string() : msgs.shown.back().text.toStdString());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(rocPrecio, ' ', rocDtoReng, ' ', rocPrecioConDto, ' ', rocTotal) "
                                            "FROM vel_renglonordcompra WHERE odcOrdenCompraId = ? AND prdProductoId = 8002"),
                             {id})
                  .toString(),
              QStringLiteral("1000.0000 10+5+ 855.0000 1710.0000"));
    // Printed so.
    qvtest::ShippedReports shipped;
    const QString texto = qvtest::shippedReportText(QStringLiteral("rptCompraOrdenDeCompra.rpt"), {{QStringLiteral("intPedidoId"), id}});
    const QStringList lineas = qvtest::printedLines(texto, QStringLiteral("CABLE 4 MM"));
    ASSERT_EQ(lineas.size(), 1) << texto.toStdString();
    // (the print shows the supplier's price, the discounts and the amount)
    EXPECT_TRUE(lineas[0].contains(QStringLiteral(" 2 1.000,00 10+5 1.710,00"))) << lineas[0].toStdString();
    EXPECT_FALSE(lineas[0].contains(QStringLiteral("855,00 "))) << lineas[0].toStdString();
    if (w) w->close();
}

TEST_F(MasDescuentos, ANetPriceTypedIsTheNewListPrice)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarNotaPedidoConDatos f;
    f.vAccion = 1;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    elegir(child<QComboBox>(&f, "cboProveedores"), 7001);
    child<QPushButton>(&f, "Command1")->click();
    qvtest::typeIntoBox(child<QLineEdit>(&f, "txtCod"), QStringLiteral("CA0002"));
    teclearYTab(child<QLineEdit>(&f, "txtOtrosDto"), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("900,00"));
    // 80 typed as the net price: the list price becomes 80 and "Mas Descuentos" come off it.
    teclearYTab(child<QLineEdit>(&f, "txtPrecio"), QStringLiteral("80"));
    EXPECT_EQ(CCur(child<QLineEdit>(&f, "txtPrecioU")->text()), Currency(80));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPrecio")->text(), QStringLiteral("72,00"));
}
