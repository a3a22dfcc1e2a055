// The collection taken at issue through the dialog's payment panel and stored with the number in
// one server call: the add-line checks and caps, the completeness rule, and the money tables.
#include "IssuingFixture.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/issuing/frmVentasSetNroFactura.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <mysql.h>
#include <thread>

using namespace qv;
using issuingtest::IssuingFixture;
using qvtest::TestDb;

namespace {

class Cobro : public IssuingFixture {
protected:
    void SetUp() override
    {
        IssuingFixture::SetUp();
        exec(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (70, 'BANCO EMISION')"));
        exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (70, 'CAJA MOSTRADOR', 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (70, ?)"), {userId});
        exec(QStringLiteral("INSERT INTO vel_ciudades (cddCiudadId, cddDesc, cddCodigo, prvProvinciaId) "
                            "SELECT 700, 'ROSARIO', '2000', MIN(prvProvinciaId) FROM vel_provincias"));
        SessionSettings().DefaultCashBox = 70;
    }
    // A cash-only or current-account customer with the payment forms cash, cheque and receipt, and
    // an invoice with its one open instalment.
    int preparar(double limite, double total)
    {
        cli = cliente(limite, 30, limite == 0 ? 3 : 2);
        exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1), (?, 2), (?, 5)"),
             {cli, cli, cli});
        fac = factura(cli, total);
        exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvMonto, cuvFechaVto) VALUES (?, 1, ?, CURDATE())"),
             {fac, total});
        return fac;
    }
    int recibo(double monto)
    {
        exec(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, recMonto) "
                            "VALUES (CURDATE(), ?, 1, 1, ?)"),
             {cli, monto});
        return scalar(QStringLiteral("SELECT MAX(recReciboId) FROM vel_recibo")).toInt();
    }
    std::unique_ptr<frmVentasSetNroFactura> abrir()
    {
        auto d = std::make_unique<frmVentasSetNroFactura>();
        d->setProperty("strDocumento", 1);
        d->setProperty("strTipoFactura", 1);
        d->setProperty("intFacID", fac);
        d->show();
        return d;
    }
    template <class T> static T* c(QWidget* d, const char* name) { return d->findChild<T*>(QLatin1String(name)); }
    static void forma(QWidget* d, int id)
    {
        auto* cbo = c<QComboBox>(d, "cboFormaCobro");
        cbo->setCurrentIndex(cbo->findData(id));
    }
    // The collection ticked and the cheque panel up, the window active for the keyboard.
    static void panelDeCheque(QWidget* w)
    {
        c<QCheckBox>(w, "Check1")->setChecked(true);
        forma(w, 2);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void agregar(frmVentasSetNroFactura* d, int id, const QString& monto)
    {
        forma(d, id);
        c<QLineEdit>(d, "txtMonto")->setText(monto);
        d->cmdAdd_Click();
    }
    void cheque(frmVentasSetNroFactura* d, const QString& monto)
    {
        llenarCheque(d, monto);
        d->cmdAdd_Click();
    }
    // The cheque panel filled, "Agregar" not pressed.
    static void llenarCheque(frmVentasSetNroFactura* d, const QString& monto)
    {
        forma(d, 2);
        auto* bancos = c<QComboBox>(d, "cboBancos");
        bancos->setCurrentIndex(bancos->findData(70));
        c<QLineEdit>(d, "txtNroSuc")->setText(QStringLiteral("12"));
        c<QLineEdit>(d, "txtNroCta")->setText(QStringLiteral("3456"));
        d->setCiudad(700);
        c<QLineEdit>(d, "txtNroCheque")->setText(QStringLiteral("80012345"));
        c<QLineEdit>(d, "txtTitular")->setText(QStringLiteral("CLIENTE PRUEBA"));
        c<QLineEdit>(d, "txtCuit")->setText(QStringLiteral("20-12345678-9"));
        c<QLineEdit>(d, "txtFechaEmision")->setText(formatDate(QDate::currentDate()));
        c<QLineEdit>(d, "txtFechaCobro")->setText(formatDate(QDate::currentDate().addDays(30)));
        auto* tipo = c<QComboBox>(d, "cboTipoCheque");
        tipo->setCurrentIndex(tipo->findData(1));
        c<QLineEdit>(d, "txtMonto")->setText(monto);
    }
    static Currency importe(const QVariant& v) { return Currency::fromVariant(v); }

    int cli = 0;
    int fac = 0;
};

