// The search windows' date boxes, typed as a clerk does and the search pressed with the focus
// still in the box: every window reads them by the one rule of date boxes, so a date typed as its
// digits alone is that date as it is with its slashes, and a date that does not exist is refused
// in words and nothing is searched.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "SourceTreeProgram.h"
#include "TestDb.h"
#include "app/AllWindows.h"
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
#include <QTimer>
#include <QTest>
#include <functional>
#include <vector>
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
        WindowRegistry::instance().clear();
        registerAllWindows();
        s_program = new qvtest::SourceTreeProgram(QStringLiteral("qvt_fechas"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cliente Fechas')"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR FECHAS')"));
        s_cliente = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes WHERE cliNombre = 'Cliente Fechas'")).toInt();
    }
    static void TearDownTestSuite()
    {
        delete s_program;
        s_program = nullptr;
    }
    static inline qvtest::SourceTreeProgram* s_program = nullptr;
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
                    // A report the last search opened took the active window with it.
                    QApplication::setActiveWindow(w);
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
                        settle();
                        EXPECT_EQ(QApplication::focusWidget(), box) << "the focus stays in the box";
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


// The stored procedures the server has run so far: a search, a save or a report's data is one
// call at least, so a press that calls none searched, stored and printed nothing.
int procedureCalls()
{
    return TestDb::scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                         "WHERE VARIABLE_NAME = 'COM_CALL_PROCEDURE'"))
        .toInt();
}

void chooseItem(QWidget* w, const char* combo, const QString& text)
{
    auto* c = child<QComboBox>(w, combo);
    ASSERT_NE(c, nullptr) << combo;
    const int at = c->findText(text);
    ASSERT_GE(at, 0) << combo;
    c->setCurrentIndex(at);
}

