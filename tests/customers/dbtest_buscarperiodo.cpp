// The customer chooser for account statements and cards, offscreen against the server.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "customers/frmClientesBuscarPeriodo.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// One login serves the whole suite, while the recorder belongs to the fixture object. GoogleTest
// builds a new object for each test, so the message counts below start from zero.
class BuscarPeriodo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_bp_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_bp_admin"), QStringLiteral("clave")); }
    qvtest::MessageRecorder messages;
};

TEST_F(BuscarPeriodo, PrintButtonByModeAndNoCustomerNoAction)
{
    // Modes 0, 4 and 11 offer printing; 2, 3, 6 and 8 hide the button.
    const struct { int modo; bool imprimir; } casos[] = {{0, true}, {2, false}, {3, false}, {4, true}, {6, false}, {8, false}, {11, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        // A new window for each mode keeps one case from influencing the next. The mode is set
        // before show(), and show() has to come before the check, because isVisible() stays false
        // for a child of a hidden window.
        frmClientesBuscarPeriodo w;
        w.setProperty("vAccion", k.modo);
        w.show();
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->isVisible(), k.imprimir);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtCodigo"))->text(), QStringLiteral("0"));
        EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("grdProd"))->model()->rowCount(), 0);
        EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("grdProd"))->model()->headerData(3, Qt::Horizontal).toString(),
                  QStringLiteral("Direccion"));
    }
    // Here the mode is left at its default, and clicking with no customer chosen must produce one
    // message and nothing else.
    frmClientesBuscarPeriodo w;
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->click();
    // ASSERT rather than EXPECT, because the next line indexes the list and an empty one would be
    // read out of bounds.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Seleccione un cliente"));
}

TEST_F(BuscarPeriodo, ChoosingByCodeAndFromTheGridHandsTheCustomerOn)
{
    // The doubled quote is the SQL escape, so the stored name holds a single apostrophe, as
    // compared below.
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliDireccion) VALUES ('Eléctrica O''Brien', 'Sarmiento 9')"));
    const int id = TestDb::scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre LIKE 'Eléctrica O%'")).toInt();

    frmClientesBuscarPeriodo w;
    w.setProperty("vAccion", 6);
    w.show();
    auto* codigo = w.findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    codigo->setText(QStringLiteral("abc"));
    // The code is checked when the field loses focus. Sending the event directly avoids depending
    // on real window focus, and sendEvent does not take ownership, so the same stack object serves
    // twice.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(codigo, &out);
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    EXPECT_EQ(w.ClienteID(), -1);
    // After the rejected "abc", which left "0" and -1, a valid id must set both the customer and
    // the displayed name.
    codigo->setText(QString::number(id));
    QCoreApplication::sendEvent(codigo, &out);
    EXPECT_EQ(w.ClienteID(), id);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtCliente"))->text(), QStringLiteral("Eléctrica O'Brien"));

    // A quote typed into the name search is discarded; the search finds the customer; Enter on
    // its row runs the mode's action, which hands it on and closes the window.
    w.setClienteID(-1);
    auto* nombre = w.findChild<QLineEdit*>(QStringLiteral("txtBuscar"));
    // keyClicks types one key at a time, so the field's own input handling runs: five keys go in
    // and four characters remain.
    QTest::keyClicks(nombre, QStringLiteral("O'Bri"));
    EXPECT_EQ(nombre->text(), QStringLiteral("OBri"));
    QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtDireccion")), QStringLiteral("Sarmiento"));
    auto* grd = w.findChild<QTableView*>(QStringLiteral("grdProd"));
    ASSERT_EQ(grd->model()->rowCount(), 1);
    // Enter acts on the current row, so a row must be made current first.
    grd->setCurrentIndex(grd->model()->index(0, 1));
    QTest::keyClick(grd, Qt::Key_Return);
    // The id was put back to -1 above, so a match here can only come from the grid.
    EXPECT_EQ(w.ClienteID(), id);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
