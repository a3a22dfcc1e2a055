// Report filter dialogs, the information-regime export and their procedures against the real
// server: each dialog opened from its menu code, driven offscreen, and asserted on what it
// asked the server, which report it opened with which values, and the file it wrote.
#include "MessageRecorder.h"
#include "RememberedFolder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Cp1252.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportEngine.h"
#include "shell/MenuDispatcher.h"
#include "core/WindowRegistry.h"
#include "shell/modMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qv;
using qvtest::TestDb;

namespace {

// Looks a control up by its object name among all the descendants of w. A null w or a name that is
// not found records a non-fatal failure and gives back null, so the callers, which use the result
// at once, need the name to exist in the window they were handed.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

// Gives the bare class name the window was registered under: "qv::frmAppExportFile" becomes
// "frmAppExportFile", and a name without a namespace comes back whole. The drive lambdas use it to
// tell which window they were called for.
QString className(QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
}

// Runs over the test administrator's connection, not over the session of the login under test, so
// seeding rows does not depend on what that login may do.
void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
int insert(const QString& sql, const QVariantList& args = {})
{
    // The server keeps LAST_INSERT_ID() per connection, so the insert and the scalar that follows
    // must go over the same connection with nothing inserted between them. For an insert of
    // several rows it would give the id of the first.
    exec(sql, args);
    return TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// Fixture for the dialogs on the real server. The database, the login and the seeded rows are made
// once and shared by the tests, while the list of opened reports is new for each test. Reports are
// not shown: the opener hook stores what each dialog asked for, and a modal runner plays the user.
// Tests that add rows must keep them out of the periods and counts the others check.
class FiltersDb : public ::testing::Test {
protected:
    // The order matters: the database is reset before the login is created in it, the session is
    // opened as that login, and the rows come last. The expected counts and amounts of the tests
    // below are those of the rows seeded here.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_filtros"), QStringLiteral("clave1"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_filtros"), QStringLiteral("clave1"));
        shipped = std::make_unique<qvtest::ShippedReports>();
        // Keeps the folders chosen in these tests out of the user's own setting. It lives until
        // TearDownTestSuite resets it, which is when the old value is written back.
        folder = std::make_unique<qvtest::RememberedFolder>();
        WindowRegistry::instance().clear();
        registerAllWindows();
        // A second branch. Branch 1 is used by the rows below without being inserted here, so it
        // has to be in the database that reset() leaves.
        s_sucursal = insert(QStringLiteral("INSERT INTO vel_sucursales (sucDescript) VALUES ('Rosario')"));
        s_pto = insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                      "VALUES (3, 'Mostrador', 3, ?, 1)"),
                       {s_sucursal});
        // Its id is not kept: the invoice of the other branch finds this point of sale again by
        // its number, 4.
        insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                              "VALUES (4, 'Casa Central', 3, 1, 1)"));
        // The name is longer than the 30 characters the voucher line has for it, and its Ñ and Ú
        // take two bytes in UTF-8 but one in the Windows code page, so it checks both the cut and
        // the counting of widths.
        s_cliente = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliCuit, cliIndentConpradorId) "
                                          "VALUES ('ÑANDÚ ELECTRICIDAD Y ASOCIADOS DEL LITORAL S.A.', '30-71234567-1', 80)"));
        // Type 2 is what the supplier list test filters by. The name is typed in other letter
        // cases by the tests that pick a supplier, and the tax number turns up without its dashes
        // in the exported rates line.
        s_proveedor = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre, proCuit, icoIndentConpradorId, proTipoProveedor) "
                                            "VALUES ('Cables del Sur', '20-11111111-2', 80, 2)"));
        // February 2024: an invoice A of the point of sale 3 (21 %), and one of another branch.
        const int fv = insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, "
                                             "fvtNroFactura, fvtSubTotal, fvtImpuesto, fvtTotal) VALUES (?, '2024-02-15', 1, ?, ?, 1234, 1000, 210, 1210)"),
                              {s_cliente, s_sucursal, s_pto});
        // The rate row of the invoice: 21 % of 1000 is 210, which makes the 1210 total. The rates
        // file takes its line from this base and this amount.
        exec(QStringLiteral("INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal) "
                            "VALUES (?, 1, 21, 1000, 210)"),
             {fv});
        // An invoice of branch 1 for 50, dated the 20th. It must stay out when the sales book is
        // filtered by the other branch, come in when no branch is chosen, and not count in the
        // debt at the 16th.
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, fvtNroFactura, fvtTotal) "
                            "SELECT ?, '2024-02-20', 2, 1, pvtPuntoVentaId, 7, 50 FROM vel_puntosventa WHERE pvtNro = 4"),
             {s_cliente});
        // The three dates differ on purpose of checking: the exported line must begin with the
        // invoice date, 10 February, and not with the entry date or the book date. The number
        // holds both the point of sale and the voucher number, which the export splits.
        const int fc = insert(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, "
                                             "fcoFechaLibroIva, sucSucursalId, fcoSubTotalConDto, fcoImpuestos, fcoTotal) "
                                             "VALUES (?, 1, '0002-00000077', '2024-02-10', '2024-02-11', '2024-02-29', 1, 100, 10.5, 110.5)"),
                              {s_proveedor});
        exec(QStringLiteral("INSERT INTO vel_facturacompraimpuesto (fcoFacturaCompraId, impImpuestoId, ifcAlicuota, ifcBase, ifcTotal) "
                            "VALUES (?, 2, 10.5, 100, 10.5)"),
             {fc});
    }
    // The static pointers would otherwise live until the program ends. Resetting the folder here
    // runs its destructor, which puts the user's remembered folder back.
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        shipped.reset();
        folder.reset();
    }
    static inline std::unique_ptr<qvtest::ShippedReports> shipped;
    static inline std::unique_ptr<qvtest::RememberedFolder> folder;
    void SetUp() override
    {
        // The hook is global and holds this fixture object, which gtest makes anew for each test,
        // so it has to be set again here and dropped in TearDown.
        setFilterReportOpener([this](const FilterReport& r) { reports.push_back(r); });
    }
    void TearDown() override
    {
        // The opener and the modal runner hold references to the fixture and to locals of the
        // test. Clearing them here keeps a later test from calling into objects that are gone. The
        // module goes back to 0 because it is global too.
        setFilterReportOpener({});
        WindowRegistry::instance().setModalRunner({});
        CurrentModule() = 0;
    }
    // Opens the menu code's dialog; `drive` runs with it shown, and with every window it opens.
    void run(int module, const QString& code, std::function<void(QWidget*)> drive)
    {
        // The runner stands in for the modal loop and is called again for each window opened from
        // within drive, so drive may be entered while an outer call of it is still waiting on a
        // click. Lambdas that meet several windows therefore begin by asking for the class. The
        // runner refers to drive itself, which lasts as long as this call.
        WindowRegistry::instance().setModalRunner([&](QWidget* w) { drive(w); });
        CurrentModule() = module;
        ExecuteMenuCode(code);
        // The closed dialog goes, so that the next opening makes a fresh one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads back the last period a procedure stored for one side, "C" for the purchase runs and
    // "V" for the sales book, as from, to, branch and point of sale. A branch or point of sale
    // left open reads as 0.
    QVariantList periodo(const QString& lado)
    {
        Recordset rs = TestDb::admin().query(
            QStringLiteral("SELECT rpeDesde, rpeHasta, sucSucursalId, pvtPuntoVentaId FROM vel_rptperiodo WHERE rpeLado = ? ORDER BY rptFecha DESC LIMIT 1"),
            {lado});
        // With no row stored for the side the list is empty, so a comparison with an expected
        // period fails instead of reading a row that does not exist.
        if (rs.RecordCount() == 0) return {};
        rs.MoveFirst();
        return {rs.value(0).toDate(), rs.value(1).toDate(), rs.value(2).toInt(), rs.value(3).toInt()};
    }

    // What the dialogs asked to open, in order. It starts empty in each test, and tests that open
    // several dialogs clear it between them so that the indexes start at 0 again.
    std::vector<FilterReport> reports;
    static int s_sucursal, s_pto, s_cliente, s_proveedor;
};
int FiltersDb::s_sucursal = 0;
int FiltersDb::s_pto = 0;
int FiltersDb::s_cliente = 0;
int FiltersDb::s_proveedor = 0;

