// A line that states its VAT (quotes, switchboard jobs): the server's functions and the program's
// own (core's renglonConIva) give the same figures to the cent, over one table of cases, and those
// figures are the document's rounding (each step once, to the cent).
#include "TestDb.h"
#include "core/RenglonConIva.h"
#include "core/modConect.h"

#include <gtest/gtest.h>

using qv::Currency;
using qvtest::TestDb;

namespace {

// Amounts are built from text, so a case such as 1.2345 never passes through a binary fraction.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
// An amount as the server reads it from text: exact, a point for the decimals.
QString sql(Currency c)
{
    // Units are ten-thousandths: 27.63 is 276300 units and gives "27.6300". The sign is taken off
    // first because the whole part may be 0: -0.01 is -100 units, and -100 / 10000 is 0, which
    // would lose the minus; this way it gives "-0.0100".
    const qint64 u = c.units();
    const qint64 a = u < 0 ? -u : u;
    return QStringLiteral("%1%2.%3").arg(u < 0 ? QStringLiteral("-") : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QLatin1Char('0'));
}
// Reads the server's answer as text, so 5.8 and 5.80 compare equal as amounts.
Currency dec(const QVariant& v) { return Currency::fromString(v.toString()); }

// The database is reset once for the whole suite, not before each test: the tests only select
// functions and leave no rows behind for one another.
class RenglonesConIva : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDb::reset(); }
};

// The figures are kept as text so that the same characters reach both the program, through C(),
// and the server, as parameters.
struct Caso {
    const char* que;
    const char *precio, *dto, *rec, *alic, *cant;
    // What the document gives: net price, subtotal, VAT, total.
    const char *neto, *sub, *iva, *total;
};

const Caso kCasos[] = {
    {"2,5 m a 11,05 al 21 %", "11.05", "0", "0", "21", "2.5", "11.05", "27.63", "5.8", "33.43"},
    {"3 x 101,19 al 10,5 %", "101.19", "0", "0", "10.5", "3", "101.19", "303.57", "31.87", "335.44"},
    {"descuento y recargo, cada paso al centavo", "33.33", "10", "5", "21", "1", "31.5", "31.5", "6.62", "38.12"},
    {"descuento que deja medio centavo", "1.05", "50", "0", "21", "1", "0.53", "0.53", "0.11", "0.64"},
    {"recargo sobre el precio con descuento", "200", "10", "5", "27", "3", "189", "567", "153.09", "720.09"},
    {"precio de cuatro decimales", "1.2345", "0", "0", "10.5", "3", "1.23", "3.69", "0.39", "4.08"},
    {"precio de cuatro decimales que sube", "10.005", "0", "0", "21", "3", "10.01", "30.03", "6.31", "36.34"},
    {"cantidad fraccionaria de cuatro decimales", "10", "0", "0", "21", "0.3333", "10", "3.33", "0.7", "4.03"},
    {"sin IVA", "99.99", "12.5", "0", "0", "7", "87.49", "612.43", "0", "612.43"},
    {"una moneda extranjera: el renglón en su moneda", "2", "0", "10", "21", "1000", "2.2", "2200", "462", "2662"},
    {"descuento de 99,99 %", "1000", "99.99", "0", "21", "1", "0.1", "0.1", "0.02", "0.12"},
};

TEST_F(RenglonesConIva, ElServidorYElProgramaDanLoMismoQueElDocumento)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        // The program takes the quantity last, whereas fnConIvaSubTotal and fnConIvaCuadra take it
        // first; the argument lists below differ for that reason.
        const auto l = qv::renglonConIva(C(c.precio), C(c.dto), C(c.rec), C(c.alic), C(c.cant));
        EXPECT_EQ(l.neto, C(c.neto));
        EXPECT_EQ(l.subTotal, C(c.sub));
        EXPECT_EQ(l.iva, C(c.iva));
        EXPECT_EQ(l.total, C(c.total));
        // The table has no column for the unit VAT: here it is tied to the price with VAT, and
        // below it is compared with the server's.
        EXPECT_EQ(l.conIva, l.neto + l.ivaUnitario);

        // The placeholders are positional, so the price, discount and surcharge are repeated for
        // each of the three expressions: 3, 4 and 4 values.
        const qv::Recordset rs = TestDb::admin().query(
            QStringLiteral("SELECT fnConIvaNeto(?, ?, ?) AS n, fnPorcentajeAlCentavo(fnConIvaNeto(?, ?, ?), ?) AS iu, "
                           "fnConIvaSubTotal(?, fnConIvaNeto(?, ?, ?)) AS s"),
            {c.precio, c.dto, c.rec, c.precio, c.dto, c.rec, c.alic, c.cant, c.precio, c.dto, c.rec});
        EXPECT_EQ(dec(rs.at(0, 0)), l.neto);
        EXPECT_EQ(dec(rs.at(0, 1)), l.ivaUnitario);
        EXPECT_EQ(dec(rs.at(0, 2)), l.subTotal);
        // The line's VAT comes from the rounded subtotal, not from the unit VAT times the
        // quantity. For 3 x 101.19 at 10.5 % the subtotal 303.57 gives 31.87, while the unit VAT
        // of 10.62 three times would give 31.86.
        EXPECT_EQ(dec(TestDb::scalar(QStringLiteral("SELECT fnPorcentajeAlCentavo(?, ?)"), {sql(l.subTotal), c.alic})), l.iva);

        // The figures computed are sound on both sides; each one moved by a cent is not.
        const QVariantList campos = {sql(l.neto), sql(l.ivaUnitario), sql(l.conIva), sql(l.subTotal), sql(l.iva), sql(l.total)};
        const QString cuadra = QStringLiteral("SELECT fnConIvaCuadra(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariantList base = {c.cant, c.precio, c.dto, c.rec, c.alic};
        EXPECT_EQ(TestDb::scalar(cuadra, base + campos).toInt(), 1);
        EXPECT_TRUE(qv::renglonConIvaCuadra(l, C(c.precio), C(c.dto), C(c.rec), C(c.alic), C(c.cant)));
        // One figure is moved at a time, on a fresh copy, so the others stay sound and the refusal
        // can only come from that figure.
        for (int i = 0; i < campos.size(); ++i) {
            QVariantList movido = campos;
            movido[i] = sql(Currency::fromString(campos[i].toString()) + C("0.01"));
            EXPECT_EQ(TestDb::scalar(cuadra, base + movido).toInt(), 0) << "campo " << i;
            qv::RenglonConIva m = l;
            Currency* f[] = {&m.neto, &m.ivaUnitario, &m.conIva, &m.subTotal, &m.iva, &m.total};
            *f[i] += C("0.01");
            EXPECT_FALSE(qv::renglonConIvaCuadra(m, C(c.precio), C(c.dto), C(c.rec), C(c.alic), C(c.cant))) << "campo " << i;
        }
    }
}

