// The sales invoice document against the real server: taxes, fixed charges and totals from the
// stored products and charges; saving, loading, editing, deleting and annulling with their stock
// and current-account effects and their refusals; the stockpile sale without invoice.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/modVentasFactura.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Runs the invoice class end to end on a database that SetUp rebuilds and seeds for each test, so
// the expected amounts follow from the prices, rates and stock inserted there. A typical test
// prepares an invoice with nueva, prices lines with linea, stores it with guardar, then reads the
// tables directly to see what the save left. Refusals are checked through the shared message
// recorder, which tests clear between steps so that counts refer to the latest ones. Session
// settings and the charge list are shared state: the settings are put back in TearDown, the list
// is refilled by nueva.
class Facturas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the login is created on the rebuilt database, and only then can the
        // session connect with it. The rows below go in through the separate admin handle.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_ventas"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_ventas"), QStringLiteral("clave"));
        // Copied before the overrides below, so that TearDown can give back the values these tests
        // change.
        saved = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        // The subtotal has to pass this amount before the perception is charged: 1020 carries it,
        // exactly 1000 does not.
        SessionSettings().MONTO_MIN_PERCEP = Currency(1000);
        SessionSettings().BOOL_AUTORIZACION = true;
        // Zero means no cap on the margin, so the product's own markup of 30 or 10 shows through
        // unless a test sets a minimum.
        SessionSettings().MinimumProfit = Currency();
        messages = std::make_unique<MessageRecorder>();
        Connection& a = TestDb::admin();
        // Customer 1 buys as a registered VAT payer here: the firm issues it the invoices A of these tests.
        a.executeStatement(QStringLiteral("UPDATE vel_clientes SET civCondIvaId = 1 WHERE cliClienteId = 1"));
        // Product 1 (VAT 21 %) and 2 (VAT 10,5 %) are seeded; 5 is exempt.
        a.executeStatement(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) "
                                          "VALUES (5, 'EX', 1, ' EXENTO ')"));
        // Purchase cost is 60 for product 1 and 40 for the other two; the margin test relies on
        // it, as 2 units of product 1 must cost 120.
        a.executeStatement(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = IF(prdProductoId = 1, 60, 40) "
                                          "WHERE prdProductoId IN (1, 2, 5)"));
        // The last column is the markup that becomes the invoice's desired margin: 30, 10 and 0.
        // Changing a value here shifts the expected averages and caps.
        a.executeStatement(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) "
                                          "VALUES (1, 1, 100, 30), (1, 2, 50, 10), (1, 5, 50, 0)"));
        // Both products start at 100 units in deposit 1, so each stock check reads as 100 minus
        // what is still sold.
        a.executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 100)"));
        // Two fixed charges of customer 1: an exempt freight of 1 % and an insurance of 2 % with VAT 21 %.
        a.executeStatement(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion, impImpuestoId) "
                                          "VALUES (1, 'FLETE', NULL), (2, 'SEGURO', 1)"));
        a.executeStatement(QStringLiteral("INSERT INTO vel_clientecargosfijos (cliClienteId, carCagoFijoId, cliAlicuota) "
                                          "VALUES (1, 1, 1), (1, 2, 2)"));
    }
    // Runs even when a test stops at a failed ASSERT, so changed settings do not leak into the
    // next test.
    void TearDown() override
    {
        messages.reset();
        SessionSettings() = saved;
    }

    // Returns only one value; checks that need several columns join them into one text with CONCAT
    // or GROUP_CONCAT.
    static QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
    // Reads deposit 1 only, the one SetUp fills.
    static double stock(int prod) { return scalar(QStringLiteral("SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod}).toDouble(); }

    // An invoice of type A for customer 1 with grid-less tables; charges as ticked in `cargos`.
    void nueva(clsAppVentasFactura& f, const QList<int>& cargos = {1, 2})
    {
        // The in-memory tables have to exist before the calls below fill them, and the taxes and
        // charges have to be loaded before the first line is priced, since each added line
        // recomputes the totals from them.
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = 1;
        f.inttipodoc = 1;
        f.setGrillaImpuestosFactura(1);
        // The list is a fixture member reused by each invoice of a test, so the rows of the
        // previous one are dropped first.
        lista.clear();
        f.setGrillaOtrosCargosFactura(1, &lista);
        // Charges arrive ticked, so only the unwanted ones need a change; the charge id sits in
        // the item's UserRole data. With {2}, the freight is unticked and the insurance stays.
        for (int k = 0; k < lista.count(); ++k)
            if (!cargos.contains(lista.item(k)->data(Qt::UserRole).toInt())) lista.item(k)->setCheckState(Qt::Unchecked);
        // Carries the ticks over to the invoice's own charge table. Changing a check box alone
        // alters no total until this is called.
        f.setCargoFijo(&lista, 1);
    }
    // A line priced as the invoice prices it (its letter, the product's taxes).
    static void linea(clsAppVentasFactura& f, int prod, double cant, double precio, int ordenRenglon = 0)
    {
        ASSERT_TRUE(f.addProductoCalculado(prod, QStringLiteral("C%1").arg(prod), Currency::fromDouble(precio), Currency(),
                                           Currency(), Currency(), cant, ordenRenglon, 1, f.tpfTipoFacturaId, 1, 0));
    }
    // Saves the invoice; cuotas and acopioXml come back as the save leaves them.
    int guardar(clsAppVentasFactura& f, QString& cuotas, int acopio, QString& acopioXml,
                const QString& nota = QStringLiteral("nota"))
    {
        // The fixed header arguments leave the amounts to the invoice object. The charges text is
        // taken from its current table, so ticks must have been applied before saving.
        return f.addFactura(1, QDate(2025, 3, 10), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(), 1,
                            nota, 0, acopio, acopioXml, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(), 0, 0);
    }
    // For an ordinary invoice: the stockpile kind is 0 and the stockpile text is an empty local
    // that is dropped afterwards.
    int guardar(clsAppVentasFactura& f, QString& cuotas)
    {
        QString acopio;
        return guardar(f, cuotas, 0, acopio);
    }

    // Holds a full copy of the settings, not a reference, so later writes to SessionSettings() do
    // not reach it.
    SessionSettingsType saved;
    std::unique_ptr<MessageRecorder> messages;
    // A widget, so a QApplication has to exist before the fixture is constructed.
    QListWidget lista;
};

// Follows one invoice through adding lines and unticking charges, checking that the totals are
// rebuilt from the current rows each time and do not pile up.
TEST_F(Facturas, TaxesChargesPerceptionAndTotalsFollowTheLines)
{
    clsAppVentasFactura f;
    nueva(f);
    f.fvtPercepAlic = Currency(3);
    linea(f, 1, 10, 100);
    // Freight 1 % of 1000 is exempt; insurance 2 % carries VAT 21 % into the base.
    EXPECT_DOUBLE_EQ(f.dblCargosFijos, 30);
    // The taxed base is 1000 of goods plus 20 of insurance. The 10 of freight goes to fvtExento
    // instead, although dblCargosFijos counts both charges as 30.
    EXPECT_DOUBLE_EQ(f.fvtSubTotal, 1020);
    EXPECT_DOUBLE_EQ(f.fvtExento, 10);
    // VAT of 210 on the goods plus 4.20 on the insurance.
    EXPECT_DOUBLE_EQ(f.dblImpuestos, 214.2);
    // 3 % of the taxed subtotal: 1020 x 0.03 = 30.60. The exempt 10 is left out of the base.
    EXPECT_EQ(f.fvtPercepImporte, Currency::fromDouble(30.6));
    // 1020 + 10 + 214.20 + 30.60 = 1274.80.
    EXPECT_DOUBLE_EQ(f.fvtTotal, 1274.8);
    const Recordset& car = *f.rsCargos;
    // Row 1 is the insurance: its net amount, its VAT and their sum, held as text with a decimal
    // comma.
    EXPECT_EQ(car.at(1, 2).toString(), QStringLiteral("20,00"));
    EXPECT_EQ(car.at(1, 4).toString(), QStringLiteral("4,20"));
    EXPECT_EQ(car.at(1, 5).toString(), QStringLiteral("24,20"));
    EXPECT_EQ(f.rsImpuestos->at(0, 6).toString(), QStringLiteral("1.020,00"));
    // The VAT that the product holds both as its rate and as a tax counts once.
    EXPECT_EQ(f.rsProductos->at(0, 14).toString(),
              QStringLiteral("<Impuestos><Impuesto ImpID=\"1\" Base=\"1000\" Total=\"210,00\" Alic=\"21\"/></Impuestos>"));

    linea(f, 5, 1, 50); // exempt product
    // The freight is a percentage of all goods, exempt ones included: 1 % of 1050 is 10.50, and
    // the 50 of the exempt product is added to it.
    EXPECT_DOUBLE_EQ(f.fvtExento, 10.5 + 50);
    // Unticking the insurance takes its row off and the subtotal back to the minimum: no perception.
    lista.item(1)->setCheckState(Qt::Unchecked);
    // The freight row stays, so 10.50 remains in the exempt amount while the insurance and its VAT
    // leave the totals.
    f.setCargoFijo(&lista, 1);
    EXPECT_EQ(f.rsCargos->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.fvtSubTotal, 1000);
    EXPECT_EQ(f.fvtPercepImporte, Currency());
    // With the perception gone the total is 1270.50.
    EXPECT_DOUBLE_EQ(f.fvtTotal, 210 + 1000 + 10.5 + 50);
    // Ticking it again adds it back once.
    lista.item(1)->setCheckState(Qt::Checked);
    f.setCargoFijo(&lista, 1);
    // The second call with the same ticks must not add a second row for a charge already present.
    f.setCargoFijo(&lista, 1);
    EXPECT_EQ(f.rsCargos->RecordCount(), 2);
}

// The markup of product 1 is 30, and the session's minimum lowers the result only when it is set
// and smaller.
TEST_F(Facturas, DesiredMarginIsCappedByTheSalesmansMinimum)
{
    struct Case { double minimo; double esperado; };
    // A minimum of 20 caps 30 to 20; 0 does not cap; 40 is above the markup, so 30 stays.
    for (const Case& c : {Case{20, 20}, Case{0, 30}, Case{40, 30}}) {
        SessionSettings().MinimumProfit = Currency::fromDouble(c.minimo);
        clsAppVentasFactura f;
        nueva(f);
        linea(f, 1, 2, 100);
        EXPECT_EQ(f.dblPorcRent, Currency::fromDouble(c.esperado)) << c.minimo;
        // Cost follows the quantity, 2 x 60, and is not touched by the cap.
        EXPECT_EQ(f.dblMontoCompra, Currency(120));
    }
    SessionSettings().MinimumProfit = Currency();
    clsAppVentasFactura f;
    nueva(f);
    linea(f, 1, 1, 100);
    linea(f, 2, 1, 50);
    // Weighting by sale amount would give (100 x 30 + 50 x 10) / 150 = 23.33, so this value tells
    // the two ways apart.
    EXPECT_EQ(f.dblPorcRent, Currency(20)); // plain average of 30 and 10
    // A product the server does not know adds no line but still recomputes.
    linea(f, 999, 1, 10);
    // linea accepts a true result for product 999 too, so the return value does not tell whether a
    // row was added; the count does.
    EXPECT_EQ(f.getProductosCount(), 2);
    EXPECT_TRUE(f.getExistProducById(2));
    // Product 5 exists in the database but not on this invoice: the search covers the invoice's
    // lines, not the catalogue.
    EXPECT_FALSE(f.getExistProducById(5));
}

// Writing the taxes as text lists only those with an amount, and that selection must not remove
// the other rows from the table, because later lines still add to them.
TEST_F(Facturas, TaxesTableKeepsEveryTaxAfterTheTextIsWritten)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 1, 100);
    // Counted before the text is produced, to compare with the count afterwards.
    const int impuestos = f.getCantidadImpuesto();
    EXPECT_EQ(f.getXMLRenglonesImpuestos(), QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21\" pTotal=\"21\" pBase=\"100.00\"/></ROOT>"));
    // A later line of another rate still finds its tax row.
    linea(f, 2, 2, 50);
    EXPECT_EQ(f.getCantidadImpuesto(), impuestos);
    // The second line is 2 x 50 = 100 at 10.5 %, which adds 10.50 to the 21 already there.
    EXPECT_DOUBLE_EQ(f.dblImpuestos, 21 + 10.5);
}

