// The debit note windows offscreen, through their controls: entering a note by concept with the
// totals worked out as the user types, a refused save that keeps the entry, picking off cheques,
// modify and delete modes over a stored note, and the search's annulment.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "PrintThroughIssuing.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/WindowRegistry.h"
#include "reports/ReportHooks.h"
#include "reports/ReportViewer.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "sales/debitnotes/frmVentasCargarNotaDebito.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

const QString kPass = QStringLiteral("clave");
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

template <typename T> T* hijo(QWidget* w, const char* n) { return w->findChild<T*>(QString::fromLatin1(n)); }

void escribir(QWidget* f, const char* caja, const QString& texto)
{
    QLineEdit* t = hijo<QLineEdit>(f, caja);
    t->setText(texto);
    emit t->editingFinished();
}

using Paso = qvtest::TypedStep;

class VentanasNotaDebito : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAllWindows(); }
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_ndv"), kPass, {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_ndv"), kPass);
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_ndv");
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, venVendedorId) VALUES ('Cliente Notas', 1, 1)"));
        cliente = scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    }

    // Mode 1 up to the note frame: the customer by code, the reason and type, then "Aceptar".
    void encabezado(frmVentasCargarNotaDebito& f)
    {
        f.show();
        escribir(&f, "txtCodigo", QString::number(cliente));
        QComboBox* motivo = hijo<QComboBox>(&f, "cboMotivo");
        motivo->setCurrentIndex(motivo->findData(2));
        QComboBox* tipo = hijo<QComboBox>(&f, "cboTipoDoc");
        tipo->setCurrentIndex(tipo->findData(1));
        hijo<QPushButton>(&f, "Command2")->click();
    }

    // The tax `nombre` ticked in the note's tax list, as the clerk clicks it.
    static void marcarImpuesto(frmVentasCargarNotaDebito& f, const char* nombre)
    {
        QListWidget* impuestos = hijo<QListWidget>(&f, "lstOtros");
        QListWidgetItem* item = impuestos->findItems(QString::fromUtf8(nombre), Qt::MatchExactly).value(0);
        ASSERT_TRUE(item) << nombre;
        item->setSelected(true);
        emit impuestos->itemClicked(item);
    }

    int cliente = 0;
};

