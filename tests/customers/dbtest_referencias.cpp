// The customers' reference tables: the name dialogs, the salesman and carrier cards, and the
// maintenance window's in-use checks, confirmations and deletes, against the server.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Error.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/frmClientesCargarTransporte.h"
#include "customers/frmClientesCargarZona.h"
#include "customers/frmHerrClienteMantenimiento.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

// Drives the zone, carrier and maintenance windows through their real controls and checks the
// outcome with separate SQL queries, so a test sees both the messages shown and the rows stored.
// The suite prepares the logins and registers the windows once, and the fixture reconnects as the
// admin login before each test. The sale condition and permission tests skip the windows and call
// the customer classes directly, expecting DbError for a refusal. Rows added by one test stay in
// the tables unless that test removes them.
void prepareCustomerLogins(); // dbtest_clientes.cpp

namespace {

// Finds a child control at any depth by object name and type; with no type given it matches a
// plain QWidget. A miss records a failure without stopping the test and returns null, and callers
// use the result directly, so name and type must both match.
template <class T = QWidget>
T* c(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

// The recorder is a member, so each test starts with an empty message list and its own answer
// setting.
class Referencias : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prepareCustomerLogins();
        WindowRegistry::instance().clear();
        registerAllWindows();
    }
    // Reconnecting per test matters because the permission test switches to another login.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_cli_admin"), QStringLiteral("clave")); }
    void TearDown() override { WindowRegistry::instance().setModalRunner(nullptr); }
    qvtest::MessageRecorder messages;
};

// vAccion picks the mode: 1 adds and leaves the window open for the next name, 2 edits the zone in
// intZonaId and closes after saving.
TEST_F(Referencias, ZoneDialogAddsInNewModeAndRenamesInEditMode)
{
    frmClientesCargarZona f;
    f.vAccion = 1;
    f.show();
    auto* nombre = c<QLineEdit>(&f, "txtNombre");
    nombre->setText(QStringLiteral("  "));
    QTest::mouseClick(c<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo NOMBRE es obligatorio"));
    // One name holds double quotes and outer spaces, the other an apostrophe, so both must reach
    // the server unaltered by quoting. An emptied box is the sign that the save went through.
    for (const char* z : {" Zona \"Sur\" ", "Zona O'Higgins"}) {
        nombre->setText(QString::fromUtf8(z));
        QTest::mouseClick(c<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
        EXPECT_TRUE(nombre->text().isEmpty());
    }
    EXPECT_TRUE(f.isVisible());
    // The leading space in the condition matters: the new zone is stored as typed, not trimmed.
    const int id = TestDb::scalar(QStringLiteral("SELECT zonZonaId FROM vel_zonas WHERE zonNombre = ' Zona \"Sur\" '")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_zonas WHERE zonNombre = 'Zona O''Higgins'")).toInt(), 1);

    frmClientesCargarZona e;
    e.vAccion = 2;
    e.intZonaId = id;
    e.show();
    // Loading for edit trims the name, so saving without touching the box rewrites ' Zona "Sur" '
    // as 'Zona "Sur"'.
    EXPECT_EQ(c<QLineEdit>(&e, "txtNombre")->text(), QStringLiteral("Zona \"Sur\""));
    QTest::mouseClick(c<QPushButton>(&e, "cmdGuardar"), Qt::LeftButton);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT zonNombre FROM vel_zonas WHERE zonZonaId = ?"), {id}).toString(),
              QStringLiteral("Zona \"Sur\""));
}

// Saves a carrier in new mode, reads the row with SQL, then opens a second window in edit mode on
// the same id to check the way back.
TEST_F(Referencias, CarrierCardIsStoredAndLoadedBack)
{
    frmClientesCargarTransporte f;
    f.vAccion = 1;
    f.show();
    c<QLineEdit>(&f, "txtNombre")->setText(QStringLiteral(" Expreso Sur "));
    c<QLineEdit>(&f, "txtCp")->setText(QStringLiteral("B1900"));
    // Picks the province by its stored id 2, not by its position in the list.
    c<QComboBox>(&f, "cboProv")->setCurrentIndex(c<QComboBox>(&f, "cboProv")->findData(2));
    c<QComboBox>(&f, "cboCondIva")->setEditText(QStringLiteral("algo escrito")); // typed, not picked: no id
    // The observation box holds what the procedure's parameter carries.
    c<QPlainTextEdit>(&f, "txtObservacion")->setPlainText(QString(2500, QLatin1Char('x')));
    // 2500 characters go in and 2000 remain, so the box itself cuts the text before any save.
    EXPECT_EQ(c<QPlainTextEdit>(&f, "txtObservacion")->toPlainText().size(), 2000);
    c<QPlainTextEdit>(&f, "txtObservacion")->setPlainText(QStringLiteral("Sólo mañanas"));
    QTest::mouseClick(c<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
    EXPECT_TRUE(c<QLineEdit>(&f, "txtNombre")->text().isEmpty());
    const int id = TestDb::scalar(QStringLiteral("SELECT traTransporteId FROM vel_transportes WHERE traNombre = ' Expreso Sur '")).toInt();
    ASSERT_GT(id, 0);
    // CONCAT gives NULL if one part is NULL, hence the IFNULL around the two ids. The typed tax
    // condition has no id and reads as 0, giving B1900|2|0 before the observation.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(traCp, '|', IFNULL(traProvincia, 0), '|', IFNULL(traTipoInsc, 0), '|', "
                                            "traObservacion) FROM vel_transportes WHERE traTransporteId = ?"), {id}).toString(),
              QStringLiteral("B1900|2|0|Sólo mañanas"));
    frmClientesCargarTransporte e;
    e.vAccion = 2;
    e.intId = id;
    e.show();
    // Unlike the zone dialog, this card shows the name with its outer spaces kept.
    EXPECT_EQ(c<QLineEdit>(&e, "txtNombre")->text(), QStringLiteral(" Expreso Sur "));
    EXPECT_EQ(c<QComboBox>(&e, "cboProv")->currentData().toInt(), 2);
    EXPECT_EQ(c<QComboBox>(&e, "cboCondIva")->currentIndex(), -1);
}