// Saves two lines with different VAT rates, the insurance and a perception, then loads the invoice
// into a fresh object so that the values can come only from the database.
TEST_F(Facturas, SaveStoresStockInstalmentsAndLoadReadsItBack)
{
    clsAppVentasFactura f;
    nueva(f, {2});
    f.fvtPercepAlic = Currency(3);
    linea(f, 1, 10, 100);
    linea(f, 2, 4, 50);
    QString cuotas;
    // cuotas goes in empty, so the save itself writes a single instalment for the whole total and
    // hands the text back.
    const int id = guardar(f, cuotas);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(messages->shown.empty());
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The due date is today, not the invoice date of 10 March 2025. QString::number keeps six
    // significant digits, which the total of 1496.76 just fits; larger test amounts would be
    // rounded in this text.
    EXPECT_EQ(cuotas, QStringLiteral("<ROOT><File  CuotaID =\"1\" FechaVto =\"") + hoy + QStringLiteral("\" Monto =\"")
                          + QString::number(f.fvtTotal) + QStringLiteral("\"/></ROOT>"));
    EXPECT_DOUBLE_EQ(stock(1), 90);
    EXPECT_DOUBLE_EQ(stock(2), 96);
    // One movement per line, reached through the delivery note that the save creates along with
    // the invoice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos s JOIN vel_facturaventa f "
                                    "ON f.rmvRemitoVentaId = s.rmvRemitoVentaId WHERE f.fvtFacturaVentaId = ?"), {id}).toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), f.fvtTotal);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventaimpuesto r JOIN vel_renglonfacventa l "
                                    "USING (rfvRenglonFacVentaId) WHERE l.fvtFacturaVentaId = ?"), {id}).toInt(), 2);
    // Only the ticked insurance is stored; the freight leaves no row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(carCagoFijoId) FROM vel_facturaventacargofijo WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("2"));

    clsAppVentasFactura leida;
    leida.load(id);
    EXPECT_EQ(leida.fvtFacturaVentaId, id);
    EXPECT_EQ(leida.cliClienteId, 1);
    EXPECT_EQ(leida.tptLetra, QStringLiteral("A"));
    // An invoice without a number yet loads as the text 0, not as an empty string.
    EXPECT_EQ(leida.fvtNroFactura, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(leida.fvtTotal, f.fvtTotal);
    EXPECT_DOUBLE_EQ(leida.fvtSubTotal, f.fvtSubTotal);
    EXPECT_EQ(leida.fvtPercepImporte, f.fvtPercepImporte);
    EXPECT_EQ(leida.fvtNota, QStringLiteral("nota"));
    ASSERT_TRUE(leida.objCliente);
    // load fills this list, which is shared by all invoice objects, so the reference shows
    // whatever was loaded last.
    const auto& iva = ivaAfipItems();
    ASSERT_EQ(iva.size(), 3u); // index 0 and one entry per rate
    EXPECT_EQ(iva[1].idAfip, 5);
    // 1000 of product 1 plus the insurance, 2 % of 1200 = 24. The insurance is taxed at 21 %, so
    // it joins that rate's entry and not the 10.5 % one.
    EXPECT_DOUBLE_EQ(iva[1].base, 1024); // the lines and the taxed insurance
    EXPECT_DOUBLE_EQ(iva[2].total, 21);
    EXPECT_DOUBLE_EQ(leida.dblImpIvaTotal, iva[1].total + iva[2].total);
    // Entries are read from index 1, so two lines give a size of three.
    const auto& lineas = renglonesFacturaFiscal();
    ASSERT_EQ(lineas.size(), 3u);
    // The code comes from the stored product, not from the C1 that linea put on the line.
    EXPECT_EQ(lineas[1].codigo, QStringLiteral("ZZ0001"));
    EXPECT_EQ(lineas[2].rfvAlicIva, Currency::fromDouble(10.5));

    // Loading without lines rebuilds the VAT breakdown only.
    clsAppVentasFactura otra;
    nueva(otra, {});
    linea(otra, 5, 1, 10);
    QString c2;
    const int exenta = guardar(otra, c2);
    otra.load(exenta, true);
    // An exempt product has no rate to list, so only index 0 is left.
    EXPECT_EQ(ivaAfipItems().size(), 1u);
    // Still the two lines of the previous load: with the second argument true this shared list is
    // left as it was.
    EXPECT_EQ(renglonesFacturaFiscal().size(), 3u);
}

