// The pending-orders report criteria window: dates, the clause of the chosen filter only, the
// refusals without a value, and the report itself run with the clause it builds.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "reports/ReportRuntime.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/frmAppBuscarNotasPedido.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Looks a child up by type and object name together, so a widget renamed or changed to another
// class is not found. The check is a non-fatal EXPECT because gtest's ASSERT macros only work in
// functions returning void; null is still returned after the failure is recorded.
template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Runs the pending-lines report directly, without the window, and returns how many rows the clause
// leaves.
int filas(const QString& formula)
{
    // The report password is read from a file beside the test server's socket; trimming drops a
    // final newline, which would otherwise become part of it.
    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    pw.open(QIODevice::ReadOnly);
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = QStringLiteral("rptVentasNotasDeVentaPendientes.rpt");
    // The clause starts with " and ", just as the window hands it over, so it can only follow
    // another condition; an empty one adds no narrowing.
    r.selectionFragment = formula;
    // Both ends of the range are today, so the order the test adds has to carry today's date to be
    // counted.
    r.parameters = {{QStringLiteral("fechaDesde"), QDate::currentDate()}, {QStringLiteral("fechaHasta"), QDate::currentDate()}};
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    const int rows = doc->rowCount();
    reports::clearSession(key);
    return rows;
}

class Pendientes : public ::testing::Test {
protected:
    // Runs once for the suite. The reset comes first because the login and the product rows are
    // written into the database it leaves.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_pen_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // Product AB12 (id 12) at 10 in list 1, the customer's list.
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, "
                                             "uniUnidadesId, eprEstadoProductoId, prdIva) VALUES (12, 'AB', 12, 'TORNILLO', 1, 1, 1)"));
        // IGNORE keeps a row already stored under the same key instead of failing.
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, "
                                             "cprRecargo) VALUES (1, 12, 10, 0)"));
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_pen_admin"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        SessionSettings().ReportFolder = QStringLiteral("reportes1/");
    }
    // The runner set by the test captures a local list by reference, so it must be removed before
    // another window can call it.
    void TearDown() override { WindowRegistry::instance().setModalRunner({}); }
    qvtest::MessageRecorder messages;
    std::string vistos() const { return messages.said(); }
};

// Six clicks on print give four recorded clauses: dates alone, customer, product and salesman. The
// other two are the refusals for a missing customer and a missing salesman.
TEST_F(Pendientes, OnlyTheChosenFilterIsPrintedAndTheReportHonoursIt)
{
    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmAppBuscarNotasPedido"), false, {},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    auto* f = qobject_cast<frmAppBuscarNotasPedido*>(w.data());
    ASSERT_TRUE(f);
    const QDate hoy = QDate::currentDate();
    // Both boxes start on the first of the current month: opened on 17 May, they both show 1 May.
    const QString primero = formatDate(QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFecDesde")->text(), primero);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFechaHasta")->text(), primero);

    QStringList formulas;
    // Takes the place of showing the report window and notes its report and clause as
    // "name|clause", the form compared below.
    WindowRegistry::instance().setModalRunner([&](QWidget* r) {
        formulas << r->property("strReportName").toString() + QLatin1Char('|') + r->property("strSelectFormula").toString();
    });
    hijo<QPushButton>(w, "cmdImprimir")->click(); // no option: the dates alone
    hijo<QRadioButton>(w, "Option1")->click();
    // isVisibleTo asks whether the frame would show if the window did, so the answer doesn't
    // depend on the window being on screen.
    EXPECT_TRUE(hijo<QWidget>(w, "frmCliente")->isVisibleTo(w));
    EXPECT_FALSE(hijo<QWidget>(w, "frmProducto")->isVisibleTo(w));
    hijo<QPushButton>(w, "cmdImprimir")->click();
    ASSERT_EQ(messages.shown.size(), 1u) << vistos();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Seleccione un cliente"));
    f->setClienteComision(1);
    hijo<QPushButton>(w, "cmdImprimir")->click();

    // Product: AB0012 is found (looked up as AB12) and shown as the product's code; a later
    // unknown code keeps it.
    hijo<QRadioButton>(w, "Option3")->click();
    auto* cod = hijo<QLineEdit>(w, "txtCod");
    cod->setText(QStringLiteral("AB0012"));
    f->setProductoForm();
    EXPECT_EQ(cod->text(), QStringLiteral("AB0012"));
    // The id is taken from the window instead of assuming 12, since the insert above may have been
    // ignored.
    const int prod = f->vProdId;
    EXPECT_GT(prod, 0);
    cod->setText(QStringLiteral("QQ999"));
    f->setProductoForm();
    EXPECT_EQ(f->vProdId, prod);
    // Customer 1 was set earlier, yet the clause expected from this click names the product alone.
    hijo<QPushButton>(w, "cmdImprimir")->click();

    // Salesman: none chosen is refused; a chosen one is the only clause.
    hijo<QRadioButton>(w, "Option4")->click();
    // Drops the earlier messages, so the count of one below belongs to this click.
    messages.shown.clear();
    hijo<QPushButton>(w, "cmdImprimir")->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    auto* ven = hijo<QComboBox>(w, "cboVendedor");
    ASSERT_GT(ven->count(), 0);
    ven->setCurrentIndex(0);
    hijo<QPushButton>(w, "cmdImprimir")->click();
    const QString r = QStringLiteral("rptVentasNotasDeVentaPendientes.rpt|");
    // Fatal, because the four entries are read by index next.
    ASSERT_EQ(formulas.size(), 4);
    EXPECT_EQ(formulas[0], r);
    EXPECT_EQ(formulas[1], r + QStringLiteral(" and {vel_ordenventa.cliClienteId} = 1"));
    EXPECT_EQ(formulas[2], r + QStringLiteral(" and {vel_renglonordventa.prdProductoId} = %1").arg(prod));
    EXPECT_EQ(formulas[3], r + QStringLiteral(" and {vel_vendedores.venVendedorId} = %1").arg(ven->itemData(0).toInt()));
    w->close();

    // The report lists today's pending lines, narrowed by each kind of clause.
    clsAppVentasNotaPedido o;
    // The product grid is started before the line is added, and the order is saved last.
    o.IniciaGrillaProductos(nullptr, 0);
    // Two units at 10 and 12,10 give the line's 20 and 24,20.
    o.addProducto(prod, QStringLiteral("AB12"), Currency(10), {}, {}, {}, Currency(10), Currency::fromString(QStringLiteral("12,10")), {}, 2,
                  Currency(20), Currency::fromString(QStringLiteral("24,20")), 0, 0, 0, 1, 1, 1, {}, {}, 0, QString(), {});
    ASSERT_GT(o.addNotaPedido(2, 1, hoy, {}, {}, 2, QString(), 1, 0, QString(), 0, 1, 0, 0, 0), 0);
    // "At least one" allows for other pending lines in the database; the zero expected for id
    // 999999 proves that the clause really filters.
    EXPECT_GE(filas(QString()), 1);
    EXPECT_GE(filas(QStringLiteral(" and {vel_ordenventa.cliClienteId} = 1")), 1);
    EXPECT_EQ(filas(QStringLiteral(" and {vel_ordenventa.cliClienteId} = 999999")), 0);
    EXPECT_GE(filas(QStringLiteral(" and {vel_renglonordventa.prdProductoId} = %1").arg(prod)), 1);
    EXPECT_EQ(filas(QStringLiteral(" and {vel_vendedores.venVendedorId} = 999999")), 0);
}

} // namespace
