// Commission settlements against the server: what invoices and collections earn, a salesman's
// settlement paid and deleted, a customer's settlement paid out of a cash box and deleted, the
// rights of each, and the benchmark of loading the lines owed.
#include "CustomerCodeSearch.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/supervision/clsAppVentasComisiones.h"
#include "sales/supervision/frmVentasLiquidarComisiones.h"
#include "sales/supervision/frmVentasLiquidarComisionesCliente.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Seeding and checking go through this connection, so a test may change a collection number or
// read a balance while the current login would be refused the same action.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
int ultimo(const char* tabla, const char* id)
{
    return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(id), QString::fromLatin1(tabla))).toInt();
}
// Amounts are compared as Currency and not as double, so a cent more or less, as in 15.01 against
// 15, decides a test reliably.
Currency cur(const QVariant& v) { return Currency::fromVariant(v); }
Currency c(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// The ids of one salesman's data. The two line ids are those of the collection's lines, not of the
// invoice's; commission is paid and tracked per collection line.
struct Escenario {
    int vendedor = 0, cliente = 0, factura = 0, cobro = 0, lineaFactura = 0, lineaNc = 0;
};

int nuevoVendedor(const QString& nombre)
{
    adm().query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES (?)"), {nombre});
    return ultimo("vel_vendedores", "venVendedorId");
}

int nuevoCliente(const QString& nombre, int vendedor)
{
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, venVendedorId) VALUES (?, 1, 2, ?)"),
                {nombre, vendedor});
    return ultimo("vel_clientes", "cliClienteId");
}

// A `vendedor` of 0 becomes NULL, for an invoice without a salesman. The invoice has no number but
// does have a print date, so it counts as issued. Total and subtotal are separate because the
// commission is reckoned on the subtotal.
int nuevaFactura(int cli, const QVariant& vendedor, const char* total, const char* subtotal = "1000")
{
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, venVendedorId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                               "fvtTotal, fvtSubTotal, fvtNroFactura, fvtFechaImpresion) "
                               "VALUES (?, NULLIF(?, 0), '2026-03-01', 1, 1, ?, ?, NULL, '2026-03-01 10:00:00')"),
                {cli, vendedor, QString::fromLatin1(total), QString::fromLatin1(subtotal)});
    return ultimo("vel_facturaventa", "fvtFacturaVentaId");
}

// A salesman with one invoice whose lines earn 50 of commission (1000 at 5 %), half of it
// collected, and a credit note applied in the same collection that takes back 12.
Escenario escenario(const QString& nombre)
{
    Escenario e;
    e.vendedor = nuevoVendedor(nombre);
    e.cliente = nuevoCliente(nombre + QStringLiteral(" SA"), e.vendedor);
    e.factura = nuevaFactura(e.cliente, e.vendedor, "1210");
    // The rates are stored per line: 600 and 400 at 5 % earn 30 + 20 = 50. They go in before the
    // collection, so the invoice already has its commission when the collected share is worked
    // out.
    adm().query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvSubTotal, rfvComision) "
                               "VALUES (?, 95401, 1, 600, 5), (?, 95401, 1, 400, 5)"),
                {e.factura, e.factura});
    adm().query(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, cobMonto) "
                               "VALUES ('2026-03-05', ?, 1, 1, 605)"),
                {e.cliente});
    e.cobro = ultimo("vel_cobro", "cobCobroId");
    // No commission is given for this line. The server derives it from the share collected: 605 of
    // 1210 is one half, and half of 50 is 25.
    adm().query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) VALUES (?, 'FV', ?, 605)"),
                {e.cobro, e.factura});
    // The id must be read now, because the credit note's line goes into the same table next and
    // would become the highest.
    e.lineaFactura = ultimo("vel_cobrofactura", "cfaCobroFacturaId");
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, ncvVendedorId, tpfTipoFacturaId, sucSucursalId, "
                               "ncvTotal, ncvSubTotal) VALUES ('2026-03-04', ?, ?, 1, 1, 100, 100)"),
                {e.cliente, e.vendedor});
    const int nc = ultimo("vel_notacreditoventa", "ncvNotaCreditoId");
    // Unlike the invoice line, this one brings its commission with it. The 12 is stored as a
    // positive number; the deduction is expressed by the type 'NC' and appears as -12 in the grid.
    adm().query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, ncvNotaCreditoId, cfaMonto, cfaComision) "
                               "VALUES (?, 'NC', ?, 100, 12)"),
                {e.cobro, nc});
    e.lineaNc = ultimo("vel_cobrofactura", "cfaCobroFacturaId");
    return e;
}

