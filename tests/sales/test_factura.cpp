// The invoice document's arithmetic and texts that need no server: perception, profitability
// bands, instalments, the XML texts' point rule, payment lines.
#include "MessageRecorder.h"
#include "core/Error.h"
#include "core/Session.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// GoogleTest builds a new fixture object for each test, so f starts fresh every time, but the
// session settings are global and would carry over. f is constructed before SetUp runs, so nothing
// it might read from the settings in its constructor would see the values set there.
class FacturaUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must be taken before the first change; TearDown writes it back, also after a
        // failed assertion, so a test may alter the settings freely.
        saved = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MONTO_MIN_PERCEP = Currency(1000);
        SessionSettings().BOOL_AUTORIZACION = true;
        SessionSettings().MinimumProfit = Currency();
    }
    void TearDown() override { SessionSettings() = saved; }
    SessionSettingsType saved;
    clsAppVentasFactura f;
};

TEST_F(FacturaUnit, PerceptionOnlyAboveTheMinimumAndRoundedToTwoDecimals)
{
    // previous is the perception already on the invoice before the call. It separates the two ways
    // of getting no new amount: below the minimum it is reset to 0, with a rate of 0 it is left
    // alone.
    struct Case { double subtotal; double alic; double previous; double expected; };
    const Case cases[] = {
        {1000.00, 3, 0, 0},          // equal to the minimum: no perception
        {1000.01, 3, 0, 30.00},      // one hundredth more: 3 % of it, two decimals
        {1234.57, 2.5, 0, 30.86},    // 30.86425 rounds to 30.86
        {2001.00, 1.5, 0, 30.02},    // 30.015 rounds half away from zero
        {999.00, 3, 55, 0},          // below the minimum clears an earlier perception
        {5000.00, 0, 12, 12},        // rate 0 keeps what there was
    };
    for (const Case& c : cases) {
        f.fvtSubTotal = c.subtotal;
        f.fvtPercepAlic = Currency::fromDouble(c.alic);
        // Set again in each case because f is shared by the loop; otherwise the result of the case
        // before would be taken for the earlier perception.
        f.fvtPercepImporte = Currency::fromDouble(c.previous);
        f.calcularPercep();
        EXPECT_EQ(f.fvtPercepImporte, Currency::fromDouble(c.expected)) << c.subtotal << " al " << c.alic;
    }
}

TEST_F(FacturaUnit, PerceptionKeepsTwoDecimalsWhenAmountsHaveNone)
{
    // The perception does not follow CANT_DECIMALES: 1.5 % of 2001 is 30.015 and stays 30.02,
    // while the total below does follow it.
    SessionSettings().CANT_DECIMALES = 0;
    f.fvtSubTotal = 2001;
    f.fvtPercepAlic = Currency::fromDouble(1.5);
    f.calcularPercep();
    EXPECT_EQ(f.fvtPercepImporte, Currency::fromDouble(30.02));
    f.dblImpuestos = 420;
    f.fvtExento = 0;
    // Adds up 2001 + 420 + 0 + 30.02, so calcularPercep has to run first for the perception to be
    // in the total.
    f.calculaTotales();
    EXPECT_DOUBLE_EQ(f.fvtTotal, 2451); // 2451.02 rounded to whole pesos
}

// getRentabilidadSuperada returns true when the lines are acceptable, that is, when they reach the
// minimum less the tolerance. The tolerance is picked by the size of that minimum, and the cases
// stand on both sides of a limit: with cost 1000 and margin 20 the minimum is 1200 and the
// tolerance 1, so 1199 passes and 1198.99 does not.
TEST_F(FacturaUnit, ProfitabilityToleranceBands)
{
    // Minimum sale M = cost + cost * margin / 100; the lines must reach M less the tolerance.
    struct Case { double cost; double margin; double lines; bool ok; };
    const Case cases[] = {
        {0, 0, 0, true},                     // no lines
        {100000, 0, 99999, true},            // M 100000: tolerance 1
        {100000, 0, 99998.99, false},
        {100000.0001, 0, 99997.0001, true},  // just above 100000: tolerance 3
        {100000.0001, 0, 99997, false},
        {300000, 0, 299995, true},           // 300000: tolerance 5
        {300000.0001, 0, 299990.0001, true}, // just above: tolerance 10
        {300000.0001, 0, 299990, false},
        {-50, 0, -60, true},                 // a negative minimum: tolerance 10
        {-50, 0, -60.01, false},
        {1000, 20, 1199, true},              // M 1200
        {1000, 20, 1198.99, false},
    };
    for (const Case& c : cases) {
        f.dblMontoCompra = Currency::fromDouble(c.cost);
        f.dblPorcRent = Currency::fromDouble(c.margin);
        f.fvtMonto = c.lines;
        EXPECT_EQ(f.getRentabilidadSuperada(), c.ok) << c.cost << " " << c.lines;
    }
    // With this setting off the check is skipped: lines worth 1 pass against a cost of 1000.
    SessionSettings().BOOL_AUTORIZACION = false;
    f.dblMontoCompra = Currency(1000);
    f.fvtMonto = 1;
    EXPECT_TRUE(f.getRentabilidadSuperada());
}

