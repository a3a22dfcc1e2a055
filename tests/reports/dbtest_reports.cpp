// Report windows against the real server: reports read through the report account, opened by
// menu settings, printed and saved as PDF; the missing-file path; work tables keyed by session;
// the note prompt's origins; the catalogue and the date-range prompt.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/Currency.h"
#include "reports/ReportEngine.h"
#include "reports/ReportHooks.h"
#include "reports/ReportPageView.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"
#include "reports/frmAppObservacion.h"
#include "reports/frmAppShowReport.h"
#include "reports/frmAppShowReportAll.h"
#include "reports/frmAppShowReportById.h"
#include "reports/frmAppShowReportParams.h"
#include "reports/frmAppShowReportWhitSeleccionFormula.h"
#include "shell/InputBox.h"
#include "shell/MenuDispatcher.h"
#include "core/WindowRegistry.h"
#include "shell/modMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

using namespace qv;
using qvtest::TestDb;

namespace {

// Trimming drops the line end a text file normally closes with, which would otherwise become part
// of the password read through here. A file that cannot be opened raises nothing and gives a null
// string, so the trouble first shows later, when the report account tries to connect.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Qt does not deliver deleteLater() requests from a plain processEvents() called outside a running
// event loop, so they are sent explicitly after it. The round is repeated because handling an
// event or destroying a window can post further events; three rounds let such short chains run out
// before a test looks at whether a window is gone.
void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One database, one copy of the report definitions and one set of hooks serve a whole suite, and
// nothing is rolled back between tests. A row added by one test stays for those that follow, so
// the fixed counts hold only while no test here adds customers or stock: 81 customers, 40 of them
// in each zone, and two valued stock rows. Tests that need rows of their own use a product code of
// their own, such as EM or EP, and filter by it.
class ReportsDb : public ::testing::Test {
protected:
    // The order matters: the reset comes before the login is created, the login before connecting
    // with it, and the windows are registered before the print hooks are copied. Derived fixtures
    // call this first and then add their own rows, so they start from the same base.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_informes"), QStringLiteral("clave1"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_informes"), QStringLiteral("clave1"));
        // The report account has a password of its own, kept in a file in the folder that holds
        // the server's socket. It is set before any report is opened, since reports are read
        // through that account and not through the login made above.
        reports::setReportPassword(fileText(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password"))));
        WindowRegistry::instance().clear();
        registerAllWindows();
        // The copy is taken after the windows are registered, so it holds the hooks as the program
        // sets them. TearDown writes it back after each test, which lets a test replace single
        // hooks without restoring them itself.
        s_hooks = new reports::ReportPrintHooks(reports::reportPrintHooks());
        // The shipped definitions, where the program looks for them: reportes1 of the program folder.
        s_dir = new QTemporaryDir;
        const QString src = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes");
        QDirIterator it(src, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The path relative to the source folder is kept, so a definition in subfolder 1 lands
            // in reportes1/1/, where the catalogue test expects the customers by zone report. The
            // folders are made first because QFile::copy does not create them.
            const QString to = s_dir->filePath(QStringLiteral("reportes1/") + QDir(src).relativeFilePath(f));
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(f, to);
        }
        setProgramFolder(s_dir->path());
        SessionSettings().ReportFolder = QStringLiteral("reportes1/");
        // Session values are process-wide, so they are set once for the suite. Two decimals give
        // amounts such as "100,00", and the two firm lines are looked for in the printed page
        // header.
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().STR_LINEA1_REPORTE = QStringLiteral("Firma de prueba S.A.");
        SessionSettings().STR_LINEA2_REPORTE = QStringLiteral("Av. Siempreviva 742");
        CurrentSession().usuSucursal = 1;
        Connection& a = TestDb::admin();
        a.executeStatement(QStringLiteral("INSERT INTO vel_zonas (zonNombre) VALUES ('NORTE'), ('SUR')"));
        // Numbers are padded to three digits, so names sort as numbers do: CLIENTE 002 comes
        // before CLIENTE 010. Odd numbers go to NORTE and even ones to SUR, 40 each. Limits of
        // 100, 200 and so on up to 8000 add up to 100 * 80 * 81 / 2 = 324000, the total looked for
        // on the last page.
        for (int i = 1; i <= 80; ++i)
            a.query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliCuit, zonZonaId, cliDeudaMaxima) "
                                   "SELECT ?, '20-12345678-9', zonZonaId, ? FROM vel_zonas WHERE zonNombre = ?"),
                    {QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')), 100 * i,
                     i % 2 ? QStringLiteral("NORTE") : QStringLiteral("SUR")});
        a.executeStatement(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecioCompraConDto) "
                                          "VALUES ('AA', 1, 'CABLE 2,5 MM', 10.5), ('AA', 2, 'TERMICA 20A', 1000)"));
        // Four units of each AA product in deposit 1. Products added later by tests of this
        // fixture get no stock row, which is why the valued stock report keeps giving two rows
        // whatever order the tests run in.
        a.executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) "
                                          "SELECT prdProductoId, 1, 4 FROM vel_productos WHERE prdCodigo = 'AA'"));
    }
    // The pointers are set back to null because derived fixtures inherit this function and the
    // same static members: each suite allocates them anew in its set-up and frees them here. The
    // windows go before the folder they read their reports from.
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        setProgramFolder(QString());
        delete s_dir;
        s_dir = nullptr;
        delete s_hooks;
        s_hooks = nullptr;
    }
    // The runner and the responders are mostly lambdas that hold references to a test's local
    // variables, which are gone by now. Emptying them here keeps a later window from calling into
    // a finished test. The events are pumped last, so windows still waiting to be deleted
    // disappear before the next test starts.
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        reports::ReportViewer::setPrintResponder({});
        reports::setNoteResponder({});
        setFileDialogResponder({});
        // reportPrintHooks() gives a reference to the one shared set, so this assignment puts back
        // every hook at once, including those a test replaced one by one.
        reports::reportPrintHooks() = *s_hooks; // the program's own, as registered
        processEvents();
    }
    static QTemporaryDir* s_dir;
    static reports::ReportPrintHooks* s_hooks;
};
QTemporaryDir* ReportsDb::s_dir = nullptr;
reports::ReportPrintHooks* ReportsDb::s_hooks = nullptr;

// The modal runner is called with the opened window in place of the user's session with it. The
// document belongs to the window, so page count and texts are copied into locals while it exists
// and compared after open() has returned. The two clicks also take place inside the runner, on the
// viewer's own buttons.
TEST_F(ReportsDb, ListReportOpensFromMenuSettingsPrintsAndSavesPdf)
{
    qvtest::MessageRecorder msgs;
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("impreso.pdf"));
    const QString saved = out.filePath(QStringLiteral("guardado.pdf"));
    // The responder takes the place of the print dialog: it receives the printer, turns its output
    // into a PDF file and answers true for "accepted". Answering false means the dialog was
    // cancelled, as the later print tests use it.
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    });
    // Only a request to save gets a file name. A request to open a file would get an empty answer,
    // as if the user had cancelled.
    setFileDialogResponder([&](const FileDialogRequest& r) { return r.save ? saved : QString(); });
    QStringList pageOne, lastPage;
    int pages = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* win = qobject_cast<frmAppShowReport*>(w);
        // An ASSERT inside the lambda leaves only the lambda, not the test. The test still ends
        // properly, because pages then keeps its initial 0 and the check for at least two pages
        // fails outside.
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->windowTitle(), QStringLiteral("Listado de Clientes"));
        ASSERT_NE(win->document(), nullptr);
        pages = win->document()->pageCount();
        pageOne = win->document()->pageTexts(0);
        lastPage = win->document()->pageTexts(pages - 1);
        w->findChild<QToolButton*>(QStringLiteral("cmdVisorImprimir"))->click();
        w->findChild<QToolButton*>(QStringLiteral("cmdVisorPdf"))->click();
    });
    // The menu dispatcher's row for "mnListaClientes".
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReport"), false,
                                    {{"pasarParametros", QStringLiteral("Catálogo")},
                                     {"reporte", QStringLiteral("rptClientesLista.rpt")},
                                     {"caption", QStringLiteral("Listado de Clientes")}},
                                    WindowRegistry::Show::Modal);
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
    // At least two pages are needed for the checks below to mean anything: with one page, the
    // first and the last would be the same and the page break would go untried.
    ASSERT_GE(pages, 2); // 81 customers
    // contains() on a string list compares whole entries, so each expected text must be a complete
    // printed item. "81" would not be found inside "1.081,00", for instance.
    EXPECT_TRUE(pageOne.contains(QStringLiteral("Catálogo")));
    EXPECT_TRUE(pageOne.contains(QStringLiteral("CLIENTE 001")));
    EXPECT_TRUE(pageOne.contains(QStringLiteral("100,00")));
    // The two firm lines form a single printed item, parted by a carriage return, so they are
    // compared as one string and not line by line.
    EXPECT_TRUE(pageOne.contains(QStringLiteral("Firma de prueba S.A.\rAv. Siempreviva 742")));
    EXPECT_TRUE(pageOne.contains(QStringLiteral("Página 1 de %1").arg(pages)));
    EXPECT_TRUE(lastPage.contains(QStringLiteral("CLIENTE 080")));
    EXPECT_TRUE(lastPage.contains(QStringLiteral("81")));        // count, with "SIN CLIENTE"
    EXPECT_TRUE(lastPage.contains(QStringLiteral("324.000,00"))); // 100 * (1 + ... + 80)
    for (const QString& pdf : {printed, saved}) {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        // The page tree of a PDF states its number of pages as /Count. Comparing it with the
        // preview's count shows that both the printed and the saved file hold the whole document,
        // not just the page on view.
        EXPECT_TRUE(bytes.contains(QByteArray("/Count ") + QByteArray::number(pages)));
    }
}

// A product of the sales statistics' fixtures: its code's letters and number, its name, its brand (0: none).
int productoVendido(const char* letras, int nro, const char* nombre, int marcaId = 0)
{
    // NULLIF turns the default brand 0 into NULL, so the product has no brand at all and does not
    // point to a brand numbered 0. The purchase price of 1 only fills the column; the sales tests
    // take their amounts from the invoice lines.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecioCompraConDto, marMarcaId) "
                                         "VALUES (?, ?, ?, 1, NULLIF(?, 0))"),
                          {QString::fromLatin1(letras), nro, QString::fromLatin1(nombre), marcaId});
    // The new id is read back as the highest one, which holds because ids grow and nothing else
    // adds products meanwhile. The same way of finding the last row is used for brands, suppliers,
    // invoices and orders in these tests.
    return TestDb::scalar(QStringLiteral("SELECT MAX(prdProductoId) FROM vel_productos")).toInt();
}

// An invoice of the first customer on a date, annulled or not, with its (product, quantity) lines at 10 a unit.
void facturaVendida(const char* fecha, int anulada, const std::vector<std::pair<int, double>>& renglones)
{
    // Invoice and lines are written straight to the tables. The lines of an annulled invoice look
    // like those of a valid one; only fvtAnulada on the invoice tells them apart, so a report has
    // to look at the invoice to leave them out.
    Connection& a = TestDb::admin();
    const int cliente = TestDb::scalar(QStringLiteral("SELECT MIN(cliClienteId) FROM vel_clientes")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtAnulada) "
                           "VALUES (?, ?, 1, 1, ?)"),
            {cliente, QString::fromLatin1(fecha), anulada});
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    // Each line's total is its quantity times 10, so amounts can be checked by eye: 1.5 units
    // print as "1,5" and "15,00".
    for (const auto& [prd, cantidad] : renglones)
        a.query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvTotal) "
                               "VALUES (?, ?, ?, ?)"),
                {id, prd, cantidad, cantidad * 10});
}