TEST_F(Cobro, PreimpresaConEfectivoChequeReciboYSobrante)
{
    preparar(0, 1000);  // cash only: the collection is forced and must be complete
    const int rec = recibo(300);
    auto d = abrir();
    auto* w = d.get();
    ASSERT_TRUE(c<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_EQ(c<QComboBox>(w, "cboCaja")->currentData().toInt(), 70);
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("1.000,00"));

    agregar(w, 1, QStringLiteral("400"));
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("600,00"));
    {
        // The payment line's amount in the amount form.
        auto* m = c<QTableView>(w, "grdDetalle")->model();
        int monto = -1;
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == QLatin1String("Monto")) monto = i;
        ASSERT_GE(monto, 0);
        EXPECT_EQ(m->index(0, monto).data().toString(), QStringLiteral("400,00"));
    }
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("600,00"));
    // The same receipt twice: one line with the second amount.
    auto* recibos = c<QComboBox>(w, "cboRecibos");
    recibos->setCurrentIndex(recibos->findData(rec));
    agregar(w, 5, QStringLiteral("300"));
    recibos->setCurrentIndex(recibos->findData(rec));
    agregar(w, 5, QStringLiteral("200"));
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 2);
    cheque(w, QStringLiteral("600"));  // cheques may go over the invoice: 200 of surplus
    ASSERT_EQ(d->objCobros()->getDetallesCount(), 3) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("-200,00"));
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("0"));

    c<QPushButton>(w, "Command2")->click();  // proposes
    ASSERT_EQ(c<QLineEdit>(w, "txtNro")->text(), QStringLiteral("00000001"));
    c<QPushButton>(w, "Command2")->click();  // stores number and collection
    ASSERT_TRUE(d->vrtas()) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 1);
    const int cobro = scalar(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt();
    ASSERT_GT(cobro, 0);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cobMonto FROM vel_cobro WHERE cobCobroId = ?"), {cobro})), Currency(1200));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_detallecobro WHERE cobCobroId = ?"), {cobro}).toInt(), 3);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac})), Currency(1000));
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = ?"), {rec})), Currency(200));
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT recMonto FROM vel_recibo WHERE cobCobroId = ?"), {cobro})), Currency(200));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheClienteId = ? AND cheMonto = 600"), {cli}).toInt(), 1);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT SUM(movDebe) FROM vel_movimientos WHERE cajCajaId = 70 AND fcoFormaCobroId = 1"))),
              Currency(400));
}

// Escape (or Salir) with a cheque line in the collection asks first, as the entry windows do: No
// keeps the dialog and its line, Yes closes it with nothing stored. Without a line it closes at once.
TEST_F(Cobro, EscapeConUnChequeCargadoPregunta)
{
    preparar(5000, 1000);
    for (bool conLinea : {false, true}) {
        SCOPED_TRACE(conLinea);
        auto d = abrir();
        if (conLinea) {
            cheque(d.get(), QStringLiteral("600"));
            ASSERT_EQ(d->objCobros()->getDetallesCount(), 1) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());
        }
        messages->shown.clear();
        if (conLinea) {
            messages->answer = vbNo;
            QTest::keyClick(d.get(), Qt::Key_Escape);
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->objCobros()->getDetallesCount(), 1);
            QTest::mouseClick(c<QPushButton>(d.get(), "cmdSalir"), Qt::LeftButton);
            EXPECT_EQ(messages->shown.size(), 2u);
            EXPECT_TRUE(d->isVisible());
            messages->answer = vbYes;
        }
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(messages->shown.size(), conLinea ? 3u : 0u);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 0);
}

// A letter B invoice is offered the customer's B credit notes and receipts only, and the
// available totals beside them count only those: a C note cannot pay it.
TEST_F(Cobro, SoloDocumentosDeLaLetraDeLaFactura)
{
    preparar(5000, 1000);
    exec(QStringLiteral("UPDATE vel_facturaventa SET tpfTipoFacturaId = 2 WHERE fvtFacturaVentaId = ?"), {fac});
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 4)"), {cli});
    const int ncC = notaCredito(cli, 226.80, 3), ncB = notaCredito(cli, 50, 2);
    notaCredito(cli, 10, 1);
    const int recB = recibo(30);
    exec(QStringLiteral("UPDATE vel_recibo SET tpfTipoFacturaId = 2 WHERE recReciboId = ?"), {recB});
    recibo(20);  // letter A
    auto d = std::make_unique<frmVentasSetNroFactura>();
    d->setProperty("strDocumento", 1);
    d->setProperty("strTipoFactura", 2);
    d->setProperty("intFacID", fac);
    d->show();
    auto ids = [&](const char* combo) {
        QList<int> out;
        auto* cbo = c<QComboBox>(d.get(), combo);
        for (int i = 0; i < cbo->count(); ++i) out << cbo->itemData(i).toInt();
        return out;
    };
    EXPECT_EQ(ids("cboNotaCredito"), QList<int>{ncB});
    EXPECT_EQ(ids("cboRecibos"), QList<int>{recB});
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtNotaCredito")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtRecibo")->text(), QStringLiteral("30,00"));
    (void)ncC;
}

