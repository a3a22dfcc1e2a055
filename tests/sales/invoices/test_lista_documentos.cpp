// The sales documents' search list over a recordset: the texts and keys its rows show, a text
// set afterwards, the rows outliving the caller's recordset, and its painting, which must look as
// the style paints it.
#include "core/Currency.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "sales/invoices/ListaDocumentos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

const ColumnasDocumento kFactura{"fvtFacturaVentaId", "fvtNroFactura", "fvtFechaImpresion", "fvtTotal", "fvsDescrip"};

// n invoices, the newest first; every third not printed yet.
Recordset facturas(int n)
{
    Recordset rs;
    rs.open({QStringLiteral("fvtFacturaVentaId"), QStringLiteral("fvtNroFactura"), QStringLiteral("audFecCrea"),
             QStringLiteral("fvtFechaImpresion"), QStringLiteral("fvtTotal"), QStringLiteral("audUser"),
             QStringLiteral("sucDescript"), QStringLiteral("fvsDescrip")},
            {QMetaType::fromType<int>(), QMetaType::fromType<int>(), QMetaType::fromType<QDateTime>(),
             QMetaType::fromType<QDateTime>(), QMetaType::fromType<Currency>(), QMetaType::fromType<QString>(),
             QMetaType::fromType<QString>(), QMetaType::fromType<QString>()});
    const QDateTime dia(QDate(2026, 12, 1), QTime(9, 30, 5));
    for (int i = 0; i < n; ++i) {
        const int id = n - i;
        const bool impresa = id % 3 != 0;
        rs.appendRow(QVariantList{id, impresa ? QVariant(1000 + id) : QVariant(), dia.addSecs(id * 60),
                                  impresa ? QVariant(dia.addSecs(id * 60 + 30)) : QVariant(),
                                  QVariant::fromValue(Currency::fromDouble(1234.5 * id)), QStringLiteral("vendedor"),
                                  QStringLiteral("Casa Central"), impresa ? QStringLiteral("Impresa") : QStringLiteral("Pendiente")});
    }
    return rs;
}

class ListaDocumentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        iniciaListaDocumentos(&lst, QStringLiteral("Estado"));
    }
    QTreeWidget lst;
};