// The sales per month report as its window opens it: each month's products in the order of
// their names (not of their ids), with their quantities and amounts summed, the range's first
// and last days in, annulled invoices and other days out, a product of two suppliers counted
// once, and the window's brand or supplier choosing the products.
TEST_F(ReportsDb, SalesPerMonthSumsEachMonthsProductsInTheOrderOfTheirNames)
{
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('MARCA ESTADISTICA')"));
    const int marca = TestDb::scalar(QStringLiteral("SELECT MAX(marMarcaId) FROM vel_marcas")).toInt();
    auto producto = [](int nro, const char* nombre, int marcaId) { return productoVendido("EM", nro, nombre, marcaId); };
    // Ids grow in the order ZAPATA, ARANDELA, MECHA, while the names sort as ARANDELA, MECHA,
    // ZAPATA. A report sorted by id or by code would therefore fail the comparison below. Only
    // MECHA gets the brand.
    const int zapata = producto(1, "ZAPATA DE FRENO", 0), arandela = producto(2, "ARANDELA 8 MM", 0), mecha = producto(3, "MECHA 6 MM", marca);
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR UNO'), ('PROVEEDOR DOS')"));
    // Both suppliers come from one INSERT, so their ids are taken as consecutive: the highest is
    // PROVEEDOR DOS and the one before it PROVEEDOR UNO. ZAPATA is linked to both, to show that
    // two supplier rows do not double its sales.
    const int dos = TestDb::scalar(QStringLiteral("SELECT MAX(proProveedorId) FROM vel_proveedores")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId) VALUES (?, ?), (?, ?)"),
            {zapata, dos - 1, zapata, dos});
    const auto factura = facturaVendida;
    // The dates sit on both sides of the range from 1 December to 31 January. The invoices of 30
    // November and 1 February fall one day outside and carry large quantities (50 and 70), so
    // letting either in would change the sums plainly. The annulled one of 15 January lies inside
    // the range.
    factura("2024-11-30", 0, {{zapata, 50}});
    factura("2024-12-01", 0, {{zapata, 2}, {arandela, 1}});
    factura("2025-01-01", 0, {{zapata, 3}, {mecha, 1.5}});
    factura("2025-01-15", 1, {{arandela, 9}});
    factura("2025-01-31", 0, {{arandela, 4}, {zapata, 1}});
    factura("2025-02-01", 0, {{mecha, 70}});

    // The detail of every page: from the first month's header to the first page's footer.
    auto filas = [&](const QString& fragmento) {
        // The request carries what the window would pass: folder, file, the two dates, the
        // decimals and the fragment that narrows the products. A new session key is used for each
        // run.
        reports::ReportRequest r;
        r.folder = QStringLiteral("reportes1/");
        r.file = QStringLiteral("rptStockEstadisticaVentasPorMes.rpt");
        r.parameters = {{QStringLiteral("fechaDesde"), QDate(2024, 12, 1)}, {QStringLiteral("fechaHasta"), QDate(2025, 1, 31)},
                        {QStringLiteral("cant_decimales"), 2}};
        r.selectionFragment = fragmento;
        reports::DbReportSource source;
        auto doc = reports::openReport(r, source, reports::newSessionKey());
        const QStringList t = doc->pageTexts(0);
        // The page header and footer are cut away, leaving the month blocks. The end is found by
        // the text "Página 1 de 1", so this works for a report of a single page. When no month is
        // printed the result is an empty list.
        const int desde = t.indexOf(QStringLiteral("Mes:"));
        return desde < 0 ? QStringList() : t.mid(desde, t.indexOf(QStringLiteral("Página 1 de 1")) - desde);
    };
    // In January ZAPATA has 3 from the first day and 1 from the last, so 4 and 40,00. With
    // ARANDELA 4 and MECHA 1.5 the month adds up to 9.5 and 95,00. The last two texts of each
    // block are that month's totals, and December has its own, 3 and 30,00, so sums start again
    // with each month.
    const QStringList todos = {
        QStringLiteral("Mes:"), QStringLiteral("2024-12"),
        QStringLiteral("EM0002"), QStringLiteral("ARANDELA 8 MM"), QStringLiteral("1"), QStringLiteral("10,00"),
        QStringLiteral("EM0001"), QStringLiteral("ZAPATA DE FRENO"), QStringLiteral("2"), QStringLiteral("20,00"),
        QStringLiteral("3"), QStringLiteral("30,00"),
        QStringLiteral("Mes:"), QStringLiteral("2025-01"),
        QStringLiteral("EM0002"), QStringLiteral("ARANDELA 8 MM"), QStringLiteral("4"), QStringLiteral("40,00"),
        QStringLiteral("EM0003"), QStringLiteral("MECHA 6 MM"), QStringLiteral("1,5"), QStringLiteral("15,00"),
        QStringLiteral("EM0001"), QStringLiteral("ZAPATA DE FRENO"), QStringLiteral("4"), QStringLiteral("40,00"),
        QStringLiteral("9,5"), QStringLiteral("95,00")};
    // The database is shared with the other tests, so the report is narrowed to this test's EM
    // products. The fragment opens with AND because it continues the conditions the report already
    // has.
    const QString soloMios = QStringLiteral(" AND {vel_productos.prdCodigo} = 'EM'");
    EXPECT_EQ(filas(soloMios), todos);
    // The brand belongs to MECHA alone, whose only sale in the range is in January. December must
    // then vanish altogether, header included, and January's totals shrink to 1.5 and 15,00.
    EXPECT_EQ(filas(soloMios + QStringLiteral(" AND {vel_productos.marMarcaId} = %1").arg(marca)),
              (QStringList{QStringLiteral("Mes:"), QStringLiteral("2025-01"), QStringLiteral("EM0003"), QStringLiteral("MECHA 6 MM"),
                           QStringLiteral("1,5"), QStringLiteral("15,00"), QStringLiteral("1,5"), QStringLiteral("15,00")}));
    // Here the product is chosen through the table that links it to its suppliers, where it has
    // two rows. Counting each sale once per supplier would give December 4 and 40,00 in place of
    // the expected 2 and 20,00.
    EXPECT_EQ(filas(QStringLiteral(" AND {vel_productoproveedor.proProveedorId} = %1").arg(dos)),
              (QStringList{QStringLiteral("Mes:"), QStringLiteral("2024-12"), QStringLiteral("EM0001"), QStringLiteral("ZAPATA DE FRENO"),
                           QStringLiteral("2"), QStringLiteral("20,00"), QStringLiteral("2"), QStringLiteral("20,00"),
                           QStringLiteral("Mes:"), QStringLiteral("2025-01"), QStringLiteral("EM0001"), QStringLiteral("ZAPATA DE FRENO"),
                           QStringLiteral("4"), QStringLiteral("40,00"), QStringLiteral("4"), QStringLiteral("40,00")}));
}

// Read in spans of whole months at once, each on a connection of its own, the sales per month
// report answers what its query answers read once over the whole range: the same rows in the same
// order, with the first and last days of the range and of each month in, annulled invoices out.
TEST_F(ReportsDb, SalesPerMonthReadInSpansAnswersAsReadOnce)
{
    // BULON has the higher id but comes first by name, so the order of the rows is put to the test
    // here too, also where rows from several spans are joined.
    const int tornillo = productoVendido("EP", 1, "TORNILLO"), bulon = productoVendido("EP", 2, "BULON");
    const auto factura = facturaVendida;
    // The quantities serve as markers: 90 lies the day before the longest range, 80 the day after
    // it, and 99 is on an annulled invoice inside it. No valid sum prints as one of these three
    // numbers alone, so each can be searched for by itself. The other invoices sit on first and
    // last days of months, the leap day of 2024 among them.
    factura("2024-01-30", 0, {{tornillo, 90}});
    factura("2024-01-31", 0, {{tornillo, 1}});
    factura("2024-02-01", 0, {{tornillo, 2}, {bulon, 1}});
    factura("2024-02-29", 0, {{bulon, 3}});
    factura("2024-03-15", 0, {{tornillo, 4}});
    factura("2024-05-05", 1, {{tornillo, 99}});
    factura("2024-06-30", 0, {{bulon, 5}});
    factura("2024-07-01", 0, {{tornillo, 6}});
    factura("2024-12-31", 0, {{tornillo, 7}, {bulon, 8}});
    factura("2025-01-01", 0, {{bulon, 9}});
    factura("2025-03-01", 0, {{tornillo, 10}});
    factura("2025-03-02", 0, {{tornillo, 80}});

    // A source that tells how many spans it was asked to read at once.
    struct Contando : reports::DbReportSource {
        size_t spans = 0;
        // The override only notes how many sets of values it was given, one for each span, and
        // leaves the reading to the base class. When the report is read in one go this method is
        // not called and the count stays 0, which is what the last case expects.
        std::vector<Recordset> queries(const QString& sql, const std::vector<QVariantList>& bindsList) override
        {
            spans = bindsList.size();
            return DbReportSource::queries(sql, bindsList);
        }
    };
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = QStringLiteral("rptStockEstadisticaVentasPorMes.rpt");
    auto leer = [&](const QDate& desde, const QDate& hasta, bool enPartes, size_t* spans) {
        // The definition is loaded anew for each run, because the next step may empty its split
        // fields. A shared one would leave later runs unable to split.
        reports::ReportDefinition def = reports::loadDefinition(reports::reportPath(r));
        // If the definition no longer named the parameter to split by, both runs would read the
        // range once and agree without proving anything. This check keeps that from passing
        // unnoticed.
        EXPECT_EQ(def.splitFrom, QStringLiteral("fechaDesde"));
        // With both split names emptied, the document puts the whole range into one query. That
        // result is the yardstick for the run in spans.
        if (!enPartes) def.splitFrom.clear(), def.splitTo.clear();
        reports::ReportDocument doc(def);
        doc.setParameter(QStringLiteral("fechaDesde"), desde);
        doc.setParameter(QStringLiteral("fechaHasta"), hasta);
        doc.setSelectionFragment(QStringLiteral(" AND {vel_productos.prdCodigo} = 'EP'"));
        Contando source;
        doc.run(source);
        if (spans) *spans = source.spans;
        QStringList texts;
        for (int p = 0; p < doc.pageCount(); ++p) texts += doc.pageTexts(p);
        return texts;
    };
    // The first range touches 15 calendar months and is read in 4 spans, so a span can hold
    // several months; two months give two spans, even when the range is only the two days from 30
    // June to 1 July. A range within one month is not split. In the first case 8 months have valid
    // sales: January, February, March, June, July and December of 2024, January and March of 2025.
    // May has only the annulled invoice, so it prints no header.
    const struct {
        QDate desde, hasta;
        size_t spans;
        int meses;
    } casos[] = {
        {QDate(2024, 1, 31), QDate(2025, 3, 1), 4, 8},
        {QDate(2024, 2, 1), QDate(2024, 3, 31), 2, 2},
        {QDate(2024, 6, 30), QDate(2024, 7, 1), 2, 2},
        {QDate(2024, 2, 15), QDate(2024, 2, 29), 0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde.toString(Qt::ISODate).toStdString() + " " + c.hasta.toString(Qt::ISODate).toStdString());
        // The starting value is one no case expects, so the comparison can succeed only if the run
        // really wrote its count.
        size_t spans = 99;
        const QStringList enPartes = leer(c.desde, c.hasta, true, &spans);
        EXPECT_EQ(spans, c.spans);
        // Whole lists are compared, page texts and totals included. Rows lost, doubled or put in
        // another order where two spans meet would all show up here.
        EXPECT_EQ(enPartes, leer(c.desde, c.hasta, false, nullptr));
        EXPECT_EQ(enPartes.count(QStringLiteral("Mes:")), c.meses);
        EXPECT_FALSE(enPartes.contains(QStringLiteral("99"))) << "anulada";
        EXPECT_FALSE(enPartes.contains(QStringLiteral("80"))) << "fuera del rango";
        EXPECT_FALSE(enPartes.contains(QStringLiteral("90"))) << "fuera del rango";
    }
}