TEST_F(Cobro, ControlesDeLinea)
{
    preparar(5000, 1000);
    const int rec = recibo(800);
    auto d = abrir();
    auto* w = d.get();
    auto* check = c<QCheckBox>(w, "Check1");
    ASSERT_TRUE(check->isEnabled());
    check->setChecked(true);
    struct Caso { const char* monto; const char* mensaje; };
    const Caso malos[] = {{"0", "Ingrese un monto"}, {"-5", "Ingrese un monto"}, {"", "El campo MONTO es obligatorio"},
                          // more decimals than the firm's: refused, never rounded to 100,51
                          {"100,505", "Monto: ingrese como máximo 2 decimales"}};
    for (const Caso& k : malos) {
        messages->shown.clear();
        agregar(w, 1, QString::fromLatin1(k.monto));
        ASSERT_FALSE(messages->shown.empty()) << k.monto;
        EXPECT_EQ(messages->shown.back().text, QString::fromUtf8(k.mensaje));
    }
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 0);
    // Cash twice under the same form: one line of the second amount.
    agregar(w, 1, QStringLiteral("100"));
    agregar(w, 1, QStringLiteral("700"));
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoDetalle")->text(), QStringLiteral("700,00"));
    // A receipt above what it has left is refused; within it, cut to the pending 300.
    auto* recibos = c<QComboBox>(w, "cboRecibos");
    recibos->setCurrentIndex(recibos->findData(rec));
    agregar(w, 5, QStringLiteral("800,01"));
    EXPECT_EQ(messages->shown.back().text, QStringLiteral("El importe ingresado supera el disponible en el recibo"));
    recibos->setCurrentIndex(recibos->findData(rec));
    agregar(w, 5, QStringLiteral("500"));
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 2);
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("0,00"));
    // Cash beyond the invoice, then a receipt: refused with the amount box back to 0.
    agregar(w, 1, QStringLiteral("900"));
    recibos->setCurrentIndex(recibos->findData(rec));
    agregar(w, 5, QStringLiteral("10"));
    EXPECT_EQ(messages->shown.back().text, QStringLiteral("El monto pagado supera al de la deuda\r\nNo puede cargar recibos en este cobro"));
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("0"));
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 2);
    // Removing a line writes the plain total.
    d->borrarLinea(0);
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoDetalle")->text(), QStringLiteral("300"));
}

// A cheque's city by keyboard, as in the collection windows (their one piece): typing fills the
// list, the Down arrow enters it and picks its first city, Enter takes it, hides the list and
// returns to the city box; a list hides as it is left and as the boxes around it are entered.
TEST_F(Cobro, LaCiudadDelChequeSeEligeConElTeclado)
{
    preparar(5000, 1000);
    auto d = abrir();
    auto* w = d.get();
    ASSERT_NO_FATAL_FAILURE(panelDeCheque(w));
    auto* ciudad = c<QLineEdit>(w, "txtCiudad");
    auto* cp = c<QLineEdit>(w, "txtCp");
    const struct {
        QLineEdit* caja;
        const char* lista;
        const char* tecleado;
    } casos[] = {{ciudad, "txtCiudadLista", "ROSA"}, {cp, "lstCodPostal", "200"}};
    for (const auto& k : casos) {
        ciudad->clear();
        cp->clear();
        auto* lista = c<QListWidget>(w, k.lista);
        k.caja->setFocus();
        QTest::keyClicks(k.caja, QString::fromLatin1(k.tecleado));
        ASSERT_TRUE(lista->isVisible()) << k.lista;
        QTest::keyClick(k.caja, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), lista) << k.lista;
        EXPECT_EQ(ciudad->text(), QStringLiteral("ROSARIO")) << k.lista;
        EXPECT_EQ(cp->text(), QStringLiteral("2000")) << k.lista;
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_FALSE(lista->isVisible()) << k.lista;
        EXPECT_EQ(QApplication::focusWidget(), ciudad) << k.lista << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
    // The picked city is the cheque's: the line is added with it.
    cheque(w, QStringLiteral("100"));
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 1) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());

    auto* ciudades = c<QListWidget>(w, "txtCiudadLista");
    auto* postales = c<QListWidget>(w, "lstCodPostal");
    const std::pair<QListWidget*, const char*> cedeA[] = {
        {ciudades, "txtCp"}, {ciudades, "txtNroCheque"}, {postales, "txtCiudad"}, {postales, "txtNroCheque"}};
    for (const auto& [lista, caja] : cedeA) {
        lista->show();
        c<QLineEdit>(w, caja)->setFocus();
        EXPECT_TRUE(lista->isHidden()) << caja;
    }
    for (QListWidget* lista : {ciudades, postales}) {
        lista->show();
        lista->setFocus();
        c<QLineEdit>(w, "txtTitular")->setFocus();
        EXPECT_TRUE(lista->isHidden()) << lista->objectName().toStdString();
    }
}

