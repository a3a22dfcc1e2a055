// What a branch prints and what printed totals add up to, read back by pdftotext (poppler-utils):
// a second branch's clerk prints and numbers an invoice with only the shipped definitions; the
// sales by period of a branch are its own; the printed purchase invoice and the collections by
// period list every stored part of their totals.
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "PrintThroughIssuing.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "reports/ReportFilters.h"
#include "reports/ReportRuntime.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "shell/MenuDispatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs through TestDb::admin() and not through the clerk's login opened by connectAs, so test data
// can be placed in tables whatever the clerk may write.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
int insert(const QString& sql, const QVariantList& a = {})
{
    // LAST_INSERT_ID() belongs to the connection that inserted, so exec and scalar must share one.
    // An INSERT of several rows would give the id of its first row.
    exec(sql, a);
    return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}
// Goes through the stored value's text, not a double, and yields what a layout prints: 1344
// becomes "1.344,00".
QString amount(const QVariant& stored) { return formatNumber(Currency::fromString(stored.toString()), 2); }

// The amount printed after a caption on one line ("Perc. IVA:   30,00"), empty when none.
QString printedAfter(const QString& text, const QString& caption)
{
    // The caption is escaped because it holds dots ("I.V.A.:"), and the amount needs two decimals
    // followed by a blank or the end of the text. Whitespace must follow the caption at once, so
    // "Total" does not match "Totales". The first match in the text is the one returned.
    const QRegularExpression re(QRegularExpression::escape(caption) + QStringLiteral("\\s+(-?[\\d.]+,\\d\\d)(\\s|$)"));
    return re.match(text).captured(1);
}
Currency asCurrency(const QString& printed)
{
    Currency c;
    // Reads back the printed form, "7.978,75" with dots for thousands and a decimal comma, so sums
    // can be made from what is on paper and not from the stored columns.
    parseAmount(printed, &c);
    return c;
}

// A shipped report of the program folder's reportes/ with the window's selection fragment, as
// pdftotext reads its pages.
QString printed(const QString& folder, const QString& file, const reports::ParameterList& params, const QString& fragment = {})
{
    // The folder and its PDF go when the function returns, which is after pdfText has read the
    // file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    reports::ReportRequest r;
    r.folder = folder;
    r.file = file;
    r.parameters = params;
    r.selectionFragment = fragment;
    reports::DbReportSource source;
    const QString key = reports::newSessionKey();
    try {
        reports::openReport(r, source, key)->writePdf(pdf);
    } catch (const Error& e) {
        // ADD_FAILURE is used because FAIL() cannot stand in a function that returns a value. The
        // test goes on with an empty text, so its checks for printed content fail as well, under
        // the error's own message.
        ADD_FAILURE() << file.toStdString() << ": " << e.text().toStdString();
        return {};
    }
    reports::clearSession(key);
    return qvtest::pdfText(pdf);
}