TEST_F(ReportsDb, SelectionFragmentIsBoundAndForeignFieldsRefused)
{
    // The three fragments go the same way into the window and differ only in what they contain.
    // The runner records the number of rows, or -1 when the window has no document, so a refused
    // report can be told from one that found nothing.
    qvtest::MessageRecorder msgs;
    int rows = -1;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* win = qobject_cast<frmAppShowReport*>(w);
        rows = win->document() ? win->document()->rowCount() : -1;
    });
    auto open = [](const QString& fragment) {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReport"), false,
                                        {{"reporte", QStringLiteral("rptClientesLista.rpt")}, {"strSelectFormula", fragment}},
                                        WindowRegistry::Show::Modal);
    };
    // SUR holds the even-numbered customers from 2 to 80, so 40 of them.
    open(QStringLiteral(" and {vel_zonas.zonNombre} = 'SUR'"));
    EXPECT_EQ(rows, 40);
    // Two single quotes within a quoted text mean one quote, so the whole of x' OR '1'='1 is a
    // single value to compare names with. No customer has that name, hence no rows. Were the text
    // pasted into the query, the condition would hold for everyone and give 81.
    open(QStringLiteral(" and {vel_clientes.cliNombre} = 'x'' OR ''1''=''1'"));
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(msgs.shown.empty());
    // The field belongs to a table the customer list does not use, so the fragment is turned down
    // before any document exists. The count of one message below also shows that the two earlier
    // fragments raised none.
    open(QStringLiteral(" and {vel_usuarios.usuPassword} = 'x'"));
    EXPECT_EQ(rows, -1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("Fórmula de selección no admitida")));
    EXPECT_EQ(msgs.shown[0].icon, vbCritical);
}

// A preview opens at the top of its first page, as wide as the viewer, with a title of its
// own when its opener gave none, and closes from its bar or with Escape; "Imprimir y Cerrar"
// of a purchase order closes it once the order is printed and closed.
TEST_F(ReportsDb, PreviewOpensAtTheTopOfItsFirstPageAndClosesFromItsBar)
{
    qvtest::MessageRecorder msgs;
    // The purchase order's button asks before closing the order. The recorder answers yes to that
    // question in place of the user.
    msgs.answer = vbYes;
    QString title;
    bool top = false, wide = false;
    // The runner calls whatever act holds when a window opens. Each opening below first sets its
    // own way of closing, while the checks on the first page are shared by all three.
    std::function<void(QWidget*)> act;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        // A fixed size makes the result independent of the screen. The page, fitted to this width,
        // is taller than the view, so there is something to scroll.
        w->resize(1366, 768);
        processEvents();
        processEvents();
        title = w->windowTitle();
        auto* viewer = w->findChild<reports::ReportViewer*>(QStringLiteral("crViewer"));
        ASSERT_NE(viewer, nullptr);
        auto* pages = viewer->findChild<reports::ReportPageView*>(QStringLiteral("prvPaginas"));
        ASSERT_NE(pages, nullptr);
        // Standing at the top counts only if the view can scroll at all. Without the last
        // condition a page that fits entirely would pass wherever the preview opened. Page numbers
        // start at 1 here, while pageTexts() counts from 0.
        top = pages->currentPage() == 1 && pages->verticalScrollBar()->value() == pages->verticalScrollBar()->minimum() &&
              pages->verticalScrollBar()->maximum() > pages->verticalScrollBar()->minimum();
        wide = pages->zoomMode() == reports::ReportPageView::FitToWidth;
        act(w);
        processEvents();
        // The closing action has run and its events have been handled, so a window still visible
        // means the button or key did not close it.
        EXPECT_FALSE(w->isVisible()) << "the preview stayed open";
    });
    auto open = [](const QList<WindowSetting>& s) {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false, s, WindowRegistry::Show::Modal);
    };
    act = [](QWidget* w) { w->findChild<QToolButton*>(QStringLiteral("cmdVisorCerrar"))->click(); };
    // No caption is passed, so the title must come from elsewhere: the expected "Listado de
    // Clientes" is found without the opener naming it. The second opening passes one, and that one
    // wins.
    open({{"strReportName", QStringLiteral("rptClientesLista.rpt")}, {"pasarParametros", 0}});
    EXPECT_TRUE(top) << "the preview opened away from the top of its first page";
    EXPECT_TRUE(wide);
    EXPECT_EQ(title, QStringLiteral("Listado de Clientes"));
    // The key goes to the viewer itself, where the focus would be while reading, and not to the
    // window around it. Escape must therefore work from inside the preview.
    act = [](QWidget* w) { QTest::keyClick(w->findChild<reports::ReportViewer*>(QStringLiteral("crViewer")), Qt::Key_Escape); };
    open({{"strReportName", QStringLiteral("rptClientesLista.rpt")}, {"strFormCaption", QStringLiteral("Clientes")}});
    EXPECT_EQ(title, QStringLiteral("Clientes"));

    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(s_dir->filePath(QStringLiteral("compra.pdf")));
        return true;
    });
    // The hook is replaced by one that answers branch 1 for any order, the same branch the order
    // is inserted with and the session works in.
    reports::reportPrintHooks().purchaseOrderBranch = [](int) { return 1; };
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('CIERRE SRL')"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_ordencompra (proProveedorId, odcFecha, sucSucursalId) "
                                      "SELECT MAX(proProveedorId), CURDATE(), 1 FROM vel_proveedores"));
    const int orden = TestDb::scalar(QStringLiteral("SELECT MAX(odcOrdenCompraId) FROM vel_ordencompra")).toInt();
    act = [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cmdNotaCompraCerrar"))->click(); };
    open({{"strReportName", QStringLiteral("rptCompraOrdenDeCompra.rpt")}, {"pasarParametros", orden}, {"strDocumento", 6},
          {"strFormCaption", QStringLiteral("Nota de Pedido")}});
    // Exactly one message is allowed: the question about closing the order. Any warning from the
    // two customer previews before it, or from printing, would raise the count.
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.shown.back().text.toStdString();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Desea cerrar esta nota de compra?"));
    // The order was inserted without a print date, so a value here can only come from the button
    // having printed it and recorded that.
    EXPECT_FALSE(TestDb::scalar(QStringLiteral("SELECT odcFechaImpresion FROM vel_ordencompra WHERE odcOrdenCompraId = %1").arg(orden)).isNull());
}

// The report named does not exist in the folder. The window must close by itself after the
// message, without anyone pressing a button, and be destroyed afterwards.
TEST_F(ReportsDb, MissingReportFileShowsTheMessageAndTheWindowCloses)
{
    qvtest::MessageRecorder msgs;
    QPointer<QWidget> window;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        // A QPointer turns null once the widget is destroyed. The check two lines further accepts
        // both ways the window may be gone at that moment: already deleted, or only closed and
        // waiting for its deletion. After the final round of events it must really be null.
        window = w;
        processEvents();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
    });
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"strReportName", QStringLiteral("rptVentasFacturaNoExiste.rpt")}, {"pasarParametros", 5}},
                                    WindowRegistry::Show::Modal);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
    EXPECT_EQ(msgs.shown[0].icon, vbCritical);
    processEvents();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ReportsDb, ReportAccountReadsNoSecretsAndWritesNothing)
{
    // This connects as the report account itself, with the settings the report sources use, so
    // what is tried is the rights granted on the server and not a rule in the program.
    Connection c;
    c.open(reports::reportConnectionSettings());
    EXPECT_GE(c.query(QStringLiteral("SELECT COUNT(*) FROM vel_clientes")).at(0, 0).toInt(), 81);
    // Reading chosen columns of the users table must work, while the password column of the same
    // table is refused below. The rights are thus given by column. In the same way the parameters
    // can be read through vel_parametrosinforme but not from vel_parametros.
    EXPECT_NO_THROW(c.query(QStringLiteral("SELECT usuUserName, usuSucursal FROM vel_usuarios")));
    EXPECT_NO_THROW(c.query(QStringLiteral("SELECT parNombre, parValor FROM vel_parametrosinforme")));
    // The list covers three kinds of refusal: reading protected columns or tables, writing, and
    // calling a procedure. Each statement must raise DbError by itself, and the statement is shown
    // when it does not.
    const char* refused[] = {
        "SELECT usuPassword FROM vel_usuarios",
        "SELECT * FROM vel_parametros",
        "SELECT * FROM vel_wsfecertificando",
        "SELECT * FROM vel_clientecuentaweb",
        "SELECT * FROM vel_auditoria",
        "INSERT INTO vel_zonas (zonNombre) VALUES ('X')",
        "CALL getHerrInformesByModId(1)",
    };
    for (const char* sql : refused) EXPECT_THROW(c.query(QString::fromLatin1(sql)), DbError) << sql;
    // The flag is set through the administrator's connection, since the report account may not
    // write. Once marked as secret, the row must be gone from what the report account can read.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_parametros SET parSecreto = 1 WHERE parNombre = 'TOKEN'"));
    EXPECT_EQ(c.query(QStringLiteral("SELECT COUNT(*) FROM vel_parametrosinforme WHERE parNombre = 'TOKEN'")).at(0, 0).toInt(), 0);
}

// Prepares "rptStockStockValorizadoProductos.rpt" on its own connection, as a workstation does.
class WorkstationSource : public reports::DbReportSource {
public:
    // The connection is held by reference and must outlive the source. Only the preparing step is
    // sent to it; the reading of the rows stays with the base class, so rows are written on one
    // connection and read on another, as in real use.
    explicit WorkstationSource(Connection& main) : m_main(main) {}
    void prepare(const QString& name, const QVariantList& args) override { m_main.callExecute(name, args); }

private:
    Connection& m_main;
};