// The rows of an instalment list as texts, one list per column plus the row keys, so that a whole
// plan is compared in one go.
struct Plan {
    QStringList numbers, keys, dates, amounts;
};
Plan plan(const QTreeWidget& lst)
{
    Plan p;
    for (int i = 0; i < lst.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst.topLevelItem(i);
        p.numbers << it->text(0);
        // The key is not a visible column: it is kept as user data on column 0.
        p.keys << it->data(0, Qt::UserRole).toString();
        p.dates << it->text(1);
        p.amounts << it->text(2);
    }
    return p;
}

// Each instalment is the amount divided by the count and rounded, and the last takes what is left:
// 200 in 3 gives 66,67 twice and then 66,66. When rounding up leaves nothing for the last, the
// base is rounded down: 20 in 8 would be seven times 3, or 21, so it becomes seven times 2 and a
// last one of 6.
TEST_F(FacturaUnit, InstalmentAmountsAndDueDates)
{
    // Due dates count months from the first date, not from the one before. A day the month lacks
    // runs over into the next: 31/01/2025 plus one month is 03/03/2025, yet the third date is
    // 31/03/2025 again. An empty dates list means the dates of that case are not compared.
    struct Case { double amount; int count; QDate first; int decimals; QStringList dates; QStringList amounts; };
    const Case cases[] = {
        {100, 3, QDate(2024, 1, 15), 2, {"15/01/2024", "15/02/2024", "15/03/2024"}, {"33,33", "33,33", "33,34"}},
        {200, 3, QDate(2025, 1, 31), 2, {"31/01/2025", "03/03/2025", "31/03/2025"}, {"66,67", "66,67", "66,66"}},
        {100, 2, QDate(2024, 1, 31), 2, {"31/01/2024", "02/03/2024"}, {"50,00", "50,00"}},
        {100, 2, QDate(2025, 1, 30), 2, {"30/01/2025", "02/03/2025"}, {"50,00", "50,00"}},
        {1000, 4, QDate(2024, 11, 10), 2, {"10/11/2024", "10/12/2024", "10/01/2025", "10/02/2025"},
         {"250,00", "250,00", "250,00", "250,00"}},
        {1240, 1, QDate(2026, 12, 29), 2, {"29/12/2026"}, {"1.240,00"}},
        {123.45, 1, QDate(2024, 5, 5), 2, {"05/05/2024"}, {"123,45"}},
        // Rounding the base up would leave the last at zero or below: the base goes down instead.
        {20, 8, QDate(2024, 1, 1), 0,
         {"01/01/2024", "01/02/2024", "01/03/2024", "01/04/2024", "01/05/2024", "01/06/2024", "01/07/2024", "01/08/2024"},
         {"2", "2", "2", "2", "2", "2", "2", "6"}},
        {0.15, 10, QDate(2024, 1, 1), 2, {}, {"0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,06"}},
    };
    for (const Case& c : cases) {
        // Must be set before addCuota, which rounds to this number of decimals.
        SessionSettings().CANT_DECIMALES = c.decimals;
        QTreeWidget lst;
        f.IniciaListViewCuotas(&lst);
        f.addCuota(Currency::fromDouble(c.amount), c.count, &lst, c.first);
        const Plan p = plan(lst);
        // Fatal on mismatch, because the loop below indexes the lists up to count.
        ASSERT_EQ(p.numbers.size(), c.count) << c.amount;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(p.numbers[i], QString::number(i + 1));
            EXPECT_EQ(p.keys[i], QString::number(i + 1) + QStringLiteral("-a"));
        }
        if (!c.dates.isEmpty()) {
            EXPECT_EQ(p.dates, c.dates) << c.amount;
        }
        EXPECT_EQ(p.amounts, c.amounts) << c.amount;
    }
}

