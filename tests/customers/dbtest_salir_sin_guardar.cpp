// "Nuevo Cliente" opened from the CLIENTES menu of the main window and typed as a clerk does: a
// save refused after it formatted the CUIT (for its missing city, or with the information icon
// for a name in use) has stored nothing, so Escape and the window's X ask before they drop what
// was typed, and No keeps every box; once a save stored the customer, Escape closes at once.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "customers/frmClientesCargar.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

void prepareCustomerLogins(); // dbtest_clientes.cpp

namespace {

const QString kPregunta = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");

void settle()
{
    for (int i = 0; i < 6; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class SalirSinGuardar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prepareCustomerLogins();
        TestDb::connectAs(QStringLiteral("qvt_cli_admin"), QStringLiteral("clave"));
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(QStringLiteral("qvt_cli_admin"), ConnectionSettings().password);
        publishCurrentUser();
        WindowRegistry::instance().clear();
        registerAllWindows();
        s_main = new frmMain;
        s_main->loadSession();
        s_main->showMaximized();
        settle();
        TestDb::admin().executeStatement(QStringLiteral(
            "INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, traTransporteId, "
            "cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) VALUES ('Nombre Tomado SA', 1, 80, 1, 1, 1, 1, 1, 2)"));
    }
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        delete s_main;
        s_main = nullptr;
        CurrentModule() = 0;
    }
    void TearDown() override
    {
        messages.answer = vbYes;
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList()) s->close();
        settle();
    }

    // CLIENTES > Clientes > "Nuevo Cliente".
    QPointer<frmClientesCargar> nuevoCliente()
    {
        CurrentModule() = 1;
        ExecuteMenuCode(QStringLiteral("mnClientesCargar"));
        settle();
        for (QMdiSubWindow* s : s_main->mdiArea()->subWindowList())
            if (auto* f = qobject_cast<frmClientesCargar*>(s->widget()); f && f->isVisible()) return f;
        ADD_FAILURE() << "Nuevo Cliente did not open";
        return nullptr;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    static QComboBox* combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(QString::fromLatin1(name)); }
    static void elegir(QWidget* w, const char* name, int id) { combo(w, name)->setCurrentIndex(combo(w, name)->findData(id)); }
    // Name, "Tipo Doc." CUIT, "Nro. Doc.", "Cond. IVA." and "Direccion"; the city typed and taken
    // from its list when `ciudad`.
    static void tipear(QWidget* w, const QString& nombre, bool ciudad)
    {
        qvtest::typeIntoBox(box(w, "txtNombre"), nombre);
        elegir(w, "cboIdentCliente", 80);
        qvtest::typeIntoBox(box(w, "txtCuit"), QStringLiteral("20123456786"));
        elegir(w, "cboCondIva", 1);
        qvtest::typeIntoBox(box(w, "txtDir"), QStringLiteral("Mitre 100"));
        if (ciudad) {
            QLineEdit* c = box(w, "txtCiudad");
            c->setFocus();
            QTest::keyClicks(c, QStringLiteral("rd"));
            QTest::keyClick(c, Qt::Key_Down);
            settle();
        }
    }
    void guardar(QWidget* w)
    {
        messages.shown.clear();
        messages.answer = vbOK;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdGuardar")), Qt::LeftButton);
        settle();
    }
    // What the clerk sees in the boxes.
    static QStringList boxes(QWidget* w)
    {
        return {box(w, "txtNombre")->text(), combo(w, "cboIdentCliente")->currentText(), box(w, "txtCuit")->text(),
                combo(w, "cboCondIva")->currentText(), box(w, "txtDir")->text(), box(w, "txtCiudad")->text()};
    }
    // Escape where the focus is, or the frame's X: asks, and No keeps the window and every box.
    void preguntaYNoConserva(QWidget* w, bool porX)
    {
        SCOPED_TRACE(porX ? "X" : "Escape");
        const QStringList antes = boxes(w);
        messages.shown.clear();
        messages.answer = vbNo;
        if (porX) {
            qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        } else {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && w->isAncestorOf(foco));
            QTest::keyClick(foco, Qt::Key_Escape);
        }
        settle();
        EXPECT_EQ(messages.said(), kPregunta.toStdString());
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(boxes(w), antes);
    }
    static int clientes() { return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_clientes")).toInt(); }

    static inline frmMain* s_main = nullptr;
    qvtest::MessageRecorder messages;
};

TEST_F(SalirSinGuardar, ASaveRefusedForTheCityAfterFormattingTheCuitStoredNothing)
{
    const int antes = clientes();
    QPointer<frmClientesCargar> w = nuevoCliente();
    ASSERT_TRUE(w);
    tipear(w, QStringLiteral("Escape Sur SA"), false);
    guardar(w);
    ASSERT_EQ(messages.shown.size(), 2u) << messages.said();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El campo CIUDAD es obligatorio"));
    EXPECT_EQ(box(w, "txtCuit")->text(), QStringLiteral("20-12345678-6"));
    preguntaYNoConserva(w, false);
    preguntaYNoConserva(w, true);
    // Sí drops it: the window goes, nothing stored.
    messages.answer = vbYes;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(clientes(), antes);
}

TEST_F(SalirSinGuardar, ANameInUseRefusedWithTheInformationIconAsksAndAStoredSaveDoesNot)
{
    QPointer<frmClientesCargar> w = nuevoCliente();
    ASSERT_TRUE(w);
    tipear(w, QStringLiteral("Nombre Tomado SA"), true);
    ASSERT_EQ(w->intCiudadId, 502);
    guardar(w);
    EXPECT_EQ(messages.said(), "El nombre de cliente ya existe");
    EXPECT_EQ(box(w, "txtCuit")->text(), QStringLiteral("20-12345678-6"));
    preguntaYNoConserva(w, false);

    // The name corrected, the save stores the customer as shown, and Escape closes at once.
    qvtest::typeIntoBox(box(w, "txtNombre"), QStringLiteral("Nombre Libre SA"));
    guardar(w);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Se guardó el cliente número"))) << messages.said();
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(cliCuit, '|', cddCiudadId) FROM vel_clientes WHERE cliNombre = 'Nombre Libre SA'"))
                  .toString(),
              QStringLiteral("20-12345678-6|502"));
    messages.shown.clear();
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_TRUE(!w || !w->isVisible());
}

} // namespace
