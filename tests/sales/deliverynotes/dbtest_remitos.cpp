// The delivery note against the server: pending orders loaded per letter, invoices issued in one
// transaction (chunks, instalments, sent quantities, stock), refusals that leave nothing stored,
// deletion with its refusals, numbering and the header loaded for printing.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"

#include <QElapsedTimer>
#include <array>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

using namespace qv;
using qvtest::TestDb;

namespace {

// Shorthand for reading one value from the server. A statement that finds no row should not be
// confused with a stored 0, because callers convert the result at once.
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs on the admin connection, not on the session that connectAs opens, so a test can still
// prepare rows while a restricted user is logged in, as the delivered quantity test does when it
// adds a role.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
// Turns a literal into an exact Currency, so comparisons carry no binary rounding. The tests write
// amounts both as "60.5" and as "171,01".
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
// Also used to read one integer column, such as tpfTipoFacturaId. toInt turns a NULL into 0, so an
// expected 0 does not tell a stored 0 from a NULL.
int count(const QString& sql, const QVariantList& a = {}) { return scalar(sql, a).toInt(); }

// The trigger in the failing invoice test spells this id out as the literal 50, so the two must
// change together.
constexpr int kCliente = 50; // a registered VAT payer: types 1 (A) and 4 (X)
constexpr int kOtroCliente = 51; // another registered one, for the letters of other firms

// An order of the customer with its lines: product, quantity, sent, unit price (net of discount).
int orden(const std::vector<std::tuple<int, double, double, double>>& lineas, int lista = 1, int vendedor = 1,
          int autorizada = 0, int cliente = kCliente)
{
    // NULLIF turns a 0 into NULL, so orden(lines, 3, 0) creates an order on price list 3 with no
    // seller, the case the seller lookup has to skip.
    exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea, "
                        "odvPasoAutorizacion) VALUES (?, NULLIF(?, 0), '2026-12-01', NULLIF(?, 0), 1, ?)"),
         {cliente, vendedor, lista, autorizada});
    // Reads the new key back as the highest id, which holds only while nobody else inserts orders
    // between the two statements.
    const int id = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    // Lines are stored in the order given, which decides how they are later cut into invoices. The
    // plain price and the discounted one are equal, and the price with VAT is 21 % more: 100 gives
    // 100, 100 and 121.
    for (const auto& [prod, cant, env, precio] : lineas)
        exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovCantidadEnvio, "
                            "rovPrecio, rovPRECIODTOBONIVA, rovPRECIOUIVA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, prod, cant, env, precio, precio, precio * 1.21});
    // Tests keep this id to ask enviado how much of the order counts as sent.
    return id;
}

// Stands for the window's widgets that the class reads: chosen orders, extra charges and
// instalments. The lists are real Qt widgets, so a QApplication must exist before one is built.
struct Ventana {
    QListWidget pedidos, cargos;
    QTreeWidget cuotas;
    Ventana()
    {
        // Needed for tests that choose several orders. In Qt's default single selection mode,
        // selecting the second item would clear the first, and only the last order would be
        // loaded.
        pedidos.setSelectionMode(QAbstractItemView::MultiSelection);
        cargos.setSelectionMode(QAbstractItemView::MultiSelection);
    }
    // Adds to the list and selects what it adds, without clearing earlier choices. A test that
    // wants a different set of orders therefore builds another Ventana.
    void elegir(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            // Passing the list as parent puts the item in it at once and gives the list ownership,
            // so nothing deletes the item here. It must be in the list before setSelected, which
            // does nothing on an item without a view.
            auto* it = new QListWidgetItem(QString::number(id), &pedidos);
            // The order id travels in the user role; the text is only what the list would display.
            it->setData(Qt::UserRole, id);
            it->setSelected(true);
        }
    }
};

// Loads the chosen orders as the window does: layout, lines, charges and totals.
int cargar(clsAppVentasRemito& o, Ventana& v, int tipo, int lista = 9, int cliente = kCliente)
{
    // The tables are laid out before any order is loaded, because setPedido needs fields to fill.
    // Running the layout again on the same object is what lets a second load replace the first.
    // The null grids mean the tables work without a visible widget.
    o.IniciaGrillaProductosPrevia(nullptr);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.IniciaGrillaTotales(nullptr);
    o.IniciaGrillaProductos(nullptr, cliente, &v.cargos, tipo);
    // This is the only call that receives lista, and the first test passes 4 and gets 2 back, so
    // the variable is lowered here to the smallest list among the chosen orders. The default of 9
    // starts above the lists 1 to 3 that the tests use.
    o.setPedido(cliente, &v.pedidos, lista, tipo);
    // Each charge is passed with its selected state, so an unselected one is reported too rather
    // than skipped.
    for (int k = 0; k < v.cargos.count(); ++k)
        o.updateCargosFijos(v.cargos.item(k)->data(Qt::UserRole).toInt(), v.cargos.item(k)->isSelected(), cliente);
    // The subtotals per letter come first and the final totals after them; the subtotal test reads
    // column 1 after this call and TOTAL after the next.
    o.updateTotalesRemito();
    o.updateTotales();
    return lista;
}

// Returns, as text, the id of the last invoice stored, or "0" when the save was refused or undone.
// One save may create several invoices, so tests that need them all take ultimaFactura before it
// and facturasDesde after it.
QString guardar(clsAppVentasRemito& o, Ventana& v, int modo = 0, int autorizado = 0, int cliente = kCliente)
{
    QString otros = o.getXMLOtrosCargos(&v.cargos);
    // The arguments are positional and several are plain integers, so keep their order when
    // changing the call. modo 0 is an ordinary delivery, while 3 and 4 are the stockpile modes.
    return o.addRemito(cliente, QDate(2026, 12, 17), Currency(), 1, 0, 2, C("150"), 1, otros, QStringLiteral("nota"), modo, 1,
                       &v.cuotas, autorizado, &v.cargos);
}