TEST_F(FacturaUnit, InstalmentsRefusedWithoutTouchingTheList)
{
    QTreeWidget lst;
    f.IniciaListViewCuotas(&lst);
    f.addCuota(Currency(90), 3, &lst, QDate(2024, 1, 1));
    // A count of 0 is an error, unlike the negative count further down.
    EXPECT_THROW(f.addCuota(Currency(90), 0, &lst, QDate(2024, 1, 1)), Error);
    // 0,05 cannot make ten instalments of at least one cent.
    EXPECT_THROW(f.addCuota(Currency::fromDouble(0.05), 10, &lst, QDate(2024, 1, 1)), Error);
    // The first plan is still there, so both refusals happened before the list was cleared.
    EXPECT_EQ(plan(lst).amounts, (QStringList{"30,00", "30,00", "30,00"}));
    // A negative count does not throw: it empties the list and adds no instalments.
    f.addCuota(Currency(90), -1, &lst, QDate(2024, 1, 1));
    EXPECT_EQ(lst.topLevelItemCount(), 0);
}

TEST_F(FacturaUnit, InstalmentTextsInTheirThreeForms)
{
    QTreeWidget lst;
    f.IniciaListViewCuotas(&lst);
    f.addCuota(Currency(1000), 3, &lst, QDate(2025, 3, 5));
    // The XML turns the shown texts around: 05/03/2025 becomes 20250305 and "333,33" becomes
    // 333.33.
    EXPECT_EQ(f.getCuotasXML(&lst),
              QStringLiteral("<ROOT><File  CuotaID =\"1\" FechaVto =\"20250305\" Monto =\"333.33\"/>"
                             "<File  CuotaID =\"2\" FechaVto =\"20250405\" Monto =\"333.33\"/>"
                             "<File  CuotaID =\"3\" FechaVto =\"20250505\" Monto =\"333.34\"/></ROOT>"));
    QTreeWidget vacia;
    EXPECT_EQ(f.getCuotasXML(&vacia), QStringLiteral("<ROOT></ROOT>"));
    // An amount shown grouped ("1.240,00") is sent as it is.
    f.addCuota(Currency(1240), 1, &lst, QDate(2025, 3, 5));
    // The new plan replaced the three earlier rows, so row 0 is the 1240 instalment. Its grouping
    // point must not be taken for a decimal one, which would send 1.24.
    EXPECT_EQ(lst.topLevelItem(0)->text(2), QStringLiteral("1.240,00"));
    EXPECT_EQ(f.getCuotasXML(&lst), QStringLiteral("<ROOT><File  CuotaID =\"1\" FechaVto =\"20250305\" Monto =\"1240\"/></ROOT>"));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // This form needs no list: it makes a single instalment for the whole amount, due today. Its
    // spacing differs from that of getCuotasXML, and the comparison is exact.
    EXPECT_EQ(f.getCuotasXMLRs(Currency(100)),
              QStringLiteral("<ROOT><File CuotaID=\"1\"  FechaVto = \"") + hoy + QStringLiteral("\" Monto=\"100\" /></ROOT>"));
}

TEST_F(FacturaUnit, LinesTextWritesNumbersWithAPointAndEscapesEveryValue)
{
    // Creates the rsProductos recordset, so it has to come before the pointer is used below.
    f.IniciaProductosRS();
    // With no lines this text is the short "<ROOT/>", whereas the instalment and tax texts give
    // "<ROOT></ROOT>".
    EXPECT_EQ(f.getRengXML(1), QStringLiteral("<ROOT/>"));
    Recordset& rs = *f.rsProductos;
    // The values go in by position, so their order must follow the columns set up by
    // IniciaProductosRS. The figures agree with each other: 1.5 times 1234.5 is 1851.75, 21 % of
    // that is 388.87, and the total is 2240.62.
    rs.appendRow(QVariantList{7, "AB0001", "Cable", QVariant::fromValue(Currency::fromDouble(12.3456)),
                              QVariant::fromValue(Currency(100)), QVariant::fromValue(Currency()),
                              QVariant::fromValue(Currency::fromDouble(2.5)), QVariant::fromValue(Currency::fromDouble(1234.5)),
                              QVariant::fromValue(Currency()), 1.5, QVariant::fromValue(Currency::fromDouble(1851.75)),
                              QVariant::fromValue(Currency::fromDouble(2240.62)), QVariant::fromValue(Currency::fromDouble(1234.5)),
                              0, "<Impuestos><Impuesto ImpID=\"1\" Base=\"1851,75\" Total=\"388,87\" Alic=\"21\"/></Impuestos>",
                              10.0, QVariant::fromValue(Currency(20)), QVariant()});
    // The taxes column is itself XML text: its decimal commas are changed to points and it travels
    // whole inside a CDATA section. The null last column gives an empty section, not a missing
    // element.
    EXPECT_EQ(f.getRengXML(1),
              QStringLiteral("<ROOT><File><ProductoID><![CDATA[7]]></ProductoID><Cantidad><![CDATA[1.5]]></Cantidad>"
                             "<idRegNotaPedido><![CDATA[0]]></idRegNotaPedido><Precio><![CDATA[12.3456]]></Precio>"
                             "<Comision><![CDATA[0]]></Comision><Dto><![CDATA[0]]></Dto><Bon><![CDATA[2.5]]></Bon>"
                             "<Impuestos><![CDATA[<Impuestos><Impuesto ImpID=\"1\" Base=\"1851.75\" Total=\"388.87\" Alic=\"21\"/></Impuestos>]]></Impuestos>"
                             "<PrecioUConDto><![CDATA[1234.5]]></PrecioUConDto><PrecioUConImp><![CDATA[100]]></PrecioUConImp>"
                             "<SubTotal><![CDATA[1851.75]]></SubTotal><Total><![CDATA[2240.62]]></Total>"
                             "<rfvPrecioSinIva><![CDATA[1234.5]]></rfvPrecioSinIva>"
                             "<prrvRenglonRemVentaId><![CDATA[]]></prrvRenglonRemVentaId></File></ROOT>"));
}