// Here the instalment text is filled before saving, and the save stores that plan instead of
// making a single instalment of its own.
TEST_F(Facturas, InstalmentPlanIsStoredAsTheCurrentAccountDebt)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 1, 100);
    QTreeWidget plan;
    f.IniciaListViewCuotas(&plan);
    // Splits 121 into three parts: 40.33, 40.33 and 40.34, the last one taking the cent left by
    // rounding.
    f.addCuota(Currency::fromDouble(f.fvtTotal), 3, &plan, QDate(2025, 1, 31));
    QString cuotas = f.getCuotasXML(&plan);
    const int id = guardar(f, cuotas);
    ASSERT_GT(id, 0);
    Recordset rs = TestDb::admin().query(QStringLiteral("SELECT cuvNroCuota, DATE_FORMAT(cuvFechaVto, '%Y%m%d'), cuvMonto "
                                                        "FROM vel_cuotasventa WHERE fvtFacturaVentaId = ? ORDER BY cuvNroCuota"), {id});
    ASSERT_EQ(rs.RecordCount(), 3);
    // The second instalment, after one on 31 January, falls on 3 March: the days beyond February's
    // 28 spill over. QDate::addMonths would stop at 28 February, so it cannot stand in for this
    // rule.
    EXPECT_EQ(rs.at(1, 1).toString(), QStringLiteral("20250303"));
    EXPECT_DOUBLE_EQ(rs.at(0, 2).toDouble() + rs.at(1, 2).toDouble() + rs.at(2, 2).toDouble(), 121);
    EXPECT_DOUBLE_EQ(rs.at(2, 2).toDouble(), 40.34);
}