// The payment panel as a clerk uses it: a cheque typed and not added makes Escape ask; "Agregar"
// empties the panel for the next line, so the same cheque cannot go in twice; a city chosen from
// its list by a click closes the list without moving the panel; a click where the list has no
// entry empties the city; the branch is a whole number; CUIT and account select their text when
// clicked into.
TEST_F(Cobro, PanelDelCobroComoLoUsaElCajero)
{
    preparar(5000, 1000);
    auto d = abrir();
    auto* w = d.get();
    ASSERT_NO_FATAL_FAILURE(panelDeCheque(w));

    // Typed, not added: Escape asks, and No keeps the typing.
    auto* numero = c<QLineEdit>(w, "txtNroCheque");
    numero->setFocus();
    QTest::keyClicks(numero, QStringLiteral("80012345"));
    messages->answer = vbNo;
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(numero->text(), QStringLiteral("80012345"));

    // A click into the CUIT or the account selects what it holds.
    for (const char* n : {"txtCuit", "txtNroCta"}) {
        auto* caja = c<QLineEdit>(w, n);
        caja->setText(QStringLiteral("20-12345678-9"));
        numero->setFocus();
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() / 2, caja->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(caja->hasFocus()) << n;
        EXPECT_EQ(caja->selectedText(), caja->text()) << n;
    }

    // The city list: a click on ROSARIO chooses it and closes the list; the panel does not move.
    auto* ciudad = c<QLineEdit>(w, "txtCiudad");
    auto* lista = c<QListWidget>(w, "txtCiudadLista");
    auto* titular = c<QLineEdit>(w, "txtTitular");
    const QPoint antes = titular->mapTo(w, QPoint());
    ciudad->setFocus();
    QTest::keyClicks(ciudad, QStringLiteral("ROSA"));
    ASSERT_TRUE(lista->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(titular->mapTo(w, QPoint()), antes) << "the list opens over the panel";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(ciudad->text(), QStringLiteral("ROSARIO"));
    EXPECT_EQ(w->property("intCiudadId").toInt(), 700);
    QApplication::processEvents();
    EXPECT_EQ(titular->mapTo(w, QPoint()), antes);
    // A click on the list where there is no entry empties the city and chooses none.
    ciudad->selectAll();
    QTest::keyClicks(ciudad, QStringLiteral("ROSA"));
    ASSERT_TRUE(lista->isVisible());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, lista->viewport()->height() - 3));
    EXPECT_TRUE(ciudad->text().isEmpty());
    EXPECT_EQ(w->property("intCiudadId").toInt(), -1);

    // The branch takes digits only: "." and "," never enter it, a letter is refused in words.
    auto* sucursal = c<QLineEdit>(w, "txtNroSuc");
    sucursal->setFocus();
    QTest::keyClicks(sucursal, QStringLiteral("1.5"));
    EXPECT_EQ(sucursal->text(), QStringLiteral("15"));
    // Left and entered again holding 15: a refused key gives it back its 15.
    for (QEvent::Type t : {QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent e(t, Qt::TabFocusReason);
        QApplication::sendEvent(sucursal, &e);
    }
    for (const char* tecla : {",", "x"}) {
        messages->shown.clear();
        QTest::keyClicks(sucursal, QString::fromLatin1(tecla));
        QApplication::processEvents();
        EXPECT_EQ(sucursal->text(), QStringLiteral("15")) << tecla;
    }
    EXPECT_FALSE(messages->shown.empty()) << "a letter is refused in words";
    numero->setFocus();
    QApplication::processEvents();

    // Added, the panel starts afresh: a second "Agregar" cannot add the same cheque again.
    cheque(w, QStringLiteral("100"));
    ASSERT_EQ(d->objCobros()->getDetallesCount(), 1) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());
    for (const char* n : {"txtNroCheque", "txtTitular", "txtCuit", "txtNroSuc", "txtNroCta", "txtCiudad", "txtCp"})
        EXPECT_TRUE(c<QLineEdit>(w, n)->text().isEmpty()) << n;
    EXPECT_EQ(c<QComboBox>(w, "cboBancos")->currentIndex(), -1);
    EXPECT_EQ(w->property("intCiudadId").toInt(), -1);
    // The next cheque's dates are today's.
    for (const char* n : {"txtFechaEmision", "txtFechaCobro"})
        EXPECT_EQ(c<QLineEdit>(w, n)->text(), formatDate(QDate::currentDate())) << n;
    EXPECT_EQ(c<QComboBox>(w, "cboFormaCobro")->currentData().toInt(), 2);
    messages->shown.clear();
    d->cmdAdd_Click();
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 1);
    EXPECT_FALSE(messages->shown.empty());
}

