// The quote object and its procedures against the server: the lines text byte for byte, save,
// load and edit (what an edit leaves as stored), the states the saves accept, lines without
// product and who may store them, giving them products, conversion into one sales order (twice,
// from two workstations at once, and a failure inside it), discard, delete, the searches per
// mode, the menu rights, the cost review, the import and the repricing.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "reports/ReportRuntime.h"
#include "core/RenglonConIva.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include <QApplication>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <thread>

using namespace qv;
using qvtest::TestDb;

namespace {

// Reads one value for an assertion, so a check looks at what the server stored rather than at the
// quote object that stored it.
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Fixture statements go through TestDb::admin(), not through the connection a test opens with
// connectAs, so they do not stand for anything the logged-in user may do.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
// Amounts with decimals are built from text: 413.82 has no exact double, and a test that compares
// to the cent must not start from an approximation.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
const QString kClave = QStringLiteral("clave");

// A product line as the entry window hands it over: unit price, discount, quantity, VAT 21 %.
void linea(clsAppVentasPresupuesto& q, int prod, Currency pu, double cant, Currency dto = {}, const QString& cod = {})
{
    // The line as the windows compute it (core's renglonConIva, to the cent).
    const RenglonConIva l = renglonConIva(pu, dto, {}, Currency(21), cant);
    // Both are handed over empty and not read afterwards. The cost is found by addProducto from
    // the product: product 1 with a quantity of 2 ends up costing 100 although nothing here says
    // so.
    Currency costo, cotiz;
    // Without a code the line gets ZZ and the product id, the same form (ZZ1, ZZ2) that the test
    // of lines without product looks up. For 1234.5 less 10 %, quantity 2.5, the amounts are
    // 1111.05 net, 2777.63 subtotal, 583.30 VAT and 3360.93 in total.
    q.addProducto(prod, cant, cod.isEmpty() ? QStringLiteral("ZZ%1").arg(prod) : cod, pu, dto, {}, l.neto, l.total, Currency(21),
                  l.ivaUnitario, l.conIva, l.subTotal, l.iva, l.total, 1, costo, {}, 0, 0, 0, QString(), 0, QString(), cotiz);
}

// A line without product: id 0, code "0", a description of its own and no VAT, so the subtotal
// also serves as the total.
void libre(clsAppVentasPresupuesto& q, const QString& descripcion, Currency pu, double cant)
{
    const Currency sub = renglonConIva(pu, {}, {}, {}, cant).subTotal;
    Currency costo, cotiz;
    q.addProducto(0, cant, QStringLiteral("0"), pu, {}, {}, pu, sub, {}, {}, pu, sub, {}, sub, 1, costo, {}, 0, 0, 0, descripcion, 0,
                  QString(), cotiz);
}

// Saves the quote and returns its new id, or a negative code: the tests below meet -3 for a state
// a save may not set, -4 for lines without product from a user who may not store them, and -20 for
// a user without the right.
int guardar(clsAppVentasPresupuesto& q, int cliente = 50, const QString& nombre = {}, const QString& log = {})
{
    // The totals sent are the running ones kept by the quote object, and the state comes from its
    // prsEstadoId, so a test sets that field before calling. The delivery date and seller 2 are
    // fixed because the load test reads them back.
    return q.addPresupuesto(cliente, QDate::currentDate(), QDate(2026, 12, 30), QStringLiteral("nota"), q.dblMonto, {}, q.dblMonto,
                            q.prsMontoIva, q.prsTotal, 1, 2, log, nombre, 0, 0, 0);
}

// Opens a shipped report as the report window does, from branch 1's folder, and counts its rows.
int filasDelReporte(const QString& file, int id)
{
    // The report password lies in a file beside the server's socket. It is trimmed because a line
    // end at the end of the file would otherwise become part of the password.
    QFile pw(QFileInfo(TestDb::socket()).dir().filePath(QStringLiteral("report-password")));
    pw.open(QIODevice::ReadOnly);
    reports::setReportPassword(QString::fromUtf8(pw.readAll()).trimmed());
    reports::ReportRequest r;
    r.folder = QStringLiteral("reportes1/");
    r.file = file;
    r.parameters = {{QStringLiteral("intPedidoId"), id}};
    reports::DbReportSource source;
    // The key ties what the report opens to this call; clearSession drops it again once the rows
    // are counted. The page check in between is an EXPECT, which does not return early, so the
    // clearing is still reached when it fails.
    const QString key = reports::newSessionKey();
    auto doc = reports::openReport(r, source, key);
    EXPECT_GE(doc->pageCount(), 1);
    const int rows = doc->rowCount();
    reports::clearSession(key);
    return rows;
}

// The states met in these tests: 0 open, 1 held for authorisation, 2 set by the desk and refused
// on a save, 4 discarded, 5 converted into an order.
int estado(int id) { return scalar(QStringLiteral("SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(); }
int ordenes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa")).toInt(); }
// Empties the orders table. ordenes() counts the whole table, so a test that expects exactly one
// order, or none after a failed conversion, calls this first.
void sinOrdenes()
{
    // The links are cleared before the orders go, so that no quote is left pointing at an order
    // that no longer exists.
    exec(QStringLiteral("UPDATE vel_presupuesto SET odvOrdenVentaId = NULL"));
    exec(QStringLiteral("DELETE FROM vel_ordenventa"));
}

// The database is prepared once for the suite and the quotes stored by one test stay for the next.
// Tests therefore look rows up by the id they just saved, or empty the table before counting it.
// What lives in the session is set again before each test.
class Presupuestos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to come first: the logins, customers, products and prices below are added on top of
        // the reset database.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_pr_admin"), kClave, {QStringLiteral("Administrador")});
        // A login that connects but has no role, to show that the server itself answers -20 when
        // the right is lacking.
        TestDb::createLogin(QStringLiteral("qvt_pr_nadie"), kClave, {});
        // A salesman's role: may enter quotes, nothing else.
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('qvt presupuestos')"));
        // Joins the menu entry and the role by name, so the test does not depend on the ids the
        // server gave them. The condition picks the entry for loading quotes alone, which is why
        // deleting, discarding and converting stay refused to this role.
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo = 'mnVentasCargarPresupuestoVenta' AND r.rolNombre = 'qvt presupuestos'"));
        TestDb::createLogin(QStringLiteral("qvt_pr_vend"), kClave, {QStringLiteral("qvt presupuestos")});
        exec(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 1 WHERE usuUserName = 'qvt_pr_admin'"));
        // Customer 50 is the one guardar uses unless told otherwise; 51 exists so that the
        // searches can be filtered by customer. Both have document kind 80, which the layouts
        // print as CUIT.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (50, 'FERRETERIA SUR', 1, 80, 1, 1, 1, 1, 1, 2), (51, 'OTRO CLIENTE', 1, 80, 1, 1, 1, 1, 1, 2)"));
        // List 1: product 1 at 100 (cost 50, profit 30), product 2 at 200 (cost 150, profit 10);
        // list 2: product 1 at 120 only. Product 12 is priced in dollars (rate 250).
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 50 WHERE prdProductoId = 1"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 150 WHERE prdProductoId = 2"));
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva, monMonedasId, prdPrecioCompraConDto) "
                            "VALUES (12, 'AB', 12, 'TORNILLO DOLAR', 1, 1, 1, 1, 1)"));
        // The rate is a round 250 so that the import test can check the division by hand: a price
        // of 1000 becomes 4.
        exec(QStringLiteral("UPDATE vel_monedas SET monCotiza = 250, monCotizaOficial = 250 WHERE monMonedasId = 1"));
        // IGNORE lets the insert pass when the reset database already has a list 2.
        exec(QStringLiteral("INSERT IGNORE INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA DOS')"));
        // The columns are list, product, price and profit. Product 2 is left out of list 2 on
        // purpose: the repricing test needs a product the new list lacks.
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 200, 10), (1, 12, 1000, 0), (2, 1, 120, 20)"));
    }
    // Connects again and puts every setting back before each test, because tests change them:
    // several log in as another user and one raises MinimumProfit to 25, which would lower the
    // profit of lines added by a later test.
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_pr_admin"), kClave);
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().BOOL_AUTORIZACION = true;
        CurrentSession().usuVendedor = 1;
        CurrentSession().usuSucursal = 1;
    }
    // Collects the messages shown to the user. googletest builds a new fixture object for each
    // test, so the list starts empty; a test that provokes several messages clears it in between.
    qvtest::MessageRecorder messages;
};