// Covers a failure halfway through the save, a missing permission and the texts for the returned
// codes. A refused save returns 0 and shows one message.
TEST_F(Facturas, SaveRefusalsShowTheirMessageAndStoreNothing)
{
    // A line of a product that does not exist fails the lines step: nothing stays.
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 3, 100);
    // Takes the invoice's own line text and swaps the product id, so that everything else in the
    // save is valid and the lines step is what fails.
    QString lineas = f.getRengXML(1);
    lineas.replace(QStringLiteral("<ProductoID><![CDATA[1]]>"), QStringLiteral("<ProductoID><![CDATA[999]]>"));
    QString cuotas, acopio;
    // The altered lines go in as an argument; guardar leaves that argument empty, and the lines
    // then come from the object.
    EXPECT_EQ(f.addFactura(1, QDate(2025, 3, 10), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(), 1,
                           QString(), 0, 0, acopio, 1, cuotas, 1, QStringLiteral("<ROOT></ROOT>"), QString(), lineas, 0, 0),
              0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("ERROR EN LA CARGA DEL RENGLON DE FACTURA"));
    EXPECT_EQ(messages->shown[0].icon, vbCritical);
    // Invoice and delivery note are both absent and stock is back at 100, so the steps done before
    // the failing one were undone as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa")).toInt(), 0);
    EXPECT_DOUBLE_EQ(stock(1), 100);

    // A login whose roles lack the invoice entry is refused by the server.
    TestDb::createLogin(QStringLiteral("qvt_sinpermiso"), QStringLiteral("clave"));
    TestDb::connectAs(QStringLiteral("qvt_sinpermiso"), QStringLiteral("clave"));
    // Drops the message of the first refusal so that the count below concerns the second one
    // alone.
    messages->shown.clear();
    QString c2;
    // f still holds its valid line, since only a copy of the text was altered; the missing role is
    // what stops this save.
    EXPECT_EQ(guardar(f, c2), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("No tiene permiso para realizar esta operación."));

    struct Code { int code; const char* text; };
    // Codes with a text of their own show it; -7 and -13 fall to the general text with the code
    // added at its end.
    for (const Code& c : {Code{-1, "ERROR EN LA CARGA DEL REMITO DE VENTA"}, Code{-6, "ERROR EN LA CARGA DE LA CUOTA"},
                          Code{-7, "Error al cargar el cobro: -7"},
                          Code{-12, "ERROR EN LA CARGA DEL IMPUESTO DEL RENGLO DE FACTURA"},
                          Code{-13, "Error al cargar el cobro: -13"}})
        EXPECT_EQ(clsAppVentasFactura::mensajeGuardar(c.code), QString::fromUtf8(c.text));
}

