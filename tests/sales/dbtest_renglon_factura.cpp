// The invoice line's one computation: the program's (core/RenglonFactura.h) and the server's
// (getRenglonFacturaCalculo, the functions the saves check with) give the same figures to the
// cent for one table of cases: every kind of letter, rates, discounts, bonuses, a foreign
// currency, fractional quantities and unit prices past the cent.
#include "TestDb.h"
#include "core/RenglonFactura.h"
#include "core/modConect.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

Currency c(const char* t) { return Currency::fromString(QString::fromLatin1(t).replace(QLatin1Char('.'), QLatin1Char(','))); }

struct Caso {
    const char* nombre;
    const char* precio;
    const char* cotiz;
    const char* dto;
    const char* bon;
    const char* cant;
    QList<const char*> tasas;
    bool netos;              // A and M add the taxes to net prices; B, C, E and X state prices with them
    // Expected: net, "PU C/Dto.", "PU C/Imp", amount, total.
    const char* neto;
    const char* puDto;
    const char* puImp;
    const char* sub;
    const char* total;
    const char* recargo = nullptr; // a line of a note to be invoiced: the note's surcharge
};

TEST(RenglonFactura, ProgramAndServerComputeEveryLineAlike)
{
    TestDb::reset();
    const Caso casos[] = {
        // The worked figures of the line editor: 99,99 less 7 % (92,99) less 3 % (90,20).
        {"A 21 % dto y bonif", "99.99", "0", "7", "3", "2", {"21"}, true, "90.20", "109.14", "109.14", "180.40", "218.28"},
        {"B 21 % dto y bonif", "99.99", "0", "7", "3", "2", {"21"}, false, "90.20", "109.14", "120.99", "180.40", "218.28"},
        {"M 10,5 %", "1001.19", "0", "0", "0", "1", {"10.5"}, true, "1001.19", "1106.31", "1106.31", "1001.19", "1106.31"},
        {"A 27 %", "80", "0", "0", "0", "3", {"27"}, true, "80.00", "101.60", "101.60", "240.00", "304.80"},
        // A VAT and an internal tax, each on the net.
        {"A dos impuestos", "100", "0", "0", "0", "2", {"21", "8.7"}, true, "100.00", "129.70", "129.70", "200.00", "259.40"},
        {"B dos impuestos", "100", "0", "0", "0", "2", {"21", "8.7"}, false, "100.00", "129.70", "129.70", "200.00", "259.40"},
        // Letters without taxes (C, E, X): price, amount and total alike.
        {"C sin impuestos", "33.33", "0", "10", "0", "3", {}, false, "30.00", "30.00", "33.33", "90.00", "90.00"},
        {"X sin impuestos", "100", "0", "0", "5", "1", {}, false, "95.00", "95.00", "100.00", "95.00", "95.00"},
        // A length: 2,5 m at 11,05 is 27,625, to the cent 27,63.
        {"A cable", "11.05", "0", "0", "0", "2.5", {"21"}, true, "11.05", "13.37", "13.37", "27.63", "33.43"},
        {"B cable", "9.1322", "0", "0", "0", "2.5", {"21"}, false, "9.13", "11.05", "11.05", "22.83", "27.63"},
        {"A cable 3,5 m", "11.05", "0", "0", "0", "3.5", {"10.5"}, true, "11.05", "12.21", "12.21", "38.68", "42.74"},
        // A unit price of four decimals: the net price is to the cent, then times the quantity.
        {"A cuatro decimales", "33.3333", "0", "0", "0", "3", {"21"}, true, "33.33", "40.33", "40.33", "99.99", "120.99"},
        {"B cuatro decimales", "0.0555", "0", "0", "0", "1000", {"21"}, false, "0.06", "0.07", "0.07", "57.85", "70.00"},
        // A price in dollars at 1.050,25: to the cent in pesos first.
        {"A dolares", "12.34", "1050.25", "0", "0", "2", {"21"}, true, "12960.09", "15681.71", "15681.71", "25920.18", "31363.42"},
        {"B dolares con dto", "12.34", "1050.25", "15", "0", "1", {"21"}, false, "11016.08", "13329.46", "15681.72", "11016.08", "13329.46"},
        // Halves away from zero at every step.
        {"A mitades", "0.25", "0", "50", "0", "1", {"10.5"}, true, "0.13", "0.14", "0.14", "0.13", "0.14"},
        {"A 10.000 x 0,10", "0.10", "0", "0", "0", "10000", {"21"}, true, "0.10", "0.12", "0.12", "1000.00", "1210.00"},
        // A note to be invoiced: its chain, 100 - 10 % - 5 % + 5 % is 90,00, 85,50, 89,78; the
        // letter's rule from there (B's "PU C/Imp" worked back without the surcharge).
        {"A nota con recargo", "100", "0", "10", "5", "3", {"21"}, true, "89.78", "108.63", "108.63", "269.34", "325.90", "5"},
        {"B nota con recargo", "100", "0", "10", "5", "3", {"21"}, false, "89.78", "108.63", "127.06", "269.33", "325.89", "5"},
        {"X nota con recargo", "33.33", "0", "0", "0", "2.5", {}, false, "34.00", "34.00", "34.00", "85.00", "85.00", "2"},
        // Without a surcharge the note's chain still takes the bonus to four decimals first: 1,00
        // less 0,5005 % is 1,00 (0,9950), where the invoice's own rule gives 0,99.
        {"A nota sin recargo", "1", "0", "0", "0.5005", "1", {"21"}, true, "1.00", "1.21", "1.21", "1.00", "1.21", "0"},
        {"A sin nota", "1", "0", "0", "0.5005", "1", {"21"}, true, "0.99", "1.20", "1.20", "0.99", "1.20"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        RenglonFacturaEntrada in;
        in.precio = c(k.precio);
        in.cotizacion = c(k.cotiz);
        in.descuento = c(k.dto);
        in.bonif = c(k.bon);
        in.cantidad = c(k.cant);
        QStringList json;
        for (const char* t : k.tasas) {
            in.tasas << c(t);
            json << QString::fromLatin1(t);
        }
        in.netoMasImpuestos = k.netos;
        in.decimales = 2;
        if (k.recargo) in.recargo = c(k.recargo);
        RenglonFacturaCifras p;
        ASSERT_TRUE(calcularRenglonFactura(in, &p));
        const QList<Currency> programa = {p.neto, p.precioDtoBonIva, p.precioUIva, p.subTotal, p.total};
        const QList<Currency> esperado = {c(k.neto), c(k.puDto), c(k.puImp), c(k.sub), c(k.total)};
        EXPECT_EQ(programa, esperado);
        // (a line of no note sends no surcharge: NULL)
        const Recordset rs = TestDb::admin().query(
            QStringLiteral("CALL getRenglonFacturaCalculo(?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''))"),
            {QString::fromLatin1(k.precio), QString::fromLatin1(k.cotiz), QString::fromLatin1(k.dto), QString::fromLatin1(k.bon),
             QString::fromLatin1(k.cant), QStringLiteral("[%1]").arg(json.join(QLatin1Char(','))), int(k.netos), 2,
             k.recargo ? QString::fromLatin1(k.recargo) : QString()});
        ASSERT_EQ(rs.RecordCount(), 1);
        QList<Currency> servidor;
        for (int i = 0; i < 5; ++i) servidor << Currency::fromVariant(rs.at(0, i));
        EXPECT_EQ(servidor, programa);
    }
}

TEST(RenglonFactura, DiscountOrBonusOutsideZeroToHundredIsNoLine)
{
    {
        RenglonFacturaEntrada in;
        in.precio = Currency(100);
        in.recargo = c("-1");
        RenglonFacturaCifras r;
        EXPECT_FALSE(calcularRenglonFactura(in, &r)) << "recargo negativo";
    }
    for (const char* d : {"100", "150", "-1"}) {
        RenglonFacturaEntrada in;
        in.precio = Currency(100);
        in.descuento = c(d);
        RenglonFacturaCifras r;
        EXPECT_FALSE(calcularRenglonFactura(in, &r)) << d;
        in.descuento = Currency();
        in.bonif = c(d);
        EXPECT_FALSE(calcularRenglonFactura(in, &r)) << d;
    }
}

} // namespace