// The database, login, windows and recorder are set up once for the whole suite, and nothing is
// rolled back between tests. Rows left by one test are there for the next, so a test either reads
// its expected sums from the database or works in a date range of its own.
class ImpresosSucursal : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        s_usuario = TestDb::createLogin(QStringLiteral("qvt_sucursal"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_sucursal"), QStringLiteral("clave"));
        // Both copies are taken after connecting and before the first change below, so that
        // TearDownTestSuite can put back the settings and identity as the login left them.
        s_saved = new SessionSettingsType(SessionSettings());
        s_identity = new SessionIdentity(CurrentSession());
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().MONTO_MIN_PERCEP = Currency(1000000);
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().MinimumProfit = Currency();
        CurrentSession().usuUsuarioId = s_usuario;
        // The name matters as well as the id: the branch layouts are expected to print "Sucursal:
        // SUCURSAL NORTE".
        exec(QStringLiteral("INSERT INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'SUCURSAL NORTE')"));
        // The id is fixed so that the tests can name customer 7102 directly, both in SQL and in
        // calls to the invoice and collection classes.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit, cliDeudaMaxima) VALUES "
                            "(7102, 'CLIENTE DEL NORTE', 5, 96, 2, 1, 2, 1, 1, 3, '28123456', 100000)"));
        // Stock for the two products that factura() sells; the tests take only a few units of
        // each.
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000), (2, 1, 1000)"));
        reports::setReportPassword(qvtest::testReportPassword());
        // Relative report folders such as "reportes/" are looked up under this folder. The first
        // test replaces it for a while and has to put it back for the others.
        setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
        // Emptied before registering, so the registry holds just what registerAllWindows adds. The
        // menu codes driven by the tests open their windows from it.
        WindowRegistry::instance().clear();
        registerAllWindows();
        s_messages = new qvtest::MessageRecorder;
    }
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        setProgramFolder(QString());
        delete s_messages;
        // Settings and identity are shared by the whole process, so suites that run later would
        // otherwise see this clerk, branch and report folder.
        SessionSettings() = *s_saved;
        CurrentSession() = *s_identity;
        delete s_saved;
        delete s_identity;
    }

    // The clerk works at `branch`: the login's branch on the server and the report folder the
    // start-up builds from it ("reportes" and the branch id).
    static void workAt(int branch)
    {
        // Row and session must change together: SQL that looks up the login's branch reads the
        // first, the program's windows the second. workAt(2) also leaves ReportFolder at
        // "reportes2/". The branch outlasts the test, which is why the tests that move to branch 2
        // end with workAt(1).
        exec(QStringLiteral("UPDATE vel_usuarios SET usuSucursal = ? WHERE usuUsuarioId = ?"), {branch, s_usuario});
        CurrentSession().usuSucursal = branch;
        SessionSettings().ReportFolder = QStringLiteral("reportes") + QString::number(branch) + QLatin1Char('/');
    }

    // An invoice of type B for the customer, lines of (product, quantity, price), saved.
    static int factura(int cliente, const QList<std::tuple<int, double, double>>& lineas)
    {
        // Builds the invoice through the class behind the invoice window, without the window. The
        // Inicia calls, the type and the tax grid come before the first line, because each line is
        // priced against them.
        clsAppVentasFactura f;
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        // Type 2 is the B letter. The same 2 goes to the tax grid and to addProductoCalculado, and
        // they have to agree for the line to be priced as a B invoice.
        f.tpfTipoFacturaId = 2;
        f.inttipodoc = 2;
        f.setGrillaImpuestosFactura(2);
        for (const auto& [prod, cant, precio] : lineas) {
            // Priced as the invoice prices it (the letter, the product's taxes).
            f.addProductoCalculado(prod, QStringLiteral("C%1").arg(prod), Currency::fromDouble(precio), Currency(), Currency(),
                                   Currency(), cant, 0, cliente, 2, 1, 0);
        }
        QString cuotas, acopio;
        // The result is the new invoice's id, and callers require it to be greater than 0. The
        // date is fixed at 10 December 2026, inside the range that the sales test types into the
        // filter.
        return f.addFactura(cliente, QDate(2026, 12, 10), 1, 2, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(), 1,
                            QStringLiteral("nota"), 0, 0, acopio, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(), 0, 0);
    }

    // What the sales filter hands the report window for each menu code, the dates typed.
    static std::vector<FilterReport> filtered(std::initializer_list<const char*> menus, const QString& desde, const QString& hasta)
    {
        std::vector<FilterReport> pedidos;
        // While this opener is set, the filter's request is only recorded and no report window
        // opens; the test prints it afterwards with printed(). The lambda refers to the local
        // list, so the opener must be taken out again before this function returns.
        setFilterReportOpener([&](const FilterReport& r) { pedidos.push_back(r); });
        for (const char* menu : menus) {
            // The window is used as a clerk would use it: dates typed as dd/mm/yyyy, the print
            // button clicked, the window closed. Each menu code should add one request, so callers
            // check the size of the list before reading it.
            const bool opened = qvtest::driveMenu(QString::fromLatin1(menu), [&](QWidget* w) {
                w->findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->setText(desde);
                w->findChild<QLineEdit*>(QStringLiteral("txtFecHasta"))->setText(hasta);
                w->findChild<QAbstractButton*>(QStringLiteral("cmdImprimir"))->click();
                w->close();
            });
            EXPECT_TRUE(opened) << menu;
        }
        setFilterReportOpener({});
        return pedidos;
    }

    static int s_usuario;
    static SessionSettingsType* s_saved;
    static SessionIdentity* s_identity;
    static qvtest::MessageRecorder* s_messages;
};
int ImpresosSucursal::s_usuario = 0;
SessionSettingsType* ImpresosSucursal::s_saved = nullptr;
SessionIdentity* ImpresosSucursal::s_identity = nullptr;
qvtest::MessageRecorder* ImpresosSucursal::s_messages = nullptr;

