// The chain lines (orders, notes to be invoiced, sales credit notes): the program's computation
// (core's RenglonCadena, with the product's taxes as the program reads them) and the server's
// (renglones_cadena.sql) give the same figures to the cent for one table of cases, and the
// server's check of a line takes exactly those figures and refuses each one moved by a cent.
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/RenglonCadena.h"
#include "sales/invoices/ImpuestosProducto.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency S(const QString& sql, const QVariantList& a) { return Currency::fromVariant(scalar(sql, a)); }

QList<Currency> tasas(int prod, int tipo)
{
    QList<Currency> r;
    for (double a : alicuotasProducto(prod, tipo)) r << Currency::fromDouble(a);
    return r;
}
QVariant v(Currency c) { return QVariant::fromValue(c); }

class RenglonCadenaServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_rc_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // Product 1 carries VAT 21 %, product 2 VAT 10,5 %; 20 VAT 21 % and an internal tax of
        // 8 % (letters A, B and M carry it), 21 is exempt.
        exec(QStringLiteral("INSERT INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota, impEsIva) VALUES "
                            "(40, 'INTERNO 8%', 8, 0)"));
        exec(QStringLiteral("INSERT INTO vel_tipofacturaimpuesto (tpfTipoFacturaId, impImpuestoId) VALUES (1, 40), (2, 40), (5, 40)"));
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva) VALUES (20, 'RC', 20, 'CON INTERNO', 1, 1, 1), "
                            "(21, 'RC', 21, 'EXENTO', 1, 1, 7)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES "
                            "(20, 1, 0), (20, 40, 1), (21, 7, 0)"));
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_rc_admin"), QStringLiteral("clave")); }
};

struct Caso {
    const char* que;
    int prod, tipo;
    const char *q, *u, *d, *b, *r;
    const char *neto, *netoImp, *sub, *total; // the figures the line stores
};

// Every letter, the rates of the products above, discount, bonus and surcharge, a fractional
// quantity and a unit price of four decimals. A line priced in another currency is the same
// chain in that currency (its rate is kept beside the line, never inside its figures).
const Caso kCasos[] = {
    {"A: 100 - 10 % - 5 % + 5 %", 1, 1, "3", "100", "10", "5", "5", "89.78", "108.63", "269.34", "325.90"},
    {"A: cable 3,5 m a 11,05", 1, 1, "3.5", "11.05", "0", "0", "0", "11.05", "13.37", "38.68", "46.80"},
    // 0,995 is a cent's half: it rounds up, at each step.
    {"A: 1000 x 1,00 - 0,5 % - 0,5 %", 1, 1, "1000", "1", "0.5", "0.5", "0", "1", "1.21", "1000", "1210"},
    {"A: 10.000 x 0,10", 1, 1, "10000", "0.10", "0", "0", "0", "0.10", "0.12", "1000", "1210"},
    {"A: precio de cuatro decimales al 10,5 %", 2, 1, "2.5", "33.3333", "7", "0", "0", "31", "34.26", "77.50", "85.64"},
    {"A: IVA e interno, cada uno sobre el neto", 20, 1, "2", "100", "0", "0", "0", "100", "129", "200", "258"},
    {"A: exento", 21, 1, "2", "50", "0", "0", "3", "51.50", "51.50", "103", "103"},
    {"B: con bonificación", 1, 2, "0.25", "199.99", "0", "33.3333", "0", "133.33", "161.33", "33.33", "40.33"},
    {"B: IVA e interno", 20, 2, "3", "33.33", "0", "0", "0", "33.33", "43", "99.99", "128.99"},
    {"C: sin impuestos", 1, 3, "3", "100", "10", "0", "0", "90", "90", "270", "270"},
    {"X: sin impuestos", 1, 4, "2", "84.70", "0", "0", "0", "84.70", "84.70", "169.40", "169.40"},
    {"M: IVA 10,5 %", 2, 5, "7", "1001.19", "0", "0", "0", "1001.19", "1106.31", "7008.33", "7744.20"},
    {"E: exportación sin impuestos", 1, 6, "1", "100", "0", "0", "10", "110", "110", "110", "110"},
};

// The program's figures are the server's, and the server's check takes them and nothing a cent away.
TEST_F(RenglonCadenaServidor, ProgramAndServerComputeTheChainAlike)
{
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.que);
        const RenglonCadena::Renglon r =
            RenglonCadena::conRecargo(C(k.q), C(k.u), C(k.d), C(k.b), C(k.r), tasas(k.prod, k.tipo));
        EXPECT_EQ(r.neto, C(k.neto));
        EXPECT_EQ(r.netoConImpuestos, C(k.netoImp));
        EXPECT_EQ(r.subTotal, C(k.sub));
        EXPECT_EQ(r.total, C(k.total));
        const QVariantList p = {v(C(k.u)), v(C(k.d)), v(C(k.b)), v(C(k.r))};
        const Currency neto = S(QStringLiteral("SELECT fnCadenaNeto(?, ?, ?, ?)"), p);
        EXPECT_EQ(neto, r.neto);
        EXPECT_EQ(S(QStringLiteral("SELECT ROUND(fnCadenaConImpuestos(?, ?, ?), 2)"), {k.prod, k.tipo, v(neto)}),
                  r.netoConImpuestos);
        const Currency sub = S(QStringLiteral("SELECT fnConIvaSubTotal(?, ?)"), {v(C(k.q)), v(neto)});
        EXPECT_EQ(sub, r.subTotal);
        EXPECT_EQ(S(QStringLiteral("SELECT ROUND(fnCadenaConImpuestos(?, ?, ?), 2)"), {k.prod, k.tipo, v(sub)}), r.total);

        const QString cuadra = QStringLiteral("SELECT fnRenglonCadenaExacto(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const Currency figuras[] = {r.neto, r.netoConImpuestos, r.subTotal, r.total};
        auto llamada = [&](int movida, Currency delta) {
            QVariantList a = {k.prod, k.tipo, v(C(k.q)), v(C(k.u)), v(C(k.d)), v(C(k.b)), v(C(k.r))};
            for (int i = 0; i < 4; ++i) a << v(i == movida ? figuras[i] + delta : figuras[i]);
            return scalar(cuadra, a).toInt();
        };
        EXPECT_EQ(llamada(-1, {}), 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(llamada(i, C("0.01")), 0) << "figura " << i;
            EXPECT_EQ(llamada(i, C("-0.01")), 0) << "figura " << i;
        }
    }
}

