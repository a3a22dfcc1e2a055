// The customer name box of the entry windows, typed as a clerk types: a customer taken from the
// name list and then typed over (a name of nobody, or a letter added after the name) is no longer
// the window's customer: the code box shows "0", what the customer loaded is gone, and every step
// that needs a customer says so instead of going ahead for the old one (with no customer taken
// yet, too: an empty new invoice's Guardar); a customer taken again is the window's. The invoice
// search lists at its first "Buscar" after a customer code and Tab.
#include "EntryWindows.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace entrywindows;

namespace {

const QString kSinCliente = QStringLiteral("Debe seleccionar un cliente");

// A key as the keyboard gives it: pressed where the focus is, released where the focus went.
void tecla(int key, const QString& texto = {})
{
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "no focus";
        return;
    }
    QTest::keyPress(f, Qt::Key(key), {}, -1);
    QWidget* g = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QKeyEvent suelta(QEvent::KeyRelease, key, {}, texto);
    QApplication::sendEvent(g, &suelta);
    settle();
}

// Letters typed one by one into the focused box, each pressed and released as a keyboard does.
void escribir(const QString& texto)
{
    for (QChar c : texto) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        QTest::keyClick(f, c.toLatin1());
        settle();
    }
}

// The box entered by a click, as the clerk does, with its text selected.
void entrar(QLineEdit* box)
{
    QApplication::setActiveWindow(box->window());
    box->activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    settle();
    box->selectAll();
    if (QApplication::focusWidget() != box) ADD_FAILURE() << "the box did not take the focus";
}

// A click where the pointer is: on whatever of the form `top` lies over `boton` at its centre (a
// list floating over it takes the click, as on screen).
void clicEnPantalla(QWidget* top, QWidget* boton)
{
    const QPoint p = boton->mapTo(top, boton->rect().center());
    QWidget* bajo = top->childAt(p);
    ASSERT_TRUE(bajo);
    QTest::mouseClick(bajo, Qt::LeftButton, {}, bajo->mapFrom(top, p));
    settle();
}

class NombreTecleado : public VentanasDeEntrada {
protected:
    static void SetUpTestSuite() { abrirPuesto(QStringLiteral("qvt_nomcli")); }

    // The name box entered, `letras` typed, Down into the list (its first name taken), Enter.
    void tomarPorNombre(QWidget* w, const QString& letras)
    {
        auto* nombre = child<QLineEdit>(w, "txtCliente");
        auto* lista = child<QListWidget>(w, "cboCliente");
        entrar(nombre);
        escribir(letras);
        ASSERT_TRUE(lista->isVisible()) << "no names listed for " << letras.toStdString();
        tecla(Qt::Key_Down);
        ASSERT_TRUE(lista->hasFocus());
        tecla(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_FALSE(lista->isVisible());
    }

    // The name box entered, its text selected and typed over.
    void teclearEncima(QWidget* w, const QString& texto)
    {
        entrar(child<QLineEdit>(w, "txtCliente"));
        escribir(texto);
    }

    static int documentos()
    {
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM vel_facturaventa) + (SELECT COUNT(*) FROM vel_remitoventa) + "
                                     "(SELECT COUNT(*) FROM vel_notacreditoventa) + (SELECT COUNT(*) FROM vel_notadebitoventa) + "
                                     "(SELECT COUNT(*) FROM vel_cobro)"))
            .toInt();
    }
};

// A window, its code box, and the steps that need a customer with what each says without one.
struct Caso {
    const char* menu;
    const char* clase;
    const char* codigo;
    std::vector<std::pair<const char*, QString>> pasos;
    const char* opcion = nullptr; // the option that shows the customer boxes, when hidden
};