// A fresh installation: the build placed the shipped definitions in reportes/ and no branch has
// a folder of its own. A clerk of the second branch chooses the invoice in "Imprimir Factura",
// prints it: the issuing dialog numbers it at the branch's point of sale and the invoice prints.
TEST_F(ImpresosSucursal, ASecondBranchsClerkPrintsAndNumbersAnInvoiceOnAFreshInstallation)
{
    QTemporaryDir programa;
    // The temporary program folder holds a single link, "reportes", to the shipped definitions.
    // There is no "reportes2", so printing for branch 2 has to succeed with the shared folder.
    ASSERT_TRUE(QFile::link(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes"), programa.filePath(QStringLiteral("reportes"))));
    setProgramFolder(programa.path());
    workAt(2);
    // Point of sale 7401 belongs to branch 2, and the next insert ties the clerk to it. The
    // invoice must end up with this id once it is issued.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                        "VALUES (7401, 2, 'MOSTRADOR NORTE', 1, 2, 1)"));
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) VALUES (?, 1, 0, 7401)"),
         {s_usuario});
    const int id = factura(7102, {{1, 2, 100}});
    ASSERT_GT(id, 0) << id;
    // Drops whatever was shown while the invoice was made, so the check on messages further down
    // sees only those of searching and printing.
    s_messages->shown.clear();

    // Stands in for the clerk at the issuing dialog and must exist before the print button is
    // clicked. It counts the printouts and keeps the PDF in its own folder, which is read at the
    // end of the test.
    qvtest::PrintThroughIssuing impresora;
    impresora.imprime = true;
    ExecuteMenuCode(QStringLiteral("mnVentasFacturaImprimir"));
    qvtest::settle();
    QWidget* busqueda = nullptr;
    // ExecuteMenuCode hands back no window, so it is looked for among the top-level ones. The
    // class name carries its namespace, and the visibility test leaves out hidden windows of the
    // same class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString::fromLatin1(w->metaObject()->className()) == QLatin1String("qv::frmVentasBuscarFactura") && w->isVisible()) busqueda = w;
    ASSERT_NE(busqueda, nullptr) << "\"Imprimir Factura\" did not open";
    busqueda->findChild<QAbstractButton*>(QStringLiteral("cmbBuscar"))->click();
    auto* lista = busqueda->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QTreeWidgetItem* fila = nullptr;
    // A row's key is text with three characters before the invoice id: with 15 after them, mid(3)
    // gives 15. Searching by id finds this invoice whatever else the list offers.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt() == id) fila = lista->topLevelItem(i);
    ASSERT_NE(fila, nullptr) << "the invoice is not offered to print";
    // The print button works on the current row, so the selection has to come first.
    lista->setCurrentItem(fila);
    busqueda->findChild<QAbstractButton*>(QStringLiteral("cmdImprimir"))->click();
    qvtest::settle();
    busqueda->close();
    qvtest::settle();

    for (const auto& m : s_messages->shown) EXPECT_FALSE(m.text.contains(QStringLiteral("no se encuentra"))) << m.text.toStdString();
    EXPECT_EQ(impresora.impresos, 1);
    // IFNULL turns a missing number into 0, so an invoice that was never numbered fails the
    // greater-than-0 check. The IS NOT NULL column comes back as 1 or 0.
    Recordset f = TestDb::admin().query(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0), pvtPuntoVentaId, fvtFechaImpresion IS NOT NULL, fvtTotal "
                                                       "FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                                        {id});
    ASSERT_EQ(f.RecordCount(), 1);
    EXPECT_GT(f.at(0, 0).toInt(), 0) << "not numbered";
    EXPECT_EQ(f.at(0, 1).toInt(), 7401);
    EXPECT_EQ(f.at(0, 2).toInt(), 1) << "not stamped printed";
    const QString t = qvtest::pdfText(impresora.salida.filePath(QStringLiteral("impreso.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("CLIENTE DEL NORTE"))) << t.toStdString();
    // The number is printed with eight digits and leading zeros: 1 is looked for as "00000001".
    EXPECT_TRUE(t.contains(QStringLiteral("%1").arg(f.at(0, 0).toInt(), 8, 10, QLatin1Char('0')))) << t.toStdString();
    EXPECT_TRUE(t.contains(amount(f.at(0, 3)))) << t.toStdString();
    // The temporary folder disappears with this test, so the program folder must point to the
    // source tree again before the next one prints.
    setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
    workAt(1);
}

// "Ventas por Período" of a branch, as its filter opens it: the branch layout lists only the
// branch's own documents, names the branch, and its total is theirs.
TEST_F(ImpresosSucursal, SalesByPeriodOfABranchAreItsOwn)
{
    workAt(1);
    const int central = factura(7102, {{1, 1, 100}});
    const int norte1 = factura(7102, {{1, 3, 100}});
    const int norte2 = factura(7102, {{2, 1, 40}});
    ASSERT_GT(central, 0);
    // All three invoices are made at branch 1, then two are given to branch 2 by changing only
    // their branch. They differ in quantity or price, so the total of the one left behind can be
    // told from theirs.
    exec(QStringLiteral("UPDATE vel_facturaventa SET sucSucursalId = 2 WHERE fvtFacturaVentaId IN (?, ?)"), {norte1, norte2});
    workAt(2);
    const std::vector<FilterReport> pedidos =
        filtered({"mnVentasInformeVentasPeriodo", "mnVentasInformeDetalladoVentasPeriodo"}, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    ASSERT_EQ(pedidos.size(), 2u);
    // The sum is read from the database because the first test's invoice falls in the same month
    // and is printed too. Cancelled invoices are left out.
    auto vendido = [](int branch) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT SUM(fvtTotal) FROM vel_facturaventa WHERE sucSucursalId = ? AND fvtAnulada = 0 "
                                                           "AND fvtFecha BETWEEN '2026-12-01' AND '2026-12-31'"),
                                            {branch}));
    };
    const Currency suya = vendido(2), ajena = vendido(1);
    ASSERT_GT(suya, Currency());
    // Branch 1 must have sales as well. With none, the joint total would equal the branch's own,
    // and the check that the joint total is not printed would contradict the one before it.
    ASSERT_GT(ajena, Currency());
    for (const FilterReport& r : pedidos) {
        SCOPED_TRACE(r.reportName.toStdString());
        EXPECT_TRUE(r.reportName.endsWith(QStringLiteral("Sucursal.rpt")));
        const QString t = printed(SessionSettings().ReportFolder, r.reportName,
                                  {{QStringLiteral("fechaDesde"), *r.desde}, {QStringLiteral("fechaHasta"), *r.hasta}});
        EXPECT_TRUE(t.contains(QStringLiteral("Sucursal: SUCURSAL NORTE"))) << t.toStdString();
        // The total row has another amount first and the branch's sales second, so the pattern
        // skips one figure before it looks for the expected one.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total\\s+[\\d.,]+\\s+") + QRegularExpression::escape(formatNumber(suya, 2)))))
            << t.toStdString();
        EXPECT_FALSE(t.contains(formatNumber(suya + ajena, 2))) << t.toStdString();
        // The other branch's invoice is not listed.
        if (r.reportName.contains(QStringLiteral("Detallada")))
            EXPECT_FALSE(t.contains(amount(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {central}))))
                << t.toStdString();
    }
    workAt(1);
}