// Looks at depot 1 only, the one SetUp refills.
Currency stock(int prod) { return CCur(scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod})); }
// Adds up all the order's lines of the product, since an order may repeat one: lines of 1, 3 and 5
// units give 9 when fully sent.
Currency enviado(int orden, int prod)
{
    return CCur(scalar(QStringLiteral("SELECT SUM(rovCantidadEnvio) FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = ?"),
                       {orden, prod}));
}
// Counts the invoices of kCliente from the whole suite, not just the current test, so tests
// compare the count before and after a save.
int facturas() { return count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ?"), {kCliente}); }

// The database is reset once for the whole suite, so orders, invoices and notes pile up from one
// test to the next. SetUp restores only the login, some session settings, the lines per invoice
// and the stock of products 1 and 2; whatever else a test changes it must put back itself.
class Remitos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come first: the logins, roles and customers below are rows that a reset would
        // remove.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_rem_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('Remitos')"));
        // The role gets just these two menu entries. That lets qvt_rem_user invoice orders but not
        // delete an invoiced note, which the deletion test relies on.
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo IN ('mnVentasRemitoEditar', 'mnVentasRemitoCargar') AND r.rolNombre = 'Remitos'"));
        TestDb::createLogin(QStringLiteral("qvt_rem_user"), QStringLiteral("clave"), {QStringLiteral("Remitos")});
        // The angle brackets in the name test that characters special to XML survive: the
        // numbering test expects the loaded name to be exactly this text.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDireccion) "
                            "VALUES (?, 'FERRETERIA <SUR>', 1, 80, 2, 1, 2, 1, 1, 3, 'MITRE 10')"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'CORRALON OESTE', 1, 80, 2, 1, 2, 1, 1, 3)"),
             {kOtroCliente});
        // Splits the price of product 1 between the letters when an order is loaded as mixed: of
        // 100, 30 goes under A and 70 under X. Product 2 keeps 0 %, so its whole price goes under
        // X. Most expected amounts below depend on this pair.
        exec(QStringLiteral("UPDATE vel_productos SET prdPorc = 30 WHERE prdProductoId = 1"));
        // Price lists 2 and 3 must exist for the orders of the first test, which checks that the
        // smaller one wins.
        exec(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA 2'), (3, 'LISTA 3')"));
        // Two points of sale, so the numbering test can show that a number taken at one is still
        // free at the other.
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (21, 1, 'REMITOS', 1, 1, 1), (22, 2, 'REMITOS 2', 1, 1, 1)"));
    }
    void SetUp() override
    {
        // Every test starts as the administrator, even if the one before it ended logged in as a
        // restricted user.
        TestDb::connectAs(QStringLiteral("qvt_rem_admin"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 2;      // branch 1 skips the stock check
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        // Some tests lower this to 1 or 2 to force several invoices, so it goes back to 20 before
        // each one.
        exec(QStringLiteral("UPDATE vel_parametros SET parValor = '20' WHERE parNombre = 'CANT_RENG_FACTURA'"));
        // Inserts the rows the first time and overwrites them afterwards, so each test starts with
        // exactly 100 units of both products whatever the previous one delivered.
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 100) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    }
    // Collects the messages the class would show, so a refusal can be checked by its text.
    // GoogleTest builds a new fixture object per test, so the list starts empty each time.
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(Remitos, LoadingOrdersLaysOutLettersAndTakesWhatIsLeftToDeliver)
{
    const int a = orden({{1, 10, 4, 100}, {2, 3, 3, 50}}, 3, 0);       // the second line is fully sent
    // The second order has a seller and a lower list than the first, so the list and the seller
    // are each decided by comparing both orders.
    const int b = orden({{2, 5, 0, 20}}, 2, 1);
    Ventana v;
    v.elegir({a, b});
    clsAppVentasRemito o;
    EXPECT_EQ(cargar(o, v, 0, 4), 2);                                    // the smallest list of the orders
    EXPECT_EQ(o.getVendedorByNotasVentas(&v.pedidos), 1);                // the first order has no seller

    // A reference to the table in place now. The later load may replace that table, so the checks
    // after it go through o.DeliveryLinesTable again.
    const Recordset& rs = *o.DeliveryLinesTable;
    EXPECT_EQ(rs.fieldNames().mid(17),
              (QStringList{QStringLiteral("A"), QStringLiteral("precioA"), QStringLiteral("X"), QStringLiteral("precioX"),
                           QStringLiteral("Moneda")}));
    // Three order lines give two rows: the one already sent in full is left out.
    ASSERT_EQ(rs.RecordCount(), 2);
    auto f = [&](int r, const char* n) { return CStr(rs.at(r, rs.fieldIndex(QLatin1String(n)))); };
    // 10 ordered less 4 sent leaves 6, and that remainder is what both letters start with.
    EXPECT_EQ(CDbl(rs.at(0, rs.fieldIndex(QStringLiteral("Cant.")))), 6);
    EXPECT_EQ(f(0, "A"), QStringLiteral("6"));
    EXPECT_EQ(f(0, "precioA"), QStringLiteral("30,00"));                 // 30 % to every type but 4
    EXPECT_EQ(f(0, "precioX"), QStringLiteral("70,00"));
    EXPECT_EQ(f(1, "precioA"), QStringLiteral("0,00"));                  // product 2 splits 0 %
    EXPECT_EQ(f(1, "precioX"), QStringLiteral("20,00"));
    // One totals row for each letter laid out, A and X.
    EXPECT_EQ(o.InvoiceTypeTotalsTable->RecordCount(), 2);
    EXPECT_EQ(o.getTotalByTipo(QStringLiteral("X")), C("520"));         // 6 x 70 + 5 x 20

    // A second load replaces everything, typed lines included; one chosen type lays out one pair.
    o.addProductoFactura(kCliente, 1, QStringLiteral("ZZ1"), QStringLiteral("A MANO"), 1, 0, C("10"), {}, {}, C("10"), C("12.1"));
    // The two order lines plus the one typed by hand.
    EXPECT_EQ(o.getProductosCount(), 3);
    Ventana w;
    w.elegir({b});
    cargar(o, w, 1);
    EXPECT_EQ(o.getProductosCount(), 1);
    EXPECT_EQ(o.DeliveryLinesTable->fieldIndex(QStringLiteral("X")), -1);
    // Product 2 splits 0 %, yet its whole 20 now stands under A: with a single type chosen there
    // is no other letter to share the price with.
    EXPECT_EQ(CStr(o.DeliveryLinesTable->at(0, o.DeliveryLinesTable->fieldIndex(QStringLiteral("precioA")))), QStringLiteral("20,00"));
}

TEST_F(Remitos, SavingIssuesChunkedInvoicesWithTheirOwnInstalmentInOneTransaction)
{
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    // Five lines with quantities 1 to 5, products alternating, so the totals differ: product 1
    // adds 1 + 3 + 5 = 9 and product 2 adds 2 + 4 = 6.
    const int a = orden({{1, 1, 0, 10}, {2, 2, 0, 10}, {1, 3, 0, 10}, {2, 4, 0, 10}, {1, 5, 0, 10}});
    const int antes = facturas();
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    // Typed once, yet stored on every note the save creates: the last check of this test finds
    // three rows for three invoices.
    o.addDescripRemito(5, QStringLiteral("5  CAJAS"), 0);
    const QString id = guardar(o, v);
    ASSERT_NE(id, QStringLiteral("0"));
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text.toStdString());
    EXPECT_EQ(facturas() - antes, 3);                                    // 2 + 2 + 1 lines
    // The id returned belongs to the last chunk, the one with the fifth line alone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}), 1);
    // Each invoice has one instalment of its own total.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa f WHERE f.cliClienteId = ? AND "
                                   "(SELECT COUNT(*) FROM vel_cuotasventa c WHERE c.fvtFacturaVentaId = f.fvtFacturaVentaId) = 1 AND "
                                   "(SELECT SUM(c.cuvMonto) FROM vel_cuotasventa c WHERE c.fvtFacturaVentaId = f.fvtFacturaVentaId) = f.fvtTotal"),
                    {kCliente}),
              facturas());
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})), C("60.5")); // 5 x 10 + 21 %
    EXPECT_EQ(enviado(a, 1), Currency(9));
    EXPECT_EQ(enviado(a, 2), Currency(6));
    // 100 units less the 9 delivered across the three invoices.
    EXPECT_EQ(stock(1), Currency(91));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglondescripremito d JOIN vel_facturaventa f ON "
                                   "f.rmvRemitoVentaId = d.rmvRemitoVentaId WHERE f.cliClienteId = ?"), {kCliente}),
              3);
}