// "REGISTRAR COBRO" ticked and only the amount retyped: Escape asks before the typing is dropped,
// and No keeps it; without typing the dialog closes at once.
TEST_F(Cobro, EscapeConElMontoTecleadoPregunta)
{
    preparar(5000, 1000);
    for (bool tecleado : {false, true}) {
        SCOPED_TRACE(tecleado);
        auto d = abrir();
        auto* w = d.get();
        auto* cobrar = c<QCheckBox>(w, "Check1");
        if (!cobrar->isChecked()) cobrar->click();
        ASSERT_TRUE(c<QLineEdit>(w, "txtMonto")->isEnabled());
        messages->shown.clear();
        if (tecleado) {
            auto* monto = c<QLineEdit>(w, "txtMonto");
            monto->setFocus();
            monto->selectAll();
            QTest::keyClicks(monto, QStringLiteral("150"));
            messages->answer = vbNo;
            QTest::keyClick(monto, Qt::Key_Escape);
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(monto->text(), QStringLiteral("150"));
            messages->answer = vbYes;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(messages->shown.size(), tecleado ? 2u : 0u);
    }
}

TEST_F(Cobro, VerificarPago)
{
    struct Caso { double limite; const char* pagado; bool checkHabilitado; bool esperado; };
    const Caso casos[] = {
        {0, "999,99", true, false},
        {0, "1000", true, true},
        {0, "1500", true, true},
        {5000, "0", true, true},     // a collection the user was free to tick may be partial
        {5000, "999,99", false, false},
        {5000, "1000", false, true},
    };
    for (const Caso& k : casos) {
        preparar(k.limite, 1000);
        auto d = abrir();
        c<QCheckBox>(d.get(), "Check1")->setEnabled(k.checkHabilitado);
        c<QLineEdit>(d.get(), "txtMontoDetalle")->setText(QString::fromLatin1(k.pagado));
        EXPECT_EQ(d->verificarPago(), k.esperado) << k.limite << " " << k.pagado;
    }
}

TEST_F(Cobro, FalloDelCobroNoGuardaNadaYDejaElDialogoAbierto)
{
    preparar(5000, 1000);
    auto d = abrir();
    auto* w = d.get();
    c<QCheckBox>(w, "Check1")->setChecked(true);
    agregar(w, 1, QStringLiteral("300"));
    c<QPushButton>(w, "Command2")->click();
    // The instalment is paid by another workstation meanwhile: the collection no longer adds up.
    exec(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = cuvMonto WHERE fvtFacturaVentaId = ?"), {fac});
    messages->shown.clear();
    c<QPushButton>(w, "Command2")->click();
    EXPECT_FALSE(d->vrtas());
    EXPECT_TRUE(d->isVisible());
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.back().text.startsWith(QStringLiteral("Error al cargar el cobro")))
        << messages->shown.back().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 0);
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 1);  // the entries stay
}

} // namespace