// The debt projections of a branch, as their filter opens them: the branch layouts list only
// what is owed on the branch's own documents and name the branch.
TEST_F(ImpresosSucursal, DebtProjectionsOfABranchAreItsOwn)
{
    workAt(1);
    // Inserted directly, since the projections need only a branch, a customer and instalments. The
    // amount 777.77 is easy to recognise if the other branch's debt slips into the report.
    const int central = insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal) "
                                              "VALUES (7102, '2026-11-02', 2, 1, 777.77)"));
    const int norte = insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal) "
                                            "VALUES (7102, '2026-11-02', 2, 2, 500)"));
    // Branch 2 is owed what remains unpaid: 300 - 100 = 200 on the first instalment and 200 on the
    // second, 400 in all, against an invoice total of 500.
    exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto, cuvPagado) VALUES "
                        "(?, 1, '2027-03-10', 777.77, 0), (?, 1, '2027-03-10', 300, 100), (?, 2, '2027-03-20', 200, 0)"),
         {central, norte, norte});
    workAt(2);
    const std::vector<FilterReport> pedidos = filtered({"mnVentasInformeVencimientoPoriodo", "mnVentasInformeDetalladoVencimientoPoriodo"},
                                                       QStringLiteral("01/03/2027"), QStringLiteral("31/03/2027"));
    ASSERT_EQ(pedidos.size(), 2u);
    const QString suya = amount(scalar(QStringLiteral("SELECT SUM(c.cuvMonto - c.cuvPagado) FROM vel_cuotasventa c JOIN vel_facturaventa f "
                                                      "ON f.fvtFacturaVentaId = c.fvtFacturaVentaId WHERE f.sucSucursalId = 2 "
                                                      "AND c.cuvFechaVto BETWEEN '2027-03-01' AND '2027-03-31'")));
    // The literal pins the query's result, so the layouts are compared with a figure worked out by
    // hand. It also stops the test if other rows of branch 2 fall due in March 2027.
    ASSERT_EQ(suya.toStdString(), "400,00");
    for (const FilterReport& r : pedidos) {
        SCOPED_TRACE(r.reportName.toStdString());
        EXPECT_TRUE(r.reportName.endsWith(QStringLiteral("Sucursal.rpt")));
        // The filter's own selection formula goes along with the dates, so this prints what the
        // report window would. A request without an id prints with 0.
        const QString t = printed(SessionSettings().ReportFolder, r.reportName,
                                  {{QStringLiteral("fechaDesde"), *r.desde}, {QStringLiteral("fechaHasta"), *r.hasta},
                                   {QStringLiteral("intPedidoId"), r.id.value_or(0)}},
                                  r.selectFormula);
        EXPECT_TRUE(t.contains(QStringLiteral("Sucursal: SUCURSAL NORTE"))) << t.toStdString();
        EXPECT_EQ(printedAfter(t, QStringLiteral("Total")).toStdString(), suya.toStdString()) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("777,77"))) << t.toStdString();
    }
    workAt(1);
}