TEST_F(ListaDocumentos, RowsShowTheirDocumentsTextsAndKeysAfterTheRecordsetIsGone)
{
    {
        Recordset rs = facturas(3000);
        llenarListaDocumentos(&lst, std::move(rs), kFactura);
    }
    ASSERT_EQ(lst.topLevelItemCount(), 3000);
    const struct {
        int fila;
        const char* clave;
        QStringList textos;
    } casos[] = {
        // Invoice 3000: not printed, no print date.
        {0, "NP-3000", {"", "03/12/2026 11:30:05", "", "3.703.500,00", "vendedor", "Casa Central", "Pendiente"}},
        {1, "NP-2999", {"3999", "03/12/2026 11:29:05", "03/12/2026 11:29:35", "3.702.265,50", "vendedor", "Casa Central", "Impresa"}},
        {2999, "NP-1", {"1001", "01/12/2026 09:31:05", "01/12/2026 09:31:35", "1.234,50", "vendedor", "Casa Central", "Impresa"}},
    };
    for (const auto& k : casos) {
        const QTreeWidgetItem* it = lst.topLevelItem(k.fila);
        EXPECT_EQ(it->data(0, Qt::UserRole).toString(), QLatin1String(k.clave)) << k.fila;
        QStringList textos;
        for (int c = 0; c < 7; ++c) textos << it->text(c);
        EXPECT_EQ(textos, k.textos) << k.fila;
        EXPECT_EQ(int(it->textAlignment(3)), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    // Dates, amounts and a number named by letter and point of sale show whole in their columns.
    EXPECT_GT(lst.columnWidth(0), lst.fontMetrics().horizontalAdvance(QStringLiteral("A 0001-00000012")));
    for (int c : {1, 2, 3})
        EXPECT_GT(lst.columnWidth(c), lst.fontMetrics().horizontalAdvance(lst.topLevelItem(1)->text(c))) << c;
}

TEST_F(ListaDocumentos, ATextSetOnARowStandsAndTheNextFillReplacesEveryRow)
{
    llenarListaDocumentos(&lst, facturas(5), kFactura);
    lst.topLevelItem(1)->setText(6, QStringLiteral("Anulada"));
    EXPECT_EQ(lst.topLevelItem(1)->text(6), QStringLiteral("Anulada"));
    EXPECT_EQ(lst.topLevelItem(1)->text(5), QStringLiteral("Casa Central")) << "the other columns keep their texts";
    EXPECT_EQ(lst.topLevelItem(3)->text(6), QStringLiteral("Impresa"));

    // Only the rows admitted, in their order.
    llenarListaDocumentos(&lst, facturas(6), kFactura, [](const Recordset& rs, int r) { return rs.at(r, 0).toInt() % 2 == 0; });
    ASSERT_EQ(lst.topLevelItemCount(), 3);
    EXPECT_EQ(lst.topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-6"));
    EXPECT_EQ(lst.topLevelItem(2)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-2"));
    EXPECT_EQ(lst.topLevelItem(1)->text(6), QStringLiteral("Impresa")) << "no text of the former rows stays";

    lst.sortItems(0, Qt::DescendingOrder);
    EXPECT_EQ(lst.topLevelItem(0)->text(0), QStringLiteral("1004")) << "sorted by the texts the rows make";
    EXPECT_EQ(lst.topLevelItem(2)->text(0), QString()) << "invoice 6 has no number yet";
}

// The list's own painting of its plain rows must give the pixels the style gives them: the
// selected and the current row, a coloured cell, cut and right-aligned texts, and under a skin.
TEST_F(ListaDocumentos, PaintsItsRowsAsTheStylePaintsThem)
{
    lst.resize(900, 320);
    lst.show();
    llenarListaDocumentos(&lst, facturas(40), kFactura);
    lst.setColumnWidth(3, 60); // the amount is cut to an ellipsis
    lst.setColumnWidth(4, 40); // and the user's name
    lst.setColumnWidth(0, 24); // and the number, left-aligned
    lst.setCurrentItem(lst.topLevelItem(2));
    lst.topLevelItem(4)->setForeground(1, Qt::red);
    auto pintar = [this] {
        QCoreApplication::processEvents(); // laid out, the scroll bar in its place
        QImage img(lst.viewport()->size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        lst.viewport()->render(&img);
        return img;
    };
    for (const char* piel : {"", "QTreeWidget { background-color: #1e1f22; color: #e4e4e4; }"}) {
        lst.setStyleSheet(QLatin1String(piel));
        const QImage propia = pintar();
        QAbstractItemDelegate* antes = lst.itemDelegate();
        QStyledItemDelegate estilo;
        lst.setItemDelegate(&estilo);
        const QImage delEstilo = pintar();
        lst.setItemDelegate(antes);
        ASSERT_FALSE(propia.isNull());
        EXPECT_NE(delEstilo, QImage(delEstilo.size(), delEstilo.format())) << "something was painted";
        int distintos = 0;
        for (int y = 0; y < propia.height(); ++y)
            for (int x = 0; x < propia.width(); ++x) distintos += propia.pixel(x, y) != delEstilo.pixel(x, y);
        EXPECT_EQ(distintos, 0) << "skin: " << piel;
    }
}

} // namespace

TEST(NumeroComprobante, LetterPointOfSaleAndNumber)
{
    const struct {
        const char* letra;
        QVariant punto, numero;
        const char* esperado;
    } casos[] = {
        {"A", 1, 12, "A 0001-00000012"},
        {"B", 12, 99999999, "B 0012-99999999"},
        {"X", QVariant(), 7, "X 0000-00000007"},  // numbered where the point of sale was not stored
        {"C", 3, 0, "C sin número"},
        {"M", 3, QVariant(), "M sin número"},
        {" E ", 2, 5, "E 0002-00000005"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(numeroComprobante(QString::fromLatin1(k.letra), k.punto, k.numero), QString::fromUtf8(k.esperado)) << k.esperado;
}