TEST_F(ReportsDb, TwoWorkstationsPreparingTheSameReportSeeOnlyTheirRows)
{
    // Both connections use the test login's settings, like two computers with the same user. What
    // separates their rows is only the session key, not the user or the connection.
    ConnectionSettingsType s = ConnectionSettings();
    Connection mainA, mainB;
    mainA.open(s);
    mainB.open(s);
    const QString path = s_dir->filePath(QStringLiteral("reportes1/rptStockStockValorizadoProductos.rpt"));
    reports::ReportDocument a(reports::loadDefinition(path)), b(reports::loadDefinition(path));
    // Work rows carry the key in rptSesion, so each document needs its own before preparing. With
    // one key for both, the second preparation would replace the rows of the first.
    a.setSessionKey(reports::newSessionKey());
    b.setSessionKey(reports::newSessionKey());
    WorkstationSource sa(mainA), sb(mainB);
    // Both prepare at the same moment, each on its connection.
    std::thread ta([&] { sa.prepare(QStringLiteral("RptStockValorizado"), {a.sessionKey()}); });
    std::thread tb([&] { sb.prepare(QStringLiteral("RptStockValorizado"), {b.sessionKey()}); });
    // Both threads must have ended before the documents run, because run() prepares again on the
    // same two connections from this thread, and a connection cannot serve two callers at once.
    ta.join();
    tb.join();
    a.run(sa); // prepares again under the same key: rows are replaced, not doubled
    b.run(sb);
    // The two AA products give two rows for each document. Four would mean that the second
    // preparation added to the first, or that one document saw the rows of the other.
    EXPECT_EQ(a.rowCount(), 2);
    EXPECT_EQ(b.rowCount(), 2);
    QStringList texts;
    for (int p = 0; p < a.pageCount(); ++p) texts += a.pageTexts(p);
    EXPECT_TRUE(texts.contains(QStringLiteral("4.042,00"))); // 4 * 10,50 + 4 * 1000
    const QString count = QStringLiteral("SELECT COUNT(*) FROM vel_rptstockvalorizado WHERE rptSesion = ?");
    // Clearing is done by key. After the first call A has no rows and B keeps its two, so closing
    // a report on one computer leaves another's preview alone.
    reports::clearSession(a.sessionKey());
    EXPECT_EQ(TestDb::scalar(count, {a.sessionKey()}).toInt(), 0);
    EXPECT_EQ(TestDb::scalar(count, {b.sessionKey()}).toInt(), 2);
    reports::clearSession(b.sessionKey());
    EXPECT_EQ(TestDb::scalar(count, {b.sessionKey()}).toInt(), 0);
}

// The work rows are counted from another connection at two moments: while the window is open, when
// its two rows must be there, and after it has gone. The last count covers the whole table and not
// one key, so it would also catch rows left under some other key.
TEST_F(ReportsDb, ClosingTheWindowClearsItsWorkRows)
{
    qvtest::MessageRecorder msgs;
    int during = -1;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* win = qobject_cast<frmAppShowReport*>(w);
        ASSERT_NE(win->document(), nullptr);
        during = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptstockvalorizado WHERE rptSesion = ?"),
                                {win->document()->sessionKey()}).toInt();
    });
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReport"), false,
                                    {{"pasarParametros", QStringLiteral("Catálogo de Stock Valorizado")},
                                     {"reporte", QStringLiteral("rptStockStockValorizadoProductos.rpt")}},
                                    WindowRegistry::Show::Modal);
    // The window's deletion may still be waiting as an event after open() returns, so the events
    // are handled before the table is counted.
    processEvents();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(during, 2);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_rptstockvalorizado")).toInt(), 0);
}

TEST_F(ReportsDb, NotePromptSendsTheTextWhereItsOriginSays)
{
    // In the table, exito and inStrMsg are what askNote() must return for an accepted note. The
    // two are independent: origin 7 stores its text in the opener and still returns false, and
    // origin 20 returns its text in strMsg together with false. Code that calls askNote()
    // therefore cannot use boolExito alone to tell whether a note was written.
    struct Case {
        int origin;
        const char* openerProperty; // nullptr: the text comes back in strMsg
        bool exito;
        bool inStrMsg;
    };
    const Case cases[] = {
        {4, nullptr, true, true},       {7, "strObservacion", false, false}, {11, "vObservacion", true, false},
        {12, nullptr, true, true},      {13, "strNotaLog", true, false},     {14, nullptr, true, true},
        {15, "strLos", true, false},    {16, "strLos", true, false},         {18, "strNota", false, false},
        {19, nullptr, true, true},      {20, nullptr, false, true},          {5, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        // A bare QObject is enough, because the note is stored with setProperty(), which creates
        // the property by name when the class does not declare it. The property name alone links
        // prompt and opener.
        QObject opener;
        // The responder answers in place of the dialog, so no window opens. The origin is built
        // into the text, "nota 11" for origin 11, which shows that the request reached the
        // responder unchanged.
        reports::setNoteResponder([](const reports::NoteRequest& r) { return reports::NoteAnswer{true, QStringLiteral("nota %1").arg(r.origin)}; });
        reports::NoteRequest r;
        r.origin = c.origin;
        r.opener = &opener;
        const auto out = reports::askNote(r);
        const QString text = QStringLiteral("nota %1").arg(c.origin);
        EXPECT_EQ(out.boolExito, c.exito);
        EXPECT_EQ(out.strMsg, c.inStrMsg ? text : QString());
        if (c.openerProperty) EXPECT_EQ(opener.property(c.openerProperty).toString(), text);
        // Leaving stores nothing, whatever an earlier opening returned.
        reports::setNoteResponder([](const reports::NoteRequest&) { return reports::NoteAnswer{false, QStringLiteral("x")}; });
        // A second, unused opener is taken for the cancelled prompt. The first already has its
        // property from the accepted note, which would hide whether cancelling wrote something.
        // Here the property must not even exist.
        QObject other;
        r.opener = &other;
        const auto left = reports::askNote(r);
        EXPECT_FALSE(left.boolExito);
        EXPECT_TRUE(left.strMsg.isEmpty());
        if (c.openerProperty) EXPECT_FALSE(other.property(c.openerProperty).isValid());
    }
}

TEST_F(ReportsDb, NotePromptDialogPresetsTheNoteOfOrigin7AndRecordsOrigin17)
{
    // Origin 7: the box starts with the opener's note; saving an edited text replaces it.
    QWidget opener;
    // The existing note is put where origin 7 will later store the new one. The prompt reads the
    // same property to fill its box, so shown must hold this text before the runner replaces it.
    opener.setProperty("strObservacion", QStringLiteral("nota anterior"));
    QString shown;
    // No responder is set in this test, so the real dialog opens and the runner plays the user: it
    // reads the box, types and presses save.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"));
        shown = box->toPlainText();
        box->setPlainText(QStringLiteral("nota nueva"));
        w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    });
    reports::NoteRequest r;
    r.origin = 7;
    r.opener = &opener;
    const auto out = reports::askNote(r);
    EXPECT_EQ(shown, QStringLiteral("nota anterior"));
    EXPECT_EQ(opener.property("strObservacion").toString(), QStringLiteral("nota nueva"));
    EXPECT_FALSE(out.boolExito);

    // Origin 17 records the sales order's authorisation request, also with an empty note.
    // The order's procedure belongs to the sales orders; a stand-in records the call when it
    // is not there yet.
    const bool real = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = "
                                                    "DATABASE() AND routine_name = 'setNotaVentaSolicitarAutorizacion'")).toInt() > 0;
    // Skipping ends the test here, after the checks for origin 7 have been made. The remaining
    // part creates a procedure of that name and drops it again, which must not happen to a real
    // one.
    if (real) GTEST_SKIP() << "the sales orders' own procedure is tested with them";
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS qvt_solicitudes (id INT, nota TEXT, motivo INT)"));
    // The table may exist from a run that was cut short, so its rows are deleted; otherwise the
    // count of one below could fail on old ones.
    a.executeStatement(QStringLiteral("DELETE FROM qvt_solicitudes"));
    // With SQL SECURITY DEFINER the procedure writes with the rights of the account that creates
    // it. The test login then needs only the right to execute it, granted next, and none on the
    // table itself.
    a.executeStatement(QStringLiteral("CREATE PROCEDURE setNotaVentaSolicitarAutorizacion(IN p1 INT, IN p2 TEXT, IN p3 INT) "
                                      "SQL SECURITY DEFINER INSERT INTO qvt_solicitudes VALUES (p1, p2, p3)"));
    a.executeStatement(QStringLiteral("GRANT EXECUTE ON PROCEDURE qv_test.setNotaVentaSolicitarAutorizacion TO 'qvt_informes'@'%'"));
    // This runner types nothing and only saves, so the note stays empty. It also checks that the
    // request's message is shown in the dialog's label.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbMensaje"))->text(), QStringLiteral("MENSAJE"));
        w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
    });
    reports::NoteRequest o17;
    o17.origin = 17;
    o17.facturaId = 42;
    o17.motive = 3;
    o17.message = QStringLiteral("MENSAJE");
    const auto out17 = reports::askNote(o17);
    // The procedure is dropped before anything is checked, and the table before the first ASSERT,
    // so a failing check leaves neither behind. A leftover procedure would be taken for the real
    // one when its name is next looked up. The rows are read into the recordset before their table
    // goes.
    a.executeStatement(QStringLiteral("DROP PROCEDURE setNotaVentaSolicitarAutorizacion"));
    EXPECT_FALSE(out17.boolExito);
    Recordset rs = a.query(QStringLiteral("SELECT id, nota, motivo FROM qvt_solicitudes"));
    a.executeStatement(QStringLiteral("DROP TABLE qvt_solicitudes"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), 42);
    // In Qt an empty string and a null QString compare as equal, so this accepts either form of an
    // empty note. What matters is that the row exists although nothing was typed.
    EXPECT_EQ(rs.at(0, 1).toString(), QString());
    EXPECT_EQ(rs.at(0, 2).toInt(), 3);
}

TEST_F(ReportsDb, CatalogueRunsAModuleReportInItsOwnWindow)
{
    qvtest::MessageRecorder msgs;
    // The catalogue is opened modeless, so open() returns it at once and the test works on its
    // controls directly, without a modal runner. The QPointer tells if the window was destroyed in
    // the meantime.
    QPointer<QWidget> cat = WindowRegistry::instance().open(QStringLiteral("frmHerrInformes"), false, {}, WindowRegistry::Show::Modeless);
    ASSERT_FALSE(cat.isNull());
    auto* modules = cat->findChild<QComboBox*>(QStringLiteral("cboModulos"));
    auto* list = cat->findChild<QListWidget*>(QStringLiteral("List1"));
    auto* description = cat->findChild<QLabel*>(QStringLiteral("lblDescripcion"));
    auto* print = cat->findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
    // Nothing is checked right after this click. That it opened no window follows from the count
    // further down, which must be exactly two after the two later presses.
    print->click(); // no report chosen: nothing
    modules->setCurrentIndex(0); // CLIENTES
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Clientes por zona"));
    // A mouse click on the report shows its description.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(description->text().startsWith(QStringLiteral("Los clientes agrupados por zona")));
    // Changing the module refills the list, and the description of the report chosen before must
    // go with it. Otherwise the text would describe a report that is no longer listed.
    modules->setCurrentIndex(4); // STOCK - PRODUCTOS
    EXPECT_TRUE(description->text().isEmpty());
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Stock por depósito"));
    modules->setCurrentIndex(0);
    list->setCurrentRow(0);
    print->click();
    print->click(); // each press opens one more window
    // topLevelWidgets() gives every top-level window of the process, hidden ones and the catalogue
    // too. The cast picks the report windows and isVisible() drops those already closed.
    QList<frmAppShowReportAll*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmAppShowReportAll*>(w); r && r->isVisible()) windows << r;
    ASSERT_EQ(windows.size(), 2);
    ASSERT_NE(windows[0]->document(), nullptr);
    // The number before the file name is the module's own subfolder under the report folder.
    // Reports of the catalogue are looked for there and not beside the general ones.
    EXPECT_TRUE(windows[0]->document()->definition().fileName.endsWith(QStringLiteral("reportes1/1/rptClientesPorZona.rpt")));
    QStringList texts;
    for (int p = 0; p < windows[0]->document()->pageCount(); ++p) texts += windows[0]->document()->pageTexts(p);
    EXPECT_TRUE(texts.contains(QStringLiteral("NORTE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("40")));  // customers of a zone
    EXPECT_TRUE(texts.contains(QStringLiteral("81")));  // all of them
    EXPECT_TRUE(msgs.shown.empty());
    // These windows are modeless and no runner closes them, so the test does it. If left open they
    // would be found by any later search among the top-level windows.
    for (auto* w : windows) w->close();
    cat->close();
}

TEST_F(ReportsDb, DateRangePromptOpensTheDocumentWindowWithTheMonth)
{
    qvtest::MessageRecorder msgs;
    QString reportName, desde, hasta;
    // The runner is entered twice, the second time from within the first: pressing the prompt's
    // button opens the report window, which is modal as well and calls the runner again before
    // click() returns. The object name tells the two apart, and the early return keeps the prompt
    // from being taken for the report window.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (w->objectName() == QLatin1String("frmAppShowReportFechaDesdeHasta")) {
            desde = w->findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->text();
            hasta = w->findChild<QLineEdit*>(QStringLiteral("txtFecHasta"))->text();
            w->findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->click();
            return;
        }
        reportName = w->property("strReportName").toString();
    });
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportFechaDesdeHasta"), true,
                                    {{"strNombreReporte", QStringLiteral("rptVentasFletes.rpt")}}, WindowRegistry::Show::Modal);
    // The proposed range is the whole current month, so its end depends on the month: in February
    // 2024 it would run from the 1st to the 29th. Expected dates go through the same formatDate()
    // as the window's own texts.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(desde, formatDate(QDate(today.year(), today.month(), 1)));
    EXPECT_EQ(hasta, formatDate(QDate(today.year(), today.month(), today.daysInMonth())));
    EXPECT_EQ(reportName, QStringLiteral("rptVentasFletes.rpt"));
}