// The electronic road stores the agency's code and number first (without the point of sale); the
// dialog's second pass then stores that number with the point of sale and the collection taken
// with it, once. Any other number, or another point of sale once one is stored, is still refused,
// and a pre-printed document already numbered is still left as it is, without a collection.
TEST_F(Cobro, NumeroAutorizadoGuardaPuntoDeVentaYCobro)
{
    auto efectivo = [](const char* monto) {
        clsAppVentasCobros c;
        c.IniciaGrillaDetalle(nullptr);
        c.addDetalleCobro(1, Currency::fromString(QString::fromLatin1(monto)), 0, QString(), QString(), {}, {}, QString(), 0, QString(),
                          QString(), 0, QString(), 0);
        return c.getXMLDetalles();
    };
    auto pagado = [&] { return importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac})); };
    preparar(5000, 1000);
    CallProcedureExecute(QStringLiteral("setFacturaVentasCae"), {fac, QStringLiteral("71234567890123"), 25, QStringLiteral("20261231")});
    clsAppVentasFactura f;
    EXPECT_EQ(f.setNroFactura(fac, 26, QStringLiteral("FV"), kElectronico, 1, 70, efectivo("1000"), Currency(1000), Currency()), -17);
    EXPECT_EQ(pagado(), Currency());
    messages->shown.clear();
    // The answer is the collection's id (1 only when it is the first the server ever stored).
    const int cobro = f.setNroFactura(fac, 25, QStringLiteral("FV"), kElectronico, 1, 70, efectivo("1000"), Currency(1000), Currency());
    ASSERT_GE(cobro, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {cobro}).toInt(), 1);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtNroFactura, '|', pvtPuntoVentaId, '|', fvtCae) FROM vel_facturaventa "
                                    "WHERE fvtFacturaVentaId = ?"), {fac}).toString(),
              QStringLiteral("25|%1|71234567890123").arg(int(kElectronico)));
    EXPECT_EQ(pagado(), Currency(1000));
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT SUM(movDebe) FROM vel_movimientos WHERE cajCajaId = 70 AND fcoFormaCobroId = 1"))),
              Currency(1000));
    // Stored with its point of sale: another point of sale is refused; the same one answers with
    // the collection stored with it and collects nothing a second time.
    EXPECT_EQ(f.setNroFactura(fac, 25, QStringLiteral("FV"), kPreUser, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(1000), Currency()),
              -17);
    EXPECT_EQ(f.setNroFactura(fac, 25, QStringLiteral("FV"), kElectronico, 1, 70, efectivo("1000"), Currency(1000), Currency()), cobro);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobrofactura WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 1);
    EXPECT_EQ(pagado(), Currency(1000));

    // A pre-printed invoice numbered already: the same number and point of sale answer 1 and
    // take no collection.
    const int otra = factura(cli, 500, 7, kPreUser);
    exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvMonto, cuvFechaVto) VALUES (?, 1, 500, CURDATE())"),
         {otra});
    EXPECT_EQ(f.setNroFactura(otra, 7, QStringLiteral("FV"), kPreUser, 1, 70, efectivo("500"), Currency(500), Currency()), 1);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {otra})), Currency());
}