// Picks an entry by the id stored with it, not by its text. Changing the index makes the list
// signal it as a user's choice does, which is what refills a list that depends on it. A missing id
// is a fatal failure, but it leaves this helper alone and the caller goes on.
void choose(QComboBox* cbo, int id)
{
    const int i = cbo->findData(id);
    ASSERT_GE(i, 0) << id;
    cbo->setCurrentIndex(i);
}

// Picks by the shown texts, so the month must be written as the list has it, in lower case
// ("febrero"). A text that is not in the list gives index -1, which leaves the list with nothing
// chosen.
void choosePeriod(QWidget* w, int year, const QString& month)
{
    auto* anos = child<QComboBox>(w, "cboAnos");
    anos->setCurrentIndex(anos->findText(QString::number(year)));
    auto* meses = child<QComboBox>(w, "cboMeses");
    meses->setCurrentIndex(meses->findText(month));
}

// December is used because the period has to cross into the next year: the report receives 1
// December 2030 to 1 January 2031, while the server stores 31 December 2030 as the last day.
TEST_F(FiltersDb, PeriodDialogListsAndTheInformationRunOfDecember)
{
    qvtest::MessageRecorder msgs;
    std::vector<QString> order;
    run(7, QStringLiteral("mnContaExportarAfipCitiCompras"), [&](QWidget* w) {
        auto* anos = child<QComboBox>(w, "cboAnos");
        auto* meses = child<QComboBox>(w, "cboMeses");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Período"));
        // Both ends are in the list: 2000 to 2100 makes 101 entries, with 2100 at index 100.
        EXPECT_EQ(anos->count(), 101);
        EXPECT_EQ(anos->itemText(0), QStringLiteral("2000"));
        EXPECT_EQ(anos->itemText(100), QStringLiteral("2100"));
        EXPECT_EQ(anos->currentText(), QString::number(QDate::currentDate().year()));
        ASSERT_EQ(meses->count(), 12);
        EXPECT_EQ(meses->itemText(0), QStringLiteral("enero"));
        // The months' data counts from 0, so December holds 11 and the current month is compared
        // with month() - 1.
        EXPECT_EQ(meses->itemData(11).toInt(), 11);
        EXPECT_EQ(meses->currentData().toInt(), QDate::currentDate().month() - 1);
        EXPECT_FALSE(child<QCheckBox>(w, "chkAplicativo")->isVisible());
        // A typed year that is not in the list: the required-field message, nothing run.
        anos->setEditText(QStringLiteral("1999"));
        child<QPushButton>(w, "cmdImprimir")->click();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El campo AÑO es obligatorio"));
        EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Campo Obligatorio"));
        EXPECT_TRUE(reports.empty());
        choosePeriod(w, 2030, QStringLiteral("diciembre"));
        // Replaces the fixture's opener for the rest of the test. It still fills reports, which
        // the checks after run() read, and the extra list shows that the single press opened a
        // single report.
        setFilterReportOpener([&](const FilterReport& r) {
            order.push_back(QStringLiteral("report"));
            reports.push_back(r);
        });
        // Drops the required-field message of the refused try, so that the count below is of the
        // messages of the good run alone.
        msgs.shown.clear();
        child<QPushButton>(w, "cmdImprimir")->click();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Archivo exportado"));
        EXPECT_EQ(msgs.shown[0].icon, vbInformation);
        EXPECT_EQ(order.size(), 1u);
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptContaComprasNotaCreditoPeriodo.rpt"));
    EXPECT_EQ(reports[0].desde, QDate(2030, 12, 1));
    EXPECT_EQ(reports[0].hasta, QDate(2031, 1, 1));
    EXPECT_TRUE(reports[0].caption.isEmpty());
    // The server took the month whole: from the 1st up to the day before the next month's 1st.
    EXPECT_EQ(periodo(QStringLiteral("C")), (QVariantList{QDate(2030, 12, 1), QDate(2030, 12, 31), 0, 0}));
}

// With both boxes ticked the press first offers the two export dialogs and then opens the report;
// with both unticked it opens the report at once. The same lambda serves the period dialog and the
// export dialogs, which arrive as nested calls during the click.
TEST_F(FiltersDb, PurchaseBooksPrepareTheMonthAndOpenTheExportsInOrder)
{
    qvtest::MessageRecorder msgs;
    std::vector<std::pair<int, QString>> exports;
    run(0, QStringLiteral("mnVentasLibroCompraIvaEcxel"), [&](QWidget* w) {
        const QString cls = className(w);
        if (cls == QLatin1String("frmAppExportFile")) {
            // The export dialog is left as soon as it is noted, without saving. That is why the
            // two messages at the end of the test are expected.
            exports.push_back({w->property("vExport").toInt(), w->windowTitle()});
            EXPECT_TRUE(reports.empty()); // the exports come before the report
            return;
        }
        ASSERT_EQ(cls, QStringLiteral("frmAppBuscarPeriodo"));
        EXPECT_TRUE(child<QCheckBox>(w, "chkAplicativo")->isVisible());
        EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isVisible());
        choosePeriod(w, 2024, QStringLiteral("febrero"));
        child<QCheckBox>(w, "chkAplicativo")->setChecked(true);
        child<QCheckBox>(w, "Check1")->setChecked(true);
        child<QPushButton>(w, "cmdImprimir")->click();
        // The click has returned, so the run is over and the frame must not have been left
        // showing.
        EXPECT_FALSE(child<QWidget>(w, "frmmsg")->isVisible());
        // Unticked: no export, the summarised book itself.
        child<QCheckBox>(w, "chkAplicativo")->setChecked(false);
        child<QCheckBox>(w, "Check1")->setChecked(false);
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    // Two entries although the button was pressed twice: the second press, with the boxes
    // unticked, must add none.
    EXPECT_EQ(exports, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("Reg. Inf. Compras - Comprobantes")},
                                                            {2, QStringLiteral("Reg. Inf. Compras - Alicuotas")}}));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptCompraLibroIvaExcel.rpt"));
    EXPECT_EQ(reports[1].reportName, QStringLiteral("rptCompraLibroIvaResumido.rpt"));
    // The month ends on the 29th because 2024 is a leap year. Here, unlike in the information run
    // of December, the report gets the last day of the month itself.
    for (const FilterReport& r : reports) {
        EXPECT_EQ(r.desde, QDate(2024, 2, 1));
        EXPECT_EQ(r.hasta, QDate(2024, 2, 29));
        EXPECT_EQ(r.caption, QStringLiteral("Libro IVA Compra"));
    }
    EXPECT_EQ(periodo(QStringLiteral("C")), (QVariantList{QDate(2024, 2, 1), QDate(2024, 2, 29), 0, 0}));
    // Both export dialogs closed without a save: each names the file it did not write.
    std::vector<QString> said;
    for (const auto& m : msgs.shown) said.push_back(m.text);
    EXPECT_EQ(said, (std::vector<QString>{QStringLiteral("No se generó el archivo \"Reg. Inf. Compras - Comprobantes\": se salió sin guardarlo."),
                                          QStringLiteral("No se generó el archivo \"Reg. Inf. Compras - Alicuotas\": se salió sin guardarlo.")}));
}