// The invoice charges one line while recording other goods as stockpiled. The save receives the
// charged line as text and finds the goods in the object itself.
TEST_F(Facturas, StockpileKindsTradeTheLinesAndMoveNoStock)
{
    clsAppVentasFactura acopio;
    nueva(acopio, {});
    linea(acopio, 1, 1, 1000);
    const QString lineaAcopio = acopio.getRengXML(1);
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 2, 5, 50);
    // Kept from before the save, to compare with what comes back in the argument.
    const QString bienes = f.getRengXML(1);
    // As the window's stockpile save does: the header is the stockpile line's, which is what the
    // invoice charges (the server refuses a header that is not its charged lines').
    f.setRSImpuesto(acopio.getRsImpuestos());
    // f's own figures are 250 net with 26.25 of VAT. They are replaced by the charged line's 1000
    // and 210, and the total becomes 1210.
    f.fvtMonto = acopio.fvtMonto;
    f.fvtSubTotal = acopio.fvtSubTotal;
    f.fvtTotal = acopio.fvtTotal;
    f.fvtExento = acopio.fvtExento;
    f.dblImpuestos = acopio.dblImpuestos;
    QString cuotas, texto = lineaAcopio;
    // texto is both input and output: it enters with the charged line and returns with the goods,
    // so a caller needing the original must keep a copy.
    const int id = guardar(f, cuotas, 3, texto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto, bienes); // the caller's argument now holds the goods
    // The charged line is stored first with the mark 0, the goods after it with 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', rfvAcopio) ORDER BY rfvRenglonFacVentaId) "
                                    "FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("1:0,2:1"));
    // Neither the charged product nor the stockpiled goods leave the deposit at this point.
    EXPECT_DOUBLE_EQ(stock(1), 100);
    EXPECT_DOUBLE_EQ(stock(2), 100);
}

// Saves an invoice tied to a sales order, opens it in the edit form, changes a quantity and
// updates it, checking that stock and delivered quantity are not counted twice.
TEST_F(Facturas, EditKeepsOrderLinksAndStoredCharges)
{
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_ordenventa (odvOrdenVentaId, cliClienteId, odvFecha, odvSucCrea) VALUES (1, 1, '2025-03-01', 1)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_renglonordventa (rovRenglonOrdVentaId, odvOrdenVentaId, prdProductoId, rovCantidad) "
                                      "VALUES (7, 1, 2, 4)"));
    clsAppVentasFactura f;
    nueva(f, {2});
    // Product 2 is added before product 1 on purpose, so that a reload sorted by product id would
    // be noticed.
    linea(f, 2, 4, 50, 7);
    linea(f, 1, 10, 100);
    QString cuotas;
    const int id = guardar(f, cuotas);
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = 7")).toDouble(), 4);

    clsAppVentasFactura e;
    // Prepared by hand rather than with nueva, because setFormToEdit fills the charge list and its
    // ticks from the stored invoice.
    e.IniciaProductosRS();
    e.IniciaImpuestosRS();
    e.IniciaCargosFijosRS();
    e.tpfTipoFacturaId = 1;
    e.setGrillaImpuestosFactura(1);
    QLineEdit cliente, codigo, bonif, fecha, monto, totalBonif, sub, imp, total;
    QComboBox vendedor, transporte, deposito, tipo, listaPrecio;
    // The stored ids can only be selected if the boxes already hold items with those ids as data.
    for (QComboBox* c : {&vendedor, &transporte, &deposito})
        for (int i = 1; i <= 2; ++i) c->addItem(QString::number(i), i);
    QWidget marco;
    QListWidget cargos;
    e.setFormToEdit(id, &cliente, &codigo, &vendedor, &transporte, &deposito, &bonif, &tipo, &fecha, &marco, &monto,
                    &totalBonif, &sub, &imp, &total, &cargos, &listaPrecio);
    EXPECT_EQ(cliente.text(), QStringLiteral("SIN CLIENTE"));
    EXPECT_EQ(fecha.text(), QStringLiteral("10/03/2025"));
    // guardar passes 2 for the transport and 1 for seller and deposit, so this value shows that
    // the right box got it.
    EXPECT_EQ(transporte.currentData().toInt(), 2);
    EXPECT_FALSE(marco.isEnabled());
    EXPECT_EQ(e.cliClienteId, 1);
    ASSERT_EQ(cargos.count(), 2);
    EXPECT_EQ(cargos.item(0)->checkState(), Qt::Unchecked); // freight was not on the invoice
    EXPECT_EQ(cargos.item(1)->checkState(), Qt::Checked);
    // Only the ticked charge enters the table, although the list offers both.
    ASSERT_EQ(e.rsCargos->RecordCount(), 1);
    const Recordset& rs = *e.rsProductos;
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.at(0, 0).toInt(), 2); // stored order
    EXPECT_EQ(rs.at(0, 13).toInt(), 7); // sales-order link kept
    EXPECT_DOUBLE_EQ(e.fvtTotal, f.fvtTotal);

    // One more unit of product 1, then the update: stock and the order line end where they should.
    e.rsProductos->Move(1);
    // delProducto takes no row number and works from the current record, hence the Move before it.
    // The row itself is taken out afterwards in a separate step.
    e.delProducto();
    e.rsProductos->removeRow(1);
    // The replacement line carries no order link; the one of product 2 stays in its own row.
    linea(e, 1, 11, 100);
    QString c2;
    EXPECT_EQ(e.updateVentaFactura(id, 1, QDate(2025, 3, 11), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(),
                                   QString(), 1, QString(401, QLatin1Char('x')), 0, 0, 1, c2, 1,
                                   e.getXMLRenglonCargoFijo(), QString(), QString(), 0, 0),
              id);
    EXPECT_TRUE(messages->shown.empty());
    // The stored 10 units are given back and 11 taken: 100 - 11 = 89. Taking 11 on top of the
    // first sale would leave 79.
    EXPECT_DOUBLE_EQ(stock(1), 89);
    EXPECT_DOUBLE_EQ(stock(2), 96);
    // Still 4 and not 8: the update reverses the delivered quantity of the first save before
    // adding it again.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rovCantidadEnvio FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = 7")).toDouble(), 4);
    // The note of 401 characters is cut to 300 when stored, without a message.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(fvtNota) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 300);
    // The instalment of the first save is replaced, not joined by a second one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toDouble(), e.fvtTotal);
}