TEST_F(Presupuestos, LinesTextIsWrittenByteForByte)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    // A quote without lines still gives a root element, not an empty text.
    EXPECT_EQ(q.getRenglonesToXML(), QStringLiteral("<ROOT></ROOT>"));
    linea(q, 1, C("1234.5"), 2.5, Currency(10));
    libre(q, QStringLiteral("Caño 3,5 mts. & codo \"A\""), C("10.25"), 1);
    // The comparison is on the whole text, so attribute order, the two spaces after File and the
    // number format all count. PrecioCompra is the cost of the line, 50 x 2.5 = 125. The line
    // without product sends an empty cost and profit, not 0, and its description has the ampersand
    // and quotes escaped while the ñ stays as it is.
    EXPECT_EQ(q.getRenglonesToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"1\" Cantidad=\"2.5\" PrecioU=\"1234.5\" Dto=\"10\" PrecioConDto=\"1111.05\" "
                             "IVA=\"21\" ImpIva=\"233.32\" PrecioUConIva=\"1344.37\" STotalSinIVA=\"2777.63\" TotalIva=\"583.3\" "
                             "TOTAL=\"3360.93\" PrecioCompra=\"125\" RentDeseada=\"30\" Rec=\"0\" NroRec=\"1\" "
                             "ofpOfertaProductoId=\"0\" rpsDescrip=\"VARIOS IVA 21%\" monMonedasId=\"0\" monCotiza=\"1\"/>"
                             "<File  ProductoID=\"0\" Cantidad=\"1\" PrecioU=\"10.25\" Dto=\"0\" PrecioConDto=\"10.25\" IVA=\"0\" "
                             "ImpIva=\"0\" PrecioUConIva=\"10.25\" STotalSinIVA=\"10.25\" TotalIva=\"0\" TOTAL=\"10.25\" "
                             "PrecioCompra=\"\" RentDeseada=\"\" Rec=\"0\" NroRec=\"2\" ofpOfertaProductoId=\"0\" "
                             "rpsDescrip=\"Caño 3,5 mts. &amp; codo &quot;A&quot;\" monMonedasId=\"0\" monCotiza=\"1\"/></ROOT>"))
        << q.getRenglonesToXML().toStdString();
}

TEST_F(Presupuestos, LineOperationsKeepTheRunningTotals)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 2); // cost 50 x 2, profit 30
    linea(q, 2, Currency(200), 1); // cost 150, profit 10
    EXPECT_EQ(q.dblMontoCompra, Currency(250));
    // dblPorcRent is the plain average of the lines' profits, not weighted by amount: (30 + 10) /
    // 2 = 20, although the two lines differ in cost.
    EXPECT_EQ(q.dblPorcRent, Currency(20));
    libre(q, QStringLiteral("  FLETE  "), Currency(50), 1); // counts in the divisor, adds no cost
    // The line without product brings a profit of 0 and counts as a line: 40 / 3 = 13.3333.
    EXPECT_EQ(q.dblPorcRent, C("13.3333"));
    EXPECT_EQ(q.dblMonto, Currency(450));
    EXPECT_EQ(q.rsProductos->at(2, q.rsProductos->fieldIndex(QStringLiteral("Descripcion"))).toString(), QStringLiteral("FLETE"));
    // A product nobody has adds nothing.
    linea(q, 999, Currency(10), 1);
    EXPECT_EQ(q.getProductosCount(), 3);
    // Removing the product 2 line: the profit average over the two lines left.
    q.rsProductos->Move(1);
    // delProducto takes the amounts of the current row off the totals and leaves the row in place.
    // It therefore runs after Move, which chooses the row, and before removeRow, after which the
    // amounts could no longer be read.
    q.delProducto();
    q.rsProductos->removeRow(1);
    // The lines left have profits of 30 and 0, hence 15; their subtotals are 200 and 50, hence
    // 250.
    EXPECT_EQ(q.dblPorcRent, Currency(15));
    EXPECT_EQ(q.dblMonto, Currency(250));
    // The salesman's minimum caps the list's profit.
    SessionSettings().MinimumProfit = Currency(25);
    linea(q, 1, Currency(100), 1);
    EXPECT_EQ(Currency::fromVariant(q.rsProductos->at(2, q.rsProductos->fieldIndex(QStringLiteral("RentDeseada")))), Currency(25));
    // Renumbering sorts by number, then product.
    q.rsProductos->setAt(0, 1, 9);
    // With false the rows are sorted and keep their numbers, so the row just numbered 9 moves to
    // the end and still reads 9. With true they are also numbered anew from 1, and the same last
    // row reads 3.
    q.reenumerarRenglones(false);
    EXPECT_EQ(q.rsProductos->at(2, 1).toInt(), 9);
    q.reenumerarRenglones(true);
    EXPECT_EQ(q.rsProductos->at(2, 1).toInt(), 3);
    EXPECT_EQ(q.getBookMark(), 3);
}