// The printed purchase invoice: each line with its discounts and the price they leave, and every
// stored part of the total (the perceptions of each kind among them), so that the printed parts
// add up to the printed total.
TEST_F(ImpresosSucursal, PurchaseInvoicePrintsEveryPartOfItsTotal)
{
    const int prov = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('PROVEEDOR DEL SUR')"));
    // Every part differs from the others and from zero, so an amount under the wrong caption shows
    // up. They add up to the total: 6400 + 1344 + 12.5 + 5 + 30 + 150 + 10 + 7.25 + 20 = 7978.75.
    const int fc = insert(
        QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, fcoFechaIngreso, fcoFechaLibroIva, "
                       "fcoSubTotal, fcoDtoProveedor, fcoDtoOtros, fcoSubTotalConDto, fcoImpuestos, fcoOtrosImpuestos, fcoNoGrabado, "
                       "fcoRetIVA, fcoRetIBrutos, fcoSobreTasa, fcoRecargos, fcoIBrutos, fcoTotal, sucSucursalId) VALUES "
                       "(?, 1, '0003-00001234', '2026-12-10', '2026-12-11', '2026-12-15', 6400, 0, 0, 6400, 1344, 12.5, 5, "
                       "30, 150, 10, 7.25, 20, 7978.75, 1)"),
        {prov});
    // The first line is 6 units at 1000 less 10%, so 900 each and 5400; the second is 4 at 250
    // with no discount, 1000. Together they make the 6400 of the header.
    exec(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU, rfcDto, rfcDto1, rfcDto2, "
                        "rfcDto3, rfcDto4, rfcDtoReng, rfcPrecioUConDto, rfcSubTotal) VALUES "
                        "(?, 1, 6, 1000, 10, 0, 0, 0, 0, '0', 900, 5400), (?, 2, 4, 250, 0, 0, 0, 0, 0, '', 250, 1000)"),
         {fc, fc});
    const QString t = printed(QStringLiteral("reportes/"), QStringLiteral("rptComprasFactura.rpt"), {{QStringLiteral("intPedidoId"), fc}});
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b6\\s+1\\.000,00\\s+10\\s+900,00\\s+5\\.400,00")))) << t.toStdString();
    // With no discount the column stays blank: the price is followed at once by the same net
    // price, with no zero between them.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b4\\s+250,00\\s+250,00\\s+1\\.000,00")))) << t.toStdString();
    // The columns are in the same order as the captions in partes, because the loop pairs them by
    // position. The total comes last, at index 9.
    Recordset s = TestDb::admin().query(QStringLiteral("SELECT fcoSubTotalConDto, fcoRecargos, fcoImpuestos, fcoOtrosImpuestos, fcoNoGrabado, "
                                                       "fcoRetIVA, fcoIBrutos, fcoRetIBrutos, fcoSobreTasa, fcoTotal FROM vel_facturacompra "
                                                       "WHERE fcoFacturaCompraId = ?"),
                                        {fc});
    const QStringList partes = {QStringLiteral("Neto:"),       QStringLiteral("Recargos:"),         QStringLiteral("I.V.A.:"),
                                QStringLiteral("Otros impuestos:"), QStringLiteral("No gravado:"),  QStringLiteral("Perc. IVA:"),
                                QStringLiteral("Perc. I.B. Sta Fe:"), QStringLiteral("Perc. I.B. Bs As:"), QStringLiteral("Perc. I.B. otros:")};
    Currency suma;
    for (int i = 0; i < partes.size(); ++i) {
        const QString p = printedAfter(t, partes[i]);
        EXPECT_EQ(p.toStdString(), amount(s.at(0, i)).toStdString()) << partes[i].toStdString() << "\n" << t.toStdString();
        // Adds the amounts as printed, so the last check compares paper with paper: it fails if a
        // part of the total is left off the page.
        suma += asCurrency(p);
    }
    const QString total = printedAfter(t, QStringLiteral("Total:"));
    EXPECT_EQ(total.toStdString(), amount(s.at(0, 9)).toStdString());
    EXPECT_EQ(formatNumber(suma, 2).toStdString(), total.toStdString()) << "the printed parts do not add up to the printed total";
}