// What a line may hold, alike on both sides: a quantity above 0, no price, surcharge or rate
// below 0, a discount from 0 to less than 100.
TEST_F(RenglonesConIva, LoQueUnRenglonNoPuedeTenerSeRechazaEnAmbosLados)
{
    // Each limit is tried from both sides: a discount of 99.9999 is admitted and one of 100 is
    // not; a price of 0 is admitted and -0.01 is not.
    struct Limite {
        const char *cant, *precio, *dto, *rec, *alic;
        bool admitido;
    } casos[] = {
        {"1", "100", "0", "0", "21", true},   {"1", "0", "0", "0", "21", true},    {"1", "100", "99.9999", "0", "21", true},
        {"0", "100", "0", "0", "21", false},  {"-1", "100", "0", "0", "21", false}, {"1", "-0.01", "0", "0", "21", false},
        {"1", "100", "100", "0", "21", false}, {"1", "100", "150", "0", "21", false}, {"1", "100", "-0.01", "0", "21", false},
        {"1", "100", "0", "-5", "21", false},  {"1", "100", "0", "0", "-21", false},
    };
    for (const Limite& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 Dto. %3 Rec. %4 IVA %5").arg(c.cant, c.precio, c.dto, c.rec, c.alic).toStdString());
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT fnConIvaAdmitido(?, ?, ?, ?, ?)"), {c.cant, c.precio, c.dto, c.rec, c.alic})
                      .toInt(),
                  c.admitido ? 1 : 0);
        // The program answers with a text describing the problem, so an empty one means that the
        // line is admitted.
        EXPECT_EQ(qv::renglonConIvaProblema(C(c.precio), C(c.dto), C(c.rec), C(c.alic), C(c.cant)).isEmpty(), c.admitido);
    }
}

// The header after the global bonus and a currency's sums in pesos: rounded once, alike.
TEST_F(RenglonesConIva, LaCabeceraConBonificacionYEnPesos)
{
    // Subtotal and VAT are each reduced and rounded on their own: with a bonus of 50 %, 1.05
    // becomes 0.525, so 0.53, and 0.22 becomes 0.11. The total is then the sum of the two, 0.64,
    // and gets no rounding of its own.
    struct Cab {
        const char *sub, *iva, *bonif, *subB, *ivaB;
    } casos[] = {
        {"100", "21", "10", "90", "18.9"}, {"1.05", "0.22", "50", "0.53", "0.11"}, {"612.43", "0", "12.5", "535.88", "0"},
        {"27.63", "5.8", "0", "27.63", "5.8"},
    };
    for (const Cab& c : casos) {
        SCOPED_TRACE(c.sub);
        const auto t = qv::totalesConBonificacion(C(c.sub), C(c.iva), C(c.bonif));
        EXPECT_EQ(t.subTotal, C(c.subB));
        EXPECT_EQ(t.iva, C(c.ivaB));
        EXPECT_EQ(t.total, t.subTotal + t.iva);
        // The server has one function for both figures; it is called once with the subtotal and
        // once with the VAT.
        EXPECT_EQ(dec(TestDb::scalar(QStringLiteral("SELECT fnConIvaBonificado(?, ?)"), {c.sub, c.bonif})), t.subTotal);
        EXPECT_EQ(dec(TestDb::scalar(QStringLiteral("SELECT fnConIvaBonificado(?, ?)"), {c.iva, c.bonif})), t.iva);
    }
    // The rate keeps its four decimals and only the product is rounded: 33.33 x 1.0051 is
    // 33.499983, so 33.50, where a rate cut to 1.01 would give 33.66. Likewise 0.01 x 1234.5678 is
    // 12.345678, so 12.35.
    struct Pesos {
        const char *importe, *cotiza, *pesos;
    } monedas[] = {{"10", "350", "3500"}, {"12.1", "350", "4235"}, {"0.01", "1234.5678", "12.35"}, {"33.33", "1.0051", "33.5"}};
    for (const Pesos& m : monedas) {
        SCOPED_TRACE(m.importe);
        EXPECT_EQ(qv::importeEnPesos(C(m.importe), C(m.cotiza)), C(m.pesos));
        EXPECT_EQ(dec(TestDb::scalar(QStringLiteral("SELECT fnConIvaEnPesos(?, ?)"), {m.importe, m.cotiza})), C(m.pesos));
    }
}

} // namespace