// A line changed to another product takes that product's unit cost, so that a later change of
// quantity costs the new product, not the old one (it kept the old product's unit cost).
TEST_F(Presupuestos, ALineChangedToAnotherProductTakesItsUnitCost)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 2); // cost 50 a unit
    // updateRenglon finds its line by this number, not by its position in the grid.
    const int nro = q.rsProductos->at(0, q.rsProductos->fieldIndex(QStringLiteral("Nro."))).toInt();
    Currency cotiz;
    q.updateRenglon(nro, 2, 3, Currency(200), {}, Currency(200), {}, Currency(21), Currency(42), Currency(242), Currency(600),
                    Currency(126), Currency(726), 1, {}, {}, 0, 0, QString(), 0, QString(), cotiz);
    // A reference to the quote's own recordset, not a copy, so the second update further down is
    // seen through it too.
    const Recordset& t = *q.rsProductos;
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("ID"))).toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("PrecioCompraUnitario")))), Currency(150));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("PrecioCompra")))), Currency(450));
    // The cost of the line replaces the former one in the total: 50 x 2 = 100 goes out and 150 x 3
    // = 450 comes in. Adding without taking out would give 550.
    EXPECT_EQ(q.dblMontoCompra, Currency(450));
    // The same line left on its product keeps its unit cost.
    q.updateRenglon(nro, 0, 1, Currency(200), {}, Currency(200), {}, Currency(21), Currency(42), Currency(242), Currency(200),
                    Currency(42), Currency(242), 1, {}, {}, 0, 0, QString(), 0, QString(), cotiz);
    // The second update passes 0 as the product, which leaves the line on product 2. The unit cost
    // has to stay 150, since the line cost is worked out again from it when the quantity changes.
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("PrecioCompraUnitario")))), Currency(150));
}