TEST_F(Remitos, ShortageOrFailingInvoiceLeavesNothingStored)
{
    // Neither line of product 1 exceeds the stock by itself, 60 and 50 against 100, so the
    // shortage appears only if the lines of one product are added up before checking.
    const int a = orden({{1, 60, 0, 10}, {1, 50, 0, 10}, {2, 1, 0, 10}}); // 110 of product 1 against 100
    const int antes = facturas();
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    EXPECT_EQ(guardar(o, v), QStringLiteral("0"));
    // One message for the product, not one per line. It must be an ASSERT because the next line
    // reads the first element.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("No tiene stock suficiente para el producto:\n")));
    EXPECT_EQ(facturas(), antes);

    // Enough stock, but the second invoice fails on the server: the first one goes too.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '1' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    // 500 covers the 110 units, so the stock check no longer stops the save and the failure has to
    // come from the trigger.
    exec(QStringLiteral("UPDATE vel_stock SET stoCantidad = 500 WHERE prdProductoId = 1"));
    // The trigger counts the customer's invoices before each insert. With antes = 7 the first
    // insert sees 7, not above 7, and passes; the second sees 8 and is rejected. That proves an
    // invoice already written in the same save is undone.
    TestDb::admin().executeStatement(QStringLiteral("CREATE OR REPLACE TRIGGER trg_test_remito BEFORE INSERT ON vel_facturaventa FOR EACH ROW "
                        "IF NEW.cliClienteId = 50 AND (SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = 50) > "
                        "@qvtAntes THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF"));
    messages.shown.clear();
    // A user variable belongs to one database session, so it is set on the connection that saves.
    // On any other connection it is NULL, the comparison is not true, and the trigger lets the
    // insert through.
    MainConnection().query(QStringLiteral("SET @qvtAntes = ?"), {antes});
    const QString r = guardar(o, v);
    // Dropped before the checks, so the rule does not reach the inserts of later tests.
    TestDb::admin().executeStatement(QStringLiteral("DROP TRIGGER trg_test_remito"));
    EXPECT_EQ(r, QStringLiteral("0"));
    EXPECT_EQ(facturas(), antes);
    // Sent quantities and stock are checked as well as the invoices, since the first invoice had
    // already passed when the second one failed.
    EXPECT_EQ(enviado(a, 1), Currency(0));
    EXPECT_EQ(stock(1), Currency(500));
    EXPECT_FALSE(messages.shown.empty());
}

// The new invoices of the customer, in the order they were stored.
static std::vector<int> facturasDesde(int desde)
{
    // Keys grow with each insert, so ordering by id gives the order of storing. Tests use that
    // order to know which letter was invoiced first.
    Recordset rs = TestDb::admin().query(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_facturaventa WHERE cliClienteId = ? AND "
                                                        "fvtFacturaVentaId > ? ORDER BY fvtFacturaVentaId"),
                                         {kCliente, desde});
    std::vector<int> out;
    for (int r = 0; r < rs.RecordCount(); ++r) out.push_back(rs.at(r, 0).toInt());
    return out;
}
// IFNULL gives 0 on an empty table, which still works as a lower bound for facturasDesde. The
// maximum covers all customers, while facturasDesde filters by kCliente.
static int ultimaFactura() { return scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt(); }

// The totals per letter add each line's amount as its invoice stores it. B: 2 at 100 less 10 %
// less 5 % (85,50; 103,46 with VAT): the invoice bills 206,92, whose amount without VAT is 171,01
// (171,00 before, 2 x 85,50, a cent off what the B invoice stores). X: 10,01 less 33,3 % is 6,68.
TEST_F(Remitos, SubtotalsPerLetterAreTheInvoicesAmounts)
{
    SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    clsAppVentasRemito o;
    o.IniciaGrillaTotales(nullptr);
    // A shortened line table built by hand, so the arithmetic is tested without loading an order.
    // The fixed fields come first because the rows are filled by position: 0 is the product, 4 the
    // discount and 5 the bonus.
    QStringList names = {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                         QStringLiteral("Precio"), QStringLiteral("Dto."), QStringLiteral("Bon."), QStringLiteral("Comision")};
    // Each letter adds its quantity field and its price field side by side, and a totals row that
    // ends with the invoice type id. Column 1 of that row, here 0, receives the subtotal.
    for (const auto& [id, l] : {std::pair{2, QStringLiteral("B")}, std::pair{4, QStringLiteral("X")}}) {
        names << l << clsAppVentasRemito::precioCol(l);
        o.InvoiceTypeTotalsTable->appendRow(std::vector<QVariant>{l, 0, 0, 0, 0, id});
    }
    // The table is held by a shared pointer, so the rows added below through rs are the ones the
    // object reads through DeliveryLinesTable.
    auto rs = std::make_shared<Recordset>();
    rs->open(names, std::vector<QMetaType>(size_t(names.size()), QMetaType::fromType<QVariant>()));
    o.DeliveryLinesTable = rs;
    // Product 1 (VAT 21 %): price, discount, bonus; quantity and price under B and X.
    auto linea = [&](const char* dto, const char* bon, QVariant b, const char* pb, QVariant x, const char* px) {
        std::vector<QVariant> row(size_t(rs->fieldCount()));
        row[0] = 1;
        row[4] = QVariant::fromValue(C(dto));
        row[5] = QVariant::fromValue(C(bon));
        // The row is appended with only the fixed fields filled, and the letters' fields are then
        // set by name, so the lambda does not depend on where each pair stands.
        rs->appendRow(std::move(row));
        const int r = rs->RecordCount() - 1;
        rs->setAt(r, rs->fieldIndex(QStringLiteral("B")), b);
        rs->setAt(r, rs->fieldIndex(QStringLiteral("precioB")), QString::fromLatin1(pb));
        rs->setAt(r, rs->fieldIndex(QStringLiteral("X")), x);
        rs->setAt(r, rs->fieldIndex(QStringLiteral("precioX")), QString::fromLatin1(px));
    };
    // The X price of 500 has quantity 0, so it must add nothing to X: only the second line makes
    // up the expected 6,68.
    linea("10", "5", 2, "100,00", 0, "500,00");
    linea("0", "33,3", 0, "0,00", 1, "10,01");
    o.updateTotalesRemito();
    EXPECT_EQ(CCur(o.InvoiceTypeTotalsTable->at(0, 1)), C("171,01"));
    EXPECT_EQ(CCur(o.InvoiceTypeTotalsTable->at(1, 1)), C("6,68"));
    // Sets the fixed charges to zero, so that TOTAL can be compared directly with the subtotal.
    o.setCeroCargoFijo();
    o.updateTotales();
    EXPECT_EQ(CStr(o.InvoiceTypeTotalsTable->at(0, o.InvoiceTypeTotalsTable->fieldIndex(QStringLiteral("TOTAL")))), QStringLiteral("171,01"));
    // The letter is found even with spaces around it.
    EXPECT_EQ(o.getTotalByTipo(QStringLiteral(" X ")), C("6,68"));
}