// A collected instalment or an invoice number blocks deletion; without either, the invoice goes
// together with its instalments, its delivery note and its effect on stock.
TEST_F(Facturas, DeleteRefusalsAndEffects)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 10, 100);
    QString c1, c2;
    const int cobrada = guardar(f, c1);
    // The same object can be saved twice and gives two separate invoices of 10 units each, which
    // leaves 80 in stock.
    const int limpia = guardar(f, c2);
    EXPECT_DOUBLE_EQ(stock(1), 80);
    // A part payment is enough to block the deletion; the instalment need not be fully paid.
    TestDb::admin().query(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 10 WHERE fvtFacturaVentaId = ?"), {cobrada});

    clsAppVentasFactura g;
    EXPECT_EQ(g.deleteFactura(cobrada), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("No se puede anular, modificar ni eliminar la factura\rLa factura posee un cobro"));
    EXPECT_EQ(messages->shown[0].icon, vbCritical);
    EXPECT_TRUE(g.vericarFacturaExiste(cobrada));

    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 15 WHERE fvtFacturaVentaId = ?"), {limpia});
    messages->shown.clear();
    EXPECT_EQ(g.deleteFactura(limpia), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE NÚMERO"));

    // Taking the number away again shows that it was the only obstacle.
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = NULL WHERE fvtFacturaVentaId = ?"), {limpia});
    messages->shown.clear();
    // Success returns the invoice's id, a refusal 0.
    EXPECT_EQ(g.deleteFactura(limpia), limpia);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(g.vericarFacturaExiste(limpia));
    // Only the 10 units of the deleted invoice return; the collected one keeps its 10.
    EXPECT_DOUBLE_EQ(stock(1), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {limpia}).toInt(), 0);
    // The delivery note left is that of the collected invoice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa")).toInt(), 1);
}

// One invoice is free of obstacles and the other has a credit note and a collection, so the test
// also fixes which reason is named when several apply.
TEST_F(Facturas, AnnulRefusalsEffectsAndUndo)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 10, 100);
    QString c1, c2;
    const int id = guardar(f, c1);
    const int conNota = guardar(f, c2);
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, fvtFacturaVentaId, sucSucursalId) "
                                         "VALUES ('2025-03-12', 1, 1, ?, 1)"), {conNota});
    TestDb::admin().query(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = 1 WHERE fvtFacturaVentaId = ?"), {conNota});
    EXPECT_DOUBLE_EQ(stock(1), 80);

    clsAppVentasFactura g;
    // With nothing to list the text is still an empty ROOT element, not an empty string.
    EXPECT_EQ(g.getXMLRengRemitoByFacId(id), QStringLiteral("<ROOT></ROOT>"));
    // Credit note and collection: the credit note is named first; a printed invoice with a
    // credit note is refused for being printed.
    EXPECT_FALSE(g.validarAnulacion(conNota));
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 3 WHERE fvtFacturaVentaId = ?"), {conNota});
    // Now printed, credited and collected at once: the edit check reports the printing, and with
    // an information icon instead of the critical one.
    EXPECT_FALSE(g.validarEdicion(conNota));
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("No se puede anular, modificar ni eliminar la factura\rLa factura posee una nota de crédito"));
    EXPECT_EQ(messages->shown[1].text, QStringLiteral("No se pude modificar ni eliminar la factura\rLa factura ya fue impresa"));
    EXPECT_EQ(messages->shown[1].icon, vbInformation);
    EXPECT_TRUE(g.validarAnulacion(id));

    messages->shown.clear();
    EXPECT_EQ(g.anular(id), id);
    EXPECT_DOUBLE_EQ(stock(1), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 1);
    // The second annulment must be refused, or the goods would return to stock twice.
    EXPECT_EQ(g.anular(id), 0);
    // The annulment itself names the collection, whereas validarAnulacion named the credit note
    // for the same invoice: the two check in a different order.
    EXPECT_EQ(g.anular(conNota), 0);
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("ERROR AL ANULAR LA FACTURA, LA FACTURA YA FUE ANULADA ANTERIORMENTE"));
    EXPECT_EQ(messages->shown[1].text, QStringLiteral("ERROR AL ANULAR LA FACTURA, LA FACTURA POSEE UN COBRO"));
    EXPECT_DOUBLE_EQ(stock(1), 90);

    messages->shown.clear();
    EXPECT_EQ(g.desanular(id), id);
    // Undoing takes the 10 units out again, and a repeated undo is refused so that they are not
    // taken twice.
    EXPECT_DOUBLE_EQ(stock(1), 80);
    EXPECT_EQ(g.desanular(id), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("ERROR AL DESHACER EL ANULAR, LA FACTURA NÓ ESTA ANULADA"));
}

