// The purchase line's one chain on both sides: the program's qv::compras functions and the
// server's fnCompraNetoCadena / fnCompraImporteRenglon give the same net price and amount, to
// the cent, for one table of cases (each discount of the chain, the further chain, a price in a
// currency, a fractional quantity, a unit price of four decimals, half cents); and refuse alike.
#include "PurchasingFixture.h"
#include "core/Numbers.h"
#include "purchasing/RenglonCompra.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Runs one table of purchase lines through both implementations and holds each against the same
// expected literals, so neither side serves as the reference for the other. Every row goes price
// and discounts to net, then net and quantity to amount, and finally the whole line to the
// server's exactness check; a refused row stops after the net. The last test covers only the
// parsing of the further-discount text and needs no database fixture.
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

// Figures are kept as text so that the same literal can be parsed into Currency for the program
// and bound unchanged for the server. A row with a null neto has a null importe too, which is
// never read.
struct Caso {
    const char* que;
    const char* precio;
    std::array<const char*, 5> dtos;
    const char* mas;
    const char* cantidad;
    const char* neto;    // nullptr: refused
    const char* importe;
};

// Each discount is rounded to the cent, half up, before it is subtracted. The five-discount row
// goes 1000, 900.00, 855.00, 829.35, 812.76, 804.63; rounding only at the end would give 804.64.
// Likewise 5 % of 0.10 is 0.005, taken as 0.01, leaving 0.09. Amounts also round half up: 2.5 x
// 11.05 = 27.625 gives 27.63.
const Caso kCasos[] = {
    {"sin descuentos", "1000", {"0", "0", "0", "0", "0"}, "0", "1", "1000.00", "1000.00"},
    {"Dto1 10 % en la cadena", "1000", {"10", "0", "0", "0", "0"}, "0", "2", "900.00", "1800.00"},
    {"los cinco descuentos, cada uno sobre lo que deja el anterior", "1000", {"10", "5", "3", "2", "1"}, "0", "1", "804.63", "804.63"},
    {"más descuentos 10+5 sobre 100", "100", {"0", "0", "0", "0", "0"}, "10+5+", "1", "85.50", "85.50"},
    {"más descuentos 10+5 sobre 1.000, dos unidades", "1000", {"0", "0", "0", "0", "0"}, "10+5+", "2", "855.00", "1710.00"},
    {"más descuentos sin el + final", "1000", {"0", "0", "0", "0", "0"}, "10+5", "1", "855.00", "855.00"},
    {"0,5+0,5 sobre 1,00 por 1.000", "1", {"0", "0", "0", "0", "0"}, "0,5+0,5+", "1000", "0.99", "990.00"},
    {"más descuentos con punto decimal, como los manda el XML", "200", {"0", "0", "0", "0", "0"}, "2.5+3+", "1", "189.15", "189.15"},
    {"descuentos y más descuentos juntos", "1000", {"10", "5", "0", "0", "0"}, "2,5+", "3", "833.62", "2500.86"},
    {"precio en dólares a 40 con los descuentos del proveedor", "500", {"10", "5", "0", "0", "0"}, "0", "1", "427.50", "427.50"},
    {"cantidad fraccionaria", "11.05", {"0", "0", "0", "0", "0"}, "0", "2.5", "11.05", "27.63"},
    {"cantidad fraccionaria con descuento", "11.05", {"10", "0", "0", "0", "0"}, "0", "3.5", "9.94", "34.79"},
    {"precio de cuatro decimales", "33.3333", {"0", "0", "0", "0", "0"}, "0", "3", "33.33", "99.99"},
    {"precio de cuatro decimales con descuento", "10.1250", {"10", "0", "0", "0", "0"}, "0", "1", "9.12", "9.12"},
    {"medio centavo de descuento", "0.10", {"5", "0", "0", "0", "0"}, "0", "1", "0.09", "0.09"},
    {"importe de medio centavo por abajo", "0.01", {"0", "0", "0", "0", "0"}, "0", "0.4950", "0.01", "0.00"},
    {"importe de medio centavo", "0.01", {"0", "0", "0", "0", "0"}, "0", "0.5", "0.01", "0.01"},
    {"Dto1 del 100 %", "1000", {"100", "0", "0", "0", "0"}, "0", "1", nullptr, nullptr},
    {"Dto3 negativo", "1000", {"0", "0", "-1", "0", "0"}, "0", "1", nullptr, nullptr},
    {"más descuentos del 100 %", "1000", {"0", "0", "0", "0", "0"}, "50+100+", "1", nullptr, nullptr},
    {"más descuentos que no son números", "1000", {"0", "0", "0", "0", "0"}, "10+x+", "1", nullptr, nullptr},
    {"más descuentos con una parte vacía", "1000", {"0", "0", "0", "0", "0"}, "10++5+", "1", nullptr, nullptr},
    {"precio negativo", "-5", {"0", "0", "0", "0", "0"}, "0", "1", nullptr, nullptr},
};