// The windows that once read a date that is none as the month's first or last day, today or a
// calendar's date when their button was pressed with the focus still in the box. Each is opened
// from the menu, a date typed by keys and the button pressed without leaving the box: by the
// mouse (the box's leaving refuses it), by the button's own activation and by Enter (the road
// that reads the box as it stands). Every road refuses in words, puts the focus back in the box
// and calls nothing; the date typed as its digits alone is searched, stored or printed.
TEST_F(SearchDates, AButtonPressedInTheDateBoxRefusesADateThatIsNoneOnEveryRoad)
{
    const int cliente = s_cliente;
    const auto supplier = [](const char* combo, const char* option) {
        return [combo, option](QWidget* w) {
            chooseItem(w, combo, QStringLiteral("PROVEEDOR FECHAS"));
            if (option) pick(w, option);
        };
    };
    const auto customer = [cliente](QWidget* w) {
        chooseCustomer(w, cliente);
        pick(w, "Option1");
    };
    const struct {
        const char* menu;
        const char* window; // the class of a window the menu shows modeless
        std::vector<const char*> boxes;
        const char* button;
        std::function<void(QWidget*)> prepare;
        bool report;          // the button opens a report window
        const char* validSays; // what a valid date leads to, when it is a message
    } windows[] = {
        {"mnVentasNotaPedidoAnular", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", customer, false, nullptr},
        {"mnVentasPresupuestoImprimir", "qv::frmVentasBuscarPresupuesto", {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", customer, false, nullptr},
        {"mnVentasTablerosImprimir", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", customer, false, nullptr},
        {"mnVentasTablerosSolicitarProdEditar", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", [](QWidget*) {}, false, nullptr},
        {"mnVentasNotaPedidosPen", "qv::frmAppBuscarNotasPedido", {"txtFecDesde", "txtFechaHasta"}, "cmdImprimir", [](QWidget*) {}, true, nullptr},
        {"mnCompraNotaEditar", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", supplier("cboProveedores", "Option1"), false, nullptr},
        {"mnPreCompraNotaDeCompraModificar", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", [](QWidget* w) { pick(w, "Option1"); }, false,
         nullptr},
        {"mnCompraBuscarRecibo", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", supplier("cboProveedor", "Option1"), false, nullptr},
        {"mnImprimirPago", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar", supplier("cboCliente", nullptr), false, nullptr},
        {"mnStockRemitoIngresoImprimir", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmbBuscar",
         [](QWidget* w) {
             pick(w, "optProveedores");
             pick(w, "Option1");
         },
         false, nullptr},
        {"mnVentasCargarPresupuestoVenta", "qv::frmVentasCargarPresupuesto", {"txtDate"}, "Command4",
         [cliente](QWidget* w) { chooseCustomer(w, cliente); }, false, nullptr},
        {"mnHerrOfertasNueva", nullptr, {"txtFecDesde", "txtFecHasta"}, "cmdGuardar",
         [](QWidget* w) { child<QLineEdit>(w, "txtTitulo")->setText(QStringLiteral("Oferta de fechas")); }, false,
         "No hay productos a cargar/modificar en la oferta"},
    };
    enum Press { Mouse, Activation, Enter };
    const char* refused[] = {"31/02/2026", "31022026", "01132026"};

    WindowRegistry& reg = WindowRegistry::instance();
    for (const auto& win : windows) {
        SCOPED_TRACE(win.menu);
        bool driven = false;
        int later = 0; // windows the button opened
        const auto drive = [&](QWidget* w) {
            driven = true;
            QApplication::setActiveWindow(w);
            win.prepare(w);
            auto* press = child<QPushButton>(w, win.button);
            ASSERT_NE(press, nullptr);
            std::vector<QLineEdit*> boxes;
            for (const char* name : win.boxes) {
                boxes.push_back(child<QLineEdit>(w, name));
                ASSERT_NE(boxes.back(), nullptr) << name;
            }
            const auto typeInto = [&](QLineEdit* box, const char* typed) {
                for (QLineEdit* b : boxes) b->setText(QStringLiteral("01/12/2026"));
                box->setFocus();
                settle();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(typed));
            };
            for (QLineEdit* box : boxes) {
                for (const char* typed : refused) {
                    for (Press how : {Mouse, Activation, Enter}) {
                        SCOPED_TRACE(box->objectName().toStdString() + " " + typed + " " + std::to_string(int(how)));
                        typeInto(box, typed);
                        qvtest::MessageRecorder msgs;
                        later = 0;
                        const int calls = procedureCalls();
                        if (how == Mouse) QTest::mouseClick(press, Qt::LeftButton);
                        else if (how == Activation) press->click();
                        else QTest::keyClick(box, Qt::Key_Return);
                        settle();
                        // Enter presses nothing in a window whose Enter is no button's; where it
                        // is one (or Tab), it refuses as the others do.
                        if (how != Enter || !msgs.shown.empty()) {
                            ASSERT_EQ(msgs.shown.size(), 1u) << msgs.said();
                            EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Ingrese una fecha válida"));
                        }
                        EXPECT_EQ(procedureCalls(), calls) << "nothing is searched, stored or printed";
                        EXPECT_EQ(later, 0);
                        EXPECT_EQ(QApplication::focusWidget(), box);
                    }
                }
            }
            typeInto(boxes.front(), "01122026");
            qvtest::MessageRecorder msgs;
            later = 0;
            const int calls = procedureCalls();
            press->click();
            settle();
            if (win.validSays) {
                EXPECT_EQ(msgs.said(), win.validSays);
            } else {
                EXPECT_TRUE(msgs.shown.empty()) << msgs.said();
                if (win.report) EXPECT_EQ(later, 1);
                else EXPECT_GT(procedureCalls(), calls);
            }
        };
        reg.setModalRunner([&](QWidget* w) {
            if (driven) {
                ++later;
                return;
            }
            w->show();
            settle();
            drive(w);
        });
        ExecuteMenuCode(QString::fromLatin1(win.menu));
        settle();
        if (!driven && win.window) {
            QWidget* shown = nullptr;
            for (QWidget* t : QApplication::allWidgets())
                if (t->inherits(win.window)) shown = t;
            if (shown) {
                // A modeless window is one of the main window's: it shows, and takes the focus, with it.
                s_program->main()->show();
                QApplication::setActiveWindow(s_program->main());
                settle();
                drive(shown);
                // What was typed is left unsaved: a question on closing is answered yes.
                qvtest::MessageRecorder closing;
                closing.answer = vbYes;
                shown->close();
                s_program->main()->hide();
                settle();
            }
        }
        reg.setModalRunner({});
        settle();
        EXPECT_TRUE(driven);
    }
}

} // namespace