// The server stored the number and its collection but the answer never reached the workstation:
// asking again with the same number, point of sale and collection finishes as the first call
// would have (the collection's id, nothing stored twice), a proposal asked for again is that same
// number, and a different number or point of sale is still refused. Through the invoice object,
// a session lost before the call is opened again and the call made once more, without a message.
TEST_F(Cobro, ElReintentoDeUnNumeroYaGuardadoTerminaBien)
{
    auto efectivo = [] {
        clsAppVentasCobros c;
        c.IniciaGrillaDetalle(nullptr);
        c.addDetalleCobro(1, Currency(1000), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
        return c.getXMLDetalles();
    };
    const auto contar = [&](const char* sql) { return scalar(QString::fromLatin1(sql), {fac}).toInt(); };
    const auto caja = [&] {
        return importe(scalar(QStringLiteral("SELECT IFNULL(SUM(movDebe), 0) FROM vel_movimientos WHERE cajCajaId = 70")));
    };
    preparar(5000, 1000);
    // An earlier collection, so that this one's id cannot be mistaken for the plain answer 1.
    exec(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, cajCajaId, tpfTipoFacturaId, cenCentroCostoId, cobMonto, "
                        "sucSucursalId) VALUES (CURDATE(), ?, 70, 1, 1, 1, 1)"),
         {cli});
    const QVariantList args{fac, 31.0, QStringLiteral("FV"), int(kPreUser), 1, 70, efectivo(), QStringLiteral("1000"), QStringLiteral("0")};
    const int cobro = MainConnection().callRecordset(QStringLiteral("setVentasNroFactura"), args).at(0, 0).toInt();
    ASSERT_GT(cobro, 1);
    const Currency enCaja = caja();
    EXPECT_EQ(MainConnection().callRecordset(QStringLiteral("setVentasNroFactura"), args).at(0, 0).toInt(), cobro);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_cobrofactura WHERE fvtFacturaVentaId = ?"), 1);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac})), Currency(1000));
    EXPECT_EQ(caja(), enCaja);
    clsAppVentasFactura f;
    EXPECT_EQ(f.getNroFactura(fac, 1, QStringLiteral("FV"), kPreUser).toInt(), 31);
    EXPECT_EQ(f.getNroFactura(factura(cli, 10), 1, QStringLiteral("FV"), kPreUser).toInt(), 32);
    EXPECT_TRUE(messages->shown.empty());
    struct Caso { double nro; int punto; };
    for (const Caso& c : {Caso{32, kPreUser}, Caso{31, kPreWs}}) {
        EXPECT_EQ(f.setNroFactura(fac, c.nro, QStringLiteral("FV"), c.punto, 1, 70, efectivo(), Currency(1000), Currency()), -17)
            << c.nro << " " << c.punto;
    }
    EXPECT_EQ(contar("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), 31);
    EXPECT_EQ(caja(), enCaja);

    // The workstation's session was lost before it asked: the invoice object opens a new one and
    // asks again, and the clerk reads nothing but the success.
    const int otra = factura(cli, 10);
    messages->shown.clear();
    const auto numerar = [&] {
        return f.setNroFactura(otra, 32, QStringLiteral("FV"), kPreUser, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency());
    };
    TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(MainConnection().handle())));
    EXPECT_EQ(numerar(), 1);
    EXPECT_TRUE(messages->shown.empty()) << messages->shown.front().text.toStdString();
    EXPECT_EQ(numerar(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE pvtPuntoVentaId = ? AND fvtNroFactura = 32"),
                     {int(kPreUser)}).toInt(),
              1);
}

// Ten workstations at once met this: a collection at issue that loses a deadlock while waiting for
// the paid-instalments table's auto-increment lock (the server answers 1467) is a conflict the
// data layer runs again, not a refusal "se modificó el importe a cobrar" (-2).
TEST_F(Cobro, UnInterbloqueoEnElAutoincrementoDeLasCuotasSeRepite)
{
    const int otroCli = cliente(0);
    const int antes = factura(otroCli, 1);
    preparar(5000, 1000);
    Connection puesto, otro, tercero;
    puesto.open(ConnectionSettings());
    TestDb::openAdmin(otro);
    TestDb::openAdmin(tercero);
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.addDetalleCobro(1, Currency(1000), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
    const QVariantList args{fac, 31.0, QStringLiteral("FV"), int(kPreUser), 1, 70, cobro.getXMLDetalles(),
                            QStringLiteral("1000"), QStringLiteral("0")};

    // A third session holds the customer: the save stops at the collection's header, its invoice
    // already locked.
    tercero.executeStatement(QStringLiteral("START TRANSACTION"));
    tercero.query(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliClienteId = ? FOR UPDATE"), {cli});
    const long long reintentos = conflictRetries();
    int r = 0;
    std::thread guardar([&] { r = puesto.callRecordset(QStringLiteral("setVentasNroFactura"), args).at(0, 0).toInt(); });
    TestDb::waitForStatement(QStringLiteral("INSERT INTO vel_cobro (cobNro"));
    // Another session with much written (the deadlock's survivor) inserts paid instalments in bulk
    // and waits on that invoice, holding the table's auto-increment lock.
    otro.executeStatement(QStringLiteral("START TRANSACTION"));
    otro.executeStatement(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, cajCajaId, tpfTipoFacturaId, cenCentroCostoId, "
                                         "cobMonto, sucSucursalId) WITH RECURSIVE s (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                                         "WHERE n < 300) SELECT CURDATE(), %1, 70, 1, 1, 1, 1 FROM s").arg(otroCli));
    const int suCobro = otro.query(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro WHERE cliClienteId = ?"), {otroCli})
                            .at(0, 0).toInt();
    int perdio = 0;
    std::thread cuotas([&] {
        try {
            otro.executeStatement(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) "
                                                 "SELECT %1, 'FV', fvtFacturaVentaId, 1 FROM vel_facturaventa "
                                                 "WHERE fvtFacturaVentaId IN (%2, %3) ORDER BY fvtFacturaVentaId")
                                      .arg(suCobro).arg(antes).arg(fac));
        } catch (const DbError& e) {
            perdio = e.number();
        }
    });
    TestDb::waitForStatement(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto)"));
    // The save goes on, waits for the auto-increment lock and closes the cycle: it is the victim.
    tercero.executeStatement(QStringLiteral("COMMIT"));
    cuotas.join();
    for (int i = 0; i < 500 && conflictRetries() == reintentos; ++i) QThread::msleep(20);
    otro.executeStatement(QStringLiteral("ROLLBACK"));
    guardar.join();
    ASSERT_EQ(perdio, 0) << "the other session lost the deadlock: the save was not its victim";
    EXPECT_GT(conflictRetries(), reintentos);
    EXPECT_GE(r, 1) << "the deadlock answered " << r;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac})), Currency(1000));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 31);
}