// A credit note's line by its type: letters A and M show their lines net of VAT, B (and the
// others) state the net price with taxes and work the subtotal back from the total; both sides
// alike, nothing a cent away.
TEST_F(RenglonCadenaServidor, CreditNoteLinesByTheirLetter)
{
    const struct {
        const char* que;
        int prod, tipo;
        const char *q, *u, *d, *b;
        const char *neto, *netoImp, *sub, *total;
    } casos[] = {
        {"A: neto en el renglón", 1, 1, "1", "100", "0", "0", "100", "121", "100", "121"},
        {"A: descuento y bonificación", 1, 1, "3", "100", "10", "5", "85.50", "103.46", "256.50", "310.37"},
        {"M: neto en el renglón", 2, 5, "2", "100", "0", "0", "100", "110.50", "200", "221"},
        {"B: neto con impuestos", 1, 2, "3", "100", "10", "5", "103.46", "121.01", "256.51", "310.38"},
        {"B: IVA e interno", 20, 2, "2", "100", "0", "0", "129", "129", "200", "258"},
        {"B: exento", 21, 2, "2", "50", "0", "0", "50", "50", "100", "100"},
        {"C: sin impuestos", 1, 3, "2", "99.99", "0", "0", "99.99", "99.99", "199.98", "199.98"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const bool netoEnRenglon = scalar(QStringLiteral("SELECT tptIvaRenglon FROM vel_tipofactura WHERE tpfTipoFacturaId = ?"),
                                          {k.tipo}).toInt() != 0;
        const RenglonCadena::Renglon r =
            RenglonCadena::notaCredito(C(k.q), C(k.u), C(k.d), C(k.b), tasas(k.prod, k.tipo), netoEnRenglon);
        EXPECT_EQ(r.neto, C(k.neto));
        EXPECT_EQ(r.netoConImpuestos, C(k.netoImp));
        EXPECT_EQ(r.subTotal, C(k.sub));
        EXPECT_EQ(r.total, C(k.total));
        const Currency figuras[] = {r.neto, r.netoConImpuestos, r.subTotal, r.total};
        auto llamada = [&](int movida, Currency delta) {
            QVariantList a = {k.prod, k.tipo, v(C(k.q)), v(C(k.u)), v(C(k.d)), v(C(k.b))};
            for (int i = 0; i < 4; ++i) a << v(i == movida ? figuras[i] + delta : figuras[i]);
            return scalar(QStringLiteral("SELECT fnRenglonNotaCreditoExacto(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), a).toInt();
        };
        EXPECT_EQ(llamada(-1, {}), 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(llamada(i, C("0.01")), 0) << "figura " << i;
    }
}

// What no line can be, whatever its figures: the server refuses it, and the program's rule says so.
TEST_F(RenglonCadenaServidor, LinesThatCannotBeAreRefused)
{
    const struct {
        const char* que;
        const char *q, *u, *d, *b, *r;
    } casos[] = {
        {"descuento de -50 %", "2", "100", "-50", "0", "0"}, {"descuento del 100 %", "2", "100", "100", "0", "0"},
        {"bonificación del 100 %", "1", "100", "0", "100", "0"}, {"bonificación negativa", "1", "100", "0", "-1", "0"},
        {"recargo negativo", "1", "100", "0", "0", "-5"},        {"precio negativo", "1", "-100", "0", "0", "0"},
        {"cantidad 0", "0", "100", "0", "0", "0"},                {"cantidad negativa", "-1", "100", "0", "0", "0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_FALSE(RenglonCadena::admisible(C(k.q), C(k.u), C(k.d), C(k.b), C(k.r)));
        // The figures the chain itself gives for it, so that only the rule refuses them.
        const RenglonCadena::Renglon r = RenglonCadena::conRecargo(C(k.q), C(k.u), C(k.d), C(k.b), C(k.r), tasas(1, 1));
        EXPECT_EQ(scalar(QStringLiteral("SELECT fnRenglonCadenaExacto(1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {v(C(k.q)), v(C(k.u)), v(C(k.d)), v(C(k.b)), v(C(k.r)), v(r.neto), v(r.netoConImpuestos),
                          v(r.subTotal), v(r.total)}).toInt(), 0);
    }
    EXPECT_TRUE(RenglonCadena::admisible(C("0.5"), C("0"), C("99.99"), C("0"), C("0")));
}

} // namespace