TEST_F(VentanasNotaDebito, CargaCalculaYGuarda)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    f.vAccion = 1;
    encabezado(f);
    EXPECT_EQ(hijo<QComboBox>(&f, "cboVendedor")->currentData().toInt(), 1);
    ASSERT_TRUE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    QListWidget* impuestos = hijo<QListWidget>(&f, "lstOtros");
    ASSERT_GT(impuestos->count(), 0);

    // 1000 less 10 % then 5 %: 855; 21 % VAT 179,55; 100 not taxed: 1.134,55.
    escribir(&f, "txtMonto", QStringLiteral("1000"));
    escribir(&f, "txtBoni", QStringLiteral("10"));
    escribir(&f, "txtBonifFinal", QStringLiteral("5"));
    escribir(&f, "txtNoGrab", QStringLiteral("100"));
    ASSERT_NO_FATAL_FAILURE(marcarImpuesto(f, "IVA 21%"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtSubTotal")->text(), QStringLiteral("855,00"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("179,55"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("1.134,55"));
    EXPECT_DOUBLE_EQ(f.vimpAlicuota, 21);

    // The tax is rounded to the cent, half away from zero (18,9105 is 18,91); the total is the
    // sum of what is shown; the commission changes no total.
    escribir(&f, "txtMonto", QStringLiteral("100,05"));
    escribir(&f, "txtBoni", QStringLiteral("0"));
    escribir(&f, "txtBonifFinal", QStringLiteral("10"));
    escribir(&f, "txtNoGrab", QStringLiteral("0"));
    escribir(&f, "txtCom", QStringLiteral("3"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtSubTotal")->text(), QStringLiteral("90,05"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("18,91"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("108,96"));

    // No concept: the required-field message, nothing stored.
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_FALSE(mr.shown.empty());
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("El campo CONCEPTO es obligatorio"));
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Intereses"));
    // More decimals than the firm's: refused, nothing stored.
    escribir(&f, "txtMonto", QStringLiteral("100,055"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_FALSE(f.guardado());
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("Monto: ingrese como máximo 2 decimales"));
    escribir(&f, "txtMonto", QStringLiteral("100,05"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_TRUE(f.guardado());
    const int id = f.intNotaId;
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("Se guardó la nota de débito sin número (id %1) por $ 108,96: queda en las notas de débito "
                                                   "pendientes de imprimir").arg(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvSubTotal, '|', ndvTotalIva, '|', ndvTotal, '|', mndMotivoId, '|', ndvComision) "
                                    "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("90.0500|18.9100|108.9600|2|3.0000"));
    // Back at the header stage, cleared.
    EXPECT_FALSE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("0"));
}

// 1.000,50 at 21 %: the VAT is 210,105 on paper and goes to the agency, the books and the print as
// 210,11; the stored total is the sum of the stored parts, so the print shows no not-taxed cent
// that nobody entered. A modification works the tax out the same way on the server.
// A text that is not a number, typed or pasted into any amount box of the note, is refused in
// words and the box and the totals keep what they had; a minus sign is refused; only a box left
// blank reads 0.
TEST_F(VentanasNotaDebito, TextoQueNoEsNumeroSeRechazaYSeConservaElValor)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    f.vAccion = 1;
    encabezado(f);
    escribir(&f, "txtMonto", QStringLiteral("1000"));
    escribir(&f, "txtBoni", QStringLiteral("10"));
    escribir(&f, "txtBonifFinal", QStringLiteral("5"));
    escribir(&f, "txtNoGrab", QStringLiteral("100"));
    escribir(&f, "txtCom", QStringLiteral("3"));
    QLineEdit* subtotal = hijo<QLineEdit>(&f, "txtSubTotal");
    QLineEdit* total = hijo<QLineEdit>(&f, "txtTotal");
    ASSERT_EQ(subtotal->text(), QStringLiteral("855,00"));
    ASSERT_EQ(total->text(), QStringLiteral("955,00"));
    qvtest::expectEachRefused(&f, mr, {
        {"txtMonto", "abc", false, "1000"}, {"txtMonto", "abc", true, "1000"},   {"txtMonto", "-5", true, "1000"},
        {"txtBoni", "abc", false, "10"},    {"txtBoni", "abc", true, "10"},      {"txtBoni", "-5", true, "10"},
        {"txtBonifFinal", "x1", true, "5"}, {"txtNoGrab", "1,2,3", true, "100"}, {"txtCom", "abc", true, "3"},
    }, [&] {
        EXPECT_EQ(subtotal->text(), QStringLiteral("855,00"));
        EXPECT_EQ(total->text(), QStringLiteral("955,00"));
    });
    // A minus typed is refused in words as it is typed, and the entry with it as the box is left:
    // the 5 after it is not taken, the box keeps what it had.
    mr.shown.clear();
    qvtest::typeIntoBox(hijo<QLineEdit>(&f, "txtBoni"), QStringLiteral("-5"), false);
    ASSERT_FALSE(mr.shown.empty());
    EXPECT_TRUE(mr.shown.front().text.contains(QStringLiteral("negativos"))) << mr.said();
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtBoni")->text(), QStringLiteral("10"));
    EXPECT_EQ(subtotal->text(), QStringLiteral("855,00"));
    // A box left blank reads 0, without a word.
    mr.shown.clear();
    qvtest::typeIntoBox(hijo<QLineEdit>(&f, "txtBoni"), QString(), true);
    EXPECT_TRUE(mr.shown.empty()) << mr.said();
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtBoni")->text(), QStringLiteral("0"));
    EXPECT_EQ(subtotal->text(), QStringLiteral("950,00"));
}

// A clerk's refused amount and the note it leaves: the save stores (and the note prints) what
// its boxes give at that moment, worked out as their leave steps do; never a note at 0,00.
TEST_F(VentanasNotaDebito, RefusedAmountThenSaveStoresWhatTheBoxesHold)
{
    const struct {
        const char* caso;
        std::vector<Paso> pasos;
        const char* total; // nullptr: nothing stored at 0
    } casos[] = {
        {"monto rechazado", {{"txtMonto", "-5"}}, nullptr},
        {"rechazado y luego valido", {{"txtMonto", "-5"}, {"txtMonto", "100"}}, "121,00"},
        {"letras y luego valido", {{"txtMonto", "200"}, {"txtMonto", "1x"}, {"txtMonto", "300"}}, "363,00"},
        {"tecleado sin salir", {{"txtMonto", "200"}, {"txtMonto", "400", true}}, "484,00"},
    };
    const qvtest::ShippedReports shipped;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        MessageRecorder mr;
        frmVentasCargarNotaDebito f;
        f.vAccion = 1;
        encabezado(f);
        ASSERT_NO_FATAL_FAILURE(marcarImpuesto(f, "IVA 21%"));
        hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Intereses"));
        const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt();
        qvtest::typeStepsThenPress(&f, k.pasos, "cmdGuardar");
        if (!k.total) {
            EXPECT_FALSE(f.guardado());
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), antes);
            EXPECT_FALSE(mr.shown.empty());
            continue;
        }
        ASSERT_TRUE(f.guardado()) << mr.said();
        const int id = f.intNotaId;
        double tot = 0;
        parseNumber(QString::fromUtf8(k.total), &tot);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ndvTotal FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toDouble(), tot);
        EXPECT_TRUE(mr.shown.back().text.contains(QStringLiteral("por $ ") + QString::fromUtf8(k.total))) << mr.said();
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasNotaDebito.rpt"),
                                                          {{QStringLiteral("intPedidoId"), id}, {QStringLiteral("cant_decimales"), 2}});
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(k.total))) << impreso.toStdString();
    }
}

