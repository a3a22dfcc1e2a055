// Received lines offered to a purchase invoice's import, against the server: which receipts and
// lines a supplier offers per branch, the columns the import reads back (prices in pesos or in a
// foreign currency at its rate), keys, ticking, and a receipt's note.
#include "../PurchasingFixture.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

class ComprasImportarRemitos : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        exec(QStringLiteral("UPDATE vel_monedas SET monCotiza = 3.5 WHERE monMonedasId = 901"));
        exec(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Oeste')"));
        // Order 1 in dollars (8001), order 2 in pesos (8002).
        exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, monMonedasId, odcCotiza, "
                            "sucSucursalId) VALUES (9101, 7001, '2026-12-01', 901, 3.5, 1), (9102, 7001, '2026-12-01', NULL, 1, 1)"));
        exec(QStringLiteral("INSERT INTO vel_renglonordcompra (rocRenglonOrdenCompraId, odcOrdenCompraId, prdProductoId, rocCantidad, "
                            "rocPrecio, rocDto, rocDto1, rocDto4, rocDtoReng, rocPrecioConDto, rocTotal) VALUES "
                            "(9111, 9101, 8001, 10, 10, 5, 2, 1, '3+1', 9, 90), (9121, 9102, 8002, 10, 1234.5, 0, 0, 0, NULL, 1200, 12000)"));
        const int dep = TestDb::scalar(QStringLiteral("SELECT MIN(depDepositoId) FROM vel_depositos")).toInt();
        // 9201 branch 1 with a note, 9202 branch 2, 9203 wholly invoiced, 9204 another supplier.
        exec(QStringLiteral("INSERT INTO vel_remitocompra (rmcRemitoCompraId, rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcFecha, "
                            "rmcFechaImgreso, rmcNota, sucSucursalId) VALUES "
                            "(9201, 10, 7001, ?, 'R-1', '2026-12-02', '2026-12-03', 'faltan 2 cajas', 1), "
                            "(9202, 10, 7001, ?, 'R-2', '2026-12-04', '2026-12-04', NULL, 2), "
                            "(9203, 10, 7001, ?, 'R-3', '2026-12-05', '2026-12-05', '', 1), "
                            "(9204, 10, 7002, ?, 'R-4', '2026-12-05', '2026-12-05', NULL, 1)"),
             {dep, dep, dep, dep});
        exec(QStringLiteral("INSERT INTO vel_renglonremcompra (rrcRenglonRemitoCompraId, rmcRemitoCompraId, prdProductoId, rrcCantidad, "
                            "rrcCantidadFacturada, rocRenglonOrdenCompraId) VALUES "
                            "(9301, 9201, 8001, 4, 0, 9111), (9302, 9201, 8002, 12.5, 2.5, 9121), (9303, 9202, 8001, 6, 0, 9111), "
                            "(9304, 9203, 8002, 3, 3, 9121), (9305, 9204, 8003, 1, 0, NULL)"));
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        SessionSettings().CANT_DECIMALES = 2;
    }
};

QStringList keys(const QTreeWidget& l)
{
    QStringList k;
    for (int i = 0; i < l.topLevelItemCount(); ++i) k << l.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return k;
}

QTreeWidgetItem* byKey(const QTreeWidget& l, const QString& key)
{
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        if (l.topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return l.topLevelItem(i);
    return nullptr;
}

bool allTicked(const QTreeWidget& l, bool ticked)
{
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        if ((l.topLevelItem(i)->checkState(0) == Qt::Checked) != ticked) return false;
    return true;
}

} // namespace

TEST_F(ComprasImportarRemitos, ReceiptsPerBranchWithSomethingToInvoice)
{
    clsAppComprasRemito o;
    QTreeWidget lst;
    o.IniciaListViewImportarRemito(7001, &lst, 0);
    ASSERT_EQ(lst.columnCount(), 4);
    EXPECT_EQ(lst.headerItem()->text(2), QStringLiteral("Fecha Ingreso"));
    EXPECT_EQ(keys(lst), (QStringList{QStringLiteral("RC-9201"), QStringLiteral("RC-9202")}));
    QTreeWidgetItem* a = byKey(lst, QStringLiteral("RC-9201"));
    EXPECT_EQ(a->text(0), QStringLiteral("R-1"));
    EXPECT_EQ(a->text(1), QStringLiteral("02/12/2026"));
    EXPECT_EQ(a->text(2), QStringLiteral("03/12/2026"));
    EXPECT_EQ(a->text(3), QStringLiteral("Casa Central"));
    EXPECT_TRUE(allTicked(lst, true));

    o.IniciaListViewImportarRemito(7001, &lst, 2);
    EXPECT_EQ(keys(lst), QStringList{QStringLiteral("RC-9202")});
    EXPECT_EQ(lst.columnCount(), 4);  // rebuilt, not added to

    // Nothing to offer: the columns and no items.
    o.IniciaListViewImportarRemito(7002, &lst, 2);
    EXPECT_EQ(lst.columnCount(), 4);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
}

