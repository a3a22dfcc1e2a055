// F1 in the customer code box of the entry windows opens the customer search. Closed without a
// choice ("Salir") it changes nothing: the window keeps the customer it holds, with the header the
// clerk chose, or none; leaving the code box with that code, or typing it again, then keeps the
// header, and the invoice goes on to be accepted and stored for that customer. A customer chosen
// in the search is loaded with its name.
#include "EntryWindows.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace entrywindows;

namespace {

class BuscarCliente : public VentanasDeEntrada {
protected:
    static void SetUpTestSuite() { abrirPuesto(QStringLiteral("qvt_buscli")); }
};

// Every entry window whose code box opens the search: cancelled with no customer and with one
// loaded and its header changed, then a customer chosen in it.
TEST_F(BuscarCliente, ACancelledSearchChangesNothingAndAChosenCustomerLoadsWithItsName)
{
    auto bonif = [](QWidget* w) { qvtest::typeIntoBox(child<QLineEdit>(w, "txtBonif"), QStringLiteral("10")); };
    auto deBonif = [](QWidget* w) { return cifra(w, "txtBonif"); };
    const Ventana ventanas[] = {
        kFactura,
        porCombo("mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasNotaPedidoCargarMonedas", "qv::frmVentasCargarNotaPedidoMonedas", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", "cboLista", 2, "1", "2", "1"),
        porCombo("mnVentasCargarPresupuestoVentaMoneda", "qv::frmVentasCargarPresupuestoMoneda", "cboLista", 2, "1", "2", "1"),
        porCombo("mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", "cboTransporte", 2, "1", "2", "1"),
        {"mnVentasRemitoCargar", "qv::frmVentasRemitoVentas", bonif, deBonif, "0", "10", "5", "txtCodigoCli"},
        porCombo("mnVentasRemitoAFacturarFacturar", "qv::frmVentasCargarRemitoFacturarFactura", "cboTransporte", 2, "1", "2", "1", "txtCodigoCli"),
        porCombo("mnVentasCargarCobro", "qv::frmVentasCargarCobro", "cboTipoDoc", 1, "", "1", ""),
        porCombo("mnVentasAcopioSinFactura", "qv::frmVentasCargarAcopio", "cboVendedor", 2, "1", "2", "1"),
        porCombo("mnVentasRemitoVentaFacAcopio", "qv::frmVentasAcopioVentas", "cboTransporte", 2, "1", "2", "1"),
        porCombo("mnVentasTablerosNuevo", "qv::frmTableroCargar", "cboVendedor", 2, "1", "2", "1"),
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        conVentana(v.menu, v.clase, [&](QWidget* w) {
            auto* codigo = child<QLineEdit>(w, v.codigo);
            auto* nombre = child<QLineEdit>(w, "txtCliente");
            // The code box, where an empty box and "0" both read no customer; the name; the header.
            const auto pantalla = [&] {
                const QString c = codigo->text().isEmpty() ? QStringLiteral("0") : codigo->text();
                return c + QLatin1Char('|') + nombre->text() + QLatin1Char('|') + v.figura(w);
            };
            // No customer held: nothing changes.
            const QString vacia = pantalla();
            buscar(w, v.codigo);
            EXPECT_EQ(pantalla().toStdString(), vacia.toStdString()) << "cancelled with no customer";
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            ASSERT_EQ(nombre->text(), QStringLiteral("FERRETERIA NORTE")) << messages.said();
            v.elegir(w);
            const QString elegida = QStringLiteral("%1|FERRETERIA NORTE|%2").arg(kCliente).arg(v.elegida);
            ASSERT_EQ(pantalla().toStdString(), elegida.toStdString());
            buscar(w, v.codigo);
            EXPECT_EQ(pantalla().toStdString(), elegida.toStdString()) << "cancelled with a customer";
            // The window still holds it: the code box left with its code, or that code typed
            // again, keeps the header.
            entrarYSalir(codigo);
            EXPECT_EQ(pantalla().toStdString(), elegida.toStdString()) << "code box left after the search";
            qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            EXPECT_EQ(pantalla().toStdString(), elegida.toStdString()) << "same code typed after the search";
            buscar(w, v.codigo, nullptr, QStringLiteral("CORRALON"));
            const QString otro = QStringLiteral("%1|CORRALON SUR|%2").arg(kOtro).arg(v.delOtro);
            EXPECT_EQ(pantalla().toStdString(), otro.toStdString()) << "chosen in the search";
            entrarYSalir(codigo);
            EXPECT_EQ(pantalla().toStdString(), otro.toStdString()) << "code box left after the choice";
        });
    }
}

// The stockpile return whose search was cancelled still looks for its customer's notes.
TEST_F(BuscarCliente, TheStockpileReturnSearchesTheNotesOfTheCustomerKeptThroughACancelledSearch)
{
    conVentana("mnVentasRemitoVentaAcopioDevolucion", "qv::frmVentasAcopioDevolucion", [&](QWidget* w) {
        qvtest::typeIntoBox(child<QLineEdit>(w, "txtCodigo"), QString::number(kCliente));
        settle();
        ASSERT_EQ(child<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
        buscar(w, "txtCodigo");
        QVariant deCliente;
        otroModal = [&](QWidget* s) {
            EXPECT_STREQ(s->metaObject()->className(), "qv::frmVentasBuscarRemito");
            deCliente = s->property("ClienteID");
        };
        messages.shown.clear();
        QTest::mouseClick(child<QPushButton>(w, "Command5"), Qt::LeftButton);
        settle();
        EXPECT_EQ(deCliente, QVariant(kCliente)) << messages.said();
    });
}

// The invoice whose search was cancelled accepts its header and stores the customer, letter and
// bonus the clerk left on screen.
TEST_F(BuscarCliente, TheInvoiceStoresTheCustomerKeptThroughACancelledSearch)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* f) {
        qvtest::typeIntoBox(child<QLineEdit>(f, "txtCodigo"), QString::number(kCliente));
        settle();
        kFactura.elegir(f);
        buscar(f, "txtCodigo");
        QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
        settle();
        ASSERT_EQ(cifra(f, "TXTBON"), QStringLiteral("10")) << "the header was not accepted " << messages.said();
        lineaYGuardar(f);
        const int id = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
        ASSERT_GT(id, 0) << messages.said();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(cliClienteId, '|', tpfTipoFacturaId) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                         {id}).toString(),
                  QStringLiteral("%1|1").arg(kCliente));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rfvBoni FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), 10);
    });
}