TEST_F(VentanasNotaDebito, IvaRedondeadoAlCentavoGuardadoEImpreso)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    encabezado(f);
    ASSERT_NO_FATAL_FAILURE(marcarImpuesto(f, "IVA 21%"));
    escribir(&f, "txtMonto", QStringLiteral("1000,50"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("210,11"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("1.210,61"));
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Intereses"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_TRUE(f.guardado());
    const int id = f.intNotaId;
    const QString guardada = QStringLiteral(
        "SELECT CONCAT(n.ndvSubTotal, '|', n.ndvTotalIva, '|', n.ndvTotal, '|', n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva, '|', "
        "(SELECT GROUP_CONCAT(imdTotal) FROM vel_notadebitoimpuesto i WHERE i.ndvNotaDebitoId = n.ndvNotaDebitoId), '|', "
        "(SELECT cuvMonto FROM vel_cuotasventa c WHERE c.ndvNotaDebitoId = n.ndvNotaDebitoId)) "
        "FROM vel_notadebitoventa n WHERE n.ndvNotaDebitoId = ?");
    EXPECT_EQ(scalar(guardada, {id}).toString(), QStringLiteral("1000.5000|210.1100|1210.6100|0.0000|210.1100|1210.6100"));
    {
        qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasNotaDebito.rpt"),
                                                          {{QStringLiteral("intPedidoId"), id}, {QStringLiteral("cant_decimales"), 2}});
        EXPECT_TRUE(impreso.contains(QStringLiteral("210,11"))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QStringLiteral("1.210,61"))) << impreso.toStdString();
        EXPECT_FALSE(impreso.contains(QStringLiteral("0,01"))) << impreso.toStdString();
    }

    // Modified to 2.000,50: the server's own work gives 420,105 -> 420,11 and 2.420,61.
    frmVentasCargarNotaDebito m;
    m.vAccion = 2;
    m.intNotaId = id;
    m.show();
    escribir(&m, "txtMonto", QStringLiteral("2000,50"));
    EXPECT_EQ(hijo<QLineEdit>(&m, "txtTotalImpuestos")->text(), QStringLiteral("420,11"));
    hijo<QPushButton>(&m, "cmdGuardar")->click();
    ASSERT_TRUE(m.guardado());
    EXPECT_EQ(scalar(guardada, {id}).toString(), QStringLiteral("2000.5000|420.1100|2420.6100|0.0000|420.1100|2420.6100"));
}