TEST_F(FiltersDb, DateRangeDialogShowsItsControlsByReportAndSendsBranchClauses)
{
    qvtest::MessageRecorder msgs;
    const QDate today = QDate::currentDate();
    struct Case {
        const char* code;
        bool sucursal, ptoVta, transito, aplicativo;
    };
    // For each menu code, whether the branch, the point of sale, the transit box and the export
    // box must show. The same dialog serves the five codes, and the last one shows none of the
    // four.
    const Case cases[] = {
        {"mnStockInformeRemitosInternos", false, false, true, false},
        {"mnComprasInformesNotasPedidos", true, false, false, false},
        {"mnVentasNotasPedidoPeriodo", true, false, false, false},
        {"mnVentasLibroIvaNuevo", true, true, false, true},
        {"mnCajaBancoEgresosTotalesPorFecha", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        run(0, QString::fromLatin1(c.code), [&](QWidget* w) {
            EXPECT_EQ(child<QComboBox>(w, "cboSucursal")->isVisible(), c.sucursal);
            EXPECT_EQ(child<QLabel>(w, "lblSucursal")->isVisible(), c.sucursal);
            EXPECT_EQ(child<QComboBox>(w, "cboPtoVta")->isVisible(), c.ptoVta);
            EXPECT_EQ(child<QCheckBox>(w, "Check1")->isVisible(), c.transito);
            EXPECT_EQ(child<QCheckBox>(w, "chkAplicativo")->isVisible(), c.aplicativo);
            // The period offered is the whole current month. The last day is found by going one
            // month on from the 1st and one day back, which holds for any length: 1 February, 1
            // March, then 28 or 29 February.
            EXPECT_EQ(child<QLineEdit>(w, "txtFecDesde")->text(), formatDate(QDate(today.year(), today.month(), 1)));
            EXPECT_EQ(child<QLineEdit>(w, "txtFecHasta")->text(),
                      formatDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1)));
        });
    }
    reports.clear();
    // Three presses and two reports: all branches with the offered dates, one branch from 1 March
    // 2024, and a refused one whose end date, 31 February, does not exist.
    run(0, QStringLiteral("mnComprasInformesNotasPedidos"), [&](QWidget* w) {
        auto* suc = child<QComboBox>(w, "cboSucursal");
        EXPECT_EQ(suc->currentText(), QStringLiteral("-- TODAS LAS SUCURSALES --"));
        child<QPushButton>(w, "cmdImprimir")->click();
        choose(suc, s_sucursal);
        child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("01/03/2024"));
        child<QPushButton>(w, "cmdImprimir")->click();
        // A date that is not one: a message, no report.
        child<QLineEdit>(w, "txtFecHasta")->setText(QStringLiteral("31/02/2024"));
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    ASSERT_EQ(reports.size(), 2u);
    // All branches means no clause at all, not a clause that names each of them.
    EXPECT_EQ(reports[0].selectFormula, QString());
    EXPECT_EQ(reports[1].selectFormula, QStringLiteral(" and {vel_ordencompra.sucSucursalId} = %1").arg(s_sucursal));
    EXPECT_EQ(reports[1].desde, QDate(2024, 3, 1));
    EXPECT_EQ(reports[1].caption, QStringLiteral("Informe"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("La fecha hasta no es una fecha válida"));
    reports.clear();
    run(0, QStringLiteral("mnVentasNotasPedidoPeriodo"), [&](QWidget* w) {
        choose(child<QComboBox>(w, "cboSucursal"), s_sucursal);
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    ASSERT_EQ(reports.size(), 1u);
    // The sales orders are filtered on odvSucCrea, a different field from the sucSucursalId of the
    // purchase orders, so the clause cannot be shared between the two reports.
    EXPECT_EQ(reports[0].selectFormula, QStringLiteral(" and {vel_ordenventa.odvSucCrea} = %1").arg(s_sucursal));
    // Goods in transit: the transit report, without dates.
    reports.clear();
    run(0, QStringLiteral("mnStockInformeRemitosInternos"), [&](QWidget* w) {
        child<QCheckBox>(w, "Check1")->setChecked(true);
        child<QPushButton>(w, "cmdImprimir")->click();
        child<QCheckBox>(w, "Check1")->setChecked(false);
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptStockRemitoInternoTransito.rpt"));
    // Neither date may be set for the transit report, while the ordinary report opened right after
    // from the same dialog must carry both.
    EXPECT_FALSE(reports[0].desde || reports[0].hasta);
    EXPECT_EQ(reports[1].reportName, QStringLiteral("rptStockRemitoInternoInforme.rpt"));
    EXPECT_TRUE(reports[1].desde && reports[1].hasta);
    EXPECT_TRUE(reports[1].caption.isEmpty());
}

// The agency's fixed-width lines, field by field.
QByteArray ventasComprobante()
{
    // The widths add up to 266: 8 + 3 + 5 + 20 + 20 + 2 + 20 + 30 + 15 + 105 + 3 + 10 + 1 + 1 + 15
    // + 8. Amounts have no decimal point, so 1210,00 is written 121000 and filled with zeros to
    // 15. The customer's number loses its dashes and is filled to 20, and the voucher number
    // stands twice. The text is turned into the Windows code page before it is compared, because
    // in UTF-8 the Ñ and the Ú would add two bytes.
    return toCp1252(QStringLiteral("20240215") + QStringLiteral("001") + QStringLiteral("00003") + QStringLiteral("%1").arg(1234, 20, 10, QLatin1Char('0')) +
                    QStringLiteral("%1").arg(1234, 20, 10, QLatin1Char('0')) + QStringLiteral("80") + QStringLiteral("00000000030712345671") +
                    QStringLiteral("ÑANDÚ ELECTRICIDAD Y ASOCIADOS") + QStringLiteral("000000000121000") + QString(7 * 15, QLatin1Char('0')) +
                    QStringLiteral("PES") + QStringLiteral("0001000000") + QStringLiteral("1") + QStringLiteral("0") + QString(15, QLatin1Char('0')) +
                    QStringLiteral("00000000")) +
           "\r\n";
}

// Three kinds of window reach this lambda, nested in one another: the date dialog's click opens
// the two export dialogs, and each one's save click opens the file dialog. The innermost is
// handled first so that each click returns to its caller with its work done.
TEST_F(FiltersDb, SalesBookPreparesOnePeriodAndWritesTheInformationFiles)
{
    qvtest::MessageRecorder msgs;
    QTemporaryDir dir;
    std::map<int, QByteArray> written;
    std::map<int, int> rows;
    run(0, QStringLiteral("mnVentasLibroIvaNuevo"), [&](QWidget* w) {
        const QString cls = className(w);
        if (cls == QLatin1String("frmAppFileSave")) {
            // Points the file dialog at the temporary folder. The name is given without an
            // extension, and the file is then expected as "ventas.TXT".
            w->setProperty("Folder", dir.path());
            child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("ventas"));
            child<QPushButton>(w, "cmdGuardar")->click();
            return;
        }
        if (cls == QLatin1String("frmAppExportFile")) {
            const int kind = w->property("vExport").toInt();
            auto* grid = child<QTableView>(w, "dg");
            // Read before the save. A grid without a model gives -1, which tells it apart from a
            // grid that has a model and no rows.
            rows[kind] = grid->model() ? grid->model()->rowCount() : -1;
            child<QPushButton>(w, "cmdGuardar")->click();
            // Both kinds save under the same name, so the bytes are taken at once, before the next
            // export dialog writes its own. A file that cannot be opened gives empty bytes, which
            // the comparison below then reports.
            written[kind] = [&] {
                QFile f(dir.filePath(QStringLiteral("ventas.TXT")));
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            return;
        }
        auto* suc = child<QComboBox>(w, "cboSucursal");
        auto* pto = child<QComboBox>(w, "cboPtoVta");
        EXPECT_EQ(pto->currentText(), QStringLiteral("-- TODOS --"));
        choose(suc, s_sucursal);
        // The entry for all of them and point of sale 3, the one seeded for this branch. Point of
        // sale 4 belongs to branch 1 and must not be offered.
        EXPECT_EQ(pto->count(), 2);
        choose(pto, s_pto);
        choose(suc, 1);
        EXPECT_EQ(pto->currentText(), QStringLiteral("-- TODOS --")); // another branch resets it
        // Going back to the branch is not enough, because the change reset the point of sale: it
        // has to be chosen again for the period to be stored with both.
        choose(suc, s_sucursal);
        choose(pto, s_pto);
        // Dates typed, not picked: the server and the report get the same typed period.
        child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("01/02/2024"));
        child<QLineEdit>(w, "txtFecHasta")->setText(QStringLiteral("29/02/2024"));
        child<QCheckBox>(w, "chkAplicativo")->setChecked(true);
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    // Both filters must reach the server along with the dates. The procedure prepares the rows
    // that the two export grids then show.
    EXPECT_EQ(periodo(QStringLiteral("V")), (QVariantList{QDate(2024, 2, 1), QDate(2024, 2, 29), s_sucursal, s_pto}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptVentaLibroIva.rpt"));
    EXPECT_EQ(reports[0].desde, QDate(2024, 2, 1));
    EXPECT_EQ(reports[0].hasta, QDate(2024, 2, 29));
    // One voucher and one rate: the invoice of the 20th is in the same month but in another
    // branch, so a count of two would mean that the branch was not applied.
    EXPECT_EQ(rows[3], 1);
    EXPECT_EQ(rows[4], 1);
    const QByteArray comprobante = ventasComprobante();
    // Checks the expected text itself before it is used: 266 characters and the line end. A slip
    // in the helper then shows here and not as a difference in the file.
    EXPECT_EQ(comprobante.size(), 266 + 2);
    EXPECT_EQ(written[3], comprobante);
    // The seeded rate row as one line: the base 1000,00 is written 100000 and the tax 210,00 is
    // written 21000, each filled with zeros to 15, after the voucher's type, point of sale and
    // number.
    const QByteArray alicuota = QByteArray("001") + "00003" + QByteArray("1234").rightJustified(20, '0') + "000000000100000" + "0005" +
                                "000000000021000" + "\r\n";
    EXPECT_EQ(written[4], alicuota);
    // At least one message for each of the two files. The first is that of the vouchers, and its
    // count is in the singular for one line.
    ASSERT_GE(msgs.shown.size(), 2u);
    // The save says the file it wrote and its lines.
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Archivo generado correctamente\r%1: 1 línea").arg(dir.filePath(QStringLiteral("ventas.TXT"))));
    EXPECT_EQ(msgs.shown[0].icon, vbInformation);
}

// The clerk's road to the agency's files with a path typed in "Guardar Archivo": the vouchers'
// file is written where the typed path says (Return saves), and the rates' dialog left with
// Salir names the file it did not write.
TEST_F(FiltersDb, InformationFilesTakeATypedPathAndAFileLeftUnsavedIsNamed)
{
    qvtest::MessageRecorder msgs;
    QTemporaryDir dir;
    // The folder is made beforehand, since the test is about a path typed into an existing folder.
    QDir(dir.path()).mkdir(QStringLiteral("afip"));
    const QString typed = dir.filePath(QStringLiteral("afip/ventas-comprobantes"));
    run(0, QStringLiteral("mnVentasLibroIvaNuevo"), [&](QWidget* w) {
        const QString cls = className(w);
        if (cls == QLatin1String("frmAppFileSave")) {
            // A widget takes the keyboard focus only when its window is the active one, so the
            // dialog is shown and made active before the box is given the focus and the keys.
            w->show();
            QApplication::setActiveWindow(w);
            auto* nombre = child<QLineEdit>(w, "txtNombre");
            nombre->setFocus();
            QTest::keyClicks(nombre, typed);
            QTest::keyClick(nombre, Qt::Key_Return);
            return;
        }
        if (cls == QLatin1String("frmAppExportFile")) {
            w->show();
            if (w->property("vExport").toInt() == 3) child<QPushButton>(w, "cmdGuardar")->click();
            // Drops what the save said, so that the checks below see just the message, if there is
            // one, that leaving with "Salir" gives.
            msgs.shown.clear();
            child<QPushButton>(w, "cmdSalir")->click();
            // The text after the check is built only when the check fails, so the first message is
            // not read from an empty list when all is well.
            if (w->property("vExport").toInt() == 3) EXPECT_TRUE(msgs.shown.empty()) << msgs.shown[0].text.toStdString();
            else {
                ASSERT_EQ(msgs.shown.size(), 1u);
                EXPECT_EQ(msgs.shown[0].text, QStringLiteral("No se generó el archivo \"Reg. Inf. Ventas - Alicuotas\": se salió sin guardarlo."));
            }
            return;
        }
        child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("01/02/2024"));
        child<QLineEdit>(w, "txtFecHasta")->setText(QStringLiteral("29/02/2024"));
        child<QCheckBox>(w, "chkAplicativo")->setChecked(true);
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    QFile f(typed + QStringLiteral(".TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "written at the typed path";
    const QByteArray written = f.readAll();
    // No branch is chosen here, so the file may hold several vouchers. Whatever their number, its
    // length must be a multiple of one line of 266 bytes and its line end.
    EXPECT_EQ(written.size() % (266 + 2), 0);
    EXPECT_GT(written.size(), 0);
    EXPECT_TRUE(written.endsWith("\r\n"));
}

// "Archivos" as the stock adjustment opens it from the menu: with no folder used yet it starts in
// the export folder and names it; Return enters a folder; the workbook taken there is the
// window's file, and the next opening starts in that folder.
TEST_F(FiltersDb, FileChooserStartsInTheExportFolderThenWhereAFileWasTaken)
{
    qvtest::MessageRecorder msgs;
    // Empties the remembered folder for this test on top of the suite's own guard. When the test
    // ends, its destructor puts back what it found, so the folder chosen here does not carry over.
    const qvtest::RememberedFolder none;
    QTemporaryDir exportaciones;
    QDir(exportaciones.path()).mkdir(QStringLiteral("planillas"));
    // Taken as an absolute path, since it is compared as text with the path the dialog reports.
    const QString planillas = QDir(exportaciones.filePath(QStringLiteral("planillas"))).absolutePath();
    // The workbook comes from the source tree, found through the environment variable
    // QV_SOURCE_DIR. Without it the copy fails and the test stops here, before the parameter below
    // is changed.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/libro.xlsx"),
                            planillas + QStringLiteral("/conteo.xlsx")));
    // The parameter is kept because the database is shared by the suite. A failed ASSERT inside
    // the lambda leaves the lambda alone, so the line after run() that writes the old value back
    // is still reached.
    const QVariant antes = TestDb::scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'PATH_EXPORT_XML_MOBILE'"));
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'PATH_EXPORT_XML_MOBILE'"), {exportaciones.path()});
    QStringList carpetas;
    run(0, QStringLiteral("mnStockStockAjuste"), [&](QWidget* w) {
        if (className(w) == QLatin1String("frmAppFile")) {
            carpetas << w->property("Folder").toString();
            EXPECT_EQ(child<QLabel>(w, "lblCarpeta")->text(), carpetas.back());
            // The second opening is there to show where the dialog starts. It is noted and left
            // without taking a file.
            if (carpetas.size() > 1) return;
            w->show();
            QApplication::setActiveWindow(w);
            auto* dirs = child<QListWidget>(w, "Dir1");
            const auto found = dirs->findItems(QStringLiteral("planillas"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dirs->setFocus();
            dirs->setCurrentItem(found[0]);
            // Return on a folder must go into it and must not close the dialog, which is why the
            // window is checked to be still visible before the file list is read.
            QTest::keyClick(dirs, Qt::Key_Return);
            ASSERT_TRUE(w->isVisible()) << "Return entered the folder";
            auto* files = child<QListWidget>(w, "File1");
            ASSERT_EQ(files->count(), 1);
            files->setCurrentItem(files->item(0));
            child<QPushButton>(w, "cmdGuardar")->click();
            return;
        }
        // "Command2" opens the file dialog, so this click comes back after the branch above has
        // run. The first press fills the file box and the second finds the folder remembered.
        child<QPushButton>(w, "Command2")->click();
        EXPECT_EQ(child<QLineEdit>(w, "txtFile")->text(), planillas + QStringLiteral("/conteo.xlsx"));
        child<QPushButton>(w, "Command2")->click();
    });
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'PATH_EXPORT_XML_MOBILE'"), {antes});
    // First the folder from the parameter, then the folder the workbook was taken from.
    EXPECT_EQ(carpetas, (QStringList{QDir(exportaciones.path()).absolutePath(), planillas}));
}

// A "Desde" after "Hasta" is refused in words: nothing prepared, no file offered, no report.
TEST_F(FiltersDb, SalesBookRefusesARangeThatEndsBeforeItStarts)
{
    qvtest::MessageRecorder msgs;
    // Stores a known January period first. Without it, "nothing prepared" could not be told from a
    // side that never had a row, and a run with the February dates would now show as a change.
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {QStringLiteral("20240101"), QStringLiteral("20240131"), 0, 0});
    const QVariantList antes = periodo(QStringLiteral("V"));
    QStringList abiertas;
    run(0, QStringLiteral("mnVentasLibroIvaNuevo"), [&](QWidget* w) {
        const QString cls = className(w);
        // Any window other than the date dialog is noted by its class and must not appear, so a
        // file offered before the refusal would be caught.
        if (cls != QLatin1String("frmAppBuscarFecDesdeFecHasta")) {
            abiertas << cls;
            return;
        }
        child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("29/02/2024"));
        child<QLineEdit>(w, "txtFecHasta")->setText(QStringLiteral("01/02/2024"));
        child<QCheckBox>(w, "chkAplicativo")->setChecked(true);
        child<QPushButton>(w, "cmdImprimir")->click();
        EXPECT_FALSE(child<QWidget>(w, "frmmsg")->isVisible());
    });
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("La fecha desde no puede ser posterior a la fecha hasta"));
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(periodo(QStringLiteral("V")), antes);
}

// The export dialog is opened straight from the registry, not through the book's dialog, so the
// month has to be prepared by calling the procedure first. Each kind is opened twice: once with
// the file dialog left without saving, and once with the file written.
TEST_F(FiltersDb, PurchaseExportLinesHaveTheAgencysWidthsAndCancelWritesNothing)
{
    qvtest::MessageRecorder msgs;
    CallProcedureExecute(QStringLiteral("contaSetLibroIvaCompras"), {QStringLiteral("20240201"), QStringLiteral("20240229")});
    QTemporaryDir dir;
    bool cancel = true;
    QByteArray written;
    // Width of a line without its line end, indexed by the export kind. Kinds start at 1, so entry
    // 0 is a filler.
    const int widths[] = {0, 325, 84};
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        // The runner reads cancel by reference, so changing the flag between the two openings
        // changes which button of the file dialog is pressed without setting a new runner.
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            if (className(w) == QLatin1String("frmAppFileSave")) {
                w->setProperty("Folder", dir.path());
                child<QLineEdit>(w, "txtNombre")->setText(QStringLiteral("compras"));
                child<QPushButton>(w, cancel ? "cmdSalir" : "cmdGuardar")->click();
                return;
            }
            child<QPushButton>(w, "cmdGuardar")->click();
        });
        cancel = true;
        msgs.shown.clear();
        WindowRegistry::instance().open(QStringLiteral("frmAppExportFile"), false, {{"vExport", kind}}, WindowRegistry::Show::Modal);
        // Refused, then the dialog closed: the file is named as not written.
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Ingrese un nombre de archivo válido"));
        EXPECT_EQ(msgs.shown[0].icon, vbCritical);
        EXPECT_TRUE(msgs.shown[1].text.startsWith(QStringLiteral("No se generó el archivo"))) << msgs.shown[1].text.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("compras.TXT"))));
        cancel = false;
        WindowRegistry::instance().open(QStringLiteral("frmAppExportFile"), false, {{"vExport", kind}}, WindowRegistry::Show::Modal);
        QFile f(dir.filePath(QStringLiteral("compras.TXT")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        written = f.readAll();
        // Both kinds use the same name, so the file must go before the next kind's cancelled save
        // is checked to have left none.
        f.remove();
        ASSERT_EQ(written.size(), widths[kind] + 2) << written.constData();
        EXPECT_TRUE(written.endsWith("\r\n"));
        if (kind == 1) {
            // The seeded number "0002-00000077" is split at the dash: the point of sale is widened
            // to five digits and the number to twenty.
            EXPECT_TRUE(written.startsWith(QByteArray("20240210") + "001" + "00002" + QByteArray("77").rightJustified(20, '0')));
            // The invoice total, 110,50, written in cents in a field of 15.
            EXPECT_EQ(written.mid(104, 15), QByteArray("000000000011050"));
        } else {
            // The supplier's tax number, 20-11111111-2, without its dashes and filled with zeros
            // to 20.
            EXPECT_EQ(written.mid(30, 20), QByteArray("00000000020111111112"));
            // The base 100,00 and the tax 10,50 in cents, with the four-character code between
            // them. From 50, these 34 characters end at 84, the full width, so the tail of the
            // line is checked too.
            EXPECT_EQ(written.mid(50, 34), QByteArray("000000000010000") + "0004" + "000000000001050");
        }
    }
}

TEST_F(FiltersDb, SupplierFiltersSendTheirClausesAndDates)
{
    qvtest::MessageRecorder msgs;
    const QString id = QString::number(s_proveedor);
    // Setting the text from code does not move the focus, so the handler for leaving the list is
    // called by hand. Without it the code box would not follow the typed name.
    auto pickSupplier = [](QWidget* w, const QString& typed) {
        auto* cbo = child<QComboBox>(w, "cboFiltrar");
        cbo->setEditText(typed);
        MainFunctions().setComboFilter_LostFocus(cbo); // what leaving the list does
    };
    // Supplier movements: nothing without a supplier; a whole name in other letter case picks it.
    run(0, QStringLiteral("mnInformeMovimientoCtaProveedor"), [&](QWidget* w) {
        EXPECT_EQ(child<QLabel>(w, "lblProveedor")->text(), QStringLiteral("Proveedores"));
        // The beginning of a name is not enough: no code is filled in and the press opens nothing.
        // It also says nothing, as the check for no messages at the end of the test requires.
        pickSupplier(w, QStringLiteral("cables del"));
        EXPECT_TRUE(child<QLineEdit>(w, "txtCodigo")->text().isEmpty());
        child<QPushButton>(w, "cmdImprimir")->click();
        EXPECT_TRUE(reports.empty());
        pickSupplier(w, QStringLiteral("CABLES DEL SUR"));
        EXPECT_EQ(child<QLineEdit>(w, "txtCodigo")->text(), QString::number(s_proveedor));
        child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("01/01/2024"));
        child<QPushButton>(w, "cmdImprimir")->click();
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptComprasMovimientoProveedor.rpt"));
    // This report receives the supplier as an id and not as a clause of the selection formula,
    // unlike the reports in the table below.
    EXPECT_EQ(reports[0].id, s_proveedor);
    EXPECT_EQ(reports[0].desde, QDate(2024, 1, 1));
    // The end date was left untouched and must arrive as not set, not as some default day.
    EXPECT_FALSE(reports[0].hasta);
    EXPECT_EQ(reports[0].caption, QStringLiteral("Informe"));

    struct Case {
        const char* code;
        bool supplier, branch, detailed;
        QString report, formula;
    };
    const QString suc = QString::number(s_sucursal);
    // Each menu code with the filters used, the report expected and its exact fragment. With both
    // filters the supplier's clause comes before the branch's, and with none the fragment is
    // empty. The detailed box changes which report opens and leaves the fragment alone.
    const Case cases[] = {
        {"mnComprasInformesNotasPedidosPeriodo", false, false, false, QStringLiteral("rptCompraOrdenDeCompraPeriodoResumido.rpt"), QString()},
        {"mnComprasInformesNotasPedidosPeriodo", true, true, true, QStringLiteral("rptCompraOrdenDeCompraPeriodoDetallado.rpt"),
         QStringLiteral(" and {vel_proveedores.proProveedorId} = ") + id + QStringLiteral(" and {vel_ordencompra.sucSucursalId} = ") + suc},
        {"mnComprasInformesNotasPedidosPeriodo", false, true, false, QStringLiteral("rptCompraOrdenDeCompraPeriodoResumido.rpt"),
         QStringLiteral(" and {vel_ordencompra.sucSucursalId} = ") + suc},
        {"mnStockInformeProductosRecepcionados", true, false, false, QStringLiteral("rptStockProductosRecepcionados.rpt"),
         QStringLiteral(" and {vel_remitocompra.proProveedorId} = ") + id},
        {"mnStockInformeProductosRecepcionados", false, false, false, QStringLiteral("rptStockProductosRecepcionados.rpt"), QString()},
        {"mnComprasProveedorPorFecha", true, false, false, QStringLiteral("rptComprasMontoCompraProvee.rpt"),
         QStringLiteral(" and {vel_facturacompra.proProveedorId} = ") + id},
    };
    // These dialogs offer the 1st of the current month in both boxes, so an untouched dialog asks
    // for that single day and not for the whole month.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    for (const Case& c : cases) {
        // The same menu code comes three times, so the fragment is added to the trace to tell the
        // cases apart.
        SCOPED_TRACE(c.code + (QStringLiteral(" ") + c.formula).toStdString());
        reports.clear();
        run(0, QString::fromLatin1(c.code), [&](QWidget* w) {
            const bool orders = QString::fromLatin1(c.code) == QLatin1String("mnComprasInformesNotasPedidosPeriodo");
            EXPECT_EQ(child<QCheckBox>(w, "Check1")->isVisible(), orders);
            EXPECT_EQ(child<QComboBox>(w, "cboSucursal")->isVisible(), orders);
            EXPECT_EQ(child<QLineEdit>(w, "txtFechaHasta")->text(), formatDate(first));
            if (c.supplier) pickSupplier(w, QStringLiteral("Cables del Sur"));
            if (c.branch) choose(child<QComboBox>(w, "cboSucursal"), s_sucursal);
            // Set for the other reports too, where the box is hidden. Their rows have it as false,
            // so it changes nothing there.
            child<QCheckBox>(w, "Check1")->setChecked(c.detailed);
            child<QPushButton>(w, "cmdImprimir")->click();
        });
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].reportName, c.report);
        EXPECT_EQ(reports[0].selectFormula, c.formula);
        EXPECT_EQ(reports[0].desde, first);
        EXPECT_EQ(reports[0].hasta, first);
        EXPECT_EQ(reports[0].caption, QStringLiteral("Informe"));
    }

    // Supplier list: the type and the enabled switch.
    const std::vector<std::pair<std::pair<int, bool>, QString>> listCases = {
        {{0, false}, QString()},
        {{2, true}, QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = 2 AND {vel_proveedores.proDeshabilitar}  = false")},
        {{0, true}, QStringLiteral(" AND {vel_proveedores.proDeshabilitar}  = false")},
    };
    // Type 0 is the entry for all types and adds no clause. The enabled switch adds its own
    // clause, with or without a type. The two spaces before the equals sign belong to the
    // fragment, which is compared exactly.
    for (const auto& lc : listCases) {
        reports.clear();
        run(0, QStringLiteral("mnProveedorInforme"), [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Listado de Proveedores"));
            auto* tipo = child<QComboBox>(w, "cboTipo");
            EXPECT_EQ(tipo->currentText(), QStringLiteral("-- TODOS LOS TIPOS --"));
            choose(tipo, lc.first.first);
            child<QCheckBox>(w, "Check1")->setChecked(lc.first.second);
            child<QPushButton>(w, "cmdImprimir")->click();
        });
        ASSERT_EQ(reports.size(), 1u);
        // The supplier list opens in the list window and not in the one for reports over a period.
        EXPECT_EQ(reports[0].window, FilterReport::List);
        EXPECT_EQ(reports[0].reportName, QStringLiteral("rptProveedoresInforme.rpt"));
        EXPECT_EQ(reports[0].selectFormula, lc.second);
    }
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
}

// The received-products report's supplier list, typed into as a clerk does: a name that is none
// of the list stays in it when the list is left, and "Imprimir" refuses it in words with the list
// open, instead of listing every supplier; the whole name in other letter case is that supplier.
TEST_F(FiltersDb, ASupplierTypedThatIsNoneOfTheListIsRefusedNeverReadAsEveryOne)
{
    qvtest::MessageRecorder msgs;
    run(0, QStringLiteral("mnStockInformeProductosRecepcionados"), [&](QWidget* w) {
        auto* list = child<QComboBox>(w, "cboFiltrar");
        auto* imprimir = child<QPushButton>(w, "cmdImprimir");
        QApplication::setActiveWindow(w);
        // Two ways to reach the button: with the list already left, and with the typed text still
        // being edited. Both must be refused alike.
        for (const bool leftFirst : {true, false}) {
            SCOPED_TRACE(leftFirst ? "left by Tab" : "still in the list");
            list->setFocus();
            // Typing replaces what the earlier pass left in the box. Without this the second pass
            // would add to the first "DISTRIB".
            list->lineEdit()->selectAll();
            QTest::keyClicks(list, QStringLiteral("DISTRIB"));
            if (leftFirst) {
                // The event is sent straight to the list, and the queue is then run so that work
                // put off by leaving it is done before the text is read.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(list, &out);
                QApplication::processEvents();
                EXPECT_EQ(list->currentText(), QStringLiteral("DISTRIB"));
            }
            msgs.shown.clear();
            imprimir->click();
            EXPECT_TRUE(reports.empty());
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Proveedor: ninguno de la lista se llama \"DISTRIB\". Elija uno de la lista."));
            EXPECT_TRUE(list->view()->isVisible());
            // Closes the list that the refusal opened, so that the next pass has to open it again
            // by itself.
            list->hidePopup();
            EXPECT_EQ(child<QLineEdit>(w, "txtCodigo")->text(), QString());
        }
        // No handler for leaving the list is called here, so the press itself has to find the
        // supplier for the text, whatever its letter case.
        list->setEditText(QStringLiteral("cables del sur"));
        imprimir->click();
    });
    // One report for the three presses: the two refused ones must not have opened any.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].selectFormula, QStringLiteral(" and {vel_remitocompra.proProveedorId} = %1").arg(s_proveedor));
}

// The filters' dates are read by the one rule of date boxes, also when "Imprimir" is pressed
// with the focus still in the box: typed with or without slashes, the box then showing the date
// read; a date that does not exist is refused in words and no report opens.
TEST_F(FiltersDb, AFilterDateIsReadByTheDateBoxRuleBeforeTheBoxIsLeft)
{
    // Dates are day first. The six-digit form takes its year as 20xx here, so "011226" is 1
    // December 2026. The last two do not exist, once with slashes and once without.
    const struct {
        const char* typed;
        QDate read; // invalid: refused
    } cases[] = {
        {"01122026", QDate(2026, 12, 1)},
        {"011226", QDate(2026, 12, 1)},
        {"01/12/2026", QDate(2026, 12, 1)},
        {"31/02/2026", QDate()},
        {"31022026", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new recorder for each case, so the message counts start at zero.
        qvtest::MessageRecorder msgs;
        reports.clear();
        run(0, QStringLiteral("mnStockInformeProductosRecepcionados"), [&](QWidget* w) {
            auto* desde = child<QLineEdit>(w, "txtFecDesde");
            QApplication::setActiveWindow(w);
            desde->setFocus();
            desde->selectAll();
            QTest::keyClicks(desde, QString::fromLatin1(c.typed));
            // Calling click() does not move the focus, so the box has not been left when the
            // dialog reads it. The conversion has to happen in the press itself.
            child<QPushButton>(w, "cmdImprimir")->click();
            if (c.read.isValid()) {
                EXPECT_EQ(desde->text(), formatDate(c.read));
                EXPECT_TRUE(msgs.shown.empty()) << msgs.said();
            } else {
                ASSERT_EQ(msgs.shown.size(), 1u) << msgs.said();
                EXPECT_EQ(msgs.shown[0].text, QStringLiteral("La fecha desde no es una fecha válida"));
            }
        });
        // Checked out here because an ASSERT inside the lambda leaves the lambda alone.
        if (!c.read.isValid()) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].desde, c.read);
    }
}