// Covers both stockpile modes on one fixture: the ordinary save, annulling and undoing it, a
// rollback when the second type fails, the link to an earlier sale, and a type left without goods.
// Later steps count on the state left by earlier ones, so their order matters.
TEST_F(Remitos, StockpileModesIssueOneInvoicePerTypeWithTheWholeAmountAndItsOwnGoods)
{
    // More goods lines than an invoice takes, and no stock of product 1: neither stops a stockpile.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    exec(QStringLiteral("UPDATE vel_stock SET stoCantidad = 0 WHERE prdProductoId = 1"));
    // The goods are worth 5 x 10 + 2 x 30 = 110 of product 1 and 20 of product 2. A takes 30 % of
    // 110, which is 33; X takes the other 77 plus 20, which is 97.
    const int a = orden({{1, 5, 0, 10}, {2, 1, 0, 20}, {1, 2, 0, 30}});
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 0);                                                     // "MIXTO": every line under A and X
    // Set after loading and before saving. The invoices bill this amount, not the value of the
    // goods: 1000 net and 1210 with 21 % VAT.
    o.curMontoAcopioSinIva = C("1000");
    o.curMontoAcopioConIva = C("1210");
    // Taken just before the save, so that only the invoices of this save are listed.
    const int desde = ultimaFactura();
    const QString id = guardar(o, v, 3);
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text.toStdString());
    const std::vector<int> nuevas = facturasDesde(desde);
    ASSERT_EQ(nuevas.size(), 2u);
    EXPECT_EQ(id, QString::number(nuevas[1]));
    // Per invoice: its type, the kind, the one stockpile line, its goods' count and value.
    auto resumen = [](int fac) {
        // Multiplying by 1e0 turns a decimal into a floating number, so 1000.0000 prints as 1000.
        // CONCAT_WS drops NULL arguments, so IFNULL puts a dash where an invoice has no linked
        // sale and the later parts keep their place. Lines with rfvAcopio 0 bill the amount, those
        // with 1 list the goods.
        return scalar(QStringLiteral(
                          "SELECT CONCAT_WS('|', f.tpfTipoFacturaId, f.fvtTipoAcopio, IFNULL(f.fvtAcopioFacturaId, '-'), "
                          "(SELECT CONCAT_WS(' ', r.prdProductoId, r.rfvCantidad * 1e0, r.rfvPrecioUnitario * 1e0, r.rfvTotal * 1e0) "
                          "   FROM vel_renglonfacventa r WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0), "
                          "(SELECT COUNT(*) FROM vel_renglonfacventa r WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 1), "
                          "(SELECT SUM(r.rfvCantidad * r.rfvPrecioUnitario) * 1e0 FROM vel_renglonfacventa r "
                          "  WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 1)) "
                          "FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = ?"),
                      {fac})
            .toString();
    };
    // A takes 30 % of product 1 (two lines) and nothing of product 2, which gets no line; X the rest.
    EXPECT_EQ(resumen(nuevas[0]), QStringLiteral("1|3|-|1 1 1000 1210|2|33"));
    // Type 4, kind 3, no linked sale, one unit at 1000, then three goods lines worth 97. The line
    // total stays at 1000 where A reached 1210.
    EXPECT_EQ(resumen(nuevas[1]), QStringLiteral("4|3|-|1 1 1000 1000|3|97")); // X carries no taxes
    EXPECT_EQ(stock(1), Currency(0));                                    // delivered later: nothing moves now
    // The orders are sold: their lines count as served, once, by the first letter's invoice (the
    // other letter's goods only charge their share), so they cannot be invoiced again. Annulling
    // that invoice gives the quantities back, and undoing the annulment takes them again.
    EXPECT_EQ(enviado(a, 1), Currency(7));
    EXPECT_EQ(enviado(a, 2), Currency(1));
    // Checks every line and not just the sums: none may be left with less sent than ordered.
    EXPECT_EQ(CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonordventa WHERE odvOrdenVentaId = ? "
                                         "AND rovCantidadEnvio < rovCantidad"),
                          {a})),
              0);
    // Read before annulling, so the quantity given back can be compared with what the A invoice
    // itself listed: 5 + 2 = 7.
    const Currency enA = CCur(scalar(QStringLiteral("SELECT SUM(rfvCantidad) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                                    "AND rfvAcopio = 1 AND prdProductoId = 1"),
                                     {nuevas[0]}));
    // The procedure answers with the invoice id when it has annulled it. The second argument is an
    // XML list, empty here.
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("anularVentasFactura"), {nuevas[0], QStringLiteral("<ROOT></ROOT>")}).at(0, 0)),
              nuevas[0]);
    EXPECT_EQ(enA, Currency(7));
    EXPECT_EQ(enviado(a, 1), Currency(0));
    // The reverse step must take back the same 7 units; a repeat that added them twice would show
    // as 14.
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("desAnularVentasFactura"), {nuevas[0], QStringLiteral("<ROOT></ROOT>")}).at(0, 0)),
              nuevas[0]);
    EXPECT_EQ(enviado(a, 1), Currency(7));

    // Fresh orders for the next saves.
    const int b = orden({{1, 5, 0, 10}, {2, 1, 0, 20}, {1, 2, 0, 30}});
    Ventana v4;
    v4.elegir({b});

    // The second type's stockpile invoice fails on the server: the first one goes too.
    messages.shown.clear();
    const int antes = facturas();
    // Rejects only stockpile invoices of type 4. Type 1 is written first and passes, so the save
    // has something to undo when the second type fails.
    TestDb::admin().executeStatement(QStringLiteral("CREATE OR REPLACE TRIGGER trg_test_acopio BEFORE INSERT ON vel_facturaventa FOR EACH ROW "
                        "IF NEW.tpfTipoFacturaId = 4 AND NEW.fvtTipoAcopio = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF"));
    cargar(o, v4, 0);
    // With no lines loaded the save would also give "0", and the checks after it would prove
    // nothing about the rollback.
    ASSERT_GT(o.getProductosCount(), 0);
    const QString r = guardar(o, v4, 3);
    TestDb::admin().executeStatement(QStringLiteral("DROP TRIGGER trg_test_acopio"));
    EXPECT_EQ(r, QStringLiteral("0"));
    EXPECT_EQ(facturas(), antes);
    EXPECT_EQ(enviado(b, 1), Currency(0));
    EXPECT_FALSE(messages.shown.empty());
    messages.shown.clear();

    // Mode 4, by a user who only invoices orders: each invoice is marked against the customer's
    // stockpile sale without invoice.
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, ndvInterna, sucSucursalId) "
                        "VALUES ('2026-12-01', ?, 1, 500, 1, 1)"),
         {kCliente});
    // Selecting MAX(ndvNotaDebitoId) ties this row to the debit note inserted just above. The row
    // stands for a stockpile sale of kind 4 made without an invoice.
    exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, ndvNotaDebitoId, fvtTipo, fvtTipoAcopio, "
                        "sucSucursalId) SELECT ?, '2026-12-01', 1, MAX(ndvNotaDebitoId), 1, 4, 1 FROM vel_notadebitoventa"),
         {kCliente});
    // Serves twice: as the id the new invoices must point to, and as the lower bound for listing
    // them.
    const int sinFactura = ultimaFactura();
    TestDb::connectAs(QStringLiteral("qvt_rem_user"), QStringLiteral("clave"));
    cargar(o, v4, 0);
    o.curMontoAcopioSinIva = C("1000");
    // Deliberately equal to the net amount. The A invoice must still come to 1210, so its total is
    // worked out from the line's VAT and not taken from this field.
    o.curMontoAcopioConIva = C("1000");
    const QString id4 = guardar(o, v4, 4);
    const std::vector<int> marcadas = facturasDesde(sinFactura);
    ASSERT_EQ(marcadas.size(), 2u);
    EXPECT_EQ(id4, QString::number(marcadas[1]));
    // (the amount's line carries its product's VAT on A, whatever total the panel was left with)
    EXPECT_EQ(resumen(marcadas[0]), QStringLiteral("1|4|%1|1 1 1000 1210|2|33").arg(sinFactura));
    // Both letters carry the same linked sale; only the type, the tax and the share of the goods
    // differ.
    EXPECT_EQ(resumen(marcadas[1]), QStringLiteral("4|4|%1|1 1 1000 1000|3|97").arg(sinFactura));
    // The failed save left order b untouched, so this one could still serve its 5 + 2 units.
    EXPECT_EQ(enviado(b, 1), Currency(7));
    TestDb::connectAs(QStringLiteral("qvt_rem_admin"), QStringLiteral("clave"));

    // A type with nothing under its letter makes no stockpile invoice.
    Ventana w;
    w.elegir({orden({{2, 1, 0, 20}})});
    cargar(o, w, 1);
    const int desdeA = ultimaFactura();
    // Sets the only line's quantity under A to zero after loading, which leaves the chosen type
    // with no goods although the order itself still has some pending.
    o.DeliveryLinesTable->setAt(0, o.DeliveryLinesTable->fieldIndex(QStringLiteral("A")), 0);
    EXPECT_EQ(guardar(o, w, 3), QStringLiteral("0"));
    EXPECT_TRUE(facturasDesde(desdeA).empty());
}

