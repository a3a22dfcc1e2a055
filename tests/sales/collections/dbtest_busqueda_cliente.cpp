// "Nuevo Cobro" opened from its menu: F1 in the customer code box opens the customer search, and
// the clerk closes it without a choice. The window still holds the customer it showed: its
// documents load and the collection is stored for it.
#include "BoxTyping.h"
#include "CobrosFixture.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "sales/collections/CollectionsWindows.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace cobrostest;

namespace {

class BusquedaCliente : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = makeWorld();
        registerAllWindows();
    }
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_cajero"), world.cajero);
        setCollectionReportOpener([](const char*, const char*, int) {});
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        setCollectionReportOpener({});
    }
    template <typename T = QWidget> static T* c(QWidget* w, const char* name)
    {
        T* x = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }
    static void elegir(QWidget* w, const char* combo, int id)
    {
        auto* cbo = c<QComboBox>(w, combo);
        const int i = cbo->findData(id);
        ASSERT_GE(i, 0) << combo << " " << id;
        cbo->setCurrentIndex(i);
        emit cbo->activated(i);
    }
    QString said() const
    {
        QStringList s;
        for (const auto& m : messages.shown) s << m.text;
        return s.join(QStringLiteral(" | "));
    }

    static World world;
    qvtest::MessageRecorder messages;
};
World BusquedaCliente::world;

TEST_F(BusquedaCliente, TheCollectionIsStoredForTheCustomerKeptThroughACancelledSearch)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cobro Buscado')"));
    const int fac = addInvoice(cli, {QStringLiteral("100")});
    ExecuteMenuCode(QStringLiteral("mnVentasCargarCobro"));
    QPointer<QWidget> w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("qv::frmVentasCargarCobro") && t->isVisible()) w = t;
    ASSERT_TRUE(w);
    auto* codigo = c<QLineEdit>(w, "txtCodigo");
    qvtest::typeIntoBox(codigo, QString::number(cli));
    ASSERT_EQ(c<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("Cobro Buscado"));
    elegir(w, "cboCaja", world.caja);
    elegir(w, "cboTipoDoc", 1);

    int abiertas = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* s) {
        ++abiertas;
        EXPECT_STREQ(s->metaObject()->className(), "qv::frmClientesBuscar");
        QTest::mouseClick(c<QPushButton>(s, "cmdSalir"), Qt::LeftButton);
    });
    QTest::keyClick(codigo, Qt::Key_F1);
    QApplication::processEvents();
    WindowRegistry::instance().setModalRunner({});
    ASSERT_EQ(abiertas, 1);
    EXPECT_EQ(codigo->text(), QString::number(cli));
    EXPECT_EQ(c<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("Cobro Buscado"));

    messages.shown.clear();
    c<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(c<QLineEdit>(w, "txtDeuda")->text(), QStringLiteral("100,00")) << said().toStdString();
    elegir(w, "cboFormaCobro", 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("100"));
    c<QPushButton>(w, "cmdAdd")->click();
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c(w, "frmGuardar")->isVisible()) << said().toStdString();
    c<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1) << said().toStdString();
    EXPECT_EQ(Currency::fromString(pagado(cuotaIds(fac).toInt())), Currency(100));
    w->close();
    delete w.data();
}

} // namespace