// Twenty workstations on one point of sale met this: a workstation whose proposed number another
// one took meanwhile learnt it only after its collection had queued for the shop's cash box and
// been recorded, so its next proposal was stale again and it kept losing. The number is checked
// under the series lock first: a taken one is refused at once, nothing collected, nothing waited for.
TEST_F(Cobro, UnNumeroTomadoSeRechazaAntesDelCobro)
{
    preparar(5000, 1000);
    const int otra = factura(cli, 10);
    clsAppVentasFactura f;
    ASSERT_EQ(f.setNroFactura(otra, 40, QStringLiteral("FV"), kPreUser, 0, 0, QStringLiteral("<ROOT></ROOT>"), Currency(), Currency()), 1);
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.addDetalleCobro(1, Currency(1000), 0, QString(), QString(), {}, {}, QString(), 0, QString(), QString(), 0, QString(), 0);
    const QString lineas = cobro.getXMLDetalles();
    const QVariantList args{fac, 40.0, QStringLiteral("FV"), int(kPreUser), 1, 70, lineas,
                            QStringLiteral("1000"), QStringLiteral("0")};
    // Another collection of the same customer is being stored: a collection started now would wait.
    Connection puesto, tercero;
    puesto.open(ConnectionSettings());
    puesto.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    TestDb::openAdmin(tercero);
    tercero.executeStatement(QStringLiteral("START TRANSACTION"));
    tercero.query(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliClienteId = ? FOR UPDATE"), {cli});
    int r = 0;
    try {
        r = puesto.callRecordset(QStringLiteral("setVentasNroFactura"), args).at(0, 0).toInt();
    } catch (const DbError& e) {
        r = e.number();
    }
    tercero.executeStatement(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(r, -16);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 0);
    // The next proposal is free and stores with its collection.
    const int nro = f.getNroFactura(fac, 1, QStringLiteral("FV"), kPreUser).toInt();
    EXPECT_EQ(nro, 41);
    EXPECT_GE(f.setNroFactura(fac, nro, QStringLiteral("FV"), kPreUser, 1, 70, lineas, Currency(1000), Currency()), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1);
    EXPECT_EQ(importe(scalar(QStringLiteral("SELECT cuvPagado FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac})), Currency(1000));
}

// A cheque's dates typed by keys and "Agregar" pressed with the focus still in the box: a date
// that does not exist is refused in words with the focus back in the box and no line is added
// (the check once ended without a word); typed as its digits alone it adds the cheque.
TEST_F(Cobro, UnaFechaDeChequeQueNoExisteSeRechazaConPalabras)
{
    preparar(5000, 1000);
    auto d = abrir();
    auto* w = d.get();
    panelDeCheque(w);
    cheque(w, QStringLiteral("100"));
    ASSERT_EQ(d->objCobros()->getDetallesCount(), 1);
    auto* agregar = c<QPushButton>(w, "cmdAdd");
    const auto tipear = [&](const char* name, const char* text) {
        auto* box = c<QLineEdit>(w, name);
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        return box;
    };
    for (const char* name : {"txtFechaEmision", "txtFechaCobro"}) {
        SCOPED_TRACE(name);
        llenarCheque(w, QStringLiteral("100"));
        QLineEdit* box = tipear(name, "31/02/2026");
        messages->shown.clear();
        agregar->click();
        QApplication::processEvents();
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, QStringLiteral("Ingrese una fecha válida"));
        EXPECT_EQ(d->objCobros()->getDetallesCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    llenarCheque(w, QStringLiteral("100"));
    tipear("txtFechaCobro", "15122026");
    messages->shown.clear();
    agregar->click();
    EXPECT_TRUE(messages->shown.empty()) << messages->shown.size();
    EXPECT_EQ(d->objCobros()->getDetallesCount(), 2);
}