// A firm that issues C (a monotributista) or M (a registered firm the agency assigned M) invoices
// its orders through the delivery note under that letter, priced by the type's VAT-per-line flag
// with only the taxes it carries: C has none (the net price is the price), M adds its VAT as B does.
TEST_F(Remitos, EveryLetterTheFirmIssuesIsInvoicedByItsTypesFlag)
{
    // Changes the firm's own VAT condition and its M flag through the stored procedure, which
    // answers with the condition it has set. These settings belong to the whole database, so the
    // last line of the test puts them back.
    auto firma = [](int condicion, int emiteM) {
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {condicion, emiteM}).at(0, 0).toInt(), condicion);
    };
    // Two units at 100 make 200 net. C stores 200 with no tax row, while M adds 42 of VAT for a
    // total of 242 and one tax row.
    const struct Caso {
        int condicion, emiteM, tipo;
        const char* letras; // the letter the worksheet lays out for the chosen type
        const char* total;
        int impuestos;      // tax rows stored with the invoice
    } casos[] = {{6, 0, 3, "C", "200", 0}, {1, 1, 5, "M", "242", 1}};
    for (const Caso& k : casos) {
        // Adds the invoice type to any failure message, since both cases run through the same
        // checks.
        SCOPED_TRACE(k.tipo);
        firma(k.condicion, k.emiteM);
        // Uses the second customer, so these invoices stay out of facturas() and facturasDesde,
        // which look only at kCliente.
        const int a = orden({{1, 2, 0, 100}}, 1, 1, 0, kOtroCliente);
        Ventana v;
        v.elegir({a});
        clsAppVentasRemito o;
        cargar(o, v, k.tipo, 9, kOtroCliente);
        // The registered customer receives the firm's letter, and A no longer.
        for (const QString& l : QString::fromLatin1(k.letras).split(QLatin1Char('|')))
            EXPECT_GE(o.DeliveryLinesTable->fieldIndex(l), 0) << l.toStdString();
        // fieldIndex gives a negative number for a field that does not exist.
        EXPECT_LT(o.DeliveryLinesTable->fieldIndex(QStringLiteral("A")), 0);
        const QString id = guardar(o, v, 0, 0, kOtroCliente);
        ASSERT_NE(id, QStringLiteral("0")) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(count(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), k.tipo);
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})), C(k.total));
        // The single instalment must follow the total of the letter, 200 or 242, and not the net
        // price.
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT cuvMonto FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id})), C(k.total));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventaimpuesto WHERE fvtFacturaVentaId = ? AND ifvTotal <> 0"), {id}),
                  k.impuestos);
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(rfvCantidad) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id})), C("2"));
        EXPECT_EQ(enviado(a, 1), Currency(2));
        // Empties the list because the next case again expects no message at all.
        messages.shown.clear();
    }
    // Back to condition 1 without M, the state in which the other tests get A and X for this kind
    // of customer.
    firma(1, 0);
}

// The invoice is stored as authorised when its order is. The same tick is passed in both halves,
// and only the second order carries the flag, so the tick alone is not enough.
TEST_F(Remitos, AuthorisationComesFromTheOrders)
{
    const int a = orden({{1, 1, 0, 10}}, 1, 1, 0);
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    // The fourth argument is the tick and the third the mode; the order behind this save has the
    // flag at 0.
    const QString id = guardar(o, v, 0, 1);                              // "Autorizadas" ticked
    ASSERT_NE(id, QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT fvtPasoAutorizacion FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 0);
    const int b = orden({{1, 1, 0, 10}}, 1, 1, 1);
    Ventana w;
    w.elegir({b});
    cargar(o, w, 1);
    const QString id2 = guardar(o, w, 0, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT fvtPasoAutorizacion FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id2}), 1);
}

TEST_F(Remitos, DeletionRefusesPrintedOrInvoicedNotesAndGivesQuantitiesBack)
{
    // One quantity has decimals, to check that it keeps its fraction in the XML and returns in
    // full on deletion.
    const int a = orden({{1, 4, 0, 10}, {2, 2.5, 0, 10}});
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    const QString id = guardar(o, v);
    ASSERT_NE(id, QStringLiteral("0"));
    // The note is reached through its invoice, because the save returns the invoice id.
    const int remito = scalar(QStringLiteral("SELECT rmvRemitoVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt();
    // Quantities are written with a point and no trailing zeros, whatever number format the
    // session uses: 2.5 and not 2,50.
    EXPECT_EQ(o.getRenglonesRemitosXML(remito),
              QStringLiteral("<ROOT><File  vrrcCantidad=\"4\" vprdProductoId=\"1\" /><File  vrrcCantidad=\"2.5\" vprdProductoId=\"2\" /></ROOT>"));
    // An id with no lines gives an empty root element, which is still well formed XML.
    EXPECT_EQ(o.getRenglonesRemitosXML(999999), QStringLiteral("<ROOT></ROOT>"));

    // The result tells the reason: -2 for an invoiced note, -1 for one printed or numbered, and
    // the note's id when it has been deleted. The second argument asks to skip the check for an
    // invoice.
    EXPECT_EQ(o.deleteRemito(remito, 0), -2);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede eliminar este remito, El remito posee una factura"));
    // The skip flag grants nothing to a caller without the deletion of invoiced notes.
    TestDb::connectAs(QStringLiteral("qvt_rem_user"), QStringLiteral("clave"));
    EXPECT_EQ(o.deleteRemito(remito, 1), -2);
    TestDb::connectAs(QStringLiteral("qvt_rem_admin"), QStringLiteral("clave"));

    exec(QStringLiteral("UPDATE vel_remitoventa SET rmvFechaImpresion = NOW() WHERE rmvRemitoVentaId = ?"), {remito});
    // The skip flag covers only the invoice, so a printed note is refused even to the
    // administrator.
    EXPECT_EQ(o.deleteRemito(remito, 1), -1);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede eliminar este remito, El remito ya fue impreso"));
    // Clears the printing date again, so the deletion below is not stopped by it.
    exec(QStringLiteral("UPDATE vel_remitoventa SET rmvFechaImpresion = NULL WHERE rmvRemitoVentaId = ?"), {remito});

    // The state before deleting: 4 of the 100 units have left. Without this check, the 100
    // expected afterwards could also mean that nothing had ever moved.
    EXPECT_EQ(stock(1), Currency(96));
    EXPECT_EQ(o.deleteRemito(remito, 1), remito);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {remito}), 0);
    EXPECT_EQ(enviado(a, 1), Currency(0));
    EXPECT_EQ(enviado(a, 2), Currency(0));
    EXPECT_EQ(stock(1), Currency(100));
    // Only the note goes; its invoice stays stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), 1);
}