// Reads what has been paid on a collection line so far, which settlements raise and deletions
// lower again.
Currency pagada(int linea)
{
    return cur(scalar(QStringLiteral("SELECT cfaComisionPagada FROM vel_cobrofactura WHERE cfaCobroFacturaId = ?"), {linea}));
}

// Column 0 of the table holds the collection line's id. Searching by it keeps the tests free of
// the order in which rows are loaded. The -1 for an absent line is no valid row, so it must not be
// passed on to at().
int filaDe(const clsAppVentasComisiones& o, int linea)
{
    for (int r = 0; r < o.getQttyRows(); ++r)
        if (o.tabla()->at(r, 0).toString() == QString::number(linea)) return r;
    return -1;
}

// One database serves the whole suite, so each test builds its own salesman or customer. This
// keeps one test's settlements out of another's lists.
class Comisiones : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // The scenarios' invoice lines refer to this product id, so it has to exist before the
        // first of them is built.
        adm().query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) "
                                   "VALUES (95401, 'COM', 1, 'Producto de comisión')"));
        TestDb::createLogin(QStringLiteral("qvt_com_adm"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_com_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_com_adm"), QStringLiteral("clave")); }
    // Takes back the report opener after each test. One test installs a lambda that refers to its
    // own local list, which no longer exists once the test has ended.
    void TearDown() override { setFilterReportOpener({}); }
    qvtest::MessageRecorder messages;
};

TEST_F(Comisiones, InvoicesAndCollectionsEarnTheirCommission)
{
    const Escenario e = escenario(QStringLiteral("Gana"));
    // 600 and 400 at 5 %; the collection paid half the invoice, so it earned half of it.
    EXPECT_EQ(cur(scalar(QStringLiteral("SELECT fvtComisionTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {e.factura})), c("50"));
    EXPECT_EQ(cur(scalar(QStringLiteral("SELECT cfaComision FROM vel_cobrofactura WHERE cfaCobroFacturaId = ?"), {e.lineaFactura})),
              c("25"));
    // Deleting a line takes its commission back.
    adm().query(QStringLiteral("DELETE FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rfvSubTotal = 400"), {e.factura});
    // What remains is 600 at 5 %, which is 30. The total on the invoice follows its lines on the
    // server, with no call from the application.
    EXPECT_EQ(cur(scalar(QStringLiteral("SELECT fvtComisionTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {e.factura})), c("30"));
}

TEST_F(Comisiones, ASalesmanSettlementPaysWhatIsOwedAndItsDeleteTakesItBack)
{
    const Escenario e = escenario(QStringLiteral("Liquida"));
    clsAppVentasComisiones o;
    QTableView grid;
    // The grid is attached to the object before loading; rows, edits and saving then go through
    // the object's table.
    o.IniciaGrillaComisiones(&grid);
    // The collection is named by its number, not by its record's id.
    adm().query(QStringLiteral("UPDATE vel_cobro SET cobNro = ? WHERE cobCobroId = ?"), {e.cobro + 100, e.cobro});
    o.setGrillaComisiones(e.vendedor);
    ASSERT_EQ(o.getQttyRows(), 2);
    // The rows are found by line id because nothing here fixes whether the invoice or the credit
    // note comes first.
    const int rf = filaDe(o, e.lineaFactura), rn = filaDe(o, e.lineaNc);
    // Columns are found by heading, so adding or moving one does not break these checks.
    const int pago = clsAppVentasComisiones::columnasComisiones().indexOf(QStringLiteral("Pago"));
    const int nroCobro = clsAppVentasComisiones::columnasComisiones().indexOf(QStringLiteral("Nro Cobro"));
    EXPECT_EQ(o.tabla()->at(rf, nroCobro).toInt(), e.cobro + 100);
    // On loading, the amount to pay is proposed as everything still owed, here 25 - 0.
    EXPECT_EQ(cur(o.tabla()->at(rf, pago)), c("25"));
    EXPECT_EQ(cur(o.tabla()->at(rn, pago)), c("-12")); // a credit note is a deduction

    // 10 of the invoice line; the credit note's whole 12 (typed without its sign).
    EXPECT_FALSE(o.editarPago(rf, QStringLiteral("10")));
    // False comes back although the amount is taken, so the effect is checked in the XML and in
    // the stored rows instead. The 12 typed without a sign is turned into a deduction.
    EXPECT_FALSE(o.editarPago(rn, QStringLiteral("12")));
    EXPECT_TRUE(o.CommissionLinesXml().contains(QStringLiteral("Comision=\"-12\" Tipo=\"NC\"")));
    const int id = o.addComision(QDate(2026, 3, 10), e.vendedor);
    ASSERT_GT(id, 0);
    EXPECT_EQ(pagada(e.lineaFactura), c("10"));
    // The deduction travels as -12 but is recorded on the line as 12 paid, with the same sign as
    // the commission it settles.
    EXPECT_EQ(pagada(e.lineaNc), c("12"));
    // 10 - 12 = -2: a settlement may end up negative when deductions exceed what is paid.
    EXPECT_EQ(cur(scalar(QStringLiteral("SELECT comTotal FROM vel_comision WHERE comComisionId = ?"), {id})), c("-2"));
    {
        // The printed settlement names the collection by its number too.
        const qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasComisiones.rpt"), {{QStringLiteral("intPedidoId"), id}});
        // value(0) returns an empty string when no line names the customer, so a missing line
        // fails the check below instead of reading past the end of the list.
        const QString renglon = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("Liquida SA")).value(0);
        // The blanks around the number keep it from matching as part of a longer one.
        EXPECT_TRUE(renglon.contains(QStringLiteral(" %1 ").arg(e.cobro + 100))) << impreso.toStdString();
    }

    // What is left to pay: 15 on the invoice line; the credit note is settled.
    o.setGrillaComisiones(e.vendedor);
    ASSERT_EQ(o.getQttyRows(), 1);
    // 25 earned less 10 paid leaves 15. The credit note has nothing left to settle and is no
    // longer listed.
    EXPECT_EQ(cur(o.tabla()->at(0, pago)), c("15"));

    // A payment above what is owed is refused whole (another workstation paid in between).
    o.tabla()->setAt(0, pago, QVariant::fromValue(c("15.01")));
    // Writing straight into the table goes around the check made on typed amounts, so the server
    // has to refuse. One cent over the 15 owed is enough for -2, and the amount paid so far stays
    // at 10.
    EXPECT_EQ(o.addComision(QDate(2026, 3, 11), e.vendedor), -2);
    EXPECT_EQ(pagada(e.lineaFactura), c("10"));
    // A line of another salesman is refused too.
    const int otro = nuevoVendedor(QStringLiteral("Otro vendedor"));
    o.tabla()->setAt(0, pago, QVariant::fromValue(c("1")));
    // The amount of 1 is well within the 15 owed, so the -3 is due to the line belonging to a
    // salesman other than the one being settled.
    EXPECT_EQ(o.addComision(QDate(2026, 3, 11), otro), -3);

    // The delete view shows what was paid; deleting gives it back.
    clsAppVentasComisiones v;
    QTableView g2;
    QComboBox vendedores;
    QLineEdit fecha;
    v.IniciaGrillaComisiones(&g2);
    // The combo must be filled first, because setFormToDelete selects the settlement's salesman
    // among the items it finds there.
    MainFunctions().llenacbo(&vendedores, QStringLiteral("getVendedores"));
    v.setFormToDelete(id, &vendedores, &fecha, &g2);
    EXPECT_EQ(fecha.text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(vendedores.currentData().toInt(), e.vendedor);
    // Both lines of the settlement are shown, including the credit note that the list of owed
    // commissions no longer offers.
    ASSERT_EQ(v.getQttyRows(), 2);
    EXPECT_EQ(cur(v.tabla()->at(filaDe(v, e.lineaNc), pago)), c("-12"));
    EXPECT_EQ(v.tabla()->at(filaDe(v, e.lineaNc), nroCobro).toInt(), e.cobro + 100);
    EXPECT_FALSE(v.editarPago(0, QStringLiteral("1"))); // read-only
    EXPECT_EQ(v.Delete(id), 1);
    // Deleting takes the payments back on both lines, so their commission is owed again and can be
    // settled anew.
    EXPECT_EQ(pagada(e.lineaFactura), c("0"));
    EXPECT_EQ(pagada(e.lineaNc), c("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_comisionrenglon WHERE comComisionId = ?"), {id}).toInt(), 0);
    // The second attempt finds no settlement and says -1, which differs from the -20 of a missing
    // right.
    EXPECT_EQ(v.Delete(id), -1);
}

TEST_F(Comisiones, SettlingAndDeletingNeedTheirMenuRights)
{
    const Escenario e = escenario(QStringLiteral("Derechos"));
    clsAppVentasComisiones o;
    QTableView grid;
    o.IniciaGrillaComisiones(&grid);
    o.setGrillaComisiones(e.vendedor);
    // No amount was edited, so the settlement pays what loading proposed: 25 less 12.
    const int id = o.addComision(QDate(2026, 3, 10), e.vendedor);
    ASSERT_GT(id, 0);
    TestDb::connectAs(QStringLiteral("qvt_com_vend"), QStringLiteral("clave"));
    // The lines are loaded again under the salesman's login, so the refusal below concerns a grid
    // that reflects the present state.
    o.setGrillaComisiones(e.vendedor);
    EXPECT_EQ(o.addComision(QDate(2026, 3, 10), e.vendedor), -20);
    EXPECT_EQ(o.Delete(id), -20);
    // The three ids are arbitrary: the answer is about the missing right, and no customer
    // settlement has to be prepared for it.
    EXPECT_EQ(o.delComisionCliente(1, 1, 1), -20);
    // The settlement is still there, so the refused delete did not remove it before answering.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_comision WHERE comComisionId = ?"), {id}).toInt(), 1);
}

TEST_F(Comisiones, TheWindowAsksForASalesmanAndKeepsTheOwedAmountOnAnExcessivePayment)
{
    const Escenario e = escenario(QStringLiteral("Ventana"));
    adm().query(QStringLiteral("UPDATE vel_cobro SET cobNro = 7 WHERE cobCobroId = ?"), {e.cobro});
    QList<FilterReport> abiertos;
    // The opener replaces the opening of a real report and keeps each request. It refers to the
    // local list, which is why TearDown has to remove it.
    setFilterReportOpener([&](const FilterReport& r) { abiertos << r; });
    auto* w = new frmVentasLiquidarComisiones;
    // The action is set before show(), so the window knows its mode when it starts.
    w->vAccion = 1;
    w->show();
    auto* cmdGuardar = w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
    // Nothing has been chosen yet, so the click must ask for a salesman and go no further.
    cmdGuardar->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("Seleccione un vendedor a pagar comisiones"));
    // Cleared after each step, so the following size checks count the messages of one action
    // alone.
    messages.shown.clear();

    auto* cbo = w->findChild<QComboBox*>(QStringLiteral("cboVendedor"));
    cbo->setCurrentIndex(cbo->findData(e.vendedor));
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto* grd = w->findChild<QTableView*>(QStringLiteral("grdCom"));
    ASSERT_EQ(grd->model()->rowCount(), 2);
    const int pago = clsAppVentasComisiones::columnasComisiones().indexOf(QStringLiteral("Pago"));
    // The window's own object supplies the row number, since grid and table share the same order
    // of rows.
    const int rf = filaDe(*w->objeto(), e.lineaFactura);
    // Every amount grouped with its decimals; the collection by its number, not its record id.
    auto celda = [&](const char* columna) {
        // Reads the cell through the grid's model, so the formatted text that the user sees is
        // compared and not the stored value.
        const int col = clsAppVentasComisiones::columnasComisiones().indexOf(QLatin1String(columna));
        return grd->model()->data(grd->model()->index(rf, col)).toString();
    };
    for (const char* col : {"Comision Cobrada", "Comision"}) EXPECT_TRUE(celda(col).endsWith(QStringLiteral(",00"))) << col << celda(col).toStdString();
    EXPECT_EQ(celda("Comision Cobrada"), QStringLiteral("0,00"));
    EXPECT_EQ(celda("Monto Cobro"), QStringLiteral("605,00"));
    EXPECT_EQ(celda("Nro Cobro"), QStringLiteral("7"));
    // Typing 30 where 25 is owed goes through the same path as an edit in the grid. The window
    // warns and keeps 25, which is the amount saved below.
    grd->model()->setData(grd->model()->index(rf, pago), QStringLiteral("30"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("Supera el monto a pagar"));
    EXPECT_EQ(cur(w->objeto()->tabla()->at(rf, pago)), c("25"));
    messages.shown.clear();

    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    const int id = ultimo("vel_comision", "comComisionId");
    // The save says what it stored: 25 of the invoice's commission less the credit note's 12.
    ASSERT_EQ(messages.shown.size(), 1);
    // The total in the message is 25 - 12 = 13, and both lines count although one is a deduction.
    EXPECT_EQ(messages.shown.at(0).text,
              QStringLiteral("Liquidación de comisiones Nro %1 guardada: Ventana, 2 renglones por $ 13,00").arg(id));
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos.at(0).reportName, QStringLiteral("rptVentasComisiones.rpt"));
    EXPECT_EQ(abiertos.at(0).caption, QStringLiteral("Detalle de Comisiones"));
    // The report's id is optional. The fallback of -1 cannot equal the id of a stored settlement,
    // so a missing one fails the check.
    EXPECT_EQ(abiertos.at(0).id.value_or(-1), id);
    EXPECT_EQ(pagada(e.lineaFactura), c("25"));
    // Back to the start: no salesman, an empty grid, today's date.
    EXPECT_EQ(cbo->currentIndex(), -1);
    EXPECT_EQ(grd->model()->rowCount(), 0);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtDate"))->text(), formatDate(QDate::currentDate()));
    w->close();
}

// A customer with a commission list at 5 %, an issued invoice (subtotal 1000) and an issued credit
// note (subtotal 200); a cash box of the user with 100 in it.
struct ClienteComision {
    // The ids of one customer's documents, and of the box from which the commission is paid.
    int cliente = 0, factura = 0, nc = 0, caja = 0;
};

ClienteComision clienteComision(const QString& nombre, const char* saldo)
{
    ClienteComision k;
    // The 5 is the percentage of this list. The customer earns it once the list is assigned to him
    // below.
    adm().query(QStringLiteral("INSERT INTO vel_catalogo (cloNombre, cloCom) VALUES (?, 5)"), {nombre});
    const int lista = ultimo("vel_catalogo", "cloCatalogoId");
    k.cliente = nuevoCliente(nombre, nuevoVendedor(nombre + QStringLiteral(" vend")));
    adm().query(QStringLiteral("UPDATE vel_clientes SET cliComTipoId = 1, cliComListaId = ? WHERE cliClienteId = ?"), {lista, k.cliente});
    // Created without a salesman, though the customer has one, so the customer's commission does
    // not rest on the invoice naming a salesman.
    k.factura = nuevaFactura(k.cliente, 0, "1210", "1000");
    adm().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, ncvTotal, "
                               "ncvSubTotal, ncvFechaImpresion) VALUES ('2026-03-04', ?, 1, 1, 242, 200, '2026-03-04 09:00:00')"),
                {k.cliente});
    k.nc = ultimo("vel_notacreditoventa", "ncvNotaCreditoId");
    adm().query(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES (?, 1, 1)"), {nombre});
    k.caja = ultimo("vel_cajas", "cajCajaId");
    // The box is assigned to the administrator's login. Without this row a payment from it would
    // be refused as from a box that is not the user's.
    adm().query(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) "
                               "SELECT ?, usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_com_adm'"),
                {k.caja});
    // A balance belongs to a box, a cost centre and a form of payment together. The tests use 1
    // for both of the latter, and saldo() reads the same combination.
    adm().query(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) VALUES (?, 1, 1, ?)"),
                {k.caja, QString::fromLatin1(saldo)});
    return k;
}

Currency saldo(int caja)
{
    return cur(scalar(QStringLiteral("SELECT salSaldoActual FROM vel_saldos WHERE cajCajaId = ? AND cenCentroCostoId = 1 "
                                     "AND fcoFormaCobroId = 1"),
                      {caja}));
}

TEST_F(Comisiones, ACustomerSettlementPaysOutOfTheBoxAndItsDeleteGivesTheMoneyBack)
{
    const ClienteComision k = clienteComision(QStringLiteral("Comisionista"), "100");
    clsAppVentasComisiones o;
    QTreeWidget lst;
    o.IniciaListComisionClientes(&lst);
    const QDate hoy = QDate::currentDate();
    o.setListComisionCliente(&lst, k.cliente, hoy, hoy);
    ASSERT_EQ(lst.topLevelItemCount(), 2);
    // The credit note counts against the invoice: 1000 - 200 = 800, and 5 % of that is 40, or 50 -
    // 10 by document.
    EXPECT_EQ(o.curTotalCobro, c("800"));
    EXPECT_EQ(o.curTotalCom, c("40"));
    QStringList claves, importes, comisiones;
    for (int i = 0; i < 2; ++i) {
        // Each row's key is kept under UserRole in column 0. It joins the document type and id,
        // for example COM-FV-12-1 for invoice 12, so an invoice and a credit note with the same id
        // stay apart.
        claves << lst.topLevelItem(i)->data(0, Qt::UserRole).toString();
        importes << lst.topLevelItem(i)->text(8);
        comisiones << lst.topLevelItem(i)->text(11);
    }
    EXPECT_EQ(claves, (QStringList{QStringLiteral("COM-FV-%1-1").arg(k.factura), QStringLiteral("COM-NC-%1-1").arg(k.nc)}));
    EXPECT_EQ(importes, (QStringList{QStringLiteral("1.000,00"), QStringLiteral("-200,00")}));
    EXPECT_EQ(comisiones, (QStringList{QStringLiteral("50,00"), QStringLiteral("-10,00")}));

    // A box that is not the user's pays nothing.
    EXPECT_EQ(o.addComisionCliente(k.cliente, 1, 1, QStringLiteral("nota"), &lst), -16);
    const int id = o.addComisionCliente(k.cliente, 1, k.caja, QStringLiteral("marzo"), &lst);
    ASSERT_GT(id, 0);
    // The box held 100 and paid 40, so 60 remain. The refused attempt before it took nothing.
    EXPECT_EQ(saldo(k.caja), c("60"));
    EXPECT_EQ(cur(scalar(QStringLiteral("SELECT cocTotal FROM vel_comisioncliente WHERE cocComisionClienteId = ?"), {id})), c("40"));
    // Settled documents are not offered again, nor paid twice.
    EXPECT_EQ(o.addComisionCliente(k.cliente, 1, k.caja, QString(), &lst), -3);
    // A second list, loaded afresh, is needed here: `lst` still shows the rows as they were before
    // the settlement.
    QTreeWidget otra;
    o.setListComisionCliente(&otra, k.cliente, hoy, hoy);
    EXPECT_EQ(otra.topLevelItemCount(), 0);

    // The delete view shows the stored commissions and the box that paid.
    clsAppVentasComisiones v;
    QTreeWidget vista;
    QLineEdit nombre;
    QComboBox cajas, centros;
    v.IniciaListComisionClientes(&vista);
    // The query for the boxes needs the user's id, as it returns those assigned to that user.
    const int usuario = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_com_adm'")).toInt();
    MainFunctions().llenacbo(&cajas, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{usuario, 1});
    MainFunctions().llenacbo(&centros, QStringLiteral("getCentrosCostos"));
    // Boxes and centres are loaded before this call, which selects the paying box among them. A
    // box absent from the combo could not be shown as chosen.
    v.setFormComisionClienteToDelete(id, &nombre, &vista, &cajas, &centros);
    EXPECT_EQ(nombre.text(), QStringLiteral("Comisionista"));
    EXPECT_EQ(cajas.currentData().toInt(), k.caja);
    ASSERT_EQ(vista.topLevelItemCount(), 2);
    // In this view the amount is in column 7, while the list of commissions to settle has it in
    // column 8; the commission is in 11 in both.
    EXPECT_EQ(vista.topLevelItem(1)->text(7), QStringLiteral("-200,00"));
    EXPECT_EQ(vista.topLevelItem(1)->text(11), QStringLiteral("-10,00"));

    EXPECT_EQ(v.delComisionCliente(id, k.caja, 1), 1);
    // The 40 goes back to the box, 60 + 40 = 100, and both documents are offered for settlement
    // again.
    EXPECT_EQ(saldo(k.caja), c("100"));
    o.setListComisionCliente(&otra, k.cliente, hoy, hoy);
    EXPECT_EQ(otra.topLevelItemCount(), 2);
}

TEST_F(Comisiones, ABoxWithoutTheMoneyPaysNoCommission)
{
    const ClienteComision k = clienteComision(QStringLiteral("Sin saldo"), "39.99");
    clsAppVentasComisiones o;
    QTreeWidget lst;
    o.IniciaListComisionClientes(&lst);
    o.setListComisionCliente(&lst, k.cliente, QDate::currentDate(), QDate::currentDate());
    // The commission is 40 and the box holds 39.99. One cent short is refused whole, so neither
    // the balance changes nor a settlement is left behind.
    EXPECT_EQ(o.addComisionCliente(k.cliente, 1, k.caja, QString(), &lst), -21);
    EXPECT_EQ(saldo(k.caja), c("39.99"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_comisioncliente WHERE cliClienteId = ?"), {k.cliente}).toInt(), 0);
}

TEST_F(Comisiones, TheCustomerWindowRequiresBoxAndCentreBeforeLoading)
{
    auto* w = new frmVentasLiquidarComisionesCliente;
    w->show();
    // Loading with an empty form stops at the first missing field, the box, and shows a single
    // message for it.
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("El campo CAJA es obligatorio"));
    messages.shown.clear();
    // With nothing loaded there is nothing to pay, so the save refuses with a message of its own.
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("Seleccione un cobro a pagar"));
    messages.shown.clear();
    w->close();
}

// The customer settlement as a clerk makes it: the customer's code typed, box and centre chosen,
// "Cargar", "Guardar": the save says what it paid and from which box, the totals grouped.
TEST_F(Comisiones, TheCustomerWindowSaysWhatItPaidFromWhichBox)
{
    const ClienteComision k = clienteComision(QStringLiteral("Ventanilla"), "100");
    // Set before the window is built, so the session names the user to whom the box of this
    // scenario was assigned.
    CurrentSession().usuUsuarioId =
        scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_com_adm'")).toInt();
    // An opener that does nothing keeps the save from opening a real report during the run.
    setFilterReportOpener([](const FilterReport&) {});
    auto* w = new frmVentasLiquidarComisionesCliente;
    w->show();
    auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    // Selecting the present content makes the typed code replace it instead of being added to it.
    codigo->selectAll();
    QTest::keyClicks(codigo, QString::number(k.cliente));
    // The code is taken up when the field is left, so focus has to move away before the customer
    // can be used.
    qvtest::leaveByFocus(codigo);
    auto* cajas = w->findChild<QComboBox*>(QStringLiteral("cajCajaId"));
    cajas->setCurrentIndex(cajas->findData(k.caja));
    auto* centros = w->findChild<QComboBox*>(QStringLiteral("cboCentro"));
    centros->setCurrentIndex(centros->findData(1));
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount(), 2);
    // The totals repeat the reckoning of the settlement without a window: 1000 - 200 = 800, and 5
    // % of it is 40, here as formatted text.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtTotalCobrado"))->text(), QStringLiteral("800,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtTotalCom"))->text(), QStringLiteral("40,00"));
    messages.shown.clear();
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // The id in the message is compared with the highest stored one, which is the settlement just
    // saved.
    const int id = ultimo("vel_comisioncliente", "cocComisionClienteId");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.at(0).text,
              QStringLiteral("Liquidación de comisión Nro %1 guardada: $ 40,00 pagados de la caja Ventanilla").arg(id));
    // The message alone would not prove the payment, so the box is read as well: 100 - 40 = 60.
    EXPECT_EQ(saldo(k.caja), c("60"));
    w->close();
}

TEST_F(Comisiones, BenchmarkLoadingTwoThousandOwedLines)
{
    const int vendedor = nuevoVendedor(QStringLiteral("Volumen"));
    const int cli = nuevoCliente(QStringLiteral("Volumen SA"), vendedor);
    const int fv = nuevaFactura(cli, vendedor, "100000000");
    // This invoice has no lines from which a commission could be derived, so its total is written
    // directly. It has to be there before the collections, which take their share from it.
    adm().query(QStringLiteral("UPDATE vel_facturaventa SET fvtComisionTotal = 5000000 WHERE fvtFacturaVentaId = ?"), {fv});
    // seq_1_to_200 is a sequence table of MariaDB that yields the numbers 1 to 200, so one
    // statement makes 200 collections. DIV 10 spreads them over 21 days, about ten to a day.
    adm().query(QStringLiteral("INSERT INTO vel_cobro (cobFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, cobMonto) "
                               "SELECT DATE '2026-01-01' + INTERVAL seq DIV 10 DAY, ?, 1, 1, 1000 FROM seq_1_to_200"),
                {cli});
    // Each of the 200 collections is joined with ten numbers, which gives 2000 lines of 100. Every
    // line earns 100 / 100000000 of 5000000, that is 5, so none falls out of the list for owing
    // nothing.
    adm().query(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) "
                               "SELECT c.cobCobroId, 'FV', ?, 100 FROM vel_cobro c JOIN seq_1_to_10 s WHERE c.cliClienteId = ?"),
                {fv, cli});
    clsAppVentasComisiones o;
    QTableView grid;
    o.IniciaGrillaComisiones(&grid);
    o.setGrillaComisiones(vendedor);
    // The salesman is new and none of his lines has been paid, so all 2000 must be listed, with no
    // limit on the number of rows loaded.
    EXPECT_EQ(o.getQttyRows(), 2000);
}

} // namespace