// "Nuevo cliente" closed without storing one is no customer chosen either: the invoice keeps its
// customer and header.
TEST_F(BuscarCliente, TheInvoiceKeepsItsCustomerWhenTheNewCustomerFormStoresNone)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* f) {
        auto* codigo = child<QLineEdit>(f, "txtCodigo");
        qvtest::typeIntoBox(codigo, QString::number(kCliente));
        settle();
        kFactura.elegir(f);
        int abiertas = 0;
        otroModal = [&](QWidget* alta) {
            ++abiertas;
            EXPECT_STREQ(alta->metaObject()->className(), "qv::frmClientesCargar");
            QTest::mouseClick(child<QPushButton>(alta, "cmdSalir"), Qt::LeftButton);
        };
        QTest::mouseClick(child<QPushButton>(f, "Command3"), Qt::LeftButton);
        settle();
        otroModal = {};
        ASSERT_EQ(abiertas, 1);
        EXPECT_EQ((codigo->text() + QLatin1Char('|') + child<QLineEdit>(f, "txtCliente")->text() + QLatin1Char('|') + kFactura.figura(f))
                      .toStdString(),
                  QStringLiteral("%1|FERRETERIA NORTE|%2").arg(kCliente).arg(kFactura.elegida).toStdString());
        QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
        settle();
        EXPECT_EQ(cifra(f, "TXTBON"), QStringLiteral("10")) << "the header was not accepted " << messages.said();
    });
}

// A customer stored in the invoice's "Nuevo cliente" form reaches that invoice alone: the form
// hands no customer to a hidden invoice window of its own making.
TEST_F(BuscarCliente, TheInvoicesNewCustomerFormHandsTheStoredCustomerToTheInvoiceAlone)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                                        "VALUES (501, 'Rosario', '2000', 21)"));
    exec(QStringLiteral("DELETE FROM vel_clientes WHERE cliNombre = 'ALTA DESDE FACTURA'"));
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* f) {
        int abiertas = 0;
        otroModal = [&](QWidget* alta) {
            ++abiertas;
            QTest::keyClicks(child<QLineEdit>(alta, "txtNombre"), QStringLiteral("ALTA DESDE FACTURA"));
            auto* ident = child<QComboBox>(alta, "cboIdentCliente");
            ident->setCurrentIndex(ident->findData(80));
            QTest::keyClicks(child<QLineEdit>(alta, "txtCuit"), QStringLiteral("20123456786"));
            QTest::keyClicks(child<QLineEdit>(alta, "txtDir"), QStringLiteral("Mitre 100"));
            auto* iva = child<QComboBox>(alta, "cboCondIva");
            iva->setCurrentIndex(iva->findData(1));
            QMetaObject::invokeMethod(alta, "setCiudad", Q_ARG(int, 501));
            QTest::mouseClick(child<QPushButton>(alta, "cmdGuardar"), Qt::LeftButton);
        };
        QTest::mouseClick(child<QPushButton>(f, "Command3"), Qt::LeftButton);
        settle();
        otroModal = {};
        ASSERT_EQ(abiertas, 1);
        const int nuevo = scalar(QStringLiteral("SELECT IFNULL(MAX(cliClienteId), 0) FROM vel_clientes "
                                                                "WHERE cliNombre = 'ALTA DESDE FACTURA'")).toInt();
        ASSERT_GT(nuevo, 0) << messages.said();
        EXPECT_EQ(child<QLineEdit>(f, "txtCodigo")->text(), QString::number(nuevo));
        EXPECT_EQ(child<QLineEdit>(f, "txtCliente")->text(), QStringLiteral("ALTA DESDE FACTURA"));
        EXPECT_EQ(WindowRegistry::instance().existingShared(QStringLiteral("frmVentasCargarFactura")), nullptr)
            << "the form made a hidden invoice window";
    });
}

} // namespace
