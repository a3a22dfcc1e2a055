// The sales report filters driven offscreen: what each one hands the report window (file, dates,
// id, formula, title) for the choices made in it, and what it refuses.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/WindowRegistry.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/frmVentasFiltrarClienteFecha.h"
#include "sales/supervision/frmVentasFiltrarCtaCteCliente.h"
#include "sales/supervision/frmVentasFiltrarDeudaPorVendedor.h"
#include "sales/supervision/frmVentasFiltrarFlete.h"
#include "sales/supervision/frmVentasFiltrarLibroConvenio.h"
#include "sales/supervision/frmVentasFiltrarLibroRosario.h"
#include "sales/supervision/frmVentasLiquidarComisionesCliente.h"
#include "sales/supervision/frmVentasFiltrarVendFecDesdeFecHasta.h"
#include "sales/supervision/frmVentasFiltroLibroIva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// No report is opened here. The opener installed in SetUp stores each request in abiertos, so a
// test reads what a filter asked for, and an empty list means that it asked for nothing.
class Filtros : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_fil_adm"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // The zone and the salesman get names of their own so that the tests can pick them by text
        // among whatever else the lists hold.
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_zonas (zonNombre) VALUES ('ZONA FILTRO')"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES ('VENDEDOR FILTRO')"));
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_fil_adm"), QStringLiteral("clave"));
        // The lambda keeps a pointer to this fixture, which is why TearDown has to remove it
        // before the object goes away.
        setFilterReportOpener([this](const FilterReport& r) { abiertos.push_back(r); });
    }
    void TearDown() override { setFilterReportOpener({}); }
    // Opens a filter with its report name set as a property before show(), because the name
    // decides which boxes appear. The property can be chosen since one window calls it
    // strReportName. An empty name sets nothing and leaves the window to its own report. The
    // caller closes the window.
    template <class W>
    W* abrir(const QString& rpt = QString(), const char* propiedad = "strRptName")
    {
        auto* w = new W;
        if (!rpt.isEmpty()) w->setProperty(propiedad, rpt);
        w->show();
        return w;
    }
    // findText returns -1 for a text that is not in the list, and the box is then left without a
    // choice, so a misspelt name shows up only in the checks that follow.
    static void elegir(QComboBox* c, const QString& texto) { c->setCurrentIndex(c->findText(texto)); }
    // click() runs the handler before it returns, so abiertos can be read on the next line.
    static void imprimir(QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->click(); }

    std::vector<FilterReport> abiertos;
    qvtest::MessageRecorder messages;
    // Must stay declared before primero and ultimo, because members are initialised in the order
    // of their declaration and both are worked out from it.
    const QDate hoy = QDate::currentDate();
    const QDate primero = firstOfMonth(hoy.year(), hoy.month());
    const QDate ultimo = lastOfMonth(hoy.year(), hoy.month());
};

// The same window serves several reports: the name it is given decides whether it offers zones or
// salesmen, and in the second half also which file is really opened.
TEST_F(Filtros, TheDateRangeFilterByReport)
{
    const int zona = TestDb::scalar(QStringLiteral("SELECT zonZonaId FROM vel_zonas WHERE zonNombre = 'ZONA FILTRO'")).toInt();
    auto* w = abrir<frmVentasFiltroLibroIva>(QStringLiteral("rptVentasVentasPorZona.rpt"));
    auto* zonas = w->findChild<QComboBox*>(QStringLiteral("cboZonas"));
    EXPECT_FALSE(zonas->isHidden());
    EXPECT_TRUE(w->findChild<QComboBox*>(QStringLiteral("cboVendedores"))->isHidden());
    EXPECT_EQ(zonas->currentText(), QStringLiteral("-- TODAS --"));
    // Printed once with "-- TODAS --" and once with a zone. The window stays open in between, so
    // both requests land in the list, in that order.
    imprimir(w);
    elegir(zonas, QStringLiteral("ZONA FILTRO"));
    imprimir(w);
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0].reportName, QStringLiteral("rptVentasVentasPorZona.rpt"));
    EXPECT_TRUE(abiertos[0].selectFormula.isEmpty());
    EXPECT_EQ(abiertos[0].caption, QStringLiteral("Ventas Por Zonas"));
    EXPECT_EQ(abiertos[0].desde, primero);
    EXPECT_EQ(abiertos[0].hasta, ultimo);
    // The condition starts with " and ", ready to follow another one. Zone 7 would give " and
    // {vel_clientes.zonZonaId} = 7".
    EXPECT_EQ(abiertos[1].selectFormula, QStringLiteral(" and {vel_clientes.zonZonaId} = %1").arg(zona));
    w->close();

    abiertos.clear();
    // The name handed in and the one opened differ here: rptVentasProyeccionDeuda.rpt goes out as
    // rptVentasProyeccionDeudaSucursal.rpt.
    w = abrir<frmVentasFiltroLibroIva>(QStringLiteral("rptVentasProyeccionDeuda.rpt"));
    EXPECT_FALSE(w->findChild<QComboBox*>(QStringLiteral("cboVendedores"))->isHidden());
    elegir(w->findChild<QComboBox*>(QStringLiteral("cboVendedores")), QStringLiteral("VENDEDOR FILTRO"));
    w->findChild<QLineEdit*>(QStringLiteral("txtCantDias"))->setText(QStringLiteral("15"));
    imprimir(w);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].reportName, QStringLiteral("rptVentasProyeccionDeudaSucursal.rpt"));
    // The number of days typed in the window travels as the report's id. value_or(-1) turns a
    // missing id into a failed comparison.
    EXPECT_EQ(abiertos[0].id.value_or(-1), 15);
    // Only the start is compared, as the test does not look up the salesman's id.
    EXPECT_TRUE(abiertos[0].selectFormula.startsWith(QStringLiteral(" and {vel_clientes.venVendedorId} = ")));
    EXPECT_EQ(abiertos[0].caption, QStringLiteral("Informe"));
    w->close();
}

