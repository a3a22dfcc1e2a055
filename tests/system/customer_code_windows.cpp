// The customer code box of the entry windows, opened from their menus and typed as a clerk types:
// left again with the code of the customer the window holds (entered and left untouched, or the
// code typed again), it keeps what the clerk chose and typed since that customer loaded; another
// code loads its customer, a code of no customer clears it. "Nueva Factura" stores the bonus the
// clerk typed and the debit note the letter, and after the save the same code loads its customer
// again; so it does after "Limpiar" where clearing reads again what the customer set.
#include "EntryWindows.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace entrywindows;

namespace {

class CajaCliente : public VentanasDeEntrada {
protected:
    static void SetUpTestSuite() { abrirPuesto(QStringLiteral("qvt_cajacli")); }

    // Drives the customer box of `w` through the sequence; `despues` runs with the clerk's header
    // still on (the invoice saves there).
    void recorrer(const Ventana& v, QWidget* w, const std::function<void(QWidget*)>& despues = {})
    {
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        auto* nombre = child<QLineEdit>(w, "txtCliente");
        qvtest::typeIntoBox(codigo, QString::number(kCliente));
        settle();
        ASSERT_EQ(nombre->text(), QStringLiteral("FERRETERIA NORTE")) << messages.said();
        EXPECT_EQ(v.figura(w).toStdString(), v.delCliente.toStdString());
        ASSERT_NE(v.delCliente, v.elegida);
        v.elegir(w);
        ASSERT_EQ(v.figura(w).toStdString(), v.elegida.toStdString());
        // Back into the box and out again; then the same code typed over itself.
        entrarYSalir(codigo);
        EXPECT_EQ(v.figura(w).toStdString(), v.elegida.toStdString()) << "box entered and left";
        qvtest::typeIntoBox(codigo, QString::number(kCliente));
        settle();
        EXPECT_EQ(v.figura(w).toStdString(), v.elegida.toStdString()) << "same code typed again";
        EXPECT_EQ(nombre->text().toStdString(), "FERRETERIA NORTE");
        if (despues) despues(w);
        // Another customer's code loads that customer; a code of no customer clears it.
        qvtest::typeIntoBox(codigo, QString::number(kOtro));
        settle();
        EXPECT_EQ(nombre->text().toStdString(), "CORRALON SUR");
        EXPECT_EQ(v.figura(w).toStdString(), v.delOtro.toStdString());
        qvtest::typeIntoBox(codigo, QStringLiteral("999"));
        settle();
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        EXPECT_TRUE(nombre->text().isEmpty());
    }

};

} // namespace

