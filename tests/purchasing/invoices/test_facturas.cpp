// Purchase invoice rules that need no server: the further-discount chain, due dates that skip
// the weekend, and the byte-exact texts of the taxes and the instalment.
#include "core/Numbers.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;

// Exercises clsAppComprasFacturas directly, its static helpers through tables of cases and its
// grids and texts on an object built fresh in each test. In the text test the order matters: the
// empty texts are checked before rows are added to the same object, and the instalment text is
// read back from the tree filled just before it.
TEST(ComprasFacturas, ExplodeDescuentos)
{
    struct Case { const char* in; QStringList out; };
    // A closing "+" leaves an empty last piece. An empty or non-numeric piece before a "+" empties
    // the whole result, while the last piece is returned unchecked: "5+abc+" gives nothing,
    // "5+abc" gives both pieces.
    const Case cases[] = {
        {"10+5+", {"10", "5", ""}},
        {"10++5+", {}},
        {"5+abc+", {}},
        {"", {}},
        {"5+abc", {"5", "abc"}},
        {"5", {"5"}},
        {"2,5+3+", {"2,5", "3", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(clsAppComprasFacturas::explodeDescuentos(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(ComprasFacturas, DueDateSkipsTheWeekend)
{
    const QDate viernes(2024, 3, 15);
    struct Case { QDate factura; int dias; QDate vto; };
    // The roll looks at the resulting date, so even 0 days from Saturday the 16th gives Monday the
    // 18th.
    const Case cases[] = {
        {viernes, 0, QDate(2024, 3, 15)},
        {viernes, 1, QDate(2024, 3, 18)},  // Saturday
        {viernes, 2, QDate(2024, 3, 18)},  // Sunday
        {viernes, 3, QDate(2024, 3, 18)},
        {QDate(2024, 3, 16), 0, QDate(2024, 3, 18)},
        {QDate(2024, 12, 20), 15, QDate(2025, 1, 6)},  // Saturday 4 January, rolled into the new year
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsAppComprasFacturas::fechaVencimiento(c.factura, c.dias), c.vto) << c.dias;
}

TEST(ComprasFacturas, TaxAndInstalmentTexts)
{
    clsAppComprasFacturas f;
    EXPECT_EQ(f.getRengXMLImpuestos(), QStringLiteral("<ROOT></ROOT>"));
    auto c = [](const char* t) { return QVariant::fromValue(Currency::fromString(QString::fromLatin1(t))); };
    // This row's amount is 0, so the text expected below leaves it out.
    f.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA 21%"), c("0"), c("21"), c("0"), 1});
    f.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA 10,5%"), c("0"), c("10,5"), c("12345,6"), 2});
    EXPECT_EQ(f.getRengXMLImpuestos(),
              QStringLiteral("<ROOT><File  ImpID =\"2\" Ali=\"10.5\" Monto=\"12345.60\"/></ROOT>"));
    EXPECT_EQ(f.getDtoProvXML(), QStringLiteral("<ROOT></ROOT>"));
    f.addOtrosDescuentos(QStringLiteral("A \"B\" & C"), Currency::fromString(QStringLiteral("2,5")));
    EXPECT_EQ(f.getDtoOtrosXML(),
              QStringLiteral("<ROOT><File  Motivo=\"A &quot;B&quot; &amp; C\" Descuento=\"2.5\" /></ROOT>"));

    QTreeWidget lst;
    f.setListVtoFacturas(Currency::fromString(QStringLiteral("1500,5")), &lst, QDate(2027, 3, 15), 0);
    // Stops here if the list is empty, since the next check dereferences its first item.
    ASSERT_EQ(lst.topLevelItemCount(), 1);
    EXPECT_EQ(lst.topLevelItem(0)->text(2), QStringLiteral("1.500,50"));
    // The list shows 1.500,50 but the XML carries 1500.5, with a point and no padding, unlike the
    // tax amount's two decimals.
    EXPECT_EQ(f.getXMLCuotas(&lst),
              QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"1500.5\" /></ROOT>"));
}

// The line grid's columns are never narrower than their captions ("Sub. Total", "Mas Dtos").
TEST(ComprasFacturas, LineGridColumnsFitTheirCaptions)
{
    qv::clsAppComprasFacturas f;
    QTableView grd;
    f.IniciaGrillaProductosInical(&grd);
    for (int c = 0; c < grd.model()->columnCount(); ++c) {
        // Hidden or zero-width columns show no caption to fit.
        if (grd.isColumnHidden(c) || grd.columnWidth(c) == 0) continue;
        EXPECT_GE(grd.columnWidth(c), grd.horizontalHeader()->sectionSizeHint(c))
            << grd.model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}