TEST_F(Presupuestos, SaveLoadAndEditKeepWhatTheEditDoesNotSend)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 2);
    libre(q, QStringLiteral("FLETE"), Currency(50), 1);
    // A quote may carry a customer name typed by hand. It is stored in the quote, and reading the
    // quote back gives that name in cliNombre in place of the one in the customer's record.
    const int id = guardar(q, 1, QStringLiteral("JUAN PEREZ"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsNombre FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toString(),
              QStringLiteral("JUAN PEREZ"));
    const Recordset cab = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoById"), {id});
    EXPECT_EQ(cab.at(0, cab.fieldIndex(QStringLiteral("cliNombre"))).toString(), QStringLiteral("JUAN PEREZ"));

    clsAppVentasPresupuesto r;
    // An id nobody has makes load answer false and leaves the object with id 0, so a caller cannot
    // mistake it for a loaded quote.
    EXPECT_FALSE(r.load(id + 1000));
    EXPECT_EQ(r.prsPresupuestoId, 0);
    ASSERT_TRUE(r.load(id));
    EXPECT_EQ(r.prsCliente, 1);
    EXPECT_EQ(r.prsVendedorId, 2);
    EXPECT_EQ(r.mavMotivoId, 0);
    EXPECT_EQ(r.prsFechaEntrega, QDate(2026, 12, 30));
    // The grid is prepared before setPedido fills it with the stored lines. The running totals are
    // built up again along the way: 200 + 50 = 250.
    r.IniciaGrillaProductos(nullptr, false);
    r.setPedido(id, 1);
    ASSERT_EQ(r.getProductosCount(), 2);
    EXPECT_EQ(r.rsProductos->at(1, r.rsProductos->fieldIndex(QStringLiteral("ID"))).toInt(), 0); // line without product
    EXPECT_EQ(r.rsProductos->at(1, r.rsProductos->fieldIndex(QStringLiteral("Codigo"))).toString().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(r.dblMonto, Currency(250));

    // An edit held for profitability, with another seller and name: those stay as stored, and
    // a flag the desk set is not touched.
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsPasoAutorizacion = 1 WHERE prsPresupuestoId = ?"), {id});
    // State 1 with a reason is what holds a quote for authorisation. Unlike state 2, a user's save
    // may set it.
    r.prsEstadoId = 1;
    r.mavMotivoId = 5;
    EXPECT_EQ(r.updatePresupuesto(id, QStringLiteral("otra"), r.dblMonto, {}, r.dblMonto, r.prsMontoIva, r.prsTotal, 2, 1,
                                  QStringLiteral("motivo"), QStringLiteral("OTRO"), 0),
              id);
    // The server compares the date with its own CURDATE(), so the check does not depend on how a
    // date arrives in the program. List 2 is taken from the edit, while the seller and the name
    // are the ones first saved.
    const Recordset e = TestDb::admin().query(
        QStringLiteral("SELECT prsEstadoId, mavMotivoId, prsVendedorId, prsNombre, prsLista, prsPasoAutorizacion, prsFecha = CURDATE() "
                       "FROM vel_presupuesto WHERE prsPresupuestoId = ?"),
        {id});
    EXPECT_EQ(e.at(0, 0).toInt(), 1);
    EXPECT_EQ(e.at(0, 1).toInt(), 5);
    EXPECT_EQ(e.at(0, 2).toInt(), 2);
    EXPECT_EQ(e.at(0, 3).toString(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(e.at(0, 4).toInt(), 2);
    EXPECT_EQ(e.at(0, 5).toInt(), 1);
    EXPECT_EQ(e.at(0, 6).toInt(), 1);
    // A log entry has two fields before the note, parted by " - ", and ends in a carriage return.
    // section(…, 2) takes everything from the third field on, so a note that itself contains " - "
    // would still come out whole.
    EXPECT_EQ(r.getLogsAutorizar(id).section(QStringLiteral(" - "), 2), QStringLiteral("motivo\r"));
    EXPECT_EQ(r.getLogsAutorizar(id + 1000), QString());
}

TEST_F(Presupuestos, SavesRefuseStatesTheDeskDecidesAndFreeLinesFromOtherUsers)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 1);
    q.prsEstadoId = 2;
    // The refusal comes as a code and also as a message to the user. The code tells which rule was
    // broken; the text is a general one.
    EXPECT_EQ(guardar(q), -3);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Error al cargar el presupuesto"));

    q.prsEstadoId = 0;
    libre(q, QStringLiteral("SIN PRODUCTO"), Currency(10), 1);
    TestDb::connectAs(QStringLiteral("qvt_pr_vend"), kClave);
    // Counted before the attempt, because the table already holds quotes from other tests. An
    // equal count afterwards shows that the refusal left no header behind without its lines.
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_presupuesto")).toInt();
    EXPECT_EQ(guardar(q), -4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_presupuesto")).toInt(), antes);
    // The same salesman stores a quote with product lines only (the line taken out as the window
    // takes it: its amounts leave the totals first).
    q.rsProductos->Move(1);
    q.delProducto();
    q.rsProductos->removeRow(1);
    const int id = guardar(q);
    EXPECT_GT(id, 0);
    // Entering quotes does not grant deleting, discarding or converting them.
    EXPECT_EQ(q.deletePresupuesto(id), -20);
    EXPECT_EQ(q.setPresupuestoToDescartado(id, QStringLiteral("x")), -20);
    // The conversion may refuse with any value that is not positive, so only the sign is checked
    // here, together with the absence of an order.
    EXPECT_LE(q.setPresupuestoToPedido(50, id, {}, 2, {}, {}, 1, 2, 1, 0), 0);
    EXPECT_EQ(ordenes(), 0);
    TestDb::connectAs(QStringLiteral("qvt_pr_nadie"), kClave);
    EXPECT_EQ(guardar(q), -20);
}

TEST_F(Presupuestos, LinesWithoutProductAreGivenProductsUnlessTheCostExceedsTheirPrice)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    libre(q, QStringLiteral("TORNILLOS"), Currency(150), 2); // subtotal 300
    libre(q, QStringLiteral("ARANDELAS"), Currency(10), 1);
    const int id = guardar(q);
    ASSERT_GT(id, 0);
    // True while the stored quote has at least one line without product. It stays true after one
    // of the two lines gets its product, and turns false only when none is left.
    EXPECT_TRUE(q.getQttyRenglonesSinProductos(id));
    q.IniciaGrillaRengloSinProductos(nullptr, id);
    ASSERT_EQ(q.rsRengSinProd->RecordCount(), 2);
    // Product 2 costs 150 each: 300 plus a minimum profit of 10 % exceeds the line's 300.
    q.rsRengSinProd->Move(0);
    q.addRenglonSinProducto(QStringLiteral("NOEXISTE"));
    // Column 5 of this grid holds the product chosen for the line. A code that does not exist
    // leaves it at 0, so the line still counts as one without product.
    EXPECT_EQ(q.rsRengSinProd->at(0, 5).toInt(), 0);
    q.addRenglonSinProducto(QStringLiteral("ZZ2"));
    // Two units at 150 cost 300, and with 10 % more 330, which is above the line's 300. Nothing is
    // stored and the answer is 0.
    EXPECT_EQ(q.setRenglonesSinProductos(1, Currency(10)), 0);
    EXPECT_TRUE(q.getQttyRenglonesSinProductos(id));
    // Product 1 (cost 50 each) fits; the second row, left without product, stays as it is.
    q.addRenglonSinProducto(QStringLiteral("ZZ1"));
    EXPECT_EQ(q.rsRengSinProd->at(0, 5).toInt(), 1);
    // Two units at 50 cost 100, and with 10 % more 110, well under 300. The stored rpsCosto is the
    // cost of the whole line, 100, not the unit cost.
    EXPECT_EQ(q.setRenglonesSinProductos(1, Currency(10)), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ? AND rpsProductoId = 1 "
                                    "AND rpsCosto = 100"),
                     {id})
                  .toInt(),
              1);
    EXPECT_TRUE(q.getQttyRenglonesSinProductos(id));
}

TEST_F(Presupuestos, ConversionStoresOneOrderWithCompoundedTaxesAndLinksBoth)
{
    sinOrdenes();
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(200), 2, Currency(10));
    const int id = guardar(q);
    ASSERT_GT(id, 0);
    const int orden = q.setPresupuestoToPedido(50, id, {}, 2, Currency(5), QStringLiteral("de presupuesto"), 1, 2, 1, 0);
    ASSERT_GT(orden, 0);
    EXPECT_EQ(estado(id), 5);
    // The link is kept on both sides, quote to order and order to quote, and each is checked since
    // one could be written without the other.
    EXPECT_EQ(scalar(QStringLiteral("SELECT odvOrdenVentaId FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), orden);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsPresupuestoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {orden}).toInt(), id);
    // 200 less 10 % less the bonus of 5 %: 171 a unit, 342 without taxes, 413.82 with 21 %.
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovTotal FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                                           {orden})),
              C("413.82"));
    // The bonus is counted once: in the lines that carry it, not again in the order's header,
    // and the printed order names no bonus beside lines already bonified.
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovBon FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {orden})),
              Currency(5));
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT CONCAT(odvBonif) FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {orden})),
              Currency());
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT odvMonto FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {orden})),
              C("413.82"));
    {
        // The inner braces end the life of this object before the second conversion is tried.
        const qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasOrdenDeVenta.rpt"), {{QStringLiteral("intPedidoId"), orden}});
        // value(0) gives an empty text when no printed line names the bonus, so the check below
        // fails and shows the print instead of reading past the list. simplified() folds the
        // column spacing, which leaves the amount after a single space.
        const QString bonif = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("Bonif")).value(0).simplified();
        EXPECT_TRUE(bonif.endsWith(QStringLiteral(" 0"))) << impreso.toStdString();
    }
    // Converting it again stores nothing and says why.
    messages.shown.clear();
    EXPECT_LE(q.setPresupuestoToPedido(50, id, {}, 2, {}, {}, 1, 2, 1, 0), 0);
    EXPECT_EQ(ordenes(), 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("El presupuesto ya fue transformado o descartado"));
    // A converted quote can be neither deleted nor discarded.
    EXPECT_EQ(q.deletePresupuesto(id), -1);
    EXPECT_EQ(q.setPresupuestoToDescartado(id, QStringLiteral("x")), -1);
}