TEST_F(CajaCliente, LeavingTheBoxWithTheLoadedCustomerKeepsTheHeader)
{
    // Receipt and collection: loading the customer lists its letters with none chosen.
    const Ventana ventanas[] = {
        kFactura,
        porCombo("mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasNotaPedidoCargarMonedas", "qv::frmVentasCargarNotaPedidoMonedas", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", "cboLista", 2, "1", "2", "1"),
        porCombo("mnVentasCargarPresupuestoVentaMoneda", "qv::frmVentasCargarPresupuestoMoneda", "cboLista", 2, "1", "2", "1"),
        porCombo("mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasCargarNotaCredito", "qv::frmVentasCargarNotaCredito", "cboVendedor", 2, "1", "2", "1"),
        kNotaDebito,
        porCombo("mnVentasCargarRecibo", "qv::frmVentasCargarRecibo", "cboTipoDoc", 1, "", "1", ""),
        porCombo("mnVentasCargarCobro", "qv::frmVentasCargarCobro", "cboTipoDoc", 1, "", "1", ""),
        porCombo("mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "cboVendedor", 2, "1", "2", "1"),
        porCombo("mnVentasRemitoVentaFacAcopio", "qv::frmVentasAcopioVentas", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasTablerosNuevo", "qv::frmTableroCargar", "cboVendedor", 2, "1", "2", "1"),
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        conVentana(v.menu, v.clase, [&](QWidget* w) { recorrer(v, w); });
    }
}

// The bonus the clerk typed is the one the accepted header gives the lines and the save stores;
// the cleared window holds no customer, so the same code loads it again.
TEST_F(CajaCliente, TheInvoiceStoresTheBonusTypedOverTheCustomers)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* w) {
        recorrer(kFactura, w, [&](QWidget* f) {
            QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
            settle();
            EXPECT_EQ(cifra(f, "TXTBON"), QStringLiteral("10"));
            qvtest::typeIntoBox(child<QLineEdit>(f, "txtCod"), QStringLiteral("ZZ1"));
            qvtest::typeIntoBox(child<QLineEdit>(f, "TXTCANT"), QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(f, "cmdAgrContac"), Qt::LeftButton);
            settle();
            messages.shown.clear();
            QTest::mouseClick(child<QPushButton>(f, "cmdGuardar"), Qt::LeftButton);
            settle();
            const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_EQ(scalar(QStringLiteral("SELECT cliClienteId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), kCliente);
            EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 1);
            // The header's bonus goes into each line: 10 % off the list's 100.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvBoni FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 10);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvSubTotal FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 90);
            auto* codigo = child<QLineEdit>(f, "txtCodigo");
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
            EXPECT_EQ(kFactura.figura(f), kFactura.delCliente);
        });
    });
}

// The letter the clerk chose is the one the debit note stores; the stored note's customer goes
// with the cleared header, so that the same code loads it (and its seller) for the next note.
TEST_F(CajaCliente, TheDebitNoteStoresTheLetterChosenAndTheNextNoteLoadsTheCustomer)
{
    conVentana(kNotaDebito.menu, kNotaDebito.clase, [&](QWidget* w) {
        recorrer(kNotaDebito, w, [&](QWidget* f) {
            elegir(f, "cboMotivo", 2);
            messages.shown.clear();
            QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
            settle();
            ASSERT_TRUE(child<QWidget>(f, "frmProductos")->isEnabled()) << messages.said();
            qvtest::typeIntoBox(child<QLineEdit>(f, "txtMonto"), QStringLiteral("100"));
            child<QPlainTextEdit>(f, "txtConcepto")->setPlainText(QStringLiteral("Gastos bancarios"));
            QTest::mouseClick(child<QPushButton>(f, "cmdGuardar"), Qt::LeftButton);
            settle();
            const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(ndvNotaDebitoId), 0) FROM vel_notadebitoventa")).toInt();
            ASSERT_GT(id, 0) << messages.said();
            EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(cliClienteId, '|', tpfTipoFacturaId, '|', venVendedorId, '|', ndvTotal) "
                                            "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"),
                             {id}).toString(),
                      QStringLiteral("%1|1|1|100.0000").arg(kCliente));
            auto* codigo = child<QLineEdit>(f, "txtCodigo");
            ASSERT_TRUE(codigo->isEnabled());
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text().toStdString(), "FERRETERIA NORTE");
            EXPECT_EQ(dato(f, "cboVendedor").toStdString(), "1");
            EXPECT_GE(child<QComboBox>(f, "cboTipoDoc")->findData(1), 0);
        });
    });
}

// "Limpiar" reads again what the customer set (the seller, the list): the window then holds no
// customer, and the same code typed again loads it.
TEST_F(CajaCliente, AClearedWindowLoadsTheSameCodeAgain)
{
    struct Caso {
        const char* menu;
        const char* clase;
        const char* limpiar;
    };
    const Caso casos[] = {
        {"mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "Command4"},
        {"mnVentasTablerosNuevo", "qv::frmTableroCargar", "cmdLimpiar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        conVentana(c.menu, c.clase, [&](QWidget* w) {
            auto* codigo = child<QLineEdit>(w, "txtCodigo");
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            elegir(w, "cboVendedor", 2);
            QTest::mouseClick(child<QPushButton>(w, c.limpiar), Qt::LeftButton);
            settle();
            ASSERT_NE(dato(w, "cboVendedor"), QStringLiteral("1"));
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(child<QLineEdit>(w, "txtCliente")->text().toStdString(), "FERRETERIA NORTE") << messages.said();
            EXPECT_EQ(dato(w, "cboVendedor").toStdString(), "1");
        });
    }
}