TEST_F(FacturaUnit, TaxesTextSkipsZeroTaxesAndKeepsEveryRowInTheTable)
{
    f.IniciaImpuestosRS();
    Recordset& rs = *f.rsImpuestos;
    // The base is stored as grouped text, "1.234,50". It goes out as 1234.50, without the grouping
    // point and with its final zero, while the Currency values are written without trailing zeros.
    rs.appendRow(QVariantList{"IVA 21%", QVariant::fromValue(Currency(21)), QVariant::fromValue(Currency::fromDouble(259.25)),
                              {}, {}, "1.234,50", "1.234,50", 1});
    rs.appendRow(QVariantList{"IVA 10,5%", QVariant::fromValue(Currency::fromDouble(10.5)), QVariant::fromValue(Currency()),
                              {}, {}, "0,00", "0,00", 2});
    EXPECT_EQ(f.getXMLRenglonesImpuestos(),
              QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21\" pTotal=\"259.25\" pBase=\"1234.50\"/></ROOT>"));
    // The count takes in the zero tax that the text leaves out.
    EXPECT_EQ(f.getCantidadImpuesto(), 2);
    // Only the tax total in column 2 is cleared. The base is still 1.234,50, so it is the total
    // that decides whether a row is skipped.
    rs.setAt(0, 2, QVariant::fromValue(Currency()));
    EXPECT_EQ(f.getXMLRenglonesImpuestos(), QStringLiteral("<ROOT></ROOT>"));
}

TEST_F(FacturaUnit, PackageTextKeepsTheDescriptionAsTyped)
{
    f.IniciaDetalleRemitoRS();
    EXPECT_EQ(f.getRengDescpXML(), QStringLiteral("<ROOT></ROOT>"));
    // The unit arguments are left out here, which gives 0 for both unit attributes and adds
    // nothing to the description. Its two blanks must survive.
    f.addDescripRemito(2, QStringLiteral("2  CAJA"), 6);
    // When a unit is given, its quantity and name are appended to the description with a decimal
    // comma, "1,5 UNIDAD", although the pCantidadUnidad attribute of the same line uses a point.
    f.addDescripRemito(1.5, QStringLiteral("1.5 \"ROLLO\" & <x>"), 5, 3, 1.5, QStringLiteral("UNIDAD"));
    EXPECT_EQ(f.getRengDescpXML(),
              QStringLiteral("<ROOT><File  pbulBultoId=\"6\" pCantidadBulto=\"2\" puemUnidadEmpaqueId=\"0\" "
                             "pCantidadUnidad=\"0\" Descripcion=\"2  CAJA\"/>"
                             "<File  pbulBultoId=\"5\" pCantidadBulto=\"1.5\" puemUnidadEmpaqueId=\"3\" pCantidadUnidad=\"1.5\" "
                             "Descripcion=\"1.5 &quot;ROLLO&quot; &amp; &lt;x&gt; 1,5 UNIDAD\"/></ROOT>"));
    // Setting up the grid's recordset again drops the two lines added above.
    f.IniciaGrillaDetalleRemitoRS();
    EXPECT_EQ(f.rsDetalleRemito->RecordCount(), 0);
}

