// The price arithmetic of the supplier price updates and agreements, on its own.
#include "core/Error.h"
#include "core/Numbers.h"
#include "products/clsAppStockProducto.h"
#include "suppliers/PreciosProveedor.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::precios;

namespace {
Currency c(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }
QString s(Currency v) { return v.toString(); }
} // namespace

TEST(PreciosProveedor, RoundingOfProductsAndQuotientsGoesToEven)
{
    EXPECT_EQ(s(mulPar(c("0.0001"), c("0.5"))), QStringLiteral("0.0000"));  // 0.00005 -> even 0
    EXPECT_EQ(s(mulPar(c("0.0003"), c("0.5"))), QStringLiteral("0.0002"));  // 0.00015 -> even 2
    EXPECT_EQ(s(divPar(c("0.0001"), c("2"))), QStringLiteral("0.0000"));
    EXPECT_EQ(s(divPar(c("-0.0003"), c("2"))), QStringLiteral("-0.0002"));
    EXPECT_THROW(divPar(c("1"), Currency()), Error);
}

TEST(PreciosProveedor, RowRecomputationTable)
{
    struct Caso {
        const char* nuevo; const char* actual; const char* vta; const char* comp; const char* rec; const char* renta;
        std::array<const char*, 5> dtos;
        const char* nuevoUsado; const char* neto; const char* compra;
    } casos[] = {
        // The worked example: quantities 1/10, surcharge 10, discounts 10 and 4, profitability 30.
        {"100", "0", "1", "10", "10", "30", {"10", "4", "0", "0", "0"}, "100.0000", "12.3600", "9.5000"},
        // New price 0 takes the current one.
        {"0", "50", "1", "1", "0", "0", {"0", "0", "0", "0", "0"}, "50.0000", "50.0000", "50.0000"},
        // Quantities: 1 of 12 divides by 12.
        {"120", "0", "1", "12", "0", "0", {"0", "0", "0", "0", "0"}, "120.0000", "10.0000", "10.0000"},
        // A surcharge of 0 or below is not applied.
        {"100", "0", "1", "1", "-5", "0", {"0", "0", "0", "0", "0"}, "100.0000", "100.0000", "100.0000"},
        // Zero discounts change nothing wherever they sit; a later one still applies.
        {"100", "0", "1", "1", "0", "0", {"0", "0", "0", "0", "50"}, "100.0000", "50.0000", "50.0000"},
        // A purchase quantity of 0 converts as 1.
        {"80", "0", "2", "0", "0", "25", {"0", "0", "0", "0", "0"}, "80.0000", "200.0000", "160.0000"},
    };
    for (const Caso& k : casos) {
        FilaPrecio f;
        f.nuevoP = c(k.nuevo); f.pActual = c(k.actual); f.cVta = c(k.vta); f.cComp = c(k.comp);
        f.recargo = c(k.rec); f.renta = c(k.renta);
        for (int i = 0; i < 5; ++i) f.dtos[size_t(i)] = c(k.dtos[size_t(i)]);
        const ResultadoPrecio r = recalcular(f, 2);
        SCOPED_TRACE(k.nuevo);
        EXPECT_EQ(s(r.nuevoP), QString::fromLatin1(k.nuevoUsado));
        EXPECT_EQ(s(r.nuevoNeto), QString::fromLatin1(k.neto));
        EXPECT_EQ(s(r.precioCompra), QString::fromLatin1(k.compra));
    }
}