TEST_F(Presupuestos, AFailureInsideTheConversionStoresNothing)
{
    sinOrdenes();
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 1);
    // The order is stored first and linked afterwards, so this state makes the second step fail
    // with the first one already done. That is the case in which a missing rollback would leave an
    // order without its quote.
    q.prsEstadoId = 1; // held for authorisation: the link refuses it after the order was stored
    const int id = guardar(q);
    ASSERT_GT(id, 0);
    EXPECT_LE(q.setPresupuestoToPedido(50, id, {}, 2, {}, {}, 1, 2, 1, 0), 0);
    EXPECT_EQ(ordenes(), 0);
    EXPECT_EQ(estado(id), 1);
    // Asked on the program's own connection, where the conversion ran. A transaction left open
    // there would take in every later statement, and they would be lost if it were rolled back.
    EXPECT_EQ(MainConnection().query(QStringLiteral("SELECT @@in_transaction")).at(0, 0).toInt(), 0);
}

TEST_F(Presupuestos, TwoWorkstationsConvertingOneQuoteMakeOneOrder)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 1);
    TestDb::setConnectionSettings(QStringLiteral("qvt_pr_admin"), kClave);
    // Copied before the threads start, so that both read the same settings and neither touches the
    // program's shared ones.
    const ConnectionSettingsType ajustes = ConnectionSettings();
    // One workstation's conversion written out: its own connection, an order stored inside a
    // transaction, then the link to the quote. The link's answer decides between commit and
    // rollback. An exception may not leave a std::thread, as it would end the program, so it
    // becomes -999, which the check below does not accept.
    auto intento = [&](int id, int* resultado) {
        try {
            Connection c;
            c.open(ajustes);
            c.executeStatement(QStringLiteral("START TRANSACTION"));
            const int orden = c.callRecordset(QStringLiteral("addVentaNotaPedido"),
                                              {2, 0, 50, QStringLiteral("20261230"), QStringLiteral("<ROOT></ROOT>"), QString(), 0,
                                               0, 0, 1, 1, 0, QString(), 0, 0, 0, 0, 0})
                                  .at(0, 0)
                                  .toInt();
            // The point where the two meet. The first to link gets a positive answer; the other
            // finds the quote already converted, gets -2 and rolls back the order it has just
            // stored.
            const Recordset rs = c.callRecordset(QStringLiteral("setVentasPresupuestoToPedido"), {id, orden});
            *resultado = rs.at(0, 0).toInt();
            c.executeStatement(*resultado > 0 ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        } catch (...) {
            *resultado = -999;
        }
    };
    // Which thread wins, and how closely they overlap, changes from run to run, so the race is
    // tried three times. A converted quote cannot be converted again, hence a new one each round.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        sinOrdenes();
        const int id = guardar(q);
        ASSERT_GT(id, 0);
        int a = 0, b = 0;
        // Each thread writes to its own int, and both are joined before a and b are read.
        std::thread t1(intento, id, &a), t2(intento, id, &b);
        t1.join();
        t2.join();
        EXPECT_TRUE((a > 0 && b == -2) || (b > 0 && a == -2)) << a << " " << b;
        // One order, not two: the loser's order has to disappear with its transaction.
        EXPECT_EQ(ordenes(), 1);
    }
}

TEST_F(Presupuestos, DiscardAndDeleteAnswerTheirCodes)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 1);
    const int id = guardar(q);
    EXPECT_EQ(q.setPresupuestoToDescartado(id, QStringLiteral("el cliente compró en otro lado")), 1);
    EXPECT_EQ(estado(id), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prsAnulada FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT plaNota FROM vel_presupuestolog WHERE prsPresupuestoId = ?"), {id}).toString(),
              QStringLiteral("el cliente compró en otro lado"));
    // A quote is discarded once; the second attempt answers -1. Deleting it is still allowed,
    // which is where a discarded quote differs from a converted one.
    EXPECT_EQ(q.setPresupuestoToDescartado(id, QString()), -1);
    EXPECT_EQ(q.deletePresupuesto(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(q.deletePresupuesto(id), -1);
}

TEST_F(Presupuestos, SearchesListPerModeOnlyWhatTheModeMayActOn)
{
    sinOrdenes();
    exec(QStringLiteral("DELETE FROM vel_presupuesto"));
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 1);
    QList<int> ids;
    // Six equal quotes, later told apart: 0 open, 1 held, 2 in state 2, 3 discarded, 4 converted,
    // and 5 for customer 51 in currency 1. The first five belong to customer 50 in currency 0.
    for (int i = 0; i < 6; ++i) ids << guardar(q, i == 5 ? 51 : 50);
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 1 WHERE prsPresupuestoId = ?"), {ids[1]});
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 2 WHERE prsPresupuestoId = ?"), {ids[2]});
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 4, prsAnulada = 1 WHERE prsPresupuestoId = ?"), {ids[3]});
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 5 WHERE prsPresupuestoId = ?"), {ids[4]});
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsMoneda = 1 WHERE prsPresupuestoId = ?"), {ids[5]});
    QTreeWidget lst;
    q.IniciaListaPresupuesto(&lst);
    EXPECT_EQ(lst.columnCount(), 8);
    // Runs one search and returns the quote ids it lists. The id is the second field, parted by
    // hyphens, of the data kept in the row's first column. The ids are sorted, so the order of the
    // list itself is not under test.
    auto listados = [&](int cliente, int accion, int moneda) {
        q.setGrillaBuscarUltimas(cliente, 300, accion, 0, moneda, &lst);
        QList<int> out;
        for (int i = 0; i < lst.topLevelItemCount(); ++i)
            out << lst.topLevelItem(i)->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1).toInt();
        std::sort(out.begin(), out.end());
        return out;
    };
    // These modes leave out the discarded and the converted quote, and the one in another
    // currency. Customer 0 means any customer.
    for (int accion : {2, 3, 5}) EXPECT_EQ(listados(0, accion, 0), (QList<int>{ids[0], ids[1], ids[2]})) << accion;
    // Conversion lists the held quote too, so that the search window can say why it waits.
    EXPECT_EQ(listados(-1, 7, 0), (QList<int>{ids[0], ids[1], ids[2]}));
    // These modes list a quote whatever its state, so all five of customer 50 appear.
    for (int accion : {4, 8}) EXPECT_EQ(listados(50, accion, 0), ids.mid(0, 5)) << accion;
    // The only quote of customer 51 is in currency 1, so asking for currency 0 finds nothing; the
    // next check asks for currency 1 and finds it.
    EXPECT_EQ(listados(51, 4, 0), QList<int>());
    EXPECT_EQ(listados(0, 4, 1), QList<int>{ids[5]});
    // The other searches take their own criteria first.
    q.setGrillaBuscarPorNumero(0, ids[1], ids[2], 4, 1, 0, &lst);
    // Both ends of the number range are included. The count also shows that a search replaces the
    // rows of the one before, as the same list is used throughout.
    EXPECT_EQ(lst.topLevelItemCount(), 2);
    q.setGrillaBuscarFechas(0, QDate::currentDate(), QDate::currentDate(), 4, 1, 0, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 5);
    q.setGrillaBuscarPorUsuario(0, QStringLiteral("qvt_pr_admin"), 4, 0, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 5);
    // The total with VAT, 100 plus 21 %, written with a decimal comma.
    EXPECT_EQ(lst.topLevelItem(0)->text(3), QStringLiteral("121,00"));
}