TEST_F(NombreTecleado, ANameTypedOverLeavesTheWindowWithoutTheCustomerAndItsStepsSaySo)
{
    const Caso casos[] = {
        {"mnVentasRemitoAFacturarNuevo", "qv::frmVentasCargarRemitoFacturar", "txtCodigo",
         {{"Command4", kSinCliente}, {"cmdGuardar", kSinCliente}}},
        {"mnVentasFacturasCargar", "qv::frmVentasCargarFactura", "txtCodigo", {{"Command2", kSinCliente}, {"cmdGuardar", kSinCliente}}},
        {"mnVentasCargarCobro", "qv::frmVentasCargarCobro", "txtCodigo", {{"Command1", QStringLiteral("Seleccione un cliente")}}},
        {"mnVentasRemitoAFacturarFacturar", "qv::frmVentasCargarRemitoFacturarFactura", "txtCodigoCli",
         {{"Command2", kSinCliente}, {"Command4", kSinCliente}, {"cmdGuardar", kSinCliente}}},
        {"mnVentasCargarNotaCredito", "qv::frmVentasCargarNotaCredito", "txtCodigo", {{"Command2", kSinCliente}}},
        {"mnVentasCargarND", "qv::frmVentasCargarNotaDebito", "txtCodigo", {{"Command2", kSinCliente}}},
        {"mnVentasNotaPedidoCargar", "qv::frmVentasCargarNotaPedido", "txtCodigo", {{"Command4", kSinCliente}}},
        {"mnCajaBancoHistorialCheque", "qv::frmCajaBancoBuscarCheque", "txtCodigo", {{"cmbBuscar", kSinCliente}}, "optCliente"},
    };
    const int antes = documentos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        conVentana(c.menu, c.clase, [&](QWidget* w) {
            auto* codigo = child<QLineEdit>(w, c.codigo);
            if (c.opcion) child<QAbstractButton>(w, c.opcion)->click();
            settle();
            // Each step clicked says what is missing, first of all.
            const auto pasosDicen = [&](const char* cuando) {
                for (const auto& [boton, dice] : c.pasos) {
                    messages.shown.clear();
                    QTest::mouseClick(child<QPushButton>(w, boton), Qt::LeftButton);
                    settle();
                    ASSERT_FALSE(messages.shown.empty()) << boton << " said nothing " << cuando;
                    EXPECT_EQ(messages.shown.front().text.toStdString(), dice.toStdString()) << boton << " " << cuando;
                }
            };
            pasosDicen("with no customer taken yet");
            tomarPorNombre(w, QStringLiteral("FER"));
            ASSERT_EQ(codigo->text(), QString::number(kCliente)) << messages.said();
            // Typed over with a name of nobody: no customer, and the steps say so.
            teclearEncima(w, QStringLiteral("ZZB"));
            EXPECT_EQ(child<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("ZZB"));
            EXPECT_EQ(codigo->text(), QStringLiteral("0"));
            EXPECT_FALSE(child<QListWidget>(w, "cboCliente")->isVisible());
            pasosDicen("with the customer's name typed over");
            // Another customer taken by name is the window's.
            tomarPorNombre(w, QStringLiteral("COR"));
            EXPECT_EQ(codigo->text(), QString::number(kOtro));
            EXPECT_EQ(child<QLineEdit>(w, "txtCliente")->text().trimmed(), QStringLiteral("CORRALON SUR"));
        });
    }
    EXPECT_EQ(documentos(), antes) << "a document was stored";
}

// "Nueva Factura": a letter typed after the name the list took ("COR", Down, "N") is a name of
// nobody: the customer, its bonus and its letters are gone, the header is not accepted for it,
// and the customer taken again by its code is loaded afresh.
TEST_F(NombreTecleado, ALetterAfterTheNameTakenDropsTheInvoicesCustomer)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* f) {
        auto* nombre = child<QLineEdit>(f, "txtCliente");
        auto* codigo = child<QLineEdit>(f, "txtCodigo");
        entrar(nombre);
        escribir(QStringLiteral("COR"));
        tecla(Qt::Key_Down);
        ASSERT_EQ(codigo->text(), QString::number(kOtro)) << "the arrows took no customer";
        ASSERT_EQ(cifra(f, "txtBoni"), QStringLiteral("5"));
        escribir(QStringLiteral("N"));
        EXPECT_TRUE(nombre->hasFocus());
        EXPECT_EQ(nombre->text(), QStringLiteral("CORRALON SURN"));
        EXPECT_EQ(codigo->text(), QStringLiteral("0"));
        EXPECT_EQ(cifra(f, "txtBoni"), QStringLiteral("0"));
        EXPECT_EQ(child<QComboBox>(f, "cboTipoDoc")->count(), 0);
        messages.shown.clear();
        QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
        settle();
        EXPECT_EQ(messages.said(), kSinCliente.toStdString());
        EXPECT_TRUE(child<QWidget>(f, "fraDatosCliente")->isEnabled()) << "the header was accepted";
        qvtest::typeIntoBox(codigo, QString::number(kOtro));
        settle();
        EXPECT_EQ(nombre->text(), QStringLiteral("CORRALON SUR"));
        EXPECT_EQ(cifra(f, "txtBoni"), QStringLiteral("5"));
    });
}

// "Imprimir Factura": the customer's code typed and left by Tab, the first "Buscar" lists the
// customer's invoice (no name list opened by the Tab lies over the button).
TEST_F(NombreTecleado, TheInvoiceSearchListsAtTheFirstBuscarAfterACodeAndTab)
{
    conVentana(kFactura.menu, kFactura.clase, [&](QWidget* f) {
        qvtest::typeIntoBox(child<QLineEdit>(f, "txtCodigo"), QString::number(kCliente));
        settle();
        elegir(f, "cboTipoDoc", 1);
        QTest::mouseClick(child<QPushButton>(f, "Command2"), Qt::LeftButton);
        settle();
        lineaYGuardar(f);
    });
    ASSERT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}).toInt(), 0)
        << messages.said();
    conVentana("mnVentasFacturaImprimir", "qv::frmVentasBuscarFactura", [&](QWidget* w) {
        auto* codigo = child<QLineEdit>(w, "txtCodigo");
        entrar(codigo);
        escribir(QString::number(kCliente));
        tecla(Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_EQ(child<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("FERRETERIA NORTE"));
        EXPECT_FALSE(child<QListWidget>(w, "cboCliente")->isVisible());
        messages.shown.clear();
        clicEnPantalla(w, child<QPushButton>(w, "cmbBuscar"));
        EXPECT_GT(child<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0) << messages.said();
    });
}

} // namespace