TEST(PreciosProveedor, DiscountChains)
{
    EXPECT_EQ(explodeDescuentos(QStringLiteral("10+5+")), (QStringList{QStringLiteral("10"), QStringLiteral("5"), QString()}));
    EXPECT_EQ(explodeDescuentos(QStringLiteral("10")), QStringList{QStringLiteral("10")});
    EXPECT_TRUE(explodeDescuentos(QString()).isEmpty());
    EXPECT_TRUE(explodeDescuentos(QStringLiteral("10+x+")).isEmpty());
    EXPECT_TRUE(explodeDescuentos(QStringLiteral("10++5+")).isEmpty());
    // Chains keep their decimals, typed with a comma or a point.
    EXPECT_DOUBLE_EQ(aplicarCadena(100, QStringLiteral("2,5+"), 3), 97.5);
    EXPECT_DOUBLE_EQ(aplicarCadena(100, QStringLiteral("2.5+"), 3), 97.5);
    // Compounded, each step rounded: 10+5 on 100 gives 85,5; 3 on 85,5 gives 82,935.
    EXPECT_DOUBLE_EQ(aplicarCadena(100, QStringLiteral("10+5+"), 3), 85.5);
    EXPECT_DOUBLE_EQ(aplicarCadena(85.5, QStringLiteral("3+"), 3), 82.935);
    // The agreement family example: 110 less 5 then 2.
    EXPECT_DOUBLE_EQ(aplicarCadena(110, QStringLiteral("5+2+"), 3), 102.41);
    EXPECT_EQ(normalizarCadena(QStringLiteral("10")), QStringLiteral("10+"));
    EXPECT_EQ(normalizarCadena(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(normalizarCadena(QStringLiteral("10+a")), QStringLiteral("0"));
    EXPECT_EQ(normalizarCadena(QString()), QStringLiteral("0"));
    EXPECT_EQ(normalizarCadena(QStringLiteral("2.5")), QStringLiteral("2,5+"));
    EXPECT_EQ(cadenaDeDtos({Currency(), c("5"), Currency(), c("2.5"), Currency()}, true), QStringLiteral("5+2,5+"));
    EXPECT_EQ(cadenaDeDtos({}, true), QStringLiteral("0"));
    EXPECT_EQ(cadenaDeDtos({}, false), QString());
    EXPECT_EQ(cadenaParaGuardar(QStringLiteral("2,5+10+")), QStringLiteral("2.5+10+"));
    EXPECT_EQ(cadenaParaMostrar(QStringLiteral("2.5+")), QStringLiteral("2,5+"));
}

TEST(PreciosProveedor, SheetCodes)
{
    EXPECT_EQ(codigoDeCelda(QVariant(1234.0)), QStringLiteral("1234"));
    EXPECT_EQ(codigoDeCelda(QVariant(QStringLiteral("  ab-12 "))), QStringLiteral("ab-12"));
    EXPECT_EQ(codigoDeCelda(QVariant()), QString());
    EXPECT_TRUE(mismoCodigo(QStringLiteral("AB-12"), QStringLiteral(" ab-12")));
    EXPECT_FALSE(mismoCodigo(QStringLiteral("AB-12"), QStringLiteral("AB-123")));
}

TEST(PreciosProveedor, WholeNumbersHalvesToEven)
{
    EXPECT_EQ(enteroPar(c("1234.5")), Currency(1234));
    EXPECT_EQ(enteroPar(c("1235.5")), Currency(1236));
    EXPECT_EQ(enteroPar(c("-2.5")), Currency(-2));
    EXPECT_EQ(enteroPar(c("7.49")), Currency(7));
}

// A family's supplier rows as a list text: one element per supplier with its id; no rows, the
// root alone. Clearing the default mark changes none of them (the rows carry no such mark).
TEST(ProveedoresDeLaFamilia, ListaDeProveedoresYMarcaPorDefecto)
{
    clsAppStockProducto f;
    EXPECT_EQ(f.getXmlProvee(), QStringLiteral("<ROOT></ROOT>"));
    f.IniciaGrillaProveedores(nullptr, true);
    EXPECT_EQ(f.getXmlProvee(), QStringLiteral("<ROOT></ROOT>"));
    f.addProveedor(7001, QStringLiteral("C25"), true, QStringLiteral("CABLES DEL SUR"), 0, QString(), {}, {}, {}, {}, {}, {}, {}, {}, {});
    f.addProveedor(7002, QStringLiteral("L1"), true, QStringLiteral("LUMINARIAS"), 0, QString(), {}, {}, {}, {}, {}, {}, {}, {}, {});
    const QString antes = f.getXmlProvee();
    EXPECT_EQ(antes.count(QStringLiteral("<File ")), 2);
    EXPECT_TRUE(antes.contains(QStringLiteral("intID=\"7001\""))) << antes.toStdString();
    EXPECT_TRUE(antes.contains(QStringLiteral("intID=\"7002\""))) << antes.toStdString();
    f.setProveedorDefaultNo();
    EXPECT_EQ(f.getXmlProvee(), antes);
}