TEST_F(FacturaUnit, PaymentLinesReplaceByFormAndKeepTheirTotal)
{
    // The payment lines live in rsCobro, so they can be kept and totalled with no grid widget at
    // all.
    f.IniciaGrillaCobros(nullptr);
    f.addCobro(1, 0, QStringLiteral("EFECTIVO"), QString(), QString(), QStringLiteral("01/01/2025"), Currency(100), 1);
    f.addCobro(7, 3, QStringLiteral("TARJETA"), QStringLiteral("VISA"), QStringLiteral("123"), QString(), Currency(50), 7);
    EXPECT_EQ(f.dblMontoCobro, Currency(150));
    // The same first argument, 7, means the same form of payment, so the existing line is
    // overwritten instead of a third being added. The total swaps 50 for 80 and ends at 180, not
    // 230.
    f.addCobro(7, 4, QStringLiteral("OTRA"), QStringLiteral("MASTER"), QStringLiteral("999"), QString(), Currency(80), 9);
    ASSERT_EQ(f.rsCobro->RecordCount(), 2);
    const Recordset& rs = *f.rsCobro;
    EXPECT_EQ(rs.at(1, 0).toString(), QStringLiteral("TARJETA")); // first name and kind stay
    EXPECT_EQ(rs.at(1, 8).toInt(), 7);
    EXPECT_EQ(rs.at(1, 1).toString(), QStringLiteral("MASTER"));
    EXPECT_EQ(rs.at(1, 7).toInt(), 4);
    EXPECT_EQ(f.dblMontoCobro, Currency(180));
    // delCobro removes the current row, so the cursor is placed on the card line first. The cash
    // line's 100 is what remains.
    f.rsCobro->Move(1);
    f.delCobro();
    EXPECT_EQ(f.dblMontoCobro, Currency(100));
    f.delCobros();
    EXPECT_EQ(f.rsCobro->RecordCount(), 0);
    EXPECT_EQ(f.dblMontoCobro, Currency());
}

TEST_F(FacturaUnit, AppliedDocumentsTotalAndText)
{
    // rsCobro serves here with a different set of columns from the payment lines: the kind of
    // document is in column 1 and the amount to apply in column 8.
    f.IniciaGrillaDetalleRecibosNotasCreditos(nullptr);
    Recordset& rs = *f.rsCobro;
    auto fila = [&](int id, const char* tipo, double aplicar) {
        rs.appendRow(QVariantList{id, tipo, id, QDate(2025, 1, 1), {}, 1000, 0, 1000,
                                  QVariant::fromValue(Currency::fromDouble(aplicar))});
    };
    fila(11, "RV", 100);
    fila(12, "NC", 250.5);
    fila(13, "RV", 0);
    // The kind decides cboTipoCobId: RV gives 5 and NC gives 4. The third row applies 0 and is
    // left out; the attributes these documents have no value for are still written, empty or 0.
    EXPECT_EQ(f.getRengCobro(),
              QStringLiteral("<ROOT><File  idTarjeta=\"0\" FechadeCobroSave=\"\" FechaEmisionSave=\"\" intBancoId=\"0\" "
                             "intReciboId=\"11\" Titular=\"\" Localidad=\"\" NroCheDeposito=\"\" cboTipoCobId=\"5\" "
                             "Monto=\"100\" NroSuc=\"\" NroCta=\"\" LocalidadId=\"0\" Cuit=\"\" TipoChequeId=\"0\" />"
                             "<File  idTarjeta=\"0\" FechadeCobroSave=\"\" FechaEmisionSave=\"\" intBancoId=\"0\" "
                             "intReciboId=\"12\" Titular=\"\" Localidad=\"\" NroCheDeposito=\"\" cboTipoCobId=\"4\" "
                             "Monto=\"250.5\" NroSuc=\"\" NroCta=\"\" LocalidadId=\"0\" Cuit=\"\" TipoChequeId=\"0\" /></ROOT>"));
    // The running sum is rounded to two decimals at each step.
    rs.setAt(0, 8, QVariant::fromValue(Currency::fromDouble(0.105)));
    rs.setAt(1, 8, QVariant::fromValue(Currency::fromDouble(0.105)));
    // 0.105 becomes 0.11, then 0.11 + 0.105 = 0.215 becomes 0.22; adding first and rounding once
    // would give 0.21. The third row still applies 0 and changes nothing.
    EXPECT_EQ(f.calcularDetalleRecibosNotasCreditos(), Currency::fromDouble(0.22));
}

} // namespace
