// The note to be invoiced without the server: the profitability bands, the test on an empty
// note, and the fixed-charges list text.
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
} // namespace

TEST(RemitoFacturar, ToleranceBands)
{
    // The band's upper bound belongs to the lower band.
    const std::pair<const char*, const char*> casos[] = {{"0", "2"},          {"100000", "2"},     {"100000.0001", "3"},
                                                         {"200000", "3"},     {"200000.0001", "5"}, {"300000", "5"},
                                                         {"300000.0001", "10"}, {"-1", "10"}};
    for (const auto& [minimo, tol] : casos)
        EXPECT_EQ(clsAppVentasRemitoFacturar::toleranciaRentabilidad(C(minimo)), C(tol)) << minimo;
}

TEST(RemitoFacturar, ProfitabilityOfAnEmptyNoteAndAtTheLimit)
{
    clsAppVentasRemitoFacturar o;
    EXPECT_TRUE(o.getRentabilidadSuperada());
    EXPECT_EQ(o.getProductosCount(), 0);
    EXPECT_FALSE(o.getExistProducById(1));
    // Cost 100 at 30 % asks 130; a subtotal of 128 plus the tolerance 2 passes, 127.99 does not.
    o.dblMontoCompra = C("100");
    o.dblPorcRent = C("30");
    o.odvSubTotal = C("128");
    EXPECT_TRUE(o.getRentabilidadSuperada());
    o.odvSubTotal = C("127.99");
    EXPECT_FALSE(o.getRentabilidadSuperada());
}

TEST(RemitoFacturar, OtherChargesText)
{
    clsAppVentasRemitoFacturar o;
    QListWidget lst;
    EXPECT_EQ(o.getXMLOtrosCargos(&lst), QStringLiteral("<ROOT></ROOT>"));
    for (int id : {3, 7}) {
        auto* it = new QListWidgetItem(QStringLiteral("C%1").arg(id), &lst);
        it->setData(Qt::UserRole, id);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    lst.item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(o.getXMLOtrosCargos(&lst), QStringLiteral("<ROOT><File idcargo=\"7\"/></ROOT>"));
}