TEST_F(ComprasImportarRemitos, ReceivedLinesInPesosAndInForeignCurrency)
{
    clsAppComprasRemito o;
    QTreeWidget lst;
    o.IniciaListViewProductosImportarRemito(7001, &lst, 1);
    ASSERT_EQ(lst.columnCount(), 19);
    const QStringList captions = [&] {
        QStringList c;
        for (int i = 0; i < 19; ++i) c << lst.headerItem()->text(i);
        return c;
    }();
    EXPECT_EQ(captions.mid(9, 9), (QStringList{QStringLiteral("Precio U"), QStringLiteral("Dto1"), QStringLiteral("Dto2"),
                                               QStringLiteral("Dto3"), QStringLiteral("Dto4"), QStringLiteral("Dto5"),
                                               QStringLiteral("Mas Dtos"), QStringLiteral("Precio U"), QStringLiteral("TOTAL")}));
    EXPECT_TRUE(lst.isColumnHidden(18));
    // Branch 1 only: receipt 9201's two lines; 9304 is wholly invoiced.
    ASSERT_EQ(keys(lst), (QStringList{QStringLiteral("8001-9301-9201"), QStringLiteral("8002-9302-9201")}));

    struct Caso {
        const char* key;
        std::vector<std::pair<int, const char*>> cols;
    };
    const Caso casos[] = {
        // Dollars at 3,5: the order's price shown formatted, the peso prices the products at the
        // rate, shown as amounts.
        {"8001-9301-9201",
         {{0, "CA0001"}, {1, "02/12/2026"}, {2, "R-1"}, {3, "C25"}, {4, "CABLE 2,5 MM"}, {5, "4"}, {6, "10,00"},
          {7, "DOLAR PRUEBA"}, {8, "3,5"}, {9, "35,00"}, {10, "5"}, {11, "2"}, {12, "0"}, {14, "1"}, {15, "3+1"},
          {16, "31,50"}, {17, "315,00"}, {18, "9301"}}},
        // Pesos: no currency; both prices the same formatted text; what is left to invoice; the
        // amounts grouped as the prices beside them.
        {"8002-9302-9201",
         {{3, "C40"}, {5, "10"}, {6, "1.234,50"}, {7, ""}, {8, ""}, {9, "1.234,50"}, {15, ""}, {16, "1.200,00"}, {17, "12.000,00"}}},
    };
    for (const Caso& c : casos) {
        QTreeWidgetItem* it = byKey(lst, QString::fromLatin1(c.key));
        ASSERT_TRUE(it) << c.key;
        EXPECT_EQ(it->checkState(0), Qt::Checked);
        for (const auto& [col, want] : c.cols) EXPECT_EQ(it->text(col), QString::fromUtf8(want)) << c.key << " col " << col;
    }

    // A product without the supplier's code: empty third column.
    exec(QStringLiteral("UPDATE vel_productoproveedor SET prpCodigoProveedor = NULL WHERE prdProductoId = 8001"));
    o.IniciaListViewProductosImportarRemito(7001, &lst, 0);
    EXPECT_EQ(keys(lst).size(), 3);
    EXPECT_EQ(byKey(lst, QStringLiteral("8001-9303-9202"))->text(3), QString());
}

TEST_F(ComprasImportarRemitos, TickAllOrNoneAndRefillTicksAgain)
{
    clsAppComprasRemito o;
    QTreeWidget lst, vacia;
    o.IniciaListViewProductosImportarRemito(7001, &lst, 0);
    clsAppComprasRemito::seleccionarTodos(&lst, false);
    EXPECT_TRUE(allTicked(lst, false));
    clsAppComprasRemito::seleccionarTodos(&vacia, true);
    EXPECT_EQ(vacia.topLevelItemCount(), 0);
    o.IniciaListViewProductosImportarRemito(7001, &lst, 0);
    EXPECT_TRUE(allTicked(lst, true));
}

// The grid form of the received lines holds the supplier's lines of every branch, and its copy is
// a table of its own: emptying the copy leaves the grid's rows.
TEST_F(ComprasImportarRemitos, ReceivedLinesGridAndItsCopy)
{
    clsAppComprasRemito o;
    EXPECT_EQ(o.setRsImportar()->RecordCount(), 0);
    QTableView grd;
    o.IniciaGrillaProductosImportarRemito(&grd, 7001);
    ASSERT_NE(grd.model(), nullptr);
    EXPECT_EQ(grd.model()->rowCount(), 3);
    RecordsetPtr copia = o.setRsImportar();
    ASSERT_EQ(copia->RecordCount(), 3);
    while (copia->RecordCount() > 0) copia->removeRow(0);
    EXPECT_EQ(o.setRsImportar()->RecordCount(), 3);
}

TEST_F(ComprasImportarRemitos, ReceiptNote)
{
    clsAppComprasRemito o;
    EXPECT_EQ(o.getComprasNotasRemitosByRemito(9201), QStringLiteral("faltan 2 cajas"));
    EXPECT_EQ(o.getComprasNotasRemitosByRemito(9202), QString());  // NULL
    EXPECT_EQ(o.getComprasNotasRemitosByRemito(9203), QString());  // empty
    EXPECT_EQ(o.getComprasNotasRemitosByRemito(424242), QString());  // no row
}