// Several filter windows in turn. abiertos is emptied before each, so the size checks count only
// the requests of the window at hand.
TEST_F(Filtros, ProvinceAccountDebtSalesmanAndCarrierFilters)
{
    // A province is required; the agreement book takes it as its id.
    auto* conv = abrir<frmVentasFiltrarLibroConvenio>(QStringLiteral("rptVentaLibroConvenio.rpt"));
    imprimir(conv);
    EXPECT_TRUE(abiertos.empty());
    auto* prov = conv->findChild<QComboBox*>(QStringLiteral("cboProv"));
    // The provinces come from the database as reset, not from this suite, so the test first makes
    // sure there is one to choose.
    ASSERT_GT(prov->count(), 0);
    prov->setCurrentIndex(0);
    imprimir(conv);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].id.value_or(-1), prov->itemData(0).toInt());
    EXPECT_EQ(abiertos[0].caption, QStringLiteral("Libro IVA Venta"));
    conv->close();

    // The account filter: the marked zones and the salesman.
    abiertos.clear();
    // This is the window that takes its report under strReportName.
    auto* cta = abrir<frmVentasFiltrarCtaCteCliente>(QStringLiteral("rptClientesListaFiltro.rpt"), "strReportName");
    auto* zonas = cta->findChild<QListWidget*>(QStringLiteral("lstZona"));
    ASSERT_GT(zonas->count(), 0);
    // One zone is marked and no salesman chosen, so the formula holds the zone's part alone. For
    // zone 3 it would be " AND ({vel_clientes.zonZonaId} = 3)".
    zonas->item(0)->setCheckState(Qt::Checked);
    imprimir(cta);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].reportName, QStringLiteral("rptClientesListaFiltro.rpt"));
    EXPECT_EQ(abiertos[0].selectFormula,
              QStringLiteral(" AND ({vel_clientes.zonZonaId} = %1)").arg(zonas->item(0)->data(Qt::UserRole).toInt()));
    cta->close();

    // The debt window: every salesman, through the selection-formula window.
    abiertos.clear();
    auto* deuda = abrir<frmVentasFiltrarDeudaPorVendedor>();
    imprimir(deuda);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].window, FilterReport::WithFormula);
    EXPECT_EQ(abiertos[0].reportName, QStringLiteral("rptVentasDeudaTotalPorCliente.rpt"));
    // With no salesman chosen the formula is not empty but a condition that holds for every row.
    EXPECT_EQ(abiertos[0].selectFormula, QStringLiteral(" and 1 = 1"));
    deuda->close();

    // The commission report: its two boxes shown; summarised, with profitability exceeded.
    abiertos.clear();
    auto* vend = abrir<frmVentasFiltrarVendFecDesdeFecHasta>(QStringLiteral("rptVentasComisiones.rpt"));
    EXPECT_FALSE(vend->findChild<QCheckBox*>(QStringLiteral("Check1"))->isHidden());
    // The boxes are ticked together and change two things: the file becomes the "Resumido" one and
    // the id is 1.
    vend->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    vend->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    imprimir(vend);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].reportName, QStringLiteral("rptVentasComisionesResumido.rpt"));
    EXPECT_EQ(abiertos[0].id.value_or(-1), 1);
    EXPECT_TRUE(abiertos[0].selectFormula.isEmpty());
    EXPECT_EQ(abiertos[0].caption, QStringLiteral("Comisiones"));
    vend->close();

    // The carrier filter needs a carrier.
    abiertos.clear();
    // Messages from the windows above are dropped, because exactly one is expected below.
    messages.shown.clear();
    auto* flete = abrir<frmVentasFiltrarFlete>();
    imprimir(flete);
    EXPECT_TRUE(abiertos.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Seleccione un transporte"));
    flete->close();

    // The account movements: nothing without a customer; the customer as the id, the from date alone.
    abiertos.clear();
    auto* mov = abrir<frmVentasFiltrarClienteFecha>(QStringLiteral("rptVentasMovimientoCliente.rpt"));
    imprimir(mov);
    EXPECT_TRUE(abiertos.empty());
    // Setting the property directly stands for having chosen a customer, without going through the
    // picker.
    mov->setProperty("ClienteID", 125);
    imprimir(mov);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].id.value_or(-1), 125);
    EXPECT_EQ(abiertos[0].desde, primero);
    // The optional end date must be absent altogether, not merely equal to some default.
    EXPECT_FALSE(abiertos[0].hasta.has_value());
    mov->close();
}