TEST_F(Presupuestos, CostReviewIsASupervisorsDecision)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 4); // cost 200, profit 30: limit 260, subtotal 400
    const int id = guardar(q);
    // The question is whether cost plus profit has passed the price: 200 raised by 30 % is 260,
    // below 400, so the answer is no.
    EXPECT_FALSE(q.getRentSuperadaByPreId(id));
    clsAppVentasPresupuesto r;
    r.IniciaGrillaProdModificarPrecios(nullptr, 0);
    EXPECT_EQ(r.rsProductos->RecordCount(), 0);
    EXPECT_EQ(r.getCostosToXML(), QStringLiteral("<ROOT></ROOT>"));
    r.IniciaGrillaProdModificarPrecios(nullptr, id);
    ASSERT_EQ(r.rsProductos->RecordCount(), 1);
    const Recordset& t = *r.rsProductos;
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Costo U")))), Currency(50));
    // The profit here is measured on the price: 400 - 200 is half of 400. The difference below it
    // is the limit less the subtotal, 260 - 400 = -140, negative while the price still covers the
    // limit.
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Rent.")))), Currency(50));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Diferencia")))), Currency(-140));
    r.rsProductos->setAt(0, t.fieldIndex(QStringLiteral("Costo")), QStringLiteral("1.234,5"));
    // A cost typed with a point for thousands and a comma for decimals has to reach the server as
    // 1234.5. Taken literally it would not be a number, or would be a different one.
    EXPECT_TRUE(r.getCostosToXML().contains(QStringLiteral("vCosto=\"1234.5\"/>")));
    exec(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 1 WHERE prsPresupuestoId = ?"), {id}); // held: costs may change
    TestDb::connectAs(QStringLiteral("qvt_pr_vend"), kClave);
    // The salesman's role is refused by the server even with the grid already open and filled; the
    // same call as supervisor goes through.
    EXPECT_EQ(r.updateRenglonesCostos().toInt(), -20);
    TestDb::connectAs(QStringLiteral("qvt_pr_admin"), kClave);
    EXPECT_EQ(r.updateRenglonesCostos().toInt(), 1);
    // 1234.5 raised by 30 % is 1604.85, so the subtotal of 400 is now below the limit.
    EXPECT_TRUE(q.getRentSuperadaByPreId(id)); // 400 no longer reaches 1234.5 raised by 30 %
}

TEST_F(Presupuestos, ImportReplacesOrAddsLinesPricedFromTheList)
{
    clsAppVentasPresupuesto origen;
    origen.IniciaGrillaProductos(nullptr, false);
    linea(origen, 1, Currency(90), 3, Currency(10));
    libre(origen, QStringLiteral("SIN PRODUCTO"), Currency(5), 1);
    const int id = guardar(origen);
    ASSERT_GT(id, 0);

    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 2, Currency(200), 1);
    // With the three flags off, the lines are added to those already there and priced anew: the
    // stored 90 less 10 % becomes the list's 100 without discount, and the numbering goes on from
    // the existing line.
    q.importarPresupuesto(id, 1, 50, false, false, false);
    ASSERT_EQ(q.getProductosCount(), 2); // the line without product is not imported
    const Recordset& t = *q.rsProductos;
    EXPECT_EQ(Currency::fromVariant(t.at(1, t.fieldIndex(QStringLiteral("PU")))), Currency(100));
    EXPECT_EQ(Currency::fromVariant(t.at(1, t.fieldIndex(QStringLiteral("Dto.")))), Currency());
    EXPECT_EQ(t.at(1, t.fieldIndex(QStringLiteral("Nro."))).toInt(), 2);
    // With the three flags on, the earlier lines are dropped and the stored price and discount are
    // kept: 90 less 10 % is 81, three make 243, and 21 % on top gives 294.03.
    q.importarPresupuesto(id, 1, 50, true, true, true);
    ASSERT_EQ(q.getProductosCount(), 1);
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("PU")))), Currency(90));
    EXPECT_EQ(q.dblMonto, C("243")); // 3 x 81
    EXPECT_EQ(q.prsTotal, C("294.03"));

    // A foreign-currency quote divides a dollar product's price by its rate.
    clsAppVentasPresupuesto m;
    // The currency is set before the grid and the totals per currency are prepared and before the
    // import, which needs it to convert the prices.
    m.prsMoneda = 1;
    m.IniciaGrillaProductos(nullptr, true);
    m.IniciaRSTotalesMonedas();
    clsAppVentasPresupuesto d;
    d.IniciaGrillaProductos(nullptr, false);
    linea(d, 12, Currency(1000), 1);
    const int idDolar = guardar(d);
    m.importarPresupuesto(idDolar, 1, 50, false, false, false);
    ASSERT_EQ(m.getProductosCount(), 1);
    // The list price of 1000 divided by the rate of 250.
    EXPECT_EQ(Currency::fromVariant(m.rsProductos->at(0, m.rsProductos->fieldIndex(QStringLiteral("PU")))), Currency(4));
    ASSERT_EQ(m.rsTotalMonedas->RecordCount(), 1);
    EXPECT_EQ(m.rsTotalMonedas->at(0, 0).toInt(), 1);
}

