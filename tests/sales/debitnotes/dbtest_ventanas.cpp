// The debit note windows offscreen, through their controls: entering a note by concept with the
// totals worked out as the user types, a refused save that keeps the entry, picking off cheques,
// modify and delete modes over a stored note, and the search's annulment.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "sales/debitnotes/frmVentasCargarNotaDebito.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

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
    QListWidgetItem* iva21 = impuestos->findItems(QStringLiteral("IVA 21%"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(iva21);
    iva21->setSelected(true);
    emit impuestos->itemClicked(iva21);
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtSubTotal")->text(), QStringLiteral("855,00"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("179,55"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotal")->text(), QStringLiteral("1.134,55"));
    EXPECT_DOUBLE_EQ(f.vimpAlicuota, 21);

    // The tax shows unrounded; the commission changes no total.
    escribir(&f, "txtMonto", QStringLiteral("100,05"));
    escribir(&f, "txtBoni", QStringLiteral("0"));
    escribir(&f, "txtBonifFinal", QStringLiteral("10"));
    escribir(&f, "txtNoGrab", QStringLiteral("0"));
    escribir(&f, "txtCom", QStringLiteral("3"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtSubTotal")->text(), QStringLiteral("90,05"));
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtTotalImpuestos")->text(), QStringLiteral("18,9105"));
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
    EXPECT_EQ(mr.shown.back().text, QStringLiteral("Se guardó la nota de débito número %1 por $ 108,96").arg(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ndvSubTotal, '|', ndvTotalIva, '|', ndvTotal, '|', mndMotivoId, '|', ndvComision) "
                                    "FROM vel_notadebitoventa WHERE ndvNotaDebitoId = ?"), {id}).toString(),
              QStringLiteral("90.0500|18.9105|108.9600|2|3.0000"));
    // Back at the header stage, cleared.
    EXPECT_FALSE(hijo<QWidget>(&f, "frmProductos")->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("0"));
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

} // namespace