// The city box of the VAT book by city, from the keyboard: Down enters the list choosing its
// first city, Enter there keeps it, hides the list and returns to the city box (the window's
// Enter-as-Tab does not swallow it), leaving the list hides it, and typing on refills the list
// without losing the typed text.
TEST_F(Filtros, TheCityListOfTheVatBookByCityWorksFromTheKeyboard)
{
    // Any province will do for the two cities, so the lowest id is taken.
    const int prv = TestDb::scalar(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).toInt();
    // The unusual beginning "Qz" keeps other cities out of the matches, so the list can be
    // expected to hold exactly these two.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES "
                                         "('Qzrosa Norte', '2000', ?), ('Qzrosa Sur', '2001', ?)"), {prv, prv});
    const int norte = TestDb::scalar(QStringLiteral("SELECT cddCiudadId FROM vel_ciudades WHERE cddDesc = 'Qzrosa Norte'")).toInt();
    auto* w = abrir<frmVentasFiltrarLibroRosario>(QStringLiteral("rptVentaLibroIvaExcelRosario.rpt"));
    QApplication::setActiveWindow(w);
    // hasFocus() is true only in the active window, so without this wait the focus checks below
    // could fail for reasons that have nothing to do with the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* ciudad = w->findChild<QLineEdit*>(QStringLiteral("txtCiudad"));
    auto* lista = w->findChild<QListWidget*>(QStringLiteral("txtCiudadLista"));
    ciudad->setFocus();
    // The keys are sent one by one, so the text changes four times and the list has to keep up
    // with each change.
    QTest::keyClicks(ciudad, QStringLiteral("Qzro"));
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(ciudad->text(), QStringLiteral("Qzro")) << "the refill kept the typed text";
    // One key does three things: the focus moves to the list, its first row becomes current, and
    // that row's id and name pass to the window and the box.
    QTest::keyClick(ciudad, Qt::Key_Down);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_EQ(w->intCiudadId, norte);
    EXPECT_EQ(ciudad->text(), QStringLiteral("Qzrosa Norte"));
    // The list must react to Enter itself. If the window took the key as a Tab, the focus would
    // move on instead of returning to the city box.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(ciudad->hasFocus());
    EXPECT_EQ(w->intCiudadId, norte);

    // Shown again and left for another box: hidden.
    ciudad->selectAll();
    // The whole text is selected, so the first key replaces "Qzrosa Norte" instead of adding to
    // it. The box ends up with "Qzrosa", which matches both cities again.
    QTest::keyClicks(ciudad, QStringLiteral("Qzrosa"));
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClick(ciudad, Qt::Key_Down);
    ASSERT_TRUE(lista->hasFocus());
    // Moving the focus to another box stands for the user leaving the list, this time without
    // Enter.
    w->findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->setFocus();
    EXPECT_FALSE(lista->isVisible());

    // The second Down chose a city again, so the report goes out without any message.
    imprimir(w);
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    w->close();
}

// The customer picker (F1 in the code box) closed without a choice: the window keeps the customer
// it held and the boxes what they showed.
TEST_F(Filtros, TheCustomerPickerClosedWithoutAChoiceKeepsTheCustomerChosen)
{
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId) VALUES ('Qz Picker SA', 1)"));
    const int cli = TestDb::scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    auto* w = abrir<frmVentasLiquidarComisionesCliente>();
    auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    auto* nombre = w->findChild<QLineEdit*>(QStringLiteral("txtCliente"));
    codigo->setText(QString::number(cli));
    // Sends the event of leaving the box with Tab directly, which makes the window look the
    // customer up without needing real focus. sendEvent delivers at once and does not take
    // ownership, so the event may live on the stack.
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(codigo, &sale);
    // These are ASSERTs because the rest has a meaning only if the window holds a customer before
    // the picker opens.
    ASSERT_EQ(w->property("ClienteID").toInt(), cli);
    ASSERT_EQ(nombre->text(), QStringLiteral("Qz Picker SA"));
    int abiertas = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget*) { ++abiertas; });  // closed at once, nothing chosen
    // F1 is sent as a key release alone, and that is enough to open the picker.
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(codigo, &f1);
    // Removed here because the runner refers to a local variable and this fixture's TearDown
    // clears only the report opener.
    WindowRegistry::instance().setModalRunner({});
    // Shows that the picker really opened. Without this check, a key that did nothing would pass
    // the comparisons below.
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(w->property("ClienteID").toInt(), cli);
    EXPECT_EQ(codigo->text(), QString::number(cli));
    EXPECT_EQ(nombre->text(), QStringLiteral("Qz Picker SA"));
    w->close();
}

} // namespace
