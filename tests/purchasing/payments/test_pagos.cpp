// The supplier payment object without the server: the texts sent to the server byte for byte,
// the automatic imputation, the withholding and the generated receipt.
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/payments/clsAppComprasPagos.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Amounts are written as text so that a Currency is built from exact decimals, without passing
// through a double.
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
QVariant cv(const char* t) { return QVariant::fromValue(cur(t)); }

// A line as addDetalleCobro leaves it, without asking the server for the form's name and kind.
void linea(clsAppComprasPagos& p, int forma, const char* monto, const QString& desc, int doc = 0, bool conDatos = false)
{
    // Cells left unset stay invalid QVariants, and the line text writes them as empty attributes,
    // such as FechaEmision="" when conDatos is false.
    std::vector<QVariant> row(11);
    row[clsAppComprasPagos::dForma] = QStringLiteral("Forma");
    row[clsAppComprasPagos::dDescripcion] = desc;
    row[clsAppComprasPagos::dMonto] = cv(monto);
    row[clsAppComprasPagos::dTipoCob] = forma;
    row[clsAppComprasPagos::dRecCheNC] = doc;
    row[clsAppComprasPagos::dMontoMoneda] = QVariant::fromValue(Currency());
    if (conDatos) {
        row[clsAppComprasPagos::dFechaEmision] = QStringLiteral("20261217");
        row[clsAppComprasPagos::dFechaCobro] = QStringLiteral("18991230");
        row[clsAppComprasPagos::dNroCheque] = QStringLiteral("00012345");
        row[clsAppComprasPagos::dCaja] = 7;
        row[clsAppComprasPagos::dTipoCheque] = 2;
    }
    p.rsDetalle->appendRow(std::move(row));
    // Appending straight to the recordset moves no totals, so both are raised here by hand. The
    // double one is added up as Currency and converted back, which keeps binary rounding from
    // piling up over several lines.
    p.dblMontoDetalle += cur(monto);
    p.dblMontoCancelado = (Currency::fromDouble(p.dblMontoCancelado) + cur(monto)).toDouble();
}

void cuota(clsAppComprasPagos& p, int id, const char* deuda, const char* doc = "FC")
{
    // Pago starts at 0, so a document counts as unpaid until a test or the imputation writes an
    // amount in that cell.
    std::vector<QVariant> row(13);
    row[clsAppComprasPagos::fID] = id;
    row[clsAppComprasPagos::fDoc] = QString::fromLatin1(doc);
    row[clsAppComprasPagos::fDeuda] = cv(deuda);
    row[clsAppComprasPagos::fPago] = 0;
    p.rsProductos->appendRow(std::move(row));
}

class PagosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The decimals are a session-wide setting, not a member of the payment, so they are fixed
        // here before any test rounds or formats an amount. The grids are then set up before the
        // helpers append rows to their recordsets.
        SessionSettings().CANT_DECIMALES = 2;
        p.IniciaGrillaDetalle();
        p.IniciaGrillaLoteFacturas();
        p.IniciaGrillaRecibos();
    }
    clsAppComprasPagos p;
};

} // namespace

TEST_F(PagosTest, LinesTextByteForByte)
{
    // The description shows the order of the replacements: dots are dropped first, then commas
    // become dots, so "S.A. Nro. 3, pago" ends as "SA Nro 3. pago". The other way round, the
    // converted comma would be lost too.
    linea(p, 1, "1500.5", QStringLiteral("S.A. Nro. 3, pago"));
    // Markup characters and quotes are escaped while accented letters pass unchanged, and the
    // amount keeps its four decimals.
    linea(p, 10, "1234.5678", QStringLiteral("Banco <Río> & \"Cía\""), 0, true);
    EXPECT_EQ(SupplierPaymentLinesXml(*p.rsDetalle),
              QStringLiteral("<ROOT>"
                             "<File  FormaPago=\"1\" Monto=\"1500.5\" intRecCheNCId=\"0\" FechaEmision=\"\" FechaCobro=\"\" "
                             "NroCheque=\"\" idCaja=\"\" pDescripcion=\"SA Nro 3. pago\" vMontoMoneda=\"0\" idTipoCheque=\"\"/>"
                             "<File  FormaPago=\"10\" Monto=\"1234.5678\" intRecCheNCId=\"0\" FechaEmision=\"20261217\" "
                             "FechaCobro=\"18991230\" NroCheque=\"00012345\" idCaja=\"7\" "
                             "pDescripcion=\"Banco &lt;Río&gt; &amp; &quot;Cía&quot;\" vMontoMoneda=\"0\" idTipoCheque=\"2\"/>"
                             "</ROOT>"));
    clsAppComprasPagos vacio;
    vacio.IniciaGrillaDetalle();
    EXPECT_EQ(SupplierPaymentLinesXml(*vacio.rsDetalle), QStringLiteral("<ROOT></ROOT>"));
}