class RenglonesCompra : public ::testing::Test {
protected:
    void SetUp() override { purchasingtest::prepare(); }
};

} // namespace

TEST_F(RenglonesCompra, ProgramAndServerPriceEveryLineAlike)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        const std::array<Currency, 5> dtos = {cur(c.dtos[0]), cur(c.dtos[1]), cur(c.dtos[2]), cur(c.dtos[3]), cur(c.dtos[4])};
        const QString mas = QString::fromUtf8(c.mas);
        const auto neto = compras::netoRenglon(cur(c.precio), dtos, mas);
        // Binding is positional: price, the five discounts in chain order, then the further chain,
        // seven values for seven placeholders.
        QVariantList args{QString::fromLatin1(c.precio)};
        for (const char* d : c.dtos) args << QString::fromLatin1(d);
        args << mas;
        const QVariant netoServidor = TestDb::scalar(QStringLiteral("SELECT fnCompraNetoCadena(?, ?, ?, ?, ?, ?, ?)"), args);
        // Refusal has a different form on each side: an empty optional in the program, SQL NULL
        // from the server.
        if (!c.neto) {
            EXPECT_FALSE(neto.has_value());
            EXPECT_TRUE(netoServidor.isNull());
            continue;
        }
        // Fatal assertions, because the net is dereferenced below; a failure here ends the test
        // and leaves the remaining rows unrun.
        ASSERT_TRUE(neto.has_value());
        ASSERT_FALSE(netoServidor.isNull());
        EXPECT_EQ(*neto, cur(c.neto));
        EXPECT_EQ(CCur(netoServidor), cur(c.neto));
        const Currency importe = compras::importeRenglon(cur(c.cantidad), *neto);
        EXPECT_EQ(importe, cur(c.importe));
        // The server gets the expected net rather than its own result, so an error in its chain
        // does not carry over into this check.
        EXPECT_EQ(CCur(TestDb::scalar(QStringLiteral("SELECT fnCompraImporteRenglon(?, ?)"),
                                      {QString::fromLatin1(c.cantidad), QString::fromLatin1(c.neto)})),
                  cur(c.importe));
        // The server's line check takes exactly these figures and nothing a cent away.
        QVariantList linea{QString::fromLatin1(c.cantidad)};
        linea << args;
        // Copies the eight shared arguments on each call, so the net and amount appended by one
        // call do not reach the next.
        const auto exacto = [&](const char* n, const char* i) {
            QVariantList a = linea;
            a << QString::fromLatin1(n) << QString::fromLatin1(i);
            return TestDb::scalar(QStringLiteral("SELECT fnCompraRenglonExacto(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), a).toInt();
        };
        EXPECT_EQ(exacto(c.neto, c.importe), 1);
        // The decimal comma becomes a point, matching the other figures bound as text. For an
        // amount of 27.63 this sends 27.64 with the net unchanged, so only the amount can cause
        // the rejection.
        const QString masUno = formatNumber(cur(c.importe) + cur("0.01"), 2, false).replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(exacto(c.neto, masUno.toLatin1().constData()), 0);
    }
}

TEST(RenglonCompraChain, FurtherDiscountsReadAsTheStripWritesThem)
{
    // Both "0" and an empty text mean no further discounts, which is a valid empty list and not a
    // refusal.
    EXPECT_EQ(compras::masDescuentos(QStringLiteral("0"))->size(), 0);
    EXPECT_EQ(compras::masDescuentos(QString())->size(), 0);
    // The closing + ends the last discount and adds no empty part, whereas a leading + does leave
    // one and is refused below.
    EXPECT_EQ(*compras::masDescuentos(QStringLiteral("10+2,5+")), (QList<Currency>{Currency(10), cur("2.5")}));
    EXPECT_FALSE(compras::masDescuentos(QStringLiteral("+5+")).has_value());
    EXPECT_FALSE(compras::masDescuentos(QStringLiteral("-5+")).has_value());
}