TEST_F(Presupuestos, RepricingKeepsAProductTheNewListLacksAndNamesIt)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 3, Currency(10));
    linea(q, 2, Currency(200), 1);
    // A surcharge put on the line by hand, so that the test can see the repricing clear it.
    q.rsProductos->setAt(0, q.rsProductos->fieldIndex(QStringLiteral("Rec.")), QVariant::fromValue(Currency(5)));
    // Returns the names of the products the new list does not have. Those lines keep their price
    // and profit; the caller gets the names so that it can tell the user.
    const QStringList faltan = q.cambiarLista(2);
    EXPECT_EQ(faltan, QStringList{QStringLiteral("VARIOS IVA 10,5%")});
    const Recordset& t = *q.rsProductos;
    // 120 less 10 %: 108 a unit, 324 for three, 392.04 with VAT; the surcharge is left out, and the
    // line shows it so (a "Rec." of 5 beside a price without it was stored and refused alike).
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("PU Con Dto.")))), Currency(108));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("TOTAL")))), C("392.04"));
    EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Rec.")))), Currency());
    // An empty answer means that the amounts of every line agree with one another, as a save
    // requires.
    EXPECT_EQ(renglonConIvaRechazado(t), QString());
    EXPECT_EQ(Currency::fromVariant(t.at(1, t.fieldIndex(QStringLiteral("PU")))), Currency(200));
    // 324 for the repriced line and 200 for the one that was kept. The cost does not depend on the
    // list: 50 x 3 + 150 = 300.
    EXPECT_EQ(q.dblMonto, Currency(524));
    EXPECT_EQ(q.dblPorcRent, Currency(15)); // 20 from list 2, 10 kept
    EXPECT_EQ(q.dblMontoCompra, Currency(300));
}

TEST_F(Presupuestos, EveryQuoteLayoutPrintsTheQuotesLines)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, Currency(100), 2);
    libre(q, QStringLiteral("FLETE"), Currency(50), 1);
    const int id = guardar(q, 1, QStringLiteral("JUAN PEREZ"));
    // Two rows are expected from each layout: the product and the line without product. A layout
    // that joined its lines to the products too strictly would lose the second.
    for (const char* f : {"rptVentasPresupuestoVenta.rpt", "rptVentasPresupuestoVentaDetallado.rpt", "rptVentasPresupuestoVentaResumido.rpt",
                          "rptVentasPresupuestoVentaDetalladoMoneda.rpt", "rptVentasPresupuestoVentaDetalladoDolar.rpt"})
        EXPECT_EQ(filasDelReporte(QLatin1String(f), id), 2) << f;

    // The seller's print gives each line's profit on its cost: two units costing 120 sold for 200
    // (cost 60, price 100) earn 66,67 %; a line without a cost shows none.
    exec(QStringLiteral("UPDATE vel_renglonpresupuesto SET rpsCosto = 120 WHERE prsPresupuestoId = ? AND rpsProductoId = 1"), {id});
    const qvtest::ShippedReports shipped;
    for (const char* f : {"rptVentasPresupuestoVenta.rpt", "rptVentasPresupuestoVentaAutorizar.rpt"}) {
        const QString impreso = qvtest::shippedReportText(QLatin1String(f), {{QStringLiteral("intPedidoId"), id}});
        const QStringList lineas = impreso.split(QLatin1Char('\n'));
        // The product's line is found by its cost, 120,00, which the update above put there. If
        // the cost is not printed, value(0) is an empty text and the next check fails.
        const QString producto = lineas.filter(QStringLiteral("120,00")).value(0);
        EXPECT_TRUE(producto.contains(QStringLiteral("66,67"))) << f << impreso.toStdString();
        EXPECT_FALSE(lineas.filter(QStringLiteral("FLETE")).value(0).contains(QStringLiteral(" 0 "))) << f;
    }
}

// Every printed quote names the customer's document by its kind: a DNI was printed as "CUIT:".
TEST_F(Presupuestos, EveryQuoteLayoutNamesTheCustomersDocumentByItsKind)
{
    exec(QStringLiteral("INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                        "VALUES (52, 'ANA DOCUMENTO', 5, 96, 1, 1, 1, 1, 1, 2)"));
    // The two customers differ in document kind, 96 and 80, and each has a number, so that the
    // layout has something to print beside the label.
    exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = '28123456' WHERE cliClienteId = 52"));
    exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = '30-71234567-1' WHERE cliClienteId = 50"));
    const qvtest::ShippedReports shipped;
    const struct {
        int cliente;
        const char* etiqueta;
        const char* otra;
    } casos[] = {{52, "DNI:", "CUIT:"}, {50, "CUIT:", "DNI:"}};
    // Both labels are checked in every print: the right one has to appear and the other must not,
    // which also catches a layout that prints the two.
    for (const auto& k : casos) {
        clsAppVentasPresupuesto q;
        q.IniciaGrillaProductos(nullptr, false);
        linea(q, 1, Currency(100), 1);
        const int id = guardar(q, k.cliente);
        ASSERT_GT(id, 0);
        for (const char* f : {"rptVentasPresupuestoVenta.rpt", "rptVentasPresupuestoVentaAutorizar.rpt", "rptVentasPresupuestoVentaDetallado.rpt",
                              "rptVentasPresupuestoVentaResumido.rpt", "rptVentasPresupuestoVentaDetalladoMoneda.rpt",
                              "rptVentasPresupuestoVentaDetalladoDolar.rpt"}) {
            const QString impreso = qvtest::shippedReportText(QLatin1String(f), {{QStringLiteral("intPedidoId"), id}});
            EXPECT_TRUE(impreso.contains(QLatin1String(k.etiqueta))) << f << impreso.toStdString();
            EXPECT_FALSE(impreso.contains(QLatin1String(k.otra))) << f << impreso.toStdString();
        }
    }
    // Customer 50 is shared by the whole suite, so its document number goes back to the column's
    // default.
    exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = DEFAULT(cliCuit) WHERE cliClienteId = 50"));
}

// A length quoted and converted: the quote's line and the order's are quantity times the price
// rounded once, 27,63 for 2,5 m at 11,05 (the quote stored 27,625 and the conversion kept four
// decimals).
TEST_F(Presupuestos, AFractionalLineIsStoredToTheCentInTheQuoteAndItsOrder)
{
    sinOrdenes();
    // Lets product 1 be sold by length. Otherwise it goes in whole units, and a quantity of 2.5
    // would not suit it.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 1"));
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    linea(q, 1, C("11.05"), 2.5);
    const int id = guardar(q);
    ASSERT_GT(id, 0);
    // CONCAT hands over the decimals as stored, four places, so a third decimal would show. 11.05
    // x 2.5 = 27.625 is rounded to 27.63; its 21 % is 5.8023, stored as 5.80; the total, 33.43, is
    // the sum of the two rounded amounts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(rpsSTotalSinIVA, ' ', rpsTotalIva, ' ', rpsTotal) FROM vel_renglonpresupuesto "
                                    "WHERE prsPresupuestoId = ?"), {id}).toString(),
              QStringLiteral("27.6300 5.8000 33.4300"));
    const int orden = q.setPresupuestoToPedido(50, id, {}, 2, {}, {}, 1, 2, 1, 0);
    // Put back before the ASSERT that follows, since a failed ASSERT leaves the test at once and
    // would leave the product sold by length for the tests after it.
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 0 WHERE prdProductoId = 1"));
    ASSERT_GT(orden, 0) << messages.said();
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovSubTotal FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                                           {orden})),
              C("27.63"));
}