// 1.001,19 at 10,5 % is 105,12495 of VAT: rounded once it is 105,12, shown, stored and summed into
// the total so (rounded to four decimals first it became 105,13).
TEST_F(VentanasNotaDebito, IvaDiezYMedioRedondeadoUnaSolaVez)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    encabezado(f);
    ASSERT_NO_FATAL_FAILURE(marcarImpuesto(f, "IVA 10,5%"));
    escribir(&f, "txtMonto", QStringLiteral("1001,19"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("105,12"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("1.106,31"));
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Intereses"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_TRUE(f.guardado());
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("Se guardó la nota de débito sin número (id %1) por $ 1.106,31: queda en las notas de débito "
                                                   "pendientes de imprimir").arg(f.intNotaId));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(n.ndvTotalIva, '|', n.ndvTotal, '|', i.imdTotal, '|', c.cuvMonto) "
                                    "FROM vel_notadebitoventa n JOIN vel_notadebitoimpuesto i ON i.ndvNotaDebitoId = n.ndvNotaDebitoId "
                                    "JOIN vel_cuotasventa c ON c.ndvNotaDebitoId = n.ndvNotaDebitoId WHERE n.ndvNotaDebitoId = ?"),
                     {f.intNotaId}).toString(),
              QStringLiteral("105.1200|1106.3100|105.1200|1106.3100"));
}

// A customer stored without a salesman is taken without an error: no salesman is chosen, and
// "Aceptar" names the missing field.
TEST_F(VentanasNotaDebito, ClienteSinVendedor)
{
    MessageRecorder mr;
    exec(QStringLiteral("UPDATE vel_clientes SET venVendedorId = NULL WHERE cliClienteId = ?"), {cliente});
    frmVentasCargarNotaDebito f;
    f.show();
    escribir(&f, "txtCodigo", QString::number(cliente));
    EXPECT_TRUE(mr.shown.empty()) << mr.shown.front().text.toStdString();
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtCliente")->text(), QStringLiteral("Cliente Notas"));
    EXPECT_EQ(f.getClienteID(), cliente);
    hijo<QPushButton>(&f, "Command2")->click();
    ASSERT_EQ(mr.shown.size(), 1u);
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("El campo VENDEDOR es obligatorio"));
}

// "Limpiar" from the note stage: back at the header with the customer and its document type kept,
// and its salesman (which the clerk cannot choose) kept with it; the reason chosen again, Aceptar
// goes on and the note is stored with that salesman.
TEST_F(VentanasNotaDebito, LimpiarConservaElClienteYSuVendedor)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    f.vAccion = 1;
    encabezado(f);
    ASSERT_TRUE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    escribir(&f, "txtMonto", QStringLiteral("500"));
    hijo<QPushButton>(&f, "cmdLimpiar")->click();
    EXPECT_FALSE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("0"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtCliente")->text(), QStringLiteral("Cliente Notas"));
    EXPECT_EQ(hijo<QComboBox>(&f, "cboTipoDoc")->currentData().toInt(), 1);
    EXPECT_EQ(hijo<QComboBox>(&f, "cboVendedor")->currentData().toInt(), 1);
    QComboBox* motivo = hijo<QComboBox>(&f, "cboMotivo");
    motivo->setCurrentIndex(motivo->findData(2));
    mr.shown.clear();
    hijo<QPushButton>(&f, "Command2")->click();
    EXPECT_TRUE(mr.shown.empty()) << mr.shown.front().text.toStdString();
    ASSERT_TRUE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    escribir(&f, "txtMonto", QStringLiteral("100"));
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Gastos"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_TRUE(f.guardado()) << (mr.shown.empty() ? "" : mr.shown.back().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(venVendedorId, '|', ndvTotal) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"),
                     {f.intNotaId}).toString(),
              QStringLiteral("1|100.0000"));
}