TEST_F(PagosTest, DocumentsAndReceiptTexts)
{
    cuota(p, 731, "2000");
    cuota(p, 732, "100", "ND");
    // The cell holds text, as it does after the imputation: the grouping dot goes and the comma
    // becomes a dot, giving 1500.50 with its last zero kept. Document 732 still has Pago 0 and is
    // left out.
    p.rsProductos->setAt(0, clsAppComprasPagos::fPago, QStringLiteral("1.500,50"));
    // Only documents paid go, closed by " />"; a formatted "Pago" loses its grouping.
    EXPECT_EQ(DocumentsToPayXml(*p.rsProductos),
              QStringLiteral("<ROOT><File  IDFac=\"731\" Pago=\"1500.50\" Doc=\"FC\" /></ROOT>"));
    p.rsProductos->setAt(0, clsAppComprasPagos::fPago, 0);
    EXPECT_EQ(DocumentsToPayXml(*p.rsProductos), QStringLiteral("<ROOT></ROOT>"));

    EXPECT_EQ(GeneratedReceiptsXml(*p.rsRecibos), QStringLiteral("<ROOT></ROOT>"));
    // The second call replaces the first receipt instead of adding to it, so one row of 80.25
    // remains, neither two rows nor 130.25.
    p.setRecibos(cur("50"));
    p.setRecibos(cur("80.25"));
    EXPECT_EQ(GeneratedReceiptsXml(*p.rsRecibos),
              QStringLiteral("<ROOT><File  Descripcion=\"POR SALDO ACREEDOR EN COBRO\" Monto=\"80.25\"/></ROOT>"));
    p.delRecibos();
    // Deleting again with no receipt left must be harmless.
    p.delRecibos();
    EXPECT_EQ(p.rsRecibos->RecordCount(), 0);
}

TEST(PagosTextos, StoredRowsText)
{
    Recordset rs;
    rs.open({QStringLiteral("cucCuotasCompra"), QStringLiteral("pfaMonto")}, {QMetaType(), QMetaType()});
    // With no rows this text is an empty string, unlike the payment texts above, which give an
    // empty ROOT pair.
    EXPECT_EQ(StoredRowsXml(rs, {QStringLiteral("cucCuotasCompra"), QStringLiteral("pfaMonto")}), QString());
    // A decimal comma is sent as a dot, and a null value in the next row is sent as 0.
    rs.appendRow(QVariantList{5, QStringLiteral("12,5")});
    rs.appendRow(QVariantList{6, QVariant()});
    EXPECT_EQ(StoredRowsXml(rs, {QStringLiteral("cucCuotasCompra"), QStringLiteral("pfaMonto")}),
              QStringLiteral("<ROOT><File  cucCuotasCompra=\"5\" pfaMonto=\"12.5\" />"
                             "<File  cucCuotasCompra=\"6\" pfaMonto=\"0\" /></ROOT>"));
}

// Imputation in table order, each instalment the smaller of the rest and its debt.
TEST_F(PagosTest, AutomaticImputation)
{
    struct Caso {
        const char* lineas;
        std::vector<QString> pagos;
        double aCancelar;
    };
    const Caso casos[] = {
        {"300", {"300,00", "0,00", "0,00"}, 0},          // exactly the first instalment
        {"450.555", {"300,00", "0,00", "150,56"}, 0.01}, // each rest rounded to CANT_DECIMALES; zero-debt row gets 0
        {"1000", {"300,00", "0,00", "200,00"}, -500},    // surplus shows as a negative balance
        {"0", {"0,00", "0,00", "0,00"}, 0},
    };
    for (const Caso& c : casos) {
        // Each case needs a new object, because the totals raised by the helper would carry over
        // to the next one.
        clsAppComprasPagos q;
        q.IniciaGrillaDetalle();
        q.IniciaGrillaLoteFacturas();
        cuota(q, 1, "300");
        cuota(q, 2, "0");
        cuota(q, 3, "200");
        // For "0" no line is added at all, so this case covers a payment with an empty detail.
        if (cur(c.lineas) > Currency()) linea(q, 1, c.lineas, QString());
        q.setMontosGrillaFacturas();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(q.rsProductos->at(r, clsAppComprasPagos::fPago).toString(), c.pagos[size_t(r)]) << c.lineas << " row " << r;
        // The balance is what was applied less what the lines add up to: 300 + 0 + 200 - 1000 =
        // -500. For 450.555 the rounded payments add up to 450.56, and the tolerance accepts that
        // difference of 0.005 as well as 0.01.
        EXPECT_NEAR(q.dblMontoaCancelar, c.aCancelar, 0.006) << c.lineas;
    }
}

