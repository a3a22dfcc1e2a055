// The search windows' date boxes, typed as a clerk does and the search pressed with the focus
// still in the box: every window reads them by the one rule of date boxes, so a date typed as its
// digits alone is that date as it is with its slashes, and a date that does not exist is refused
// in words and nothing is searched.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <typename T> T* child(QWidget* w, const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }

class SearchDates : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_fechas"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_fechas"), QStringLiteral("clave"));
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(QStringLiteral("qvt_fechas"), ConnectionSettings().password);
        publishCurrentUser();
        qv::reports::setReportPassword(qvtest::testReportPassword());
        setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Fechas')"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR FECHAS')"));
        s_cliente = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes WHERE cliNombre = 'Cliente Fechas'")).toInt();
        s_main = new frmMain;
        s_main->loadSession();
    }
    static void TearDownTestSuite()
    {
        delete s_main;
        s_main = nullptr;
        setProgramFolder(QString());
    }
    static inline frmMain* s_main = nullptr;
    static inline int s_cliente = 0;
};

// Chooses the customer by its code, as typed and left.
void chooseCustomer(QWidget* w, int id)
{
    auto* code = child<QLineEdit>(w, "txtCodigo");
    ASSERT_NE(code, nullptr);
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QString::number(id));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
}

void pick(QWidget* w, const char* option)
{
    auto* o = child<QRadioButton>(w, option);
    ASSERT_NE(o, nullptr);
    o->click();
}

TEST_F(SearchDates, EverySearchReadsItsDatesByTheDateBoxRuleBeforeTheBoxIsLeft)
{
    const int cliente = s_cliente;
    const struct {
        const char* menu;
        const char* button;
        // What the search asks besides its dates (a customer, the date criterion).
        std::function<void(QWidget*)> prepare;
        // Whether a search shows in a window of its own (a report) rather than in the list.
        bool report;
    } windows[] = {
        {"mnVentasSeteoNroFacturas", "cmbBuscar", [](QWidget*) {}, false},
        {"mnVentasRermitoImprimir", "cmbBuscar", [cliente](QWidget* w) { chooseCustomer(w, cliente); pick(w, "Option1"); }, false},
        {"mnVentasImprimirNC", "cmbBuscar", [cliente](QWidget* w) { chooseCustomer(w, cliente); pick(w, "Option1"); }, false},
        {"mnVentasCobroImprimir", "cmbBuscar", [cliente](QWidget* w) { chooseCustomer(w, cliente); pick(w, "Option1"); }, false},
        {"mnVentasImprimirND", "cmbBuscar", [cliente](QWidget* w) { chooseCustomer(w, cliente); pick(w, "Option1"); }, false},
        {"mnStockRemitosGenerales", "cmdImprimir", [](QWidget*) {}, true},
        {"mnEliminarRemitoInterno", "cmbBuscar", [](QWidget* w) {
             auto* dep = child<QComboBox>(w, "cboDeposito");
             ASSERT_NE(dep, nullptr);
             ASSERT_GT(dep->count(), 0);
             dep->setCurrentIndex(0);
         }, false},
        {"mnComprasInformeFacturaPeriodo", "cmdImprimir", [](QWidget*) {}, true},
        {"mnComrpaNotaCreditoEliminar", "cmbBuscar", [](QWidget* w) {
             auto* prov = child<QComboBox>(w, "cboProveedores");
             ASSERT_NE(prov, nullptr);
             const int at = prov->findText(QStringLiteral("PROVEEDOR FECHAS"));
             ASSERT_GE(at, 0);
             prov->setCurrentIndex(at);
             pick(w, "Option1");
         }, false},
    };
    const struct {
        const char* typed;
        bool refused;
    } dates[] = {{"01122026", false}, {"011226", false}, {"01/12/2026", false}, {"31/02/2026", true}, {"31022026", true}};

    WindowRegistry& reg = WindowRegistry::instance();
    for (const auto& win : windows) {
        SCOPED_TRACE(win.menu);
        bool driven = false;
        int later = 0; // windows the search opened
        std::function<void(QWidget*)> drive = [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            win.prepare(w);
            auto* press = child<QPushButton>(w, win.button);
            ASSERT_NE(press, nullptr);
            for (const char* which : {"txtFecDesde", "txtFecHasta"}) {
                for (const auto& d : dates) {
                    SCOPED_TRACE(std::string(which) + " " + d.typed);
                    auto* desde = child<QLineEdit>(w, "txtFecDesde");
                    auto* hasta = child<QLineEdit>(w, "txtFecHasta");
                    ASSERT_TRUE(desde && hasta);
                    desde->setText(QStringLiteral("01/12/2026"));
                    hasta->setText(QStringLiteral("01/12/2026"));
                    auto* box = child<QLineEdit>(w, which);
                    box->setFocus();
                    settle();
                    qvtest::MessageRecorder msgs;
                    later = 0;
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromLatin1(d.typed));
                    press->click();
                    if (d.refused) {
                        ASSERT_EQ(msgs.shown.size(), 1u) << msgs.said();
                        EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("Ingrese fechas válidas"))) << msgs.said();
                        EXPECT_EQ(later, 0);
                    } else {
                        EXPECT_TRUE(msgs.shown.empty()) << msgs.said();
                        if (win.report) {
                            EXPECT_EQ(later, 1);
                        }
                    }
                    settle();
                }
            }
        };
        reg.setModalRunner([&](QWidget* w) {
            if (driven) {
                ++later;
                return;
            }
            driven = true;
            w->show();
            settle();
            drive(w);
        });
        ExecuteMenuCode(QString::fromLatin1(win.menu));
        reg.setModalRunner({});
        settle();
        EXPECT_TRUE(driven);
    }
}

} // namespace