TEST_F(Referencias, MaintenanceWindowRefusesToDeleteWhatACustomerUses)
{
    // Inserted before the window is built, so that its list already holds carrier 90, which no
    // customer uses.
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_transportes (traTransporteId, traNombre) VALUES (90, 'AAA Libre')"));
    frmHerrClienteMantenimiento f;
    f.show();
    auto* lista = c<QListWidget>(&f, "lstTransporte");
    ASSERT_GT(lista->count(), 0);
    EXPECT_EQ(lista->currentRow(), 0);
    // Selects a row by the id kept in its UserRole data. An id not in the list leaves the
    // selection as it was.
    auto elegir = [&](int id) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toInt() == id) lista->setCurrentRow(i);
    };
    // Carrier 2 is the system default: in use.
    elegir(2);
    QTest::mouseClick(c<QPushButton>(&f, "Command9"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se puede eliminar el transporte, es utilizada por un cliente"));
    // The free one asks first; No keeps it, Yes deletes it and refills the list.
    elegir(90);
    messages.shown.clear();
    messages.answer = vbNo;
    QTest::mouseClick(c<QPushButton>(&f, "Command9"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Desea eliminar el transporte?"));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_transportes WHERE traTransporteId = 90")).toInt(), 1);
    messages.answer = vbYes;
    QTest::mouseClick(c<QPushButton>(&f, "Command9"), Qt::LeftButton);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_transportes WHERE traTransporteId = 90")).toInt(), 0);
    // After the refill the first row is selected again, as when the window opened.
    EXPECT_EQ(lista->currentRow(), 0);
    // Modify with nothing selected names the table.
    auto* tipos = c<QListWidget>(&f, "lstTipoCliente");
    tipos->setCurrentRow(-1);
    messages.shown.clear();
    QTest::mouseClick(c<QPushButton>(&f, "Command19"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Seleccione un tipo para modificar"));
    EXPECT_FALSE(c(&f, "Command10")->isEnabled());
}

// Conditions 1 and 2 are what an invoice of a customer without a condition falls back to: they
// count as used and the delete refuses them in words; an unused condition goes, a used one stays.
TEST_F(Referencias, SaleConditionsTheInvoicesFallBackToAreNeverDeleted)
{
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_GT(CondicionVenta::checkFormaPagoDelete(id), 0);
        // ADD_FAILURE is reached only if the delete returns without throwing. Catching the error
        // by hand, instead of using EXPECT_THROW, lets the test read its description.
        try {
            CondicionVenta::deleteFormaPago(id);
            ADD_FAILURE() << "deleted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("toman CONTADO o CUENTA CORRIENTE"))) << e.description().toStdString();
        }
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_condicionventa WHERE cvtCondicionVentaId = ?"), {id}).toInt(), 1);
    }
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_condicionventa (cvtCondicionVentaId, cvtNombre) VALUES (70, '30 DIAS'), (71, '60 DIAS')"));
    // Customer 1 now uses condition 71, while 70 stays unused; that is the only difference between
    // the two deletes below.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_clientes SET cvtCondicionVentaId = 71 WHERE cliClienteId = 1"));
    EXPECT_EQ(CondicionVenta::checkFormaPagoDelete(70), 0);
    CondicionVenta::deleteFormaPago(70);
    EXPECT_THROW(CondicionVenta::deleteFormaPago(71), DbError);
    // One string answers for both rows: "71" means 70 is gone and 71 survived its refused delete.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(cvtCondicionVentaId) FROM vel_condicionventa WHERE cvtCondicionVentaId >= 70")).toString(),
              QStringLiteral("71"));
    // Customer 1 lets go of 71 first, so no customer points at the row when it is deleted.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_clientes SET cvtCondicionVentaId = NULL WHERE cliClienteId = 1"));
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_condicionventa WHERE cvtCondicionVentaId = 71"));
}

// Calls the class with no window in between, so the refusal has to come from below the user
// interface.
TEST_F(Referencias, ChangesNeedTheRightOfTheMaintenanceWindow)
{
    TestDb::connectAs(QStringLiteral("qvt_cli_vend"), QStringLiteral("clave"));
    clsAppClientesClientes cli;
    EXPECT_THROW(cli.addZona(QStringLiteral("No")), DbError);
    EXPECT_THROW(cli.deleteTransporte(2), DbError);
    // Counted over the admin connection, so the result does not depend on what the salesman login
    // may read.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_zonas WHERE zonNombre = 'No'")).toInt(), 0);
}

} // namespace