TEST_F(ReportsDb, DocumentWindowPrintsAfterTheStepItsDocumentNeeds)
{
    qvtest::MessageRecorder msgs;
    int printed = 0;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(s_dir->filePath(QStringLiteral("doc.pdf")));
        ++printed;
        return true;
    });
    // The three openings differ only in strTipoDoc, so any difference in printing comes from the
    // type of invoice. The customer list serves as the report, since what it shows plays no part
    // here.
    auto openInvoice = [&](int tipo) {
        WindowRegistry::instance().setModalRunner([](QWidget* w) {
            w->findChild<QToolButton*>(QStringLiteral("cmdVisorImprimir"))->click();
        });
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                        {{"strReportName", QStringLiteral("rptClientesLista.rpt")},
                                         {"pasarParametros", 7},
                                         {"strTipoDoc", tipo},
                                         {"strDocumento", 1},
                                         {"strFormCaption", QStringLiteral("Factura de Venta")}},
                                        WindowRegistry::Show::Modal);
    };
    openInvoice(4); // type X: prints at once, without the issuing dialog
    EXPECT_EQ(printed, 1);
    int asked = 0;
    bool assign = false;
    // The hook takes the place of the dialog that issues an invoice, and its answer decides: false
    // stops the print and true lets it go on. It is set only after the opening for type 4, and
    // checks that type, document and id arrive as the window was given them.
    reports::reportPrintHooks().issueDocument = [&](QWidget*, int tipo, int doc, int id, bool* electronic) {
        ++asked;
        EXPECT_EQ(tipo, 1);
        EXPECT_EQ(doc, 1);
        EXPECT_EQ(id, 7);
        *electronic = false;
        return assign;
    };
    openInvoice(1); // cancelled: nothing printed
    EXPECT_EQ(printed, 1);
    assign = true;
    openInvoice(1);
    // The dialog was asked once for each opening of type 1, the cancelled one included. The print
    // count rose only with the accepted one, so cancelling leaves the print dialog unopened.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(printed, 2);
}

} // namespace

namespace {

TEST_F(ReportsDb, SalesOrderOverItsCreditAsksForAnAuthorisationInsteadOfPrinting)
{
    qvtest::MessageRecorder msgs;
    int printed = 0;
    // The comma expression counts the call and then answers false, a cancelled print. The counter
    // has to stay at 0: an order over its limit must be stopped before the print dialog is reached
    // at all.
    reports::ReportViewer::setPrintResponder([&](QPrinter&) { return ++printed, false; });
    std::vector<reports::NoteRequest> notes;
    reports::setNoteResponder([&](const reports::NoteRequest& r) {
        notes.push_back(r);
        return reports::NoteAnswer{true, QStringLiteral("por favor")};
    });
    // Debt and order together exceed the limit, while neither does alone: 600 + 500 = 1100 against
    // 1000. A check that left out either amount would let the order through. The term of 30 days
    // makes this a customer who buys on credit.
    reports::SalesOrderInfo order;
    order.odvOrdenVentaId = 9;
    order.cliClienteId = 1;
    order.odvMonto = Currency(500);
    order.cliPlazoDias = 30;
    order.cliDeudaMaxima = Currency(1000);
    auto& hooks = reports::reportPrintHooks();
    hooks.loadSalesOrder = [&](int id) -> std::optional<reports::SalesOrderInfo> {
        EXPECT_EQ(id, 9);
        return order;
    };
    hooks.customerDebt = [](int) { return Currency(600); };
    // The customer check is made to fail with a text and motive of its own, different from those
    // of the limit. Each note can then be traced to the check that caused it.
    hooks.checkCustomer = [](int) { return reports::CreditCheckResult{false, QStringLiteral("EL CLIENTE POSEE DEUDAS VENCIDAS"), 3}; };
    // The setting is process-wide and TearDown does not restore it, so the test switches it off
    // again at its end.
    SessionSettings().BOOL_AUTORIZACION = true;
    // The runner holds this pointer by reference, so giving it another name changes which button
    // the next opening presses.
    const char* button = "cmdVisorImprimir";
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        b->setVisible(true);
        b->click();
    });
    auto open = [] {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                        {{"strReportName", QStringLiteral("rptClientesLista.rpt")},
                                         {"pasarParametros", 9},
                                         {"strDocumento", 4},
                                         {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                        WindowRegistry::Show::Modal);
    };
    open(); // viewer's print: debt 600 + order 500 over the limit of 1000
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].origin, 17);
    EXPECT_EQ(notes[0].facturaId, 9);
    EXPECT_EQ(notes[0].motive, 0);
    EXPECT_EQ(notes[0].message, QStringLiteral("EL IMPORTE TOTAL DE LA DEUDA SUPERA EL IMPORTE DEL LÍMITE DE CRÉDITO ASIGNADO"));
    // Order and customer are the same as before, with both conditions still against them, but the
    // request now carries the customer check's message and motive 3 in place of the limit's and
    // motive 0. The two buttons therefore do not take the same road to the authorisation.
    button = "cmdImprimir";
    open(); // "Imprimir": the customer's credit check fails
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].message, QStringLiteral("EL CLIENTE POSEE DEUDAS VENCIDAS"));
    EXPECT_EQ(notes[1].motive, 3);
    EXPECT_EQ(printed, 0);
    SessionSettings().BOOL_AUTORIZACION = false;
}

// The print date locks a sales order: each road that prints an order stamps it once the print
// went out, never when the page set-up or the print dialog was cancelled. The stamp is the
// program's own (the order's procedure on the real server).
TEST_F(ReportsDb, SalesOrderIsStampedPrintedOnlyWhenItWasPrinted)
{
    qvtest::MessageRecorder msgs;
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvAnulada, odvSucCrea) VALUES (1, CURDATE(), 0, 1)"));
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    // An empty print date means "not printed yet". It is read afresh from the table each time, so
    // it shows what the program stored and not what a window believes.
    auto stamped = [&] {
        return !TestDb::scalar(QStringLiteral("SELECT odvFechaImpresion FROM vel_ordenventa WHERE odvOrdenVentaId = %1").arg(id)).isNull();
    };
    bool accept = false;
    int printed = 0;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(s_dir->filePath(QStringLiteral("orden.pdf")));
        // Only accepted prints are counted. A cancelled one also passes through here, but must
        // change neither the counter nor the order's date.
        printed += accept ? 1 : 0;
        return accept;
    });
    reports::SalesOrderInfo order;
    order.odvOrdenVentaId = id;
    order.cliClienteId = 1;
    auto& hooks = reports::reportPrintHooks();
    // The order is captured by reference, so the steps, terms and limits set in the loop below
    // reach the window without replacing the hook.
    hooks.loadSalesOrder = [&](int) -> std::optional<reports::SalesOrderInfo> { return order; };
    hooks.customerDebt = [](int) { return Currency(0); };
    hooks.checkCustomer = [](int) { return reports::CreditCheckResult{true, QString(), 0}; };
    const char* button = nullptr;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        b->setVisible(true);
        b->click();
    });
    // Each road to the stamp: the viewer's print button, and "Imprimir" by authorisation step,
    // by a customer without credit and by one whose credit check passes.
    const struct {
        // The fields are the button pressed, the order's authorisation step, whether
        // authorisations are in use, and the customer's term in days. A term of 0 means a customer
        // without credit.
        const char* button;
        int paso;
        bool autorizacion;
        int plazo;
    } roads[] = {
        {"cmdVisorImprimir", 0, false, 0},
        {"cmdImprimir", 1, true, 0},
        {"cmdImprimir", 2, true, 0},
        {"cmdImprimir", 0, true, 0},
        {"cmdImprimir", 0, true, 30},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(std::string(r.button) + " step " + std::to_string(r.paso) + " term " + std::to_string(r.plazo));
        // Each road starts with an order that has no print date. Without this, the stamp of the
        // road before would make the cancelled print look stamped.
        a.executeStatement(QStringLiteral("UPDATE vel_ordenventa SET odvFechaImpresion = NULL WHERE odvOrdenVentaId = %1").arg(id));
        order.odvPasoAutorizacion = r.paso;
        order.cliPlazoDias = r.plazo;
        // The limit of 100000 goes with a term and 0 with none. As the debt hook answers 0, the
        // customer with credit stays well within the limit and the order is allowed.
        order.cliDeudaMaxima = Currency(r.plazo ? 100000 : 0);
        SessionSettings().BOOL_AUTORIZACION = r.autorizacion;
        button = r.button;
        // The cancelled print has to come first. The accepted one sets the date, and the order
        // would then count as stamped in a cancelled print made after it.
        for (bool ok : {false, true}) {
            accept = ok;
            const int before = printed;
            WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                            {{"strReportName", QStringLiteral("rptClientesLista.rpt")},
                                             {"pasarParametros", id},
                                             {"strDocumento", 4},
                                             {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                            WindowRegistry::Show::Modal);
            // Both the number of prints and the stamp are checked after each opening. An unchanged
            // count with a stamp would mean the date was set too early, and a raised count without
            // one that it was forgotten.
            EXPECT_EQ(printed, before + (ok ? 1 : 0));
            EXPECT_EQ(stamped(), ok) << (ok ? "printed but not stamped" : "stamped though the print was cancelled");
        }
    }
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
    SessionSettings().BOOL_AUTORIZACION = false;
}

} // namespace

