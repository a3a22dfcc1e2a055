// The cost review window of a held order: what it loads, the recomputation of an edited unit
// cost (a typed "." is the decimal comma, a text that is not a number goes back), and the save,
// confirmed only when the server stored the costs.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Currency.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/frmVentasModificarRentabilidad.h"
#include "core/WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

class RevisionCostos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_rc_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_rc_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        registerAllWindows();
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_rc_admin"), QStringLiteral("clave"));
        clsAppVentasNotaPedido o;
        o.IniciaGrillaProductos(nullptr, 0);
        o.addProducto(1, QStringLiteral("ZZ1"), Currency(1500), {}, {}, {}, Currency(1500), Currency(1815), {}, 2, Currency(3000),
                      Currency(3630), 0, 0, 0, 1, 1, 1, Currency(5), Currency(10), 0, QString(), {});
        orden = o.addNotaPedido(2, 1, QDate::currentDate(), {}, {}, 2, QString(), 1, 2, QString(), 0, 1, 0, 0, 0);
        ASSERT_GT(orden, 0);
        // Unit cost 1234.5 x 2 with 30 % wanted: limit 3209.70 over a subtotal of 3000.
        exec(QStringLiteral("UPDATE vel_renglonordventa SET rovCosto = 1234.5, rovCantidad = 2, rovSubTotal = 3000, "
                            "rovRentDeseada = 30 WHERE odvOrdenVentaId = ?"),
             {orden});
        ventana = WindowRegistry::instance().open(QStringLiteral("frmVentasModificarRentabilidad"), false,
                                                  {{"vDocId", orden}, {"vTipoDoc", 4}}, WindowRegistry::Show::Modeless);
        ASSERT_TRUE(ventana);
        grid = ventana->findChild<QTableView*>(QStringLiteral("DataGrid1"));
        ASSERT_TRUE(grid && grid->model());
    }
    void TearDown() override
    {
        if (ventana) ventana->close();
    }
    frmVentasModificarRentabilidad* form() const { return qobject_cast<frmVentasModificarRentabilidad*>(ventana.data()); }
    int colDe(const char* name) const { return form()->pedido()->rsProductos->fieldIndex(QString::fromUtf8(name)); }
    QVariant celda(const char* name) const { return form()->pedido()->rsProductos->at(0, colDe(name)); }
    QString costoGuardado() const
    {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT rovCosto FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"),
                                            {orden}))
            .toString();
    }

    int orden = 0;
    QPointer<QWidget> ventana;
    QTableView* grid = nullptr;
    qvtest::MessageRecorder messages;
};

TEST_F(RevisionCostos, CargaYRecalculaElCostoEditado)
{
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Manejo de Precios"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(celda("Costo U").toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(celda("Límite").toString(), QStringLiteral("3.209,70"));
    EXPECT_EQ(celda("Rent.").toString(), QStringLiteral("17,70"));

    // Typed in the cell: the "." becomes ",".
    const QModelIndex i = grid->model()->index(0, colDe("Costo U"));
    grid->setCurrentIndex(i);
    grid->edit(i);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1000.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("1000,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits the edit from its event queue
    EXPECT_EQ(Currency::fromVariant(celda("Costo")), Currency::fromString(QStringLiteral("2001")));
    EXPECT_EQ(celda("Rent.").toString(), QStringLiteral("33,30"));
    // A cost above the subtotal gives a negative margin; "Límite" and "Diferencia" never move.
    grid->model()->setData(i, QStringLiteral("2000"));
    EXPECT_EQ(celda("Rent.").toString(), QStringLiteral("-33,33"));
    EXPECT_EQ(celda("Límite").toString(), QStringLiteral("3.209,70"));
    EXPECT_EQ(Currency::fromVariant(celda("Diferencia")), Currency::fromString(QStringLiteral("209.7")));
    // Not a number: back to the loaded cost.
    grid->model()->setData(i, QStringLiteral("abc"));
    EXPECT_EQ(celda("Costo U").toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(Currency::fromVariant(celda("Costo")), Currency::fromString(QStringLiteral("2469")));
    EXPECT_EQ(celda("Rent.").toString(), QStringLiteral("17,70"));

    // The current line's product fills the suppliers' and purchases' grids.
    grid->setCurrentIndex(grid->model()->index(0, colDe("Descripcion")));
    EXPECT_NE(ventana->findChild<QTableView*>(QStringLiteral("DataGrid2"))->model(), nullptr);
    EXPECT_NE(ventana->findChild<QTableView*>(QStringLiteral("DataGrid3"))->model(), nullptr);
}

TEST_F(RevisionCostos, SoloUnSupervisorGuardaYSoloEntoncesSeConfirma)
{
    grid->model()->setData(grid->model()->index(0, colDe("Costo U")), QStringLiteral("1.100,25"));
    auto* guardar = ventana->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));

    TestDb::connectAs(QStringLiteral("qvt_rc_vend"), QStringLiteral("clave"));
    guardar->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("Costos Actualizados"));
    EXPECT_FALSE(form()->vBoolActualizar);
    EXPECT_EQ(costoGuardado(), QStringLiteral("1234.5000"));

    TestDb::connectAs(QStringLiteral("qvt_rc_admin"), QStringLiteral("clave"));
    messages.shown.clear();
    guardar->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Costos Actualizados"));
    EXPECT_TRUE(form()->vBoolActualizar);
    EXPECT_EQ(costoGuardado(), QStringLiteral("1100.2500"));
}

} // namespace