// The dialog's single box is named for a start date, but the report gets its value as the end date
// and no start date at all.
TEST_F(FiltersDb, DebtAtADatePreparesTheBalancesAndPassesTheDateAsTheToDate)
{
    qvtest::MessageRecorder msgs;
    for (const char* code : {"mnVentasInformeDeudaAFecha", "mnCompraInformeDeudaAFecha"}) {
        reports.clear();
        run(0, QString::fromLatin1(code), [&](QWidget* w) {
            child<QLineEdit>(w, "txtFecDesde")->setText(QStringLiteral("16/02/2024"));
            child<QPushButton>(w, "cmdImprimir")->click();
        });
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].hasta, QDate(2024, 2, 16));
        EXPECT_FALSE(reports[0].desde);
        EXPECT_EQ(reports[0].caption, QStringLiteral("Informe de Deuda a la Fecha"));
    }
    // Invoices up to the 16th: the customer owes the invoice of the 15th only; the supplier's
    // invoice of the 10th is owed.
    Recordset v = CallProcedureRecordset(QStringLiteral("getRptVentasDeudaAFecha"));
    // One row because the customer's other invoice, of the 20th, falls after the date asked for.
    // The rows of 2025 that another test adds are later still, so the order of the tests does not
    // change the count.
    ASSERT_EQ(v.RecordCount(), 1);
    v.MoveFirst();
    EXPECT_EQ(v.value(QStringLiteral("cliClienteId")).toInt(), s_cliente);
    EXPECT_EQ(Currency::fromVariant(v.value(QStringLiteral("rdaSaldo"))), Currency::fromVariant(1210));
    Recordset c = CallProcedureRecordset(QStringLiteral("getRptComprasDeudaAFecha"));
    ASSERT_EQ(c.RecordCount(), 1);
    c.MoveFirst();
    EXPECT_EQ(c.value(QStringLiteral("proProveedorId")).toInt(), s_proveedor);
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
}