namespace {

// The function returns nothing because ASSERT_TRUE can be used only in functions without a result.
// When it fails, it leaves this function and not the calling test. An existing file is emptied
// first, so no old text remains behind a shorter new one.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A null document gives an empty list, since the loop checks the pointer before asking for pages.
// Callers can thus pass on whatever a window has, and the checks on the texts fail in place of a
// crash.
QStringList allTexts(const reports::ReportDocument* doc)
{
    QStringList t;
    for (int p = 0; doc && p < doc->pageCount(); ++p) t += doc->pageTexts(p);
    return t;
}

// The sales order printout shows its VAT between the subtotal and the total.
TEST_F(ReportsDb, SalesOrderPrintoutShowsItsVatBetweenSubtotalAndTotal)
{
    qvtest::MessageRecorder msgs;
    Connection& a = TestDb::admin();
    // Subtotal and total differ by the tax alone: 1210 - 1000 = 210. The printout must work out or
    // fetch this figure, as the row holds only the two others.
    a.executeStatement(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvSucCrea, odvSubTotal, odvMonto) "
                                      "VALUES (1, CURDATE(), 1, 1000, 1210)"));
    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    a.query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, rovSubTotal, rovTotal) "
                           "SELECT ?, MIN(prdProductoId), 1, 1000, 1000, 1210 FROM vel_productos"),
            {id});
    QStringList texts;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        processEvents();
        texts = allTexts(w->findChild<reports::ReportViewer*>(QStringLiteral("crViewer"))->document());
    });
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"strReportName", QStringLiteral("rptVentasOrdenDeVenta.rpt")}, {"pasarParametros", id},
                                     {"strDocumento", 4}, {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                    WindowRegistry::Show::Modal);
    // The position in the list follows the order in which the items are printed, so comparing
    // positions shows which line stands above which. The amount is taken as the item right after
    // its label, and value() gives an empty string, not an abort, if the label were the last item.
    const qsizetype sub = texts.indexOf(QStringLiteral("Subtotal:")), iva = texts.indexOf(QStringLiteral("IVA:")),
                    total = texts.indexOf(QStringLiteral("Total:"));
    ASSERT_GE(iva, 0) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_LT(sub, iva);
    EXPECT_LT(iva, total);
    EXPECT_EQ(texts.value(iva + 1), QStringLiteral("210,00"));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ReportsDb, ListWindowsFillTheirOwnParameterNames)
{
    qvtest::MessageRecorder msgs;
    const QString folder = s_dir->filePath(QStringLiteral("reportes1/"));
    // The definition is written into the program's own report folder, so the windows find it by
    // name like any shipped one. It prints each parameter in a fixed order, which makes one line
    // of text show all that the window passed. Where a default is declared, seeing it printed
    // means that the window left that parameter alone.
    writeFile(folder + QStringLiteral("rptPruebaParametros.rpt"), QStringLiteral(
        "param strTitulo text \"sin\"\nparam fechaDesde date\nparam FechaDesdeTotal date 20200101\n"
        "param strMoneda text\nparam dblcotizacion double\nparam intId int\nparam cant_decimales int\n"
        "query\n  SELECT 1 AS uno FROM DUAL WHERE {selection}\nend\n"
        "[D height=10]\n"
        "text 0 0 190 5 \"[{?strTitulo}] {?fechaDesde} {?FechaDesdeTotal} {?strMoneda} {?dblcotizacion} {?intId} {?cant_decimales}\"\n"
        "subreport 0 5 190 0 file=\"rptPruebaParametrosSub.rpt\"\n"));
    // The subreport has parameters of its own with two telling defaults, 7 and 01/01/2020. They
    // show whether the main window reached into the subreport: an IdProvincia of 7 means
    // untouched, and 0 means that it was filled.
    writeFile(folder + QStringLiteral("rptPruebaParametrosSub.rpt"), QStringLiteral(
        "param FechaDesdeTotal date\nparam FechaHastaDetalle date\nparam IdProvincia int 7\nparam fechaDesde date 20200101\n"
        "[RH height=5]\ntext 0 0 190 5 \"sub {?FechaDesdeTotal} {?FechaHastaDetalle} {?IdProvincia} {?fechaDesde}\"\n"));
    QStringList texts;
    // Three unrelated window classes are opened in turn, each with its own document(). The casts
    // find the one at hand, and the texts are copied before the window goes.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        if (auto* a = qobject_cast<frmAppShowReport*>(w)) texts = allTexts(a->document());
        else if (auto* b = qobject_cast<frmAppShowReportWhitSeleccionFormula*>(w)) texts = allTexts(b->document());
        else if (auto* c = qobject_cast<frmAppShowReportParams*>(w)) texts = allTexts(c->document());
    });
    const QDate d1(2026, 3, 1), d2(2026, 3, 31);
    auto& reg = WindowRegistry::instance();
    // frmAppShowReport: title, dates, id; subreports get nothing.
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppShowReport"));
    // The window is made with create() and shown in a second step, so that values can be handed
    // over between the two. It is told to delete itself on closing, which also turns w null before
    // it is used for the next window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The call goes by name and by the exact types of its arguments. invokeMethod() reports a
    // mismatch only through its result, which is not used here, so a changed signature would show
    // up as wrong texts in the checks below.
    QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(QString, QStringLiteral("T")), Q_ARG(QDate, d1), Q_ARG(QDate, d2),
                              Q_ARG(int, 5), Q_ARG(double, 1.5), Q_ARG(int, 2));
    w->setProperty("reporte", QStringLiteral("rptPruebaParametros.rpt"));
    reg.show(w, WindowRegistry::Show::Modal);
    // Read against the definition: title T, the start date, the default of FechaDesdeTotal, an
    // empty currency (hence the two spaces), a rate of 0, the id 5 and 2 decimals. The currency's
    // name and rate are not among the values this window passes under those names.
    EXPECT_TRUE(texts.contains(QStringLiteral("[T] 01/03/2026 01/01/2020  0 5 2"))) << texts.join(QLatin1Char('|')).toStdString();
    // A date parameter with neither a value nor a default prints as 30/12/1899, the zero day of
    // OLE dates. Both dates without a default show it, and the other two keep their defaults, so
    // nothing was passed down.
    EXPECT_TRUE(texts.contains(QStringLiteral("sub 30/12/1899 30/12/1899 7 01/01/2020"))) << texts.join(QLatin1Char('|')).toStdString();
    // frmAppShowReportWhitSeleccionFormula: dates also to the subreports' Total/Detalle names,
    // IdProvincia 0, an empty title; "FechaDesdeTotal" of the main report receives nothing.
    w = reg.create(QStringLiteral("frmAppShowReportWhitSeleccionFormula"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // This window takes its values in two calls, dates and currency, made before it is shown. The
    // order of the calls does not matter to the result, but both must come before show(), when the
    // report is read.
    QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, d1), Q_ARG(QDate, d2));
    QMetaObject::invokeMethod(w, "SetParametrosMonedaExtranjera", Q_ARG(QString, QStringLiteral("DOLAR")), Q_ARG(double, 1050.25));
    w->setProperty("reporte", QStringLiteral("rptPruebaParametros.rpt"));
    w->setProperty("strSelectFormula", QString());
    reg.show(w, WindowRegistry::Show::Modal);
    EXPECT_TRUE(texts.contains(QStringLiteral("[] 01/03/2026 01/01/2020 DOLAR 1050,25 0 2"))) << texts.join(QLatin1Char('|')).toStdString();
    // The subreport now gets both dates of the range and an IdProvincia of 0 over its default of
    // 7. Its own fechaDesde keeps 01/01/2020, although the main report's parameter of the same
    // name was filled.
    EXPECT_TRUE(texts.contains(QStringLiteral("sub 01/03/2026 31/03/2026 0 01/01/2020"))) << texts.join(QLatin1Char('|')).toStdString();
    // frmAppShowReportParams: the list's values, as yyyymmdd texts, in the order of the
    // report's parameters (cant_decimales aside).
    w = reg.create(QStringLiteral("frmAppShowReportParams"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("reporte", QStringLiteral("rptPruebaParametros.rpt"));
    // The list goes by position: X to the first parameter, strTitulo, and the date to the second,
    // fechaDesde. It ends there, so FechaDesdeTotal keeps its default and the others without a
    // default print as empty or 0. Moving a parameter in a definition therefore changes which
    // value it receives.
    w->setProperty("arrParams", QVariantList{QStringLiteral("X"), d1});
    reg.show(w, WindowRegistry::Show::Modal);
    EXPECT_TRUE(texts.contains(QStringLiteral("[X] 01/03/2026 01/01/2020  0 0 2"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(msgs.shown.empty());
}

} // namespace

namespace {

// The menu dispatcher's own rows: the customer list from the customers' menu, the valued
// stock from the general table.
TEST_F(ReportsDb, ListReportsOpenFromTheirMenuCodes)
{
    qvtest::MessageRecorder msgs;
    QString title;
    int rows = -1;
    QStringList first;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* win = qobject_cast<frmAppShowReport*>(w);
        ASSERT_NE(win, nullptr);
        title = w->windowTitle();
        rows = win->document() ? win->document()->rowCount() : -1;
        first = win->document() ? win->document()->pageTexts(0) : QStringList();
    });
    // The current module decides where the menu code is looked up, so it is set before the code is
    // run. The value is process-wide and is put back to 0 at the end, since TearDown does not
    // touch it.
    CurrentModule() = 1;
    ExecuteMenuCode(QStringLiteral("mnListaClientes"));
    EXPECT_EQ(title, QStringLiteral("Listado de Clientes"));
    EXPECT_EQ(rows, 81);
    EXPECT_TRUE(first.contains(QStringLiteral("Catálogo")));
    CurrentModule() = 5;
    ExecuteMenuCode(QStringLiteral("mnStockValorizado"));
    EXPECT_EQ(title, QStringLiteral("Catálogo de Stock Valorizado"));
    // The valued stock is prepared in its work table under the window's own key, and gives one row
    // for each of the two products with stock. The title doubles as the heading on the page.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("Catálogo de Stock Valorizado")));
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
    CurrentModule() = 0;
}

} // namespace

namespace {

// LAST_INSERT_ID() belongs to the connection, so both statements must run on the same one. When
// several rows are inserted at once it gives the id of the first, which is why results are used
// only from calls that insert a single row. The id is returned as a QVariant, ready to be bound in
// the next insert.
QVariant insertRow(const QString& sql, const QVariantList& args = {})
{
    Connection& a = TestDb::admin();
    a.query(sql, args);
    return a.query(QStringLiteral("SELECT LAST_INSERT_ID()")).at(0, 0);
}

// The four list reports the menu opens that read web-shop users, the mailing catalogue, the
// stock with product states and the instalments falling due, on a fixture that holds a row
// each report must leave out.
class MenuReportsDb : public ReportsDb {
protected:
    // GoogleTest calls only this version, which hides the one of the base class. The base is
    // therefore called explicitly and first, as it resets the database and would otherwise wipe
    // the rows added here.
    static void SetUpTestSuite()
    {
        ReportsDb::SetUpTestSuite();
        // Web-shop accounts: a user with its password, a password without a user, a padded user.
        const QVariant ana = insertRow(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('ANA CREDENCIAL')"));
        const QVariant beto = insertRow(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('BETO SIN USUARIO')"));
        const QVariant carla = insertRow(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('CARLA CREDENCIAL')"));
        s_ana = ana.toInt();
        // Two of the three accounts have a user and must be listed, whether or not they have a
        // password. Carla's user is stored with spaces around it, and the test looks for it
        // without them, as a complete printed text, so the report has to trim it.
        insertRow(QStringLiteral("INSERT INTO vel_clientecuentaweb (cliClienteId, cliUsuarioWeb, cliPassMobil) VALUES "
                                 "(?, 'ana@tienda.com.ar', 'SecretoAna1'), (?, NULL, 'SecretoBeto2'), (?, '  carla@tienda.com.ar ', NULL)"),
                  {ana, beto, carla});
        // Products: one of a family priced in the general list and another list, one shown in
        // catalogues with no general price and a state of its own, a hidden one, a disabled one.
        const QVariant cat = insertRow(QStringLiteral("INSERT INTO vel_categoria (catDescripcion) VALUES ('ILUMINACION')"));
        const QVariant sca = insertRow(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'LAMPARAS')"), {cat});
        const QVariant cla = insertRow(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'LED')"), {sca});
        const QVariant mar = insertRow(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('PHILUX')"));
        const QVariant estado = insertRow(QStringLiteral("INSERT INTO vel_estadoproducto (eprDesc) VALUES ('DISCONTINUO')"));
        const QVariant lista = insertRow(QStringLiteral("INSERT INTO vel_catalogo (cloNombre) VALUES ('LISTA MAYORISTA')"));
        const QVariant norte = insertRow(QStringLiteral("INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES ('DEPOSITO NORTE', 1)"));
        const QVariant led = insertRow(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, scaSubCategoriaId, "
                                                      "claClasificacionId, marMarcaId, eprEstadoProductoId) VALUES ('LU', 7, 'LAMPARA LED 9W', ?, ?, ?, 1)"),
                                       {sca, cla, mar});
        // The number 12345 has five digits and the lamp's only one. The codes expected in print
        // are "LU12345" and "LU0007": numbers are filled up to four digits, and longer ones are
        // not cut.
        const QVariant sinLista = insertRow(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, eprEstadoProductoId) "
                                                           "VALUES ('LU', 12345, 'ZOCALO SIN LISTA', ?)"),
                                            {estado});
        const QVariant oculto = insertRow(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdOcultar) "
                                                         "VALUES ('LU', 8, 'PRODUCTO OCULTO', 1)"));
        const QVariant baja = insertRow(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdDeshabilitar) "
                                                       "VALUES ('LU', 9, 'PRODUCTO DE BAJA', 1)"));
        // The lamp has a net price and one with tax in list 1, and other prices in the wholesale
        // list. The catalogue must print 1.234,50, the net price of list 1. The hidden product
        // also has a price there, so being without a price cannot be the reason it is left out.
        insertRow(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpPrecioFinal) VALUES "
                                 "(1, ?, 1234.5, 1493.75), (?, ?, 999, 1208.79), (1, ?, 77, 93.17)"),
                  {led, lista, led, oculto});
        // The lamp lies in two deposits with different quantities, one of them a fraction, so each
        // must be printed by itself. The disabled product has the most stock of all, and its 40
        // units must still not bring it into the report.
        insertRow(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (?, 1, 12), (?, ?, 3.5), (?, 1, 40)"),
                  {led, led, norte, baja});
        // Instalments of invoices from today: what is owed within 30 days, at the limits and past them.
        const QVariant pto = insertRow(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                                      "VALUES (3, 'Mostrador', 3, 1, 1)"));
        // All invoices share point of sale 3, so number 55 prints as "A 0003-00000055". The total
        // of 2000 is the same for each, because the report works from the instalments and not from
        // this figure.
        auto invoice = [&](const QVariant& cliente, int nro, int anulada) {
            return insertRow(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                                            "pvtPuntoVentaId, fvtNroFactura, fvtTotal, fvtAnulada) VALUES (?, CURDATE() - INTERVAL 10 DAY, 1, 1, ?, ?, 2000, ?)"),
                             {cliente, pto, nro, anulada});
        };
        // Due dates are given in days from the server's current date, so the fixture does not grow
        // old. The test works out its expected dates from this computer's date, so both clocks
        // must be on the same day. A negative number of days makes an instalment already overdue.
        auto cuota = [](const QVariant& factura, int nro, int dias, double monto, double pagado) {
            insertRow(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto, cuvPagado) "
                                     "VALUES (?, ?, CURDATE() + INTERVAL ? DAY, ?, ?)"),
                      {factura, nro, dias, monto, pagado});
        };
        const QVariant f55 = invoice(ana, 55, 0);
        cuota(f55, 1, 5, 1000, 250);   // owed 750,00
        cuota(f55, 2, 31, 1000, 0);    // one day past the window
        cuota(invoice(ana, 56, 0), 1, 3, 500, 500);      // paid
        cuota(invoice(ana, 57, 1), 1, 2, 600, 0);        // annulled invoice
        cuota(invoice(carla, 58, 0), 1, -1, 300, 0);     // fell due yesterday
        // Both instalments count because the window includes its first and its last day. Carla
        // then owes 100 + 40.25 = 140.25, and with Ana's 1000 - 250 = 750 the report's total is
        // 890.25.
        const QVariant f59 = invoice(carla, 59, 0);
        cuota(f59, 1, 0, 100, 0);      // falls due today
        cuota(f59, 2, 30, 40.25, 0);   // the last day of the window
        const QVariant nd = insertRow(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId) "
                                                     "VALUES (CURDATE(), ?, 1, 1)"),
                                      {carla});
        // This instalment is unpaid and due tomorrow, well within the 30 days, but it belongs to a
        // debit note and not to an invoice. The report lists invoices only, so its 65,00 must not
        // be printed.
        insertRow(QStringLiteral("INSERT INTO vel_cuotasventa (ndvNotaDebitoId, cuvFechaVto, cuvMonto) VALUES (?, CURDATE() + INTERVAL 1 DAY, 65)"), {nd});
    }
    static int s_ana;
};
int MenuReportsDb::s_ana = 0;