// "Cobros por período", of the collection's box and of every box: a collection of a cheque, a
// withholding and cash lists all three, and the report's total is what was collected.
TEST_F(ImpresosSucursal, CollectionsByPeriodListEveryFormOfPayment)
{
    workAt(1);
    const int banco = insert(QStringLiteral("INSERT INTO vel_bancos (banNombre) VALUES ('Banco del Sur')"));
    // The box belongs to branch 1 and the clerk is made one of its users; the collection goes into
    // it, and the report is later filtered by its id.
    const int caja = insert(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Caja Mostrador', 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (?, ?)"), {caja, s_usuario});
    const int fv = insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                                         "fvtFechaImpresion) VALUES (7102, CURDATE(), 1, 1, 422, NOW())"));
    // One instalment for the whole 422, the exact sum of the three payments below, so the
    // collection settles the invoice.
    exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto) VALUES (?, 1, CURDATE(), 422)"), {fv});

    clsAppVentasCobros cobro;
    // The grids are set up with null widgets, so the collection is built without its window. They
    // must exist before the customer's invoices and the payments are added.
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.IniciaGrillaRecibos(nullptr);
    cobro.IniciaGrillaFacturas(nullptr);
    cobro.IniciaGrillaCheques();
    cobro.IniciaGrillaDepositos();
    cobro.setGrillaFacturas(7102, 1);
    // Form 2 is the third-party cheque, the one with bank, number and dates; form 6 is the
    // withholding of 22 and form 1 the cash of 100.
    cobro.addDetalleCobro(2, Currency(300), banco, QStringLiteral("123"), QStringLiteral("Rosario"), QDate(2026, 12, 1), QDate(2026, 12, 31),
                          QStringLiteral("Juan"), 0, QStringLiteral("12"), QStringLiteral("99"), 0, QStringLiteral("20-1-3"), 0);
    cobro.addDetalleCobro(6, Currency(22), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    cobro.addDetalleCobro(1, Currency(100), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    // Amounts and receipts are worked out from the payments, so these two calls come after the
    // last addDetalleCobro and before addCobro saves.
    cobro.setMontosGrillaFacturas();
    cobro.setRecibos();
    const int id = cobro.addCobro(7102, caja, 1, QDate::currentDate());
    ASSERT_GT(id, 0) << id;
    const Currency cobrado = Currency::fromVariant(scalar(QStringLiteral("SELECT SUM(dtcMonto) FROM vel_detallecobro WHERE cobCobroId = ?"), {id}));
    ASSERT_EQ(formatNumber(cobrado, 2).toStdString(), "422,00");

    // The collection is dated today, so a range of one day is enough to find it.
    const reports::ParameterList params = {{QStringLiteral("intPedidoId"), 0}, {QStringLiteral("CentroId"), 0},
                                           {QStringLiteral("fechaDesde"), QDate::currentDate()}, {QStringLiteral("fechaHasta"), QDate::currentDate()}};
    // The filter's fragments: the chosen box, or none for "-- TODAS LAS CAJAS --".
    for (const QString& fragment : {QStringLiteral(" and {vel_movimientos.cajCajaId} = ") + QString::number(caja), QString()}) {
        SCOPED_TRACE(fragment.toStdString());
        // The fragment starts with " and" because it extends the report's own selection. With an
        // empty one every box is listed, and the total is still 422 since this is the suite's only
        // collection.
        const QString t = printed(QStringLiteral("reportes/"), QStringLiteral("rptVentasCobroPeriodo.rpt"), params, fragment);
        // The names go through fromUtf8 because of the accent in "Retención". Each amount must
        // follow its own form of payment, so swapped rows fail even though the total would agree.
        for (const auto& [forma, monto] : {std::pair{"Cheque de Terceros/Cartera", "300,00"}, std::pair{"Retención", "22,00"},
                                          std::pair{"Efectivo", "100,00"}})
            EXPECT_TRUE(t.contains(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(forma)) + QStringLiteral("\\s+") +
                                                      QRegularExpression::escape(QString::fromLatin1(monto)))))
                << forma << "\n" << t.toStdString();
        EXPECT_EQ(printedAfter(t, QStringLiteral("Totales")).toStdString(), "422,00") << t.toStdString();
    }
}

} // namespace