TEST_F(VentanasNotaDebito, ClientePorNombreDesdeElTeclado)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    f.vAccion = 1;
    f.show();
    QLineEdit* nombre = hijo<QLineEdit>(&f, "txtCliente");
    auto* clientes = hijo<QListWidget>(&f, "cboCliente");
    auto buscar = [&] {
        nombre->setText(QStringLiteral("Cliente Not"));
        emit nombre->textEdited(nombre->text());
        ASSERT_TRUE(clientes->isVisible());
    };
    auto entrar = [](QWidget* w, Qt::FocusReason r = Qt::OtherFocusReason) {
        QFocusEvent e(QEvent::FocusIn, r);
        QApplication::sendEvent(w, &e);
    };
    // Down from the name enters the list; entering it chooses its first customer at once.
    buscar();
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), clientes);
    entrar(clientes);
    EXPECT_EQ(f.getClienteID(), cliente);
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtCodigo")->text(), QString::number(cliente));
    EXPECT_EQ(hijo<QComboBox>(&f, "cboVendedor")->currentData().toInt(), 1);
    EXPECT_GT(hijo<QComboBox>(&f, "cboTipoDoc")->count(), 0);
    // A letter typed in the list returns to the name; Enter chooses and hides the list.
    QTest::keyClick(clientes, Qt::Key_X);
    EXPECT_EQ(f.focusWidget(), nombre);
    QTest::keyClick(clientes, Qt::Key_Return);
    EXPECT_FALSE(clientes->isVisible());
    // Leaving the list hides it.
    buscar();
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(clientes, &sale);
    EXPECT_FALSE(clientes->isVisible());
    // An amount box entered with the mouse selects its whole text.
    QLineEdit* monto = hijo<QLineEdit>(&f, "txtMonto");
    monto->setText(QStringLiteral("125"));
    entrar(monto, Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(monto->selectedText(), QStringLiteral("125"));
}

TEST_F(VentanasNotaDebito, GuardadoRechazadoConservaLaCarga)
{
    MessageRecorder mr;
    frmVentasCargarNotaDebito f;
    encabezado(f);
    escribir(&f, "txtMonto", QStringLiteral("50"));
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Gastos"));
    TestDb::createLogin(QStringLiteral("qvt_ndsin"), kPass, {});
    TestDb::connectAs(QStringLiteral("qvt_ndsin"), kPass);
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_FALSE(f.guardado());
    ASSERT_FALSE(mr.shown.empty());
    EXPECT_TRUE(mr.shown.back().text.contains(QStringLiteral("-20")));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("50"));
    EXPECT_EQ(hijo<QPlainTextEdit>(&f, "txtConcepto")->toPlainText(), QStringLiteral("Gastos"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 0);
}

TEST_F(VentanasNotaDebito, ChequesRechazadosSeCarganYSeQuitan)
{
    MessageRecorder mr;
    auto cheque = [&](const char* monto) {
        exec(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, cheClienteId, cheRechazado, cheTitular) "
                            "VALUES ('77', ?, ?, 1, 'Titular')"), {QString::fromLatin1(monto), cliente});
        return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    };
    const int c1 = cheque("1500"), c2 = cheque("250.5"), c3 = cheque("10");
    frmVentasCargarNotaDebito f;
    encabezado(f);
    escribir(&f, "txtNoGrab", QStringLiteral("999"));
    f.cargarCheques({c3});
    f.cargarCheques({c1, 0, c2});  // a second pick replaces the first
    QTreeWidget* lista = hijo<QTreeWidget>(&f, "ListView1");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(6), QStringLiteral("Titular"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtNoGrab")->text(), QStringLiteral("1750,5"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("1.750,50"));

    // Removing the ticked cheque of 250,50 leaves 1500.
    lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.Command4_Click();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtNoGrab")->text(), QStringLiteral("1500"));

    // Every listed cheque goes with the note, ticked or not.
    hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Cheque rechazado"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    ASSERT_TRUE(f.guardado());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(cheChequeId) FROM vel_notadebitocheque WHERE ndvNotaDebitoId = ?"),
                     {f.intNotaId}).toInt(), c1);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvSubTotal, '|', ndvTotal) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"),
                     {f.intNotaId}).toString(), QStringLiteral("0.0000|1500.0000"));

    // Printed, the cheque is the note's line at its amount, which "No gravado" adds up: the
    // concept line printed 0,00 with the 1.500,00 only under "No gravado".
    const qvtest::ShippedReports shipped;
    for (const char* file : {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoB.rpt", "rptVentasNotaDebitoElectronica.rpt",
                             "rptVentasNotaDebitoElectronicaB.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = qvtest::shippedReportText(QString::fromLatin1(file),
                                                    {{QStringLiteral("intPedidoId"), f.intNotaId}, {QStringLiteral("cant_decimales"), 2}});
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Cheque rechazado N° 77\\s+1\\.500,00")))) << t.toStdString();
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("Cheque rechazado[ \\t]+0,00")))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Otros conceptos"))) << t.toStdString();
        // No "Subtotal 0,00" under the 1.500,00 line: the note's taxed net is named so.
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("Subtotal:?\\s+0,00")))) << t.toStdString();
        if (!QLatin1String(file).endsWith(QLatin1String("ElectronicaB.rpt")))
            EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Neto gravado:?\\s+0,00")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL:?\\s+1\\.500,00")))) << t.toStdString();
    }
}