// A credit note or receipt used to pay in a collection (or a supplier payment) lowers the debt
// once, as itself; a receipt made from a collection's surplus is inside that collection.
TEST_F(FiltersDb, DebtAtADateCountsTheDocumentsUsedInAPaymentOnce)
{
    // Customer and supplier of their own, with everything in 2025, so the seeded balances are not
    // touched. Sale of 1000, credit note of 200 and receipt of 300: 500 is owed on 4 March, and
    // nothing once the collection of the 5th is in.
    const int cli = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Deuda Uno')"));
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal) "
                        "VALUES (?, '2025-03-01', 2, 1, 1000)"), {cli});
    const int nc = insert(QStringLiteral("INSERT INTO vel_notacreditoventa (cliClienteId, ncvFecha, tpfTipoFacturaId, sucSucursalId, ncvTotal) "
                                         "VALUES (?, '2025-03-02', 2, 1, 200)"), {cli});
    const int rec = insert(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, sucSucursalId, recMonto) "
                                          "VALUES (?, '2025-03-03', 2, 1, 300)"), {cli});
    const int cob = insert(QStringLiteral("INSERT INTO vel_cobro (cliClienteId, cobFecha, tpfTipoFacturaId, sucSucursalId, cobMonto) "
                                          "VALUES (?, '2025-03-05', 2, 1, 1000)"), {cli});
    // The collection's 1000 is made of 500 in the first form, the credit note's 200 and the
    // receipt's 300. Taking off the whole 1000 beside the two documents would count 500 twice and
    // leave the customer at -500.
    exec(QStringLiteral("INSERT INTO vel_detallecobro (cobCobroId, fcoFormaCobroId, dtcMonto, ncvNotaCreditoId, recReciboId) "
                        "VALUES (?, 1, 500, NULL, NULL), (?, 4, 200, ?, NULL), (?, 5, 300, NULL, ?)"), {cob, cob, nc, cob, rec});
    // A later collection of 150 that paid nothing: its surplus receipt is the same money.
    const int cob2 = insert(QStringLiteral("INSERT INTO vel_cobro (cliClienteId, cobFecha, tpfTipoFacturaId, sucSucursalId, cobMonto) "
                                           "VALUES (?, '2025-03-12', 2, 1, 150)"), {cli});
    exec(QStringLiteral("INSERT INTO vel_detallecobro (cobCobroId, fcoFormaCobroId, dtcMonto) VALUES (?, 1, 150)"), {cob2});
    // The receipt is tied to its collection by cobCobroId. The balance on 15 March must be -150;
    // counting both the collection and its receipt would give -300.
    exec(QStringLiteral("INSERT INTO vel_recibo (cliClienteId, recFecha, tpfTipoFacturaId, sucSucursalId, recMonto, cobCobroId) "
                        "VALUES (?, '2025-03-12', 2, 1, 150, ?)"), {cli, cob2});

    const int prov = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Deuda Dos')"));
    exec(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, fcoFechaLibroIva, "
                        "sucSucursalId, fcoTotal) VALUES (?, 1, '0001-00000001', '2025-03-01', '2025-03-01', '2025-03-01', 1, 800)"), {prov});
    const int ncc = insert(QStringLiteral("INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, "
                                          "nccFechaLibroIva, sucSucursalId, nccTotal) VALUES (?, 1, '0001-00000002', '2025-03-02', '2025-03-02', 1, 100)"),
                           {prov});
    const int rcc = insert(QStringLiteral("INSERT INTO vel_recibocompra (proProveedorId, rccFecha, tpfTipoFacturaId, sucSucursalId, rccMonto) "
                                          "VALUES (?, '2025-03-03', 1, 1, 200)"), {prov});
    const int pag = insert(QStringLiteral("INSERT INTO vel_pago (proProveedorId, pagFecha, tpfTipoFacturaId, sucSucursalId, pagTotal) "
                                          "VALUES (?, '2025-03-05', 1, 1, 800)"), {prov});
    // The same on the purchase side: 800 less 100 and 200 leaves 500 on 4 March, and the payment
    // of 800, made of 500 and those two documents, brings it to nothing.
    exec(QStringLiteral("INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, nccNotaCreditoCompraId, rccReciboCompraId) "
                        "VALUES (?, 1, 500, NULL, NULL), (?, 4, 100, ?, NULL), (?, 5, 200, NULL, ?)"), {pag, pag, ncc, pag, rcc});

    // The balance of one customer or supplier at a date; "-" when it owes nothing.
    const auto saldo = [](bool ventas, const char* fecha, int id) {
        // The first procedure fills the balances for the date and the second reads them, so the
        // pair has to run in this order for each date. The rows are read by position, the party's
        // id in column 0 and its balance in column 5, for both sides.
        CallProcedureExecute(ventas ? QStringLiteral("setVentasTablaTmpInformeDeudaAFecha") : QStringLiteral("setComprasTablaTmpInformeDeudaAFecha"),
                             {QString::fromLatin1(fecha)});
        Recordset rs = CallProcedureRecordset(ventas ? QStringLiteral("getRptVentasDeudaAFecha") : QStringLiteral("getRptComprasDeudaAFecha"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (rs.at(i, 0).toInt() == id) return Currency::fromVariant(rs.at(i, 5)).toString();
        // No row for the party means nothing owed. The "-" keeps that apart from a row that holds
        // a zero balance.
        return QStringLiteral("-");
    };
    struct Caso {
        bool ventas;
        const char* fecha;
        QString esperado;
    } casos[] = {
        {true, "20250304", Currency::fromVariant(500).toString()},
        {true, "20250310", QStringLiteral("-")},
        {true, "20250315", Currency::fromVariant(-150).toString()},
        {false, "20250304", Currency::fromVariant(500).toString()},
        {false, "20250310", QStringLiteral("-")},
    };
    // The id is chosen with the side, since a customer and a supplier may have the same number.
    for (const Caso& c : casos)
        EXPECT_EQ(saldo(c.ventas, c.fecha, c.ventas ? cli : prov), c.esperado) << (c.ventas ? "ventas " : "compras ") << c.fecha;
}

// Every report the filters open runs through the report runtime with the values its window
// fills and the fragments the filters send.
TEST_F(FiltersDb, EveryFilterReportRuns)
{
    // The reports are run without their dialogs, so the tables that the dialogs would have
    // prepared are filled here. Branch and point of sale 0 take in both February invoices, hence
    // the two rows of the sales book.
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {QStringLiteral("20240201"), QStringLiteral("20240229"), 0, 0});
    // The end of 2024 takes in the seeded invoices and leaves out the 2025 documents of the debt
    // test, so each debt report has one row whichever test ran first.
    CallProcedureExecute(QStringLiteral("setVentasTablaTmpInformeDeudaAFecha"), {QStringLiteral("20241231")});
    CallProcedureExecute(QStringLiteral("setComprasTablaTmpInformeDeudaAFecha"), {QStringLiteral("20241231")});
    const QDate d(2024, 2, 1), h(2024, 2, 29);
    const QString prov = QString::number(s_proveedor);
    // One report with the fragment its dialog sends and the rows expected from the seeded data.
    // Where no id is given it is 0, and the supplier movements are the one case that needs a real
    // one.
    struct Case {
        const char* file;
        QString fragment;
        int rows; // -1: not checked
        int id = 0;
    };
    const std::vector<Case> cases = {
        {"rptCompraLibroIvaResumido.rpt", QString(), 1},
        {"rptCompraLibroIvaExcel.rpt", QString(), 1},
        {"rptCompraLibroIvaDividido.rpt", QString(), 1},
        {"rptCompraLibroIvaPercep.rpt", QString(), 0},
        {"rptContaComprasNotaCreditoPeriodo.rpt", QString(), 0},
        {"rptVentaLibroIva.rpt", QString(), 2},
        {"rptStockRemitoInternoInforme.rpt", QString(), 0},
        {"rptStockRemitoInternoTransito.rpt", QString(), 0},
        {"rptStockMovimientoDeProductosPorFechas.rpt", QString(), -1},
        {"rptCajaBancosMovimientosPorTipoTotalizado.rpt", QString(), -1},
        {"rptCajaBancosChequesEmitidosPagos.rpt", QString(), 0},
        {"rptCompraNotasComprasPeriodoConIva.rpt", QStringLiteral(" and {vel_ordencompra.sucSucursalId} = 1"), 0},
        {"rptVentasNotasPedidoPeriodo.rpt", QStringLiteral(" and {vel_ordenventa.odvSucCrea} = 1"), 0},
        {"rptComprasMovimientoProveedor.rpt", QString(), 1, s_proveedor},
        {"rptComprasMontoCompraProvee.rpt", QStringLiteral(" and {vel_facturacompra.proProveedorId} = ") + prov, 1},
        {"rptStockProductosRecepcionados.rpt", QStringLiteral(" and {vel_remitocompra.proProveedorId} = ") + prov, 0},
        {"rptCompraOrdenDeCompraPeriodoDetallado.rpt",
         QStringLiteral(" and {vel_proveedores.proProveedorId} = ") + prov + QStringLiteral(" and {vel_ordencompra.sucSucursalId} = 1"), 0},
        {"rptCompraOrdenDeCompraPeriodoResumido.rpt", QString(), 0},
        {"rptVentasInformeDeudaTotal.rpt", QString(), 1},
        {"rptCompraInformeDeudaTotal.rpt", QString(), 1},
        {"rptProveedoresInforme.rpt", QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = 2 AND {vel_proveedores.proDeshabilitar}  = false"), 1},
    };
    for (const Case& c : cases) {
        // Each report gets the same set of values, with the dates of February 2024, and its own
        // fragment. Running it shows that the fragment fits the report's tables and fields.
        qvtest::expectReportOpens(QString::fromLatin1(c.file),
                                  {{QStringLiteral("fechaDesde"), d}, {QStringLiteral("fechaHasta"), h}, {QStringLiteral("intPedidoId"), c.id},
                        {QStringLiteral("strTitulo"), QStringLiteral("Informe")}, {QStringLiteral("cant_decimales"), 2}},
                                  c.fragment, c.rows);
    }
}

TEST_F(FiltersDb, EveryFilterWindowIsRegistered)
{
    // The dialogs are opened by these names, so a class dropped from registerAllWindows() shows up
    // here by its name.
    for (const char* cls : {"frmAppBuscarPeriodo", "frmAppBuscarFecDesdeFecHasta", "frmAppExportFile", "frmAppBuscarFecDesde",
                            "frmAppBuscarProveeFecDesdeFecHasta", "frmAppBuscarFechaDesde", "frmAppBuscarProveedorTipo", "frmAppFile",
                            "frmAppFileSave"})
        EXPECT_TRUE(WindowRegistry::instance().isRegistered(QString::fromLatin1(cls))) << cls;
}

} // namespace