TEST_F(Presupuestos, StoringAndConvertingTwoHundredLines)
{
    clsAppVentasPresupuesto q;
    q.IniciaGrillaProductos(nullptr, false);
    // Products 1 and 2 in turn, prices from 100 to 299 and quantities from 1 to 3, so the lines
    // are not all alike.
    for (int i = 0; i < 200; ++i) linea(q, 1 + i % 2, Currency(100 + i), 1 + i % 3);
    QElapsedTimer t;
    t.start();
    const int id = guardar(q);
    // The time is taken before the check, so that only the save is measured. The times are
    // recorded and printed, with no limit set on them: a slow machine does not fail the test.
    const qint64 guardado = t.elapsed();
    ASSERT_GT(id, 0);
    t.restart();
    const int orden = q.setPresupuestoToPedido(50, id, {}, 2, {}, {}, 1, 2, 1, 0);
    const qint64 conversion = t.elapsed();
    ASSERT_GT(orden, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {orden}).toInt(), 200);
    RecordProperty("guardado_ms", int(guardado));
    RecordProperty("conversion_ms", int(conversion));
    std::printf("presupuesto de 200 renglones: guardado %lld ms, conversión %lld ms\n", guardado, conversion);
}

} // namespace

// The line grids of the quote and the order: each amount and quantity cell refuses what its entry
// box refuses (letters, a minus sign), typed into the cell's editor, says why and keeps its value;
// a number is taken, a quantity under the product's rule (product 1 is sold in whole units).
TEST_F(Presupuestos, LineGridCellsRefuseWhatTheirBoxesRefuse)
{
    clsAppVentasPresupuesto q;
    clsAppVentasNotaPedido np;
    QTableView gq, gn, ge;
    q.IniciaGrillaProductos(&gq, false);
    np.IniciaGrillaProductos(&gn, 0);
    clsAppVentasNotaPedido especial;
    especial.IniciaGrillaProductosEspecial(&ge);
    // The grids name the same kind of column differently, PU or Precio U, Cant. or Cantidad, so
    // each brings its own list of cells to try.
    const struct {
        QTableView* grid;
        RecordsetPtr rs;
        QStringList columns;
    } grids[] = {{&gq, q.rsProductos, {"PU", "Dto.", "Rec.", "Cant."}},
                 {&gn, np.rsProductos, {"Precio U", "Dto.", "Rec.", "Cantidad"}},
                 {&ge, especial.rsProductos, {"Precio U", "Cantidad", "Dto."}}};
    for (const auto& g : grids) {
        QVariantList row;
        // Every cell starts at 1, a value that none of the refused texts would give, so a cell
        // still reading 1 has kept its value.
        for (int c = 0; c < g.rs->fieldCount(); ++c) row << QVariant(1);
        g.rs->appendRow(row);
        // The row went straight into the recordset, behind the model's back. Without the refresh
        // the view's model would not know of it and index(0, c) would not be a valid cell.
        qobject_cast<DocumentGridModel*>(g.grid->model())->refresh();
        g.grid->show();
        QAbstractItemModel* m = g.grid->model();
        for (const QString& col : g.columns) {
            const int c = g.rs->fieldIndex(col);
            ASSERT_GE(c, 0) << col.toStdString();
            const QModelIndex cell = m->index(0, c);
            for (const char* bad : {"2a", "-2", "abc", "1,2,3"}) {
                SCOPED_TRACE(col.toStdString() + " " + bad);
                // Cleared for each text, so that the message found below belongs to this refusal
                // and not to an earlier one.
                messages.shown.clear();
                // Through the cell's editor, as the clerk types it, and straight into the model.
                std::unique_ptr<QWidget> ed(g.grid->itemDelegate()->createEditor(g.grid->viewport(), QStyleOptionViewItem(), cell));
                auto* line = qobject_cast<QLineEdit*>(ed.get());
                ASSERT_NE(line, nullptr);
                line->setText(QString::fromLatin1(bad));
                g.grid->itemDelegate()->setModelData(line, m, cell);
                EXPECT_FALSE(m->setData(cell, QString::fromLatin1(bad)));
                // Lets pending events run before the checks, so that a message the refusal queued
                // rather than showed at once is counted.
                QApplication::processEvents();
                EXPECT_EQ(g.rs->at(0, c).toString(), QStringLiteral("1"));
                EXPECT_FALSE(messages.shown.empty());
            }
            messages.shown.clear();
            // The prefix covers both Cant. and Cantidad.
            const bool cantidad = col.startsWith(QLatin1String("Cant"));
            // The decimal comma is accepted in an amount, while a quantity of 2,5 is refused
            // because product 1 goes in whole units. The 2 that follows shows that the cell
            // refuses the fraction and not every change.
            EXPECT_EQ(m->setData(cell, QStringLiteral("2,5")), !cantidad) << col.toStdString();
            if (cantidad) EXPECT_TRUE(m->setData(cell, QStringLiteral("2"))) << col.toStdString();
        }
    }
}