TEST_F(Remitos, NumberingProposesStoresAndRefusesANumberInUse)
{
    // Two lines, so that the printing lists and the reports of this note have more than one row to
    // show.
    const int a = orden({{1, 1, 0, 10}, {2, 1, 0, 10}});
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    const QString id = guardar(o, v);
    const int r1 = scalar(QStringLiteral("SELECT rmvRemitoVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt();
    const int b = orden({{1, 1, 0, 10}});
    Ventana w;
    w.elegir({b});
    cargar(o, w, 1);
    const QString id2 = guardar(o, w);
    const int r2 = scalar(QStringLiteral("SELECT rmvRemitoVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id2}).toInt();

    // The proposed number comes back as text and is converted before it is compared or stored.
    const qint64 propuesto = o.getNroFactura(5, 21, r1).toLongLong();
    EXPECT_EQ(o.getNroFactura(5, 21, r1).toLongLong(), propuesto);      // proposing takes nothing
    // Storing is what takes the number. The call answers with the note's id, and the next proposal
    // for the same point of sale moves up by one.
    EXPECT_EQ(o.setNroFactura(r1, 21, double(propuesto)), r1);
    EXPECT_EQ(o.getNroFactura(5, 21, r2).toLongLong(), propuesto + 1);
    messages.shown.clear();
    // The refusal is a return value of -1 plus one message, not an exception, and r2 remains
    // without a number for the next call.
    EXPECT_EQ(o.setNroFactura(r2, 21, double(propuesto)), -1);           // used at that point of sale
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(o.setNroFactura(r2, 22, double(propuesto)), r2);           // another point of sale may

    // A fresh object, so the fields checked below can only come from load and not from the earlier
    // save.
    clsAppVentasRemito p;
    p.load(r1);
    EXPECT_EQ(p.NombreCliProv, QStringLiteral("FERRETERIA <SUR>"));
    EXPECT_EQ(p.CuitCliProv, QStringLiteral("0"));
    EXPECT_EQ(p.rmvNroFactura, propuesto);
    EXPECT_EQ(p.tpfTipoFacturaId, 1);
    EXPECT_EQ(p.strFacturas, QStringLiteral(" - A 0"));
    // Loading also fills the list that renglonesRemitoFiscal returns, a free function and not a
    // member of p. The two goods lines are followed by a third that the order did not have, and
    // the size is asserted because index 2 is read next.
    ASSERT_EQ(renglonesRemitoFiscal().size(), 3u);
    EXPECT_EQ(renglonesRemitoFiscal()[2].prdNombre, QStringLiteral("VARIOS IVA 10,5%"));
    EXPECT_EQ(renglonesRemitoFiscal()[2].rrvCantidad, Currency(1));
    // A numbered note cannot be deleted.
    EXPECT_EQ(p.deleteRemito(r1, 1), -1);

    // Its reports: the lines, the package lines, the stockpile form.
    o.IniciaGrillaDetalleRemito(nullptr);
    // Kept in a named variable so that it lives until the end of the test, around all the report
    // checks.
    qvtest::ShippedReports shipped;
    qvtest::expectReportOpens(QStringLiteral("rptVentasRemito.rpt"), {{QStringLiteral("intPedidoId"), r1}}, QString(), 2);
    qvtest::expectReportOpens(QStringLiteral("rptVentasRemitoAcopio.rpt"), {{QStringLiteral("intPedidoId"), r1}}, QString(), 2);
    qvtest::expectReportOpens(QStringLiteral("rptVentasRemitoDescrip.rpt"), {{QStringLiteral("intPedidoId"), r1}}, QString(), -1);
    // No package lines were typed for this note, unlike in the chunked save test.
    EXPECT_EQ(p.getQttyRengDesc(r1), 0);
}

TEST_F(Remitos, TwoInvoiceSplitWritesWhatFitsAndTellsWhatWaits)
{
    // A limit of 2 lines per invoice is what the counts in the second table are built around.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '2' WHERE parNombre = 'CANT_RENG_FACTURA'"));
    // Cells are stored as text, the way a grid holds typed values, so "2,5" also tests reading a
    // decimal comma. The column positions are 0 ID, 1 Sel, 2 available and 3 for the second
    // invoice.
    auto tabla = [](const std::vector<std::array<const char*, 4>>& filas) {
        Recordset rs;
        const QMetaType t = QMetaType::fromType<QVariant>();
        rs.open({QStringLiteral("ID"), QStringLiteral("Sel"), QStringLiteral("Cant. Disponible"), QStringLiteral("Cant. Cta B")},
                {t, t, t, t});
        for (const auto& f : filas)
            rs.appendRow(std::vector<QVariant>{QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]),
                                               QString::fromLatin1(f[3])});
        return rs;
    };
    // The two lists are paired by position: the third attribute, ctaB, takes its value from the
    // third column, "Cant. Cta B".
    const QStringList atributos{QStringLiteral("id"), QStringLiteral("cant"), QStringLiteral("ctaB")};
    const QStringList columnas{QStringLiteral("ID"), QStringLiteral("Cant. Disponible"), QStringLiteral("Cant. Cta B")};
    clsAppVentasRemito o;
    // Everything fits: no message.
    Recordset entra = tabla({{"1", "1", "5", "0"}, {"2", "1", "3", "3"}});
    // The first row counts only for the first invoice, 5 - 0. The second counts only for the
    // second, since 3 - 3 leaves nothing for the first. Each invoice has one line, within its
    // limit of 2.
    EXPECT_EQ(o.GeneraXML(entra, atributos, columnas, QStringLiteral("Sel")),
              QStringLiteral("<ROOT><File id=\"1\" cant=\"5\" ctaB=\"0\"/><File id=\"2\" cant=\"3\" ctaB=\"3\"/></ROOT>"));
    EXPECT_TRUE(messages.shown.empty());

    // Two lines per invoice: a line over the first invoice's limit keeps only its second part;
    // once both invoices are over, the list stops and the rows after it wait untouched.
    Recordset rs = tabla({{"1", "1", "5", "0"},       // first invoice: 1
                          {"2", "0", "1", "0"},       // not chosen
                          {"3", "1", "2,5", "2,5"},   // second: 1
                          {"4", "1", "4", "1"},       // both: 2 and 2
                          {"5", "1", "3", "0"},       // first: 3, nothing left for this note
                          {"6", "1", "6", "6"},       // second: 3, both over: stop
                          {"7", "1", "2", "1"},
                          {"8", "1", "9", "0"}});
    // A row's first part is the available quantity less the "Cta B" one. Rows 1 and 4 fill the
    // first invoice, rows 3 and 4 the second. Row 5 would be a third line for the first, so it is
    // dropped; row 6 would be a third for the second, and with both over the limit the loop ends.
    EXPECT_EQ(o.GeneraXML(rs, atributos, columnas, QStringLiteral("Sel")),
              QStringLiteral("<ROOT><File id=\"1\" cant=\"5\" ctaB=\"0\"/><File id=\"3\" cant=\"2.5\" ctaB=\"2.5\"/>"
                             "<File id=\"4\" cant=\"4\" ctaB=\"1\"/></ROOT>"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Quedaron artículos pendientes para este pedido, genere un nuevo remito"));
    // GeneraXML changes the table it is given: quantities that did not fit become 0. The indexes
    // start at 0, so row 4 here is the one with ID 5.
    EXPECT_EQ(CDbl(rs.at(4, 2)), 0);
    EXPECT_EQ(CDbl(rs.at(5, 2)), 0);
    EXPECT_EQ(CDbl(rs.at(5, 3)), 0);
    EXPECT_EQ(CStr(rs.at(6, 2)), QStringLiteral("2"));                 // after the stop: untouched
    // Counts rows with something available whether chosen or not: IDs 1, 2, 3, 4, 7 and 8.
    EXPECT_EQ(o.getCountDisponible(rs), 6);                            // all but rows 5 and 6

    // The letters as currency fields after the lines' own, their rows kept; updRemito does nothing.
    o.IniciaGrillaProductosPrevia(nullptr);
    // A recognisable row of sevens, so the check after the call can tell that existing rows are
    // kept when fields are added.
    o.DeliveryLinesTable->appendRow(std::vector<QVariant>(size_t(o.DeliveryLinesTable->fieldCount()), QVariant(7)));
    const int campos = o.DeliveryLinesTable->fieldCount();
    o.setGrillaTipoDoc(nullptr, kCliente);
    const Recordset& l = *o.DeliveryLinesTable;
    ASSERT_EQ(l.fieldCount(), campos + 2);
    // Compared after trimming, because spaces around the field name are not what this check is
    // about.
    EXPECT_EQ(l.fieldName(campos).trimmed(), QStringLiteral("A"));
    EXPECT_EQ(l.fieldName(campos + 1).trimmed(), QStringLiteral("X"));
    EXPECT_EQ(l.fieldType(campos), QMetaType::fromType<Currency>());
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.at(0, 0).toInt(), 7);
    EXPECT_FALSE(o.updRemito(kCliente, 1, 2, QDate(2026, 12, 17), Currency(), Currency()).isValid());
}

TEST_F(Remitos, OrderLineDeliveredAndAnInvoicesLaterNotes)
{
    const int a = orden({{1, 4, 0, 10}});
    // The highest line id of the order, which has just one line.
    const int linea = scalar(QStringLiteral("SELECT MAX(rovRenglonOrdVentaId) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {a}).toInt();
    clsAppVentasRemito o;
    TestDb::connectAs(QStringLiteral("qvt_rem_user"), QStringLiteral("clave"));
    o.updateRenglonNotaPedido(linea, C("2.5"));
    EXPECT_EQ(enviado(a, 1), C("2.5"));
    // 4.5 is above the 4 ordered. The refusal arrives as an Error exception, unlike the codes and
    // messages of the deletion and numbering calls.
    EXPECT_THROW(o.updateRenglonNotaPedido(linea, C("4.5")), Error);     // more than ordered
    EXPECT_THROW(o.updateRenglonNotaPedido(999999, C("1")), Error);      // no such line
    EXPECT_EQ(enviado(a, 1), C("2.5"));
    // Creates the role only if no earlier step did. It is given no menu entries here, unlike the
    // role of qvt_rem_user.
    exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) SELECT 'Consultas' FROM DUAL WHERE NOT EXISTS "
                        "(SELECT 1 FROM vel_roles WHERE rolNombre = 'Consultas')"));
    TestDb::createLogin(QStringLiteral("qvt_rem_consulta"), QStringLiteral("clave"), {QStringLiteral("Consultas")});
    TestDb::connectAs(QStringLiteral("qvt_rem_consulta"), QStringLiteral("clave"));
    EXPECT_THROW(o.updateRenglonNotaPedido(linea, C("1")), Error);      // without the order invoicing
    // The quantity is still 2.5 after all three refused calls, so none of them wrote before
    // failing.
    EXPECT_EQ(enviado(a, 1), C("2.5"));
    TestDb::connectAs(QStringLiteral("qvt_rem_admin"), QStringLiteral("clave"));

    // The note a delivery against the invoice replaces: its own note while unprinted, never a later one.
    Ventana v;
    v.elegir({orden({{2, 1, 0, 10}})});
    cargar(o, v, 1);
    const QString id = guardar(o, v);
    ASSERT_NE(id, QStringLiteral("0"));
    // Asks the server again on each call, so the same lambda shows how the answer changes as notes
    // are added and printed.
    auto notas = [&] {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosToDeleteByFacID"), {id.toInt()});
        QList<int> out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.at(r, rs.fieldIndex(QStringLiteral("rmvRemitoVentaId"))).toInt();
        return out;
    };
    const int propia = scalar(QStringLiteral("SELECT rmvRemitoVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id.toInt()}).toInt();
    EXPECT_EQ(notas(), QList<int>{propia});
    // A second note that points to the same invoice but is not the one the invoice itself refers
    // to.
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, tpfTipoFacturaId, sucSucursalId, fvtFacturaVentaId) "
                        "VALUES (CURDATE(), 17, ?, 1, 1, ?)"),
         {kCliente, id.toInt()});
    EXPECT_EQ(notas(), QList<int>{propia});
    // Once the invoice's own note is printed, nothing is offered. The later note is still
    // unprinted, which shows that it does not take the other's place.
    exec(QStringLiteral("UPDATE vel_remitoventa SET rmvFechaImpresion = NOW() WHERE rmvRemitoVentaId = ?"), {propia});
    EXPECT_TRUE(notas().isEmpty());
}

TEST_F(Remitos, FiveHundredLinesMakeTwentyFiveInvoicesOfTwenty)
{
    // The order needs 500 units of each product, more than the 100 that SetUp leaves.
    exec(QStringLiteral("UPDATE vel_stock SET stoCantidad = 100000 WHERE depDepositoId = 1"));
    exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvListaPreciosId, odvSucCrea) "
                        "VALUES (?, 1, '2026-12-01', 1, 1)"),
         {kCliente});
    const int a = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    // seq_1_to_500 is a virtual table of MariaDB's Sequence engine, which gives the 500 lines in
    // one statement. 1 + seq % 2 alternates the products, 250 lines each.
    exec(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, rovPRECIODTOBONIVA, "
                        "rovPRECIOUIVA) SELECT ?, 1 + seq % 2, 2, 10, 10, 12.1 FROM seq_1_to_500"),
         {a});
    const int antes = facturas();
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 1);
    ASSERT_EQ(o.getProductosCount(), 500);
    // Only the save is timed, not the loading. The figure is printed for information and no limit
    // is checked, so a slow machine does not fail the test.
    QElapsedTimer t;
    t.start();
    const QString id = guardar(o, v);
    const qint64 ms = t.elapsed();
    ASSERT_NE(id, QStringLiteral("0"));
    std::cout << "[ figure ] one save of 500 delivery-note lines (25 invoices of 20): " << ms << " ms" << std::endl;
    // 500 lines at the 20 per invoice restored by SetUp make 25 full invoices.
    EXPECT_EQ(facturas() - antes, 25);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa r JOIN vel_facturaventa f ON f.fvtFacturaVentaId = "
                                   "r.fvtFacturaVentaId WHERE f.cliClienteId = ? AND r.rovRenglonOrdVentaId IN "
                                   "(SELECT rovRenglonOrdVentaId FROM vel_renglonordventa WHERE odvOrdenVentaId = ?)"),
                    {kCliente, a}),
              500);
}