int notaGuardada(int cliente)
{
    clsAppVentasNotaDeDebito nd;
    const int id = nd.addNotaDebito(QDate(2026, 12, 1), cliente, 1, 1, QStringLiteral("<ROOT></ROOT>"), 200, 1, 0, 0, Currency(200),
                                    Currency(21), Currency(242), Currency(42), QStringLiteral("Gastos bancarios"),
                                    clsAppVentasNotaDeDebito::impuestosXml({1}));
    nd.setMotivo(id, 3);
    return id;
}

TEST_F(VentanasNotaDebito, ModificarCargaLaNotaGuardada)
{
    MessageRecorder mr;
    const int id = notaGuardada(cliente);
    frmVentasCargarNotaDebito f;
    f.vAccion = 2;
    f.intNotaId = id;
    f.show();
    EXPECT_EQ(f.getClienteID(), cliente);
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("200"));
    EXPECT_EQ(hijo<QComboBox>(&f, "cboMotivo")->currentData().toInt(), 3);
    EXPECT_EQ(hijo<QPlainTextEdit>(&f, "txtConcepto")->toPlainText(), QStringLiteral("Gastos bancarios"));
    QListWidget* impuestos = hijo<QListWidget>(&f, "lstOtros");
    ASSERT_EQ(impuestos->selectedItems().size(), 1);
    EXPECT_EQ(impuestos->selectedItems().at(0)->data(Qt::UserRole).toInt(), 1);
    escribir(&f, "txtMonto", QStringLiteral("300"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("363,00"));
    hijo<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_TRUE(f.guardado());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ndvTotal FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("363.0000"));
}