TEST_F(MenuReportsDb, ListReportsOfTheMenuShowTheirRowsThroughTheReportAccount)
{
    struct Case {
        const char* code;
        int module;
        QString caption; // null: the window's own
        int rows;
        QStringList shown;
        QStringList absent;
    };
    // The four catalogue rows match the two AA products, the lamp and the socket. The ten stock
    // rows match five products that are not disabled, the hidden one included, in each of two
    // deposits, so a product without stock is listed too. Hidden products are thus left out of the
    // catalogue but not of the stock report. The last case counts three instalments: 750, 100 and
    // 40.25.
    const Case cases[] = {
        {"mnClientesCredencialesClientes", 1, QStringLiteral("Lista de Credenciales"), 2,
         {QStringLiteral("ANA CREDENCIAL"), QString::number(s_ana), QStringLiteral("ana@tienda.com.ar"),
          QStringLiteral("CARLA CREDENCIAL"), QStringLiteral("carla@tienda.com.ar")},
         {QStringLiteral("BETO SIN USUARIO"), QStringLiteral("SecretoAna1"), QStringLiteral("SecretoBeto2")}},
        {"mnCatalogoMail", 5, QStringLiteral("Catálogo de Productos"), 4,
         {QStringLiteral("LAMPARAS LED PHILUX"), QStringLiteral("LU0007"), QStringLiteral("LAMPARA LED 9W"), QStringLiteral("1.234,50"),
          QStringLiteral("SIN FAMILIA"), QStringLiteral("LU12345"), QStringLiteral("ZOCALO SIN LISTA"),
          QStringLiteral("Precios de la LISTA GENERAL, sin impuestos")},
         {QStringLiteral("999,00"), QStringLiteral("PRODUCTO OCULTO"), QStringLiteral("77,00"), QStringLiteral("PRODUCTO DE BAJA")}},
        {"mnStockInformeExistenciaEstado", 5, QStringLiteral("Informe de Stock Existente con Estado"), 10,
         {QStringLiteral("LAMPARA LED 9W"), QStringLiteral("ACTIVO"), QStringLiteral("Depósito Central"), QStringLiteral("12"),
          QStringLiteral("DEPOSITO NORTE"), QStringLiteral("3,5"), QStringLiteral("ZOCALO SIN LISTA"), QStringLiteral("DISCONTINUO"),
          QStringLiteral("PRODUCTO OCULTO")},
         {QStringLiteral("PRODUCTO DE BAJA")}},
        {"mnVentasFacturasVencidas", 3, QString(), 3,
         {QStringLiteral("ANA CREDENCIAL"), QStringLiteral("A 0003-00000055"), QStringLiteral("750,00"),
          formatDate(QDate::currentDate().addDays(5)), QStringLiteral("CARLA CREDENCIAL"), QStringLiteral("A 0003-00000059"),
          QStringLiteral("140,25"), QStringLiteral("890,25"), QStringLiteral("Cuotas impagas que vencen en los próximos 30 días")},
         {QStringLiteral("A 0003-00000056"), QStringLiteral("A 0003-00000057"), QStringLiteral("A 0003-00000058"),
          formatDate(QDate::currentDate().addDays(31)), QStringLiteral("65,00")}},
    };
    // The report of instalments asks for a number of days before it opens. The answer 30 sets the
    // window the fixture was built around and is repeated in the heading the test looks for.
    setInputResponder([](const InputRequest&) { return QStringLiteral("30"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        qvtest::MessageRecorder msgs;
        QString caption;
        int rows = -1;
        QStringList texts;
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            reports::ReportDocument* doc = nullptr;
            // Some menu codes open the list window and others the window for a single document. If
            // neither class fits, doc stays null and the row count of -1 fails the case.
            if (auto* a = qobject_cast<frmAppShowReport*>(w)) doc = a->document();
            else if (auto* b = qobject_cast<frmAppShowReportById*>(w)) doc = b->document();
            caption = w->windowTitle();
            rows = doc ? doc->rowCount() : -1;
            texts = allTexts(doc);
        });
        CurrentModule() = c.module;
        ExecuteMenuCode(QString::fromLatin1(c.code));
        EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
        // A null caption in the table means that the title is left unchecked, because the menu
        // passes none for that report.
        if (!c.caption.isNull()) {
            EXPECT_EQ(caption, c.caption);
        }
        EXPECT_EQ(rows, c.rows);
        for (const QString& t : c.shown) EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        // Texts that must be absent are searched for inside every printed item, while the expected
        // ones have to match a whole item. The stricter search also finds a password or a hidden
        // product's name within a longer line.
        for (const QString& t : c.absent)
            for (const QString& printed : texts) EXPECT_FALSE(printed.contains(t)) << t.toStdString() << " in " << printed.toStdString();
    }
    // TearDown resets the file, print and note responders but not this one, so it is removed here.
    // Otherwise later prompts would go on being answered with 30.
    setInputResponder({});
    CurrentModule() = 0;
}