TEST_F(Remitos, MixedLettersDeliverTheGoodsOnceAndChargeEachShare)
{
    // Five units in stock serve five units sold under both letters.
    exec(QStringLiteral("UPDATE vel_stock SET stoCantidad = 5 WHERE prdProductoId = 1 AND depDepositoId = 1"));
    // With 5 in stock the save succeeds only if the goods are counted once; adding the quantity of
    // both letters would ask for 10 and be refused.
    const int a = orden({{1, 5, 0, 10}});
    Ventana v;
    v.elegir({a});
    clsAppVentasRemito o;
    cargar(o, v, 0);
    const int desde = ultimaFactura();
    const QString id = guardar(o, v, 0);
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text.toStdString());
    const std::vector<int> nuevas = facturasDesde(desde);
    ASSERT_EQ(nuevas.size(), 2u);
    EXPECT_EQ(stock(1), Currency(0));
    EXPECT_EQ(enviado(a, 1), Currency(5));
    // Per invoice: its type, the line's quantity, whether it delivers, its order line, its value.
    auto linea = [](int fac) {
        // The dash replaces a missing order line so the parts keep their place, and the last part
        // counts the lines on the delivery note. An invoice that only charges has rfvSinEntrega 1
        // and no note lines.
        return scalar(QStringLiteral("SELECT CONCAT_WS('|', f.tpfTipoFacturaId, r.rfvCantidad * 1e0, r.rfvSinEntrega, "
                                     "IF(r.rovRenglonOrdVentaId IS NULL, '-', 'NP'), r.rfvSubTotal * 1e0, "
                                     "(SELECT COUNT(*) FROM vel_renglonremventa rr WHERE rr.rmvRemitoVentaId = f.rmvRemitoVentaId)) "
                                     "FROM vel_facturaventa f JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId "
                                     "WHERE f.fvtFacturaVentaId = ?"),
                      {fac})
            .toString();
    };
    EXPECT_EQ(linea(nuevas[0]), QStringLiteral("1|5|0|NP|15|1"));          // 30 % of 10 a unit
    // The quantity is again 5, but without an order line or note lines. This keeps the sent
    // quantity at 5, and the two subtotals, 15 and 35, add up to the 50 of the order.
    EXPECT_EQ(linea(nuevas[1]), QStringLiteral("4|5|1|-|35|0"));       // the rest; X carries no taxes
    // Annulling the charging invoice gives no goods back; annulling the delivering one does.
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("anularVentasFactura"), {nuevas[1], QStringLiteral("<ROOT></ROOT>")}).at(0, 0)),
              nuevas[1]);
    // The X invoice moved no goods, so annulling it must leave both the stock and the sent
    // quantity as they were.
    EXPECT_EQ(stock(1), Currency(0));
    EXPECT_EQ(enviado(a, 1), Currency(5));
    EXPECT_EQ(CLng(CallProcedureRecordset(QStringLiteral("anularVentasFactura"), {nuevas[0], QStringLiteral("<ROOT></ROOT>")}).at(0, 0)),
              nuevas[0]);
    // All 5 units return from the delivering invoice alone, back to where the test began.
    EXPECT_EQ(stock(1), Currency(5));
    EXPECT_EQ(enviado(a, 1), Currency(0));
    EXPECT_EQ(id, QString::number(nuevas[1]));
}