TEST(PagosRetencion, ThresholdKindsAndRates)
{
    struct Caso {
        const char* monto;
        int tipo;
        const char* alic;
        const char* esperada;
    };
    // The default rate is zero throughout this table, so any result other than 0 comes from the
    // supplier's rate. The rate applies to the whole amount, not to the excess over the threshold:
    // 2% of 500.01 is 10.0002, rounded to 10, and 1.75% of 1234.56 is 21.6048, rounded to 21.6.
    const Caso casos[] = {
        {"1000", 1, "2", "20"},        // above the threshold of 500, supplier's rate
        {"500", 1, "2", "0"},          // equal to the threshold: nothing
        {"500.01", 3, "2", "10"},      // one cent more: the whole amount
        {"400", 1, "2", "0"},          // below
        {"1000", 1, "0", "0"},         // supplier rate 0: the default rate (0)
        {"1000", 5, "2", "0"},         // kind 5: the default rate
        {"1000", 2, "2", "0"},         // another kind: none
        {"1000", 0, "2", "0"},         // no kind
        {"1234.56", 1, "1.75", "21.6"} // rounded to two decimals
    };
    for (const Caso& c : casos)
        EXPECT_EQ(retencionPago(cur(c.monto), cur("500"), c.tipo, cur(c.alic), Currency()), cur(c.esperada))
            << c.monto << " kind " << c.tipo;
    // A default rate other than zero shows which one kind 5 takes: 3% of 1000 is 30, where the
    // supplier's 2% would give 20.
    EXPECT_EQ(retencionPago(cur("1000"), cur("500"), 5, cur("2"), cur("3")), cur("30"));
}

// The withholding line follows the amount applied: replaced in place, removed when none applies.
TEST_F(PagosTest, WithholdingLineFollowsTheAmountApplied)
{
    cuota(p, 1, "1000");
    linea(p, 1, "600", QString());
    p.rsProductos->setAt(0, clsAppComprasPagos::fPago, cv("1000"));
    // Kind 6 marks the withholding line. It is appended by hand, so both totals are raised by its
    // 100 as well, to 700.
    std::vector<QVariant> ret(11);
    ret[clsAppComprasPagos::dTipoCob] = 6;
    ret[clsAppComprasPagos::dMonto] = cv("100");
    p.rsDetalle->appendRow(std::move(ret));
    p.dblMontoDetalle += cur("100");
    p.dblMontoCancelado += 100;
    p.rsProductos->setAt(0, clsAppComprasPagos::fPago, cv("400"));
    // The base is the Pago of the documents, not the sum of the lines: the 600 paid in lines would
    // be above the threshold of 500. Removing the line must also take its 100 off both totals.
    p.calculaRetencion(cur("500"), 1, cur("2"), Currency()); // 400 is below: the line goes
    EXPECT_EQ(p.getDetallesCount(), 1);
    EXPECT_EQ(p.dblMontoDetalle, cur("600"));
    EXPECT_NEAR(p.dblMontoCancelado, 600, 1e-9);
}

TEST_F(PagosTest, DeleteLineAndFindDocument)
{
    p.dblDeudaaCancelar = 200;
    linea(p, 5, "150", QString(), 55);
    // Document number and kind must both match, so the same 55 under kind 2 is not found.
    EXPECT_EQ(p.chekDocEnGrilla(55, 5), 1);
    EXPECT_EQ(p.chekDocEnGrilla(55, 2), 0);
    // The delete works on the current row, so the cursor is placed on the line first. With no
    // lines left, the balance returns to the full debt of 200.
    p.rsDetalle->MoveLast();
    p.delProducto();
    EXPECT_EQ(p.getDetallesCount(), 0);
    EXPECT_EQ(p.dblMontoDetalle, Currency());
    EXPECT_NEAR(p.dblMontoaCancelar, 200, 1e-9);
    EXPECT_EQ(p.chekDocEnGrilla(55, 5), 0);
}