// Purchasing debt, purchase invoices and credit notes, and the sales orders' pending lines: each
// opened as the program opens it, on a fixture where the annulled, the paid, the delivered and
// the out-of-range documents must stay out.
class PendingReportsDb : public ReportsDb {
protected:
    static void SetUpTestSuite()
    {
        ReportsDb::SetUpTestSuite();
        const QVariant acme = insertRow(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('ACME SRL')"));
        const QVariant beta = insertRow(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('BETA SA')"));
        const QVariant gamma = insertRow(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('GAMMA SIN DEUDA')"));
        // The total includes 21 % tax, so it is split back: 1210 / 1.21 = 1000 net and 210 tax.
        // One date serves for the invoice, its entry and the VAT book, so the filter by date gives
        // the same result whichever of the three it uses.
        auto factura = [](const QVariant& pro, const char* nro, const char* fecha, double total, int anulada) {
            return insertRow(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, "
                                            "fcoFechaLibroIva, fcoSubTotalConDto, fcoImpuestos, fcoTotal, fcoAnulada, sucSucursalId) "
                                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                             {pro, QString::fromLatin1(nro), QString::fromLatin1(fecha), QString::fromLatin1(fecha), QString::fromLatin1(fecha),
                              total / 1.21, total - total / 1.21, total, anulada});
        };
        auto notaDebito = [](const QVariant& pro, const char* nro, int anulada) {
            return insertRow(QStringLiteral("INSERT INTO vel_notadebitocompra (proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, "
                                            "ndcFechaLibroIva, ndcTotal, ndcAnulada, sucSucursalId) VALUES (?, 1, ?, '2026-03-20', '2026-03-20', 80, ?, 1)"),
                             {pro, QString::fromLatin1(nro), anulada});
        };
        // The instalment hangs on an invoice or on a debit note, each with its own column. A
        // column name cannot be bound as a value, so it is put into the statement as text; the
        // callers below pass only fixed names. All fall due on the same day, so the date plays no
        // part in which are owed.
        auto cuota = [](const char* doc, const QVariant& id, int nro, double monto, double pagado) {
            insertRow(QStringLiteral("INSERT INTO vel_cuotascompra (%1, cucNroCuota, cucFechaVto, cucMonto, cucPagado) "
                                     "VALUES (?, ?, '2026-04-30', ?, ?)").arg(QString::fromLatin1(doc)),
                      {id, nro, monto, pagado});
        };
        const QVariant f101 = factura(acme, "0001-00000101", "2026-03-10", 1210, 0);
        cuota("fcoFacturaCompraId", f101, 1, 1000, 400);  // owes 600,00
        cuota("fcoFacturaCompraId", f101, 2, 510, 510);   // paid
        cuota("fcoFacturaCompraId", factura(acme, "0001-00000102", "2026-03-15", 700, 1), 1, 700, 0); // annulled
        // Dated 2 April, this invoice is outside the March range of the purchase invoice report
        // but still counts as debt. With the debit note of 80, BETA owes 250.25 + 80 = 330.25, and
        // together with ACME's 600 the reports print 930,25.
        cuota("fcoFacturaCompraId", factura(beta, "0001-00000201", "2026-04-02", 250.25, 0), 1, 250.25, 0);
        cuota("ndcNotaDebitoId", notaDebito(beta, "0002-00000301", 0), 1, 80, 0);
        cuota("ndcNotaDebitoId", notaDebito(gamma, "0002-00000302", 1), 1, 55, 0); // annulled
        auto notaCredito = [](const QVariant& pro, const char* nro, double total, double cancelado, int anulada) {
            // The flag for "used up" follows from the amounts: 100 of 300 leaves it at 0 and 150
            // of 150 sets it to 1. Flag and amount therefore never contradict each other in this
            // fixture.
            insertRow(QStringLiteral("INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, nccNroFactura, nccFecha, nccFechaLibroIva, "
                                     "nccTotal, nccMontoCancelado, nccCancelada, nccAnulada, sucSucursalId) "
                                     "VALUES (?, 1, ?, '2026-03-12', '2026-03-12', ?, ?, ?, ?, 1)"),
                      {pro, QString::fromLatin1(nro), total, cancelado, cancelado >= total ? 1 : 0, anulada});
        };
        notaCredito(acme, "0003-00000401", 300, 100, 0);  // 200,00 still to claim
        notaCredito(beta, "0003-00000402", 150, 150, 0);  // applied in full
        notaCredito(gamma, "0003-00000403", 99, 0, 1);    // annulled
        // Sales orders: delivered, annulled and carried-over quantities are not owed.
        const QVariant uno = insertRow(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('CLIENTE UNO')"));
        const QVariant dos = insertRow(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('CLIENTE DOS')"));
        s_uno = uno.toInt();
        auto producto = [](int nro, const char* nombre) {
            return insertRow(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre) VALUES ('TO', ?, ?)"),
                             {nro, QString::fromLatin1(nombre)});
        };
        const QVariant tornillo = producto(1, "TORNILLO 6MM"), tuerca = producto(2, "TUERCA 6MM"), arandela = producto(3, "ARANDELA");
        auto orden = [](const QVariant& cli, int anulada) {
            return insertRow(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvSucCrea, odvAnulada) VALUES (?, '2026-03-05', 1, ?)"),
                             {cli, anulada});
        };
        // What is still owed on a line is the quantity less what was sent and what was carried to
        // a later order. So 10 - 4 - 0 = 6 for CLIENTE UNO and 8 - 0 - 3 = 5 for CLIENTE DOS,
        // which makes the 11 screws expected in the report by product. Each unit is priced at 100.
        auto renglon = [](const QVariant& o, const QVariant& prd, double cant, double envio, double pasado, int anulado) {
            insertRow(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovCantidadEnvio, "
                                     "rovCantidadPendiente, rovPRECIODTOBONIVA, rovAnulado) VALUES (?, ?, ?, ?, ?, 100, ?)"),
                      {o, prd, cant, envio, pasado, anulado});
        };
        const QVariant o1 = orden(uno, 0);
        renglon(o1, tornillo, 10, 4, 0, 0);  // 6 owed: 600,00
        renglon(o1, tuerca, 5, 5, 0, 0);     // delivered
        renglon(o1, arandela, 3, 0, 0, 1);   // cancelled line
        // The line itself is in order and has 7 units unsent; only its order is annulled. A report
        // that looked at the lines alone would print that 7, which is one of the texts that must
        // not appear.
        renglon(orden(uno, 1), tuerca, 7, 0, 0, 0); // annulled order
        const QVariant o3 = orden(dos, 0);
        renglon(o3, tornillo, 8, 0, 3, 0);   // 3 carried to a later order: 5 owed
        renglon(o3, tuerca, 2, 0, 0, 0);
    }
    static int s_uno;
};
int PendingReportsDb::s_uno = 0;

TEST_F(PendingReportsDb, DebtCreditAndPendingOrderReportsShowOnlyWhatIsOpen)
{
    WindowRegistry& reg = WindowRegistry::instance();
    struct Case {
        const char* name;
        // Each case brings its own way of opening, because some reports have a menu code and
        // others are opened by another window with values of its own. The runner and the checks
        // are the same for all.
        std::function<void()> open;
        int rows;
        QStringList shown;
        QStringList absent;
    };
    auto menu = [](const char* code) { return [code] { ExecuteMenuCode(QString::fromLatin1(code)); }; };
    // The detailed debt counts three open instalments and the summary two suppliers, with the same
    // totals. Amounts that must be absent show what would go wrong: "1.300,00" is ACME's 600 plus
    // the 700 of its annulled invoice. The pending orders by product give three lines, and those
    // of CLIENTE UNO alone just one.
    const Case cases[] = {
        {"mnComprasDeuda", menu("mnComprasDeuda"), 3,
         {QStringLiteral("ACME SRL"), QStringLiteral("0001-00000101"), QStringLiteral("600,00"), QStringLiteral("BETA SA"),
          QStringLiteral("0001-00000201"), QStringLiteral("0002-00000301"), QStringLiteral("330,25"), QStringLiteral("930,25")},
         {QStringLiteral("0001-00000102"), QStringLiteral("0002-00000302"), QStringLiteral("GAMMA"), QStringLiteral("510,00")}},
        {"mnComprasDeudaResumida", menu("mnComprasDeudaResumida"), 2,
         {QStringLiteral("ACME SRL"), QStringLiteral("600,00"), QStringLiteral("BETA SA"), QStringLiteral("330,25"), QStringLiteral("930,25")},
         {QStringLiteral("GAMMA"), QStringLiteral("1.300,00")}},
        {"rptComprasFacturasCompra.rpt",
         [&reg] {
             // The range of dates is handed over by a method and not by a setting, so the window
             // is created, given its dates and settings, and only then shown. Calling open() would
             // leave no moment for that in between.
             QWidget* w = reg.create(QStringLiteral("frmAppShowReportById"));
             QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, QDate(2026, 3, 1)), Q_ARG(QDate, QDate(2026, 3, 31)));
             WindowRegistry::applySettings(w, {{"strReportName", QStringLiteral("rptComprasFacturasCompra.rpt")}, {"strFormCaption", QStringLiteral("Informe")}});
             reg.show(w, WindowRegistry::Show::Modal);
         },
         1, {QStringLiteral("ACME SRL"), QStringLiteral("0001-00000101"), QStringLiteral("1.210,00"), QStringLiteral("Desde 01/03/2026 hasta 31/03/2026")},
         {QStringLiteral("0001-00000102"), QStringLiteral("0001-00000201"), QStringLiteral("BETA SA")}},
        {"mnComprasInformeNotaCreditosReclamar", menu("mnComprasInformeNotaCreditosReclamar"), 1,
         {QStringLiteral("ACME SRL"), QStringLiteral("0003-00000401"), QStringLiteral("300,00"), QStringLiteral("200,00")},
         {QStringLiteral("0003-00000402"), QStringLiteral("0003-00000403"), QStringLiteral("BETA SA"), QStringLiteral("GAMMA")}},
        {"mnComprasNotasPedidosPendientes", menu("mnComprasNotasPedidosPendientes"), 3,
         {QStringLiteral("TORNILLO 6MM"), QStringLiteral("CLIENTE UNO"), QStringLiteral("6"), QStringLiteral("CLIENTE DOS"), QStringLiteral("5"),
          QStringLiteral("11"), QStringLiteral("TUERCA 6MM"), QStringLiteral("2")},
         {QStringLiteral("ARANDELA"), QStringLiteral("7")}},
        {"rptVentasNotasPedidoPendientesPorCliente.rpt",
         [&reg] {
             reg.open(QStringLiteral("frmAppShowReportById"), false,
                      {{"pasarParametros", s_uno}, {"strReportName", QStringLiteral("rptVentasNotasPedidoPendientesPorCliente.rpt")},
                       {"strFormCaption", QStringLiteral("Ficha de Cliente")}},
                      WindowRegistry::Show::Modal);
         },
         1, {QStringLiteral("CLIENTE UNO"), QStringLiteral("TORNILLO 6MM"), QStringLiteral("6"), QStringLiteral("600,00")},
         {QStringLiteral("TUERCA 6MM"), QStringLiteral("ARANDELA"), QStringLiteral("CLIENTE DOS")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::MessageRecorder msgs;
        int rows = -1;
        QStringList texts;
        reg.setModalRunner([&](QWidget* w) {
            reports::ReportDocument* doc = nullptr;
            if (auto* a = qobject_cast<frmAppShowReport*>(w)) doc = a->document();
            else if (auto* b = qobject_cast<frmAppShowReportById*>(w)) doc = b->document();
            rows = doc ? doc->rowCount() : -1;
            texts = allTexts(doc);
        });
        // The reports are run with no module chosen, so their codes must be found in the general
        // menu table. Setting it in each round keeps a case from depending on what the one before
        // left.
        CurrentModule() = 0;
        c.open();
        EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
        EXPECT_EQ(rows, c.rows);
        for (const QString& t : c.shown) EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        // A whole item must never equal a text that has to be absent. The search inside items that
        // follows is made only for texts of more than two characters, because a short one such as
        // "7" can be part of any date, number or code.
        for (const QString& t : c.absent)
            for (const QString& printed : texts) EXPECT_NE(printed, t) << t.toStdString();
        for (const QString& t : c.absent)
            if (t.size() > 2)
                for (const QString& printed : texts) EXPECT_FALSE(printed.contains(t)) << t.toStdString() << " in " << printed.toStdString();
        // The menu's report window is a shared instance: start the next case from fresh windows.
        reg.clear();
        // Registering again after clear() repeats the steps of the suite's set-up, so the next
        // round finds its windows. The modal runner is set anew at the start of each round as
        // well.
        registerAllWindows();
    }
    reg.setModalRunner({});
}

} // namespace