// An invoice sent to the agency whose code was not stored (the "CAE AUTORIZADO NO GUARDADO" case)
// may be authorised there as it stands: it is neither changed, deleted nor annulled, on the
// server and in the search's checks, and each refusal says why and what to do. Once its code is
// stored the ordinary rules apply again.
TEST_F(Facturas, SentWithoutItsCodeIsNeitherChangedDeletedNorAnnulled)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 10, 100);
    QString c1;
    const int id = guardar(f, c1);
    ASSERT_GT(id, 0);
    // Marks the invoice as sent while it has no code, the state in which all the operations below
    // must be refused.
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtTransAfip = 1 WHERE fvtFacturaVentaId = ?"), {id});
    // Read as the database writes it, so that it can be compared as text with the CONCAT further
    // down.
    const QString total = scalar(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toString();
    const QString motivo = mensajeEnviadoAfipSinCae(1);
    EXPECT_TRUE(motivo.contains(QStringLiteral("Emítala otra vez"))) << motivo.toStdString();

    clsAppVentasFactura g;
    EXPECT_FALSE(g.validarEdicion(id));
    EXPECT_FALSE(g.validarAnulacion(id));
    EXPECT_EQ(g.deleteFactura(id), 0);
    EXPECT_EQ(g.anular(id), 0);
    // Makes the object differ from the stored invoice; an update that got through would then
    // change the total as well as the note.
    linea(f, 1, 1, 100);
    QString c2;
    EXPECT_EQ(f.updateVentaFactura(id, 1, QDate(2025, 3, 11), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(),
                                   QString(), 1, QStringLiteral("cambio"), 0, 0, 1, c2, 1, f.getXMLRenglonCargoFijo(), QString(),
                                   QString(), 0, 0),
              0);
    // One message for each of the five refused calls: two checks, deletion, annulment and update.
    ASSERT_EQ(messages->shown.size(), 5u);
    for (const auto& m : messages->shown) EXPECT_EQ(m.text, motivo);
    EXPECT_TRUE(g.vericarFacturaExiste(id));
    // Not annulled, same total and the first note: no part of the refused update was kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtAnulada, ' ', fvtTotal, ' ', IFNULL(fvtNota, '')) FROM vel_facturaventa "
                                    "WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("0 %1 nota").arg(total));
    EXPECT_DOUBLE_EQ(stock(1), 90);

    // Its code stored: numbered, so it is refused for its number now.
    f.setCaeFactura(id, QStringLiteral("74123456789012"), 21, QStringLiteral("20250320"));
    messages->shown.clear();
    EXPECT_EQ(g.deleteFactura(id), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE NÚMERO"));
}

// The code of an invoice that does not exist is an error, and nothing is recorded in the series.
TEST_F(Facturas, CodeOfAnInvoiceThatDoesNotExistIsRefused)
{
    // Row count and sum of last numbers in one text, so that either a new series or a moved number
    // would show.
    const QString series = QStringLiteral("SELECT CONCAT(COUNT(*), ' ', IFNULL(SUM(numUltimo), 0)) FROM vel_numeracion");
    const QString antes = scalar(series).toString();
    Recordset r = CallProcedureRecordset(QStringLiteral("setFacturaVentasCae"),
                                         {987654, QStringLiteral("74123456789012"), 21, QStringLiteral("20250320")});
    ASSERT_EQ(r.RecordCount(), 1);
    // The procedure reports the error as a row holding -9, not as an empty result, so callers have
    // to look at the value.
    EXPECT_EQ(r.at(0, 0).toInt(), -9);
    // The debit and credit note procedures take the same arguments and answer in the same way.
    for (const char* proc : {"setNotaDebitoVentasCae", "setNotaCreditoVentasCae"}) {
        Recordset n = CallProcedureRecordset(QString::fromLatin1(proc), {987654, QStringLiteral("74123456789012"), 21,
                                                                          QStringLiteral("20250320")});
        ASSERT_EQ(n.RecordCount(), 1) << proc;
        EXPECT_EQ(n.at(0, 0).toInt(), -9) << proc;
    }
    EXPECT_EQ(scalar(series).toString(), antes);
}

// Follows the number and code of an invoice from issue to withdrawal, with a second invoice that
// has a number but no code.
TEST_F(Facturas, IssuingValuesAreStoredAndGivenBack)
{
    clsAppVentasFactura f;
    nueva(f, {});
    linea(f, 1, 1, 100);
    QString c1, c2;
    const int id = guardar(f, c1);
    const int otra = guardar(f, c2);
    EXPECT_EQ(f.getVentasGetCaeByFacturaId(id).toInt(), 0);
    f.setCaeFactura(id, QStringLiteral("74123456789012"), 21, QStringLiteral("20250320"));
    // Compared as text because fourteen digits do not fit in an int.
    EXPECT_EQ(f.getVentasGetCaeByFacturaId(id).toString(), QStringLiteral("74123456789012"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtNroFactura, ' ', fvtFechaVto) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("21 2025-03-20"));
    EXPECT_EQ(f.getTipoFacturaById(id), 1);
    // An unknown invoice gives type 0, not an error.
    EXPECT_EQ(f.getTipoFacturaById(99999), 0);
    EXPECT_EQ(f.getPuntoVentaById(id, QStringLiteral("FV")), 0);
    // The authorised number is recorded in the series.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND tpfTipoFacturaId = 1")).toInt(), 21);

    // A number taken without a code goes back, and the series steps back when it was the last.
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 8 WHERE fvtFacturaVentaId = ?"), {otra});
    // Sets the series to 8, whether or not its row exists, so that the number of the second
    // invoice is the last one taken and giving it back must leave 7.
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_numeracion (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, numUltimo) VALUES ('FV', 0, 1, 8) "
                                                    "ON DUPLICATE KEY UPDATE numUltimo = 8"));
    f.unsetNroFactura(otra, 8, QStringLiteral("FV"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {otra}).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT numUltimo FROM vel_numeracion WHERE tdoTipoDocumentoId = 'FV' AND tpfTipoFacturaId = 1")).toInt(), 7);
    // The authorised one keeps its number.
    f.unsetNroFactura(id, 21, QStringLiteral("FV"));
    // This invoice holds a code, so the request to withdraw its number has no effect.
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 21);

    f.solicitarAutorizacion(otra, 3, QStringLiteral("cliente con deuda"));
    // Two values side by side, not thirteen: the authorisation flag 1 followed by reason 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtAutorizar, mavMotivoId) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {otra}).toString(),
              QStringLiteral("13"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvlDesc FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = ?"), {otra}).toString(),
              QStringLiteral("cliente con deuda"));
}