// A note sent to the agency without its code stored: the window's change and deletion are refused
// with the reason and what to do, and the note stays as stored.
TEST_F(VentanasNotaDebito, EnviadaSinCaeLaVentanaDiceQueHacer)
{
    MessageRecorder mr;
    const int id = notaGuardada(cliente);
    exec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvTransAfip = 1 WHERE ndvNotaDebitoId = ?"), {id});
    for (int accion : {2, 3}) {
        SCOPED_TRACE(accion);
        mr.shown.clear();
        frmVentasCargarNotaDebito f;
        f.vAccion = accion;
        f.intNotaId = id;
        f.show();
        if (accion == 2) {
            escribir(&f, "txtMonto", QStringLiteral("300"));
            hijo<QPushButton>(&f, "cmdGuardar")->click();
            EXPECT_FALSE(f.guardado());
        } else {
            hijo<QPushButton>(&f, "cmdEliminar")->click();
        }
        ASSERT_FALSE(mr.shown.empty());
        EXPECT_EQ(mr.shown.back().text, mensajeEnviadoAfipSinCae(2));
        EXPECT_EQ(scalar(QStringLiteral("SELECT ndvTotal FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
                  QStringLiteral("242.0000"));
    }
}

TEST_F(VentanasNotaDebito, EliminarDesdeElModo3)
{
    MessageRecorder mr;
    const int id = notaGuardada(cliente);
    frmVentasCargarNotaDebito f;
    f.vAccion = 3;
    f.intNotaId = id;
    f.show();
    EXPECT_TRUE(hijo<QPushButton>(&f, "cmdEliminar")->isVisible());
    EXPECT_FALSE(hijo<QPushButton>(&f, "cmdGuardar")->isVisible());
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtCliente")->text(), QStringLiteral("Cliente Notas"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("242"));
    hijo<QPushButton>(&f, "cmdEliminar")->click();
    ASSERT_FALSE(mr.shown.empty());
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("La nota de débito se eliminó correctamente"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toInt(), 0);
}

TEST_F(VentanasNotaDebito, BuscarYAnular)
{
    MessageRecorder mr;
    const int a = notaGuardada(cliente);
    const int b = notaGuardada(cliente);
    frmVentasBuscarNotaDebito f;
    f.vAccion = 5;
    f.show();
    EXPECT_TRUE(hijo<QPushButton>(&f, "cmdAnular")->isVisible());
    EXPECT_FALSE(hijo<QPushButton>(&f, "cmdEditar")->isVisible());
    hijo<QPushButton>(&f, "cmbBuscar")->click();  // no customer: nothing
    QTreeWidget* lista = hijo<QTreeWidget>(&f, "ListView1");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    // Entering the customer list chooses the customer it highlights; a customer box entered with
    // the mouse selects its text.
    QLineEdit* nombre = hijo<QLineEdit>(&f, "txtCliente");
    nombre->setText(QStringLiteral("Cliente Notas"));
    emit nombre->textEdited(nombre->text());
    auto* clientes = hijo<QListWidget>(&f, "cboCliente");
    ASSERT_GT(clientes->count(), 0);
    QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(clientes, &entra);
    EXPECT_EQ(f.getClienteID(), clientes->item(0)->data(Qt::UserRole).toInt());
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtCodigo")->text(), QString::number(f.getClienteID()));
    QFocusEvent clic(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(nombre, &clic);
    QApplication::processEvents();
    EXPECT_EQ(nombre->selectedText(), nombre->text());
    escribir(&f, "txtCodigo", QString::number(cliente));
    hijo<QPushButton>(&f, "cmbBuscar")->click();
    ASSERT_EQ(lista->topLevelItemCount(), 2);

    // The number range boxes take numbers only, a point entering the comma.
    hijo<QRadioButton>(&f, "Option6")->setChecked(true);
    QLineEdit* desde = hijo<QLineEdit>(&f, "txtNroDesde");
    for (const auto& [tecleado, queda] : {std::pair{"a", "0"}, std::pair{"1.5", "1,5"}}) {
        desde->setText(QStringLiteral("0"));
        desde->selectAll();
        mr.shown.clear();
        QTest::keyClicks(desde, QString::fromLatin1(tecleado));
        EXPECT_EQ(desde->text(), QString::fromLatin1(queda)) << tecleado;
        QApplication::processEvents(); // a refusal's message answered before the next entry
    }
    EXPECT_EQ(mr.shown.size(), 0u);  // "1.5" went in without a word
    desde->setText(QStringLiteral("0"));
    hijo<QRadioButton>(&f, "Option3")->setChecked(true);

    mr.answer = vbNo;
    hijo<QPushButton>(&f, "cmdAnular")->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(ndvAnulada) FROM vel_notadebitoventa")).toInt(), 0);
    mr.answer = vbYes;
    mr.shown.clear();
    // The second row is annulled: the shorter list keeps its first row selected.
    lista->setCurrentItem(lista->topLevelItem(1));
    hijo<QPushButton>(&f, "cmdAnular")->click();
    ASSERT_EQ(mr.shown.size(), 2u);
    EXPECT_EQ(mr.shown[0].text, QStringLiteral("¿Desea anular esta nota de débito?"));
    EXPECT_EQ(mr.shown[1].text, QStringLiteral("La nota de debito se anuló correctamente"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(ndvAnulada) FROM vel_notadebitoventa WHERE ndvNotaDebitoId IN (?, ?)"), {a, b}).toInt(), 1);
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
    EXPECT_EQ(frmVentasBuscarNotaDebito::informeDeTipo(1), QStringLiteral("rptVentasNotaDebito.rpt"));
    EXPECT_EQ(frmVentasBuscarNotaDebito::informeDeTipo(0), QStringLiteral("rptVentasNotaDebitoB.rpt"));
}

// "Guardar e Imprimir", then the preview's issue: the issuing dialog stores the number; a print
// cancelled in the page set-up leaves the note unprinted and still offered by "Imprimir Nota de
// Débito"; the print that runs stamps its date. A credit note is stamped the same way.
TEST_F(VentanasNotaDebito, SoloUnaImpresionQueCorrioMarcaLaNotaImpresa)
{
    MessageRecorder mr;
    const qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (31, 1, 'MOSTRADOR', 1, 1, 1)"));
    const int usuario = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_ndv'")).toInt();
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                        "VALUES (?, 1, 0, 31)"), {usuario});
    const int usuarioAntes = CurrentSession().usuUsuarioId;
    CurrentSession().usuUsuarioId = usuario;
    qvtest::PrintThroughIssuing impresora;
    auto fecha = [&](int id) { return scalar(QStringLiteral("SELECT ndvFechaImpresion FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}); };
    auto nro = [&](int id) { return scalar(QStringLiteral("SELECT IFNULL(ndvNroFactura, 0) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toInt(); };
    int id = 0;
    {
        frmVentasCargarNotaDebito f;
        encabezado(f);
        escribir(&f, "txtMonto", QStringLiteral("100"));
        hijo<QPlainTextEdit>(&f, "txtConcepto")->setPlainText(QStringLiteral("Gastos"));
        hijo<QPushButton>(&f, "Command1")->click();
        ASSERT_TRUE(f.guardado());
        id = f.intNotaId;
    }
    EXPECT_GT(nro(id), 0);
    EXPECT_TRUE(fecha(id).isNull()) << "nothing was printed";
    EXPECT_EQ(impresora.impresos, 0);

    frmVentasBuscarNotaDebito b;
    b.vAccion = 4;
    b.show();
    escribir(&b, "txtCodigo", QString::number(cliente));
    hijo<QPushButton>(&b, "cmbBuscar")->click();
    QTreeWidget* lista = hijo<QTreeWidget>(&b, "ListView1");
    ASSERT_EQ(lista->topLevelItemCount(), 1) << "a numbered note never printed is still to print";
    lista->setCurrentItem(lista->topLevelItem(0));
    const int numero = nro(id);
    impresora.imprime = true;
    hijo<QPushButton>(&b, "cmdImprimir")->click();
    EXPECT_EQ(impresora.impresos, 1);
    EXPECT_FALSE(fecha(id).isNull());
    EXPECT_EQ(nro(id), numero) << "the number it had is kept";
    hijo<QPushButton>(&b, "cmbBuscar")->click();
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    // A credit note numbered at the same counter is not printed by its number; its print stamps it once.
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId) "
                        "VALUES (CURDATE(), ?, 1, 10, 1)"), {cliente});
    const int nc = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setVentasNroFactura"),
                                     {nc, 5.0, QStringLiteral("NC"), 31, 0, 0, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0"),
                                      QStringLiteral("0")}).at(0, 0).toInt(), 1);
    auto fechaNc = [&] { return scalar(QStringLiteral("SELECT ncvFechaImpresion FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}); };
    EXPECT_TRUE(fechaNc().isNull());
    ASSERT_TRUE(reports::reportPrintHooks().stampSalesCreditNote);
    EXPECT_TRUE(reports::reportPrintHooks().stampSalesCreditNote(nc));
    EXPECT_FALSE(fechaNc().isNull());
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setVentasNotaCreditoFechaImpresion"), {nc}).at(0, 0).toInt(), 0);

    CurrentSession().usuUsuarioId = usuarioAntes;
}

} // namespace