// A customer subject to IIBB perception at 3 % pays it on the invoices the delivery note issues,
// as the invoice window charges it: 3 % of the net, none below the minimum.
TEST_F(Remitos, TheCustomersPerceptionIsChargedOnEveryInvoiceTheNoteIssues)
{
    // The rate is kept on the customer row, which SetUp does not restore, so the last line of the
    // test sets it back to 0.
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 3 WHERE cliClienteId = ?"), {kCliente});
    // Saved so that the session value can be put back at the end, after the test has moved it to
    // 100 and then to 5000.
    const auto minimo = SessionSettings().MONTO_MIN_PERCEP;
    SessionSettings().MONTO_MIN_PERCEP = C("100");
    // Both cases reach 1000 net by different ways: the ordinary one from 10 units at 100, the
    // stockpile one from the amount set on the object. 3 % of 1000 is 30, added to 1000 and 210 of
    // VAT to make 1240.
    struct Caso { int modo; int tipo; const char* percep; const char* total; } casos[] = {
        {0, 1, "30", "1240"},                     // an ordinary A: 1.000 + 210 VAT + 30
        {3, 1, "30", "1240"},                     // the stockpile's A invoice of 1.000 net
    };
    for (const Caso& k : casos) {
        const int a = orden({{1, 10, 0, 100}});
        Ventana v;
        v.elegir({a});
        clsAppVentasRemito o;
        cargar(o, v, k.tipo);
        // Set in both cases, though the ordinary save bills the order lines; the two figures
        // agree, so the expected totals are the same.
        o.curMontoAcopioSinIva = C("1000");
        o.curMontoAcopioConIva = C("1210");
        const int desde = ultimaFactura();
        ASSERT_NE(guardar(o, v, k.modo), QStringLiteral("0")) << k.modo;
        const std::vector<int> nuevas = facturasDesde(desde);
        ASSERT_EQ(nuevas.size(), 1u) << k.modo;
        const int id = nuevas[0];
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtPercepImporte FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})), C(k.percep)) << k.modo;
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtPercepAlic FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})), C("3")) << k.modo;
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id})), C(k.total)) << k.modo;
        // The instalments must include the perception too, or the customer would owe 1240 and be
        // asked for 1210.
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id})), C(k.total)) << k.modo;
    }
    // Below the minimum nothing is perceived: the system parameter, as the session reads it at start-up.
    SessionSettings().MONTO_MIN_PERCEP = C("5000");
    // The minimum is held in the session and in the parameters table, and both are moved to 5000
    // so they agree. The net of 1000 is then below it.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_parametros SET parValor = '5000' WHERE parNombre = 'MONTO_MIN_PERCEP'"));
    {
        const int a = orden({{1, 10, 0, 100}});
        Ventana v;
        v.elegir({a});
        clsAppVentasRemito o;
        cargar(o, v, 1);
        const int desde = ultimaFactura();
        ASSERT_NE(guardar(o, v), QStringLiteral("0"));
        // The rate is still 3 % on the customer, so the zero comes from the minimum alone.
        EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT fvtPercepImporte FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {facturasDesde(desde).at(0)})), Currency());
    }
    SessionSettings().MONTO_MIN_PERCEP = minimo;
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_parametros SET parValor = '0' WHERE parNombre = 'MONTO_MIN_PERCEP'"));
    // Without this, later saves for the same customer would carry the perception and their totals
    // would change.
    exec(QStringLiteral("UPDATE vel_clientes SET cliAlicPercep = 0 WHERE cliClienteId = ?"), {kCliente});
}
