/*
 * Checks the arithmetic of an offer row on texts with a decimal comma, without a window or a
 * database. The first test feeds each result to the next step: currency price, list price after
 * discounts, sale price after the surcharge, purchase price and margin. The table test then covers
 * odd discount texts, rounding and zero divisors, and the last one the scaling of a picture.
 */
#include "products/offers/OfferPricing.h"
#include "products/offers/clsAppHerrOfertas.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::ofertas;

// The pricing of an offer row, as the product frame's boxes compute it.
TEST(PreciosOferta, EjemploCompleto)
{
    const QString precio = precioDesdeMoneda(QStringLiteral("100"), QStringLiteral("2"));
    EXPECT_EQ(precio, QStringLiteral("200,00"));
    // Discounts chain, each on what the one before left: 200 less 10 % is 180, less 5 % is 171.
    // The surcharge then gives 171 x 1,20 = 205,20.
    const Lista l = calculaLista(precio, QStringLiteral("10+5"), QStringLiteral("20"));
    EXPECT_EQ(l.dtos, QStringLiteral("10+5+"));
    EXPECT_EQ(l.pLista, QStringLiteral("171,00"));
    EXPECT_EQ(l.pVta, QStringLiteral("205,20"));
    const Compra c = calculaCompra(l.pLista, QStringLiteral("3"));
    EXPECT_EQ(c.dtos, QStringLiteral("3+"));
    EXPECT_EQ(c.pCompra, QStringLiteral("165,870"));
    // The margin is taken on the sale price: (205,20 - 165,87) / 205,20 = 19,17 %.
    EXPECT_EQ(calculaRent(l.pVta, c.pCompra).value_or(QString()), QStringLiteral("19,17"));
}

TEST(PreciosOferta, Casos)
{
    struct Caso {
        const char* precio;
        const char* dtos;
        const char* rec;
        const char* dtosOut;
        const char* pLista;
        const char* pVta;
    };
    // One bad item voids the whole discount text, not just that item. In the last row, rounding to
    // four decimals first would give 111,8150 and then 111,82.
    const Caso casos[] = {
        {"200", "", "0", "0", "200", "200,00"},          // empty discounts become "0"
        {"200", "0", "0", "0", "200", "200,00"},
        {"200", "10+x+", "0", "0", "200", "200,00"},     // an item that is no number
        {"200", "10++5+", "0", "0", "200", "200,00"},    // an empty item
        {"100", "-5", "0", "-5+", "105,00", "105,00"},   // a negative discount raises
        {"1.000", "10", "10", "10+", "900,00", "990,00"},
        {"101,19", "0", "10,5", "0", "101,19", "111,81"}, // 111,81495 rounded once
    };
    for (const Caso& c : casos) {
        const Lista l = calculaLista(QString::fromUtf8(c.precio), QString::fromUtf8(c.dtos), QString::fromUtf8(c.rec));
        EXPECT_EQ(l.dtos, QString::fromUtf8(c.dtosOut)) << c.dtos;
        EXPECT_EQ(l.pLista, QString::fromUtf8(c.pLista)) << c.dtos;
        EXPECT_EQ(l.pVta, QString::fromUtf8(c.pVta)) << c.dtos;
    }
    // A sale price of zero gives no value, since the margin divides by it.
    EXPECT_FALSE(calculaRent(QStringLiteral("0"), QStringLiteral("10")).has_value());
    EXPECT_EQ(calculaRent(QStringLiteral("10"), QStringLiteral("10")).value_or(QString()), QStringLiteral("0,00"));
    EXPECT_EQ(calculaRent(QStringLiteral("10"), QStringLiteral("12")).value_or(QString()), QStringLiteral("-20,00"));
    EXPECT_EQ(monedaDesdePrecio(QStringLiteral("150"), QStringLiteral("0")), QStringLiteral("150,00"));
    const double dtos[5] = {0, 5, 0, 2.5, 0};
    EXPECT_EQ(descuentosProveedor(dtos), QStringLiteral("5+2,5+"));
    const double ninguno[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(descuentosProveedor(ninguno), QStringLiteral("0"));
}

TEST(ImagenOferta, ConservaLaProporcionYSeCentra)
{
    // The scale is the smaller of the two ratios, here 0,5, and the spare height is split: (1500 -
    // 1000) / 2 = 250.
    const QRectF r = clsAppHerrOfertas::CentrarPicture(QSizeF(4000, 2000), QSizeF(2000, 1500));
    EXPECT_DOUBLE_EQ(r.width(), 2000);
    EXPECT_DOUBLE_EQ(r.height(), 1000);
    EXPECT_DOUBLE_EQ(r.top(), 250);
    const QRectF s = clsAppHerrOfertas::CentrarPicture(QSizeF(1000, 2000), QSizeF(4000, 3000));
    EXPECT_DOUBLE_EQ(s.height(), 3000);
    EXPECT_DOUBLE_EQ(s.width(), 1500);
    EXPECT_DOUBLE_EQ(s.left(), 1250);
}