// The customer pays for stockpiled goods with an earlier receipt and credit note. The sale, its
// internal debit note and the amounts applied are stored together or not at all.
TEST_F(Facturas, StockpileSaleWithoutInvoiceStoresItsDebitNoteInTheSameTransaction)
{
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_recibo (recReciboId, recFecha, cliClienteId, tpfTipoFacturaId, recConcepto, recMonto, sucSucursalId) "
                                      "VALUES (11, '2025-02-01', 1, 1, 'anticipo', 500, 1)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvNotaCreditoId, ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId) "
                                      "VALUES (12, '2025-02-02', 1, 1, 300, 1)"));
    // Owns the table views created below and is declared before the invoices, so the views outlive
    // the objects that use them.
    QWidget marco;
    // Builds the same sale with different amounts applied: first the grids, then the customer's
    // open documents, then the line, and last the amounts, which need the document rows to exist.
    auto preparar = [&](clsAppVentasFactura& f, double recibo, double nota) {
        f.IniciaGrillaProductos(new QTableView(&marco));
        f.IniciaGrillaDetalleRecibosNotasCreditos(nullptr);
        f.tpfTipoFacturaId = 1;
        f.setGrillaDetalleRecibosNotasCreditos(1, 1);
        // Priced as the stockpile window prices it: "PU C/Dto." and "PU C/Imp" both with the 10,5 %.
        f.addProductoAcopioSinFactrua(2, QStringLiteral("C2"), Currency(50), Currency(), Currency(), Currency::fromDouble(55.25),
                                      Currency::fromDouble(55.25), Currency(), 16, Currency(800), Currency(884), Currency(50),
                                      0, 1, 1, 1);
        Recordset& rs = *f.rsCobro;
        // Column 1 tells the kind of document, RV being the receipt, and column 8 takes the amount
        // to apply. It is chosen by kind, so the order of the rows does not matter.
        for (int r = 0; r < rs.RecordCount(); ++r)
            rs.setAt(r, 8, QVariant::fromValue(Currency::fromDouble(rs.at(r, 1).toString() == QLatin1String("RV") ? recibo : nota)));
    };
    clsAppVentasFactura f;
    preparar(f, 500, 300);
    ASSERT_EQ(f.rsCobro->RecordCount(), 2);
    EXPECT_EQ(f.rsCobro->at(0, 4).toString(), QStringLiteral("anticipo"));
    // The credit note not yet numbered is listed as such, here and where a collection takes it,
    // never by its record id.
    EXPECT_EQ(f.rsCobro->at(1, 2).toString(), QStringLiteral("sin número"));
    const Recordset notas = CallProcedureRecordset(QStringLiteral("getVentasNotasCreditoToCancel"), {1, 1});
    ASSERT_EQ(notas.RecordCount(), 1);
    EXPECT_EQ(notas.at(0, 1).toString(), QStringLiteral("sin número - 02/02/2025 - $ 300,00"));
    EXPECT_EQ(f.rsProductos->at(0, 14).toString(), QString()); // no taxes on a stockpile line
    EXPECT_DOUBLE_EQ(f.fvtTotal, 0);                            // nor a recomputation
    // 500 of the receipt plus 300 of the credit note, which matches the 16 units at 50.
    EXPECT_EQ(f.calcularDetalleRecibosNotasCreditos(), Currency(800));
    const int id = f.addAcopioSinFactura(1, 1, QStringLiteral("obra"), Currency(800));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(messages->shown.empty());
    // The debit note is marked internal and carries the amount applied; the column has four
    // decimals, hence 800.0000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(n.ndvInterna, ' ', n.ndvTotal, ' ', n.ndvConcepto) FROM vel_facturaventa f "
                                    "JOIN vel_notadebitoventa n USING (ndvNotaDebitoId) WHERE f.fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("1 800.0000 PARA USO INTERNO DEL SISTEMA POR ACOPIO"));
    // Receipt and credit note are both used up, leaving no balance for another sale.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = 11")).toDouble(), 500);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ncvMontoCancelado FROM vel_notacreditoventa WHERE ncvNotaCreditoId = 12")).toDouble(), 300);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rfvAcopio = 1"), {id}).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock(2), 100);

    // Applying more than a document's balance fails the whole sale, debit note included.
    a.executeStatement(QStringLiteral("UPDATE vel_recibo SET recMontoCancelado = 0 WHERE recReciboId = 11"));
    // Leaves 300 - 250 = 50 on the credit note, while the receipt has its whole 500 again.
    // Applying 60 is therefore 10 too much, and the 100 on the receipt would be accepted by
    // itself.
    a.executeStatement(QStringLiteral("UPDATE vel_notacreditoventa SET ncvMontoCancelado = 250 WHERE ncvNotaCreditoId = 12"));
    clsAppVentasFactura g;
    preparar(g, 100, 60);
    // A failure comes back as a negative number here, unlike the 0 of addFactura.
    EXPECT_LT(g.addAcopioSinFactura(1, 1, QString(), Currency(160)), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].icon, vbCritical);
    // The one debit note and the one invoice are those of the first sale.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notadebitoventa")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), 1);
    // The 100 for the receipt is undone as well, although the receipt had enough balance.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = 11")).toDouble(), 0);
}

} // namespace
