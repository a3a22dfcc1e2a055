// Line costs of a held quote against the server: who may store them, which quotes still take
// them, which values are passed over; and the review window on a held quote.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"
#include "sales/orders/frmVentasModificarRentabilidad.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The administrator's connection inserts quotes and reads costs back, so neither depends on the
// login that connectAs has set for the call under test.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
const QString kClave = QStringLiteral("clave");

// Logins, product and client are created once for the suite, and nothing resets the database
// between tests. Each test therefore makes its own quotes and keeps their ids instead of counting
// on an empty table.
class CostosPresupuesto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_cp_sup"), kClave, {QStringLiteral("Supervisor de Ventas")});
        TestDb::createLogin(QStringLiteral("qvt_cp_vend"), kClave, {QStringLiteral("Vendedores")});
        // The product id is fixed because presupuesto() writes the same 95701 into each line it
        // inserts.
        adm().query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) VALUES (95701, 'CP', 7, 'Perfil')"));
        adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId) VALUES ('Costos Presup SA', 1, 2)"));
        // The highest id is the client just inserted, which holds as long as ids grow and nobody
        // else inserts in between. presupuesto() relies on the same reasoning.
        cliente = scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    }
    // A quote in `estado` with one line: 4 units, cost 300, wanted profit 30 (limit 390),
    // subtotal 400.
    static int presupuesto(int estado, int anulada = 0)
    {
        adm().query(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, sucSucursalId, prsEstadoId, prsAnulada, prsSubTotal) "
                                   "VALUES (?, CURDATE(), 1, ?, ?, 400)"),
                    {cliente, estado, anulada});
        const int id = scalar(QStringLiteral("SELECT MAX(prsPresupuestoId) FROM vel_presupuesto")).toInt();
        // The amounts agree with each other: 4 units at 100 give the subtotal of 400, and a cost
        // of 300 plus 30 percent gives the limit of 390. The tests below expect figures worked out
        // from these, so changing one value means recalculating them.
        adm().query(QStringLiteral("INSERT INTO vel_renglonpresupuesto (prsPresupuestoId, rpsNroReng, rpsProductoId, rpsCantidad, "
                                   "rpsPrecioConDto, rpsSTotalSinIVA, rpsCosto, rpsRentDeseada) VALUES (?, 1, 95701, 4, 100, 400, 300, 30)"),
                    {id});
        return id;
    }
    // Looks the line up by its quote alone, which is unambiguous only because presupuesto() gives
    // each quote a single line.
    static int renglon(int pres)
    {
        return scalar(QStringLiteral("SELECT rpsRengloPresupuestoId FROM vel_renglonpresupuesto WHERE prsPresupuestoId = ?"), {pres}).toInt();
    }
    static Currency costo(int linea)
    {
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT rpsCosto FROM vel_renglonpresupuesto WHERE rpsRengloPresupuestoId = ?"), {linea}));
    }
    // Sends the list under the login set last by connectAs and returns the first column of the
    // first row. The tests expect -20 for a caller without the right, -2 when a line's quote is no
    // longer held, -1 for a cost that is not a number, and 0 for an empty list.
    static int guardar(const QString& xml)
    {
        return CallProcedureRecordset(QStringLiteral("updateVentasPresupuestosRengCostos"), {xml}).at(0, 0).toInt();
    }
    // The cost goes in as raw text, so a test can send letters, a negative number or nothing at
    // all. Decimals are written with a point here, unlike in the grid.
    static QString file(int linea, const QString& costo)
    {
        return QStringLiteral("<File  RengID=\"%1\" vCosto=\"%2\"/>").arg(linea).arg(costo);
    }
    // Filled by SetUpTestSuite before the first test runs; presupuesto() needs it for the quote's
    // client.
    static inline int cliente = 0;
};

TEST_F(CostosPresupuesto, TheHeldQuotesLinesAndTheirLimit)
{
    TestDb::connectAs(QStringLiteral("qvt_cp_sup"), kClave);
    const int p = presupuesto(1);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoRenglonRentSinSup"), {p});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("rpsRengloPresupuestoId"))).toInt(), renglon(p));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("Limite")))), Currency(390));
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("rpsCosto")))), Currency(300));
}

TEST_F(CostosPresupuesto, OnlyASupervisorStoresAndOnlyOnQuotesStillHeld)
{
    // This line is valid in every list that follows, so its cost staying at 300 shows that a
    // refused list was not stored in part.
    const int held = presupuesto(1);
    const int lh = renglon(held);

    TestDb::connectAs(QStringLiteral("qvt_cp_vend"), kClave);
    EXPECT_EQ(guardar(QStringLiteral("<ROOT>") + file(lh, QStringLiteral("123.45")) + QStringLiteral("</ROOT>")), -20);
    EXPECT_EQ(costo(lh), Currency(300));

    // A line of a quote in force, decided, discarded or annulled refuses the whole list.
    TestDb::connectAs(QStringLiteral("qvt_cp_sup"), kClave);
    struct Caso {
        int estado;
        int anulada;
    };
    // State 1 without annulment is the only combination that takes costs. The last case keeps
    // state 1 but is annulled, which proves that the state alone does not decide.
    for (const Caso c : {Caso{0, 0}, Caso{2, 0}, Caso{3, 0}, Caso{4, 1}, Caso{5, 0}, Caso{1, 1}}) {
        const int otro = presupuesto(c.estado, c.anulada);
        const int lo = renglon(otro);
        // The good line goes first and the bad one second, so a procedure that stored lines as it
        // read them would leave 111 in the first and fail the check below.
        EXPECT_EQ(guardar(QStringLiteral("<ROOT>") + file(lh, QStringLiteral("111")) + file(lo, QStringLiteral("222"))
                          + QStringLiteral("</ROOT>")),
                  -2)
            << c.estado << "/" << c.anulada;
        EXPECT_EQ(costo(lh), Currency(300)) << c.estado;
        EXPECT_EQ(costo(lo), Currency(300)) << c.estado;
    }

    // Negative or empty costs leave their line; the others are stored. A cost that is not a
    // number refuses the whole list.
    const int held2 = presupuesto(1);
    // Each line belongs to a different held quote, so one list may span several quotes.
    const int held3 = presupuesto(1);
    const int l2 = renglon(held2);
    const int l3 = renglon(held3);
    // The valid 1234.56 comes before the letters and still must not be stored.
    EXPECT_EQ(guardar(QStringLiteral("<ROOT>") + file(lh, QStringLiteral("1234.56")) + file(l3, QStringLiteral("abc")) + QStringLiteral("</ROOT>")),
              -1);
    EXPECT_EQ(costo(lh), Currency(300));
    // The answer is 1 although two of the three lines are passed over: unlike letters, a negative
    // or empty cost does not stop the rest of the list.
    EXPECT_EQ(guardar(QStringLiteral("<ROOT>") + file(lh, QStringLiteral("1234.56")) + file(l2, QStringLiteral("-5"))
                      + file(l3, QString()) + QStringLiteral("</ROOT>")),
              1);
    EXPECT_EQ(costo(lh), Currency::fromString(QStringLiteral("1234.56")));
    EXPECT_EQ(costo(l2), Currency(300));
    EXPECT_EQ(costo(l3), Currency(300));
    EXPECT_EQ(guardar(QStringLiteral("<ROOT></ROOT>")), 0);
}

TEST_F(CostosPresupuesto, TheReviewWindowOnAHeldQuoteStoresTheLinesTotalCost)
{
    TestDb::connectAs(QStringLiteral("qvt_cp_sup"), kClave);
    const int p = presupuesto(1);
    const int l = renglon(p);
    qvtest::MessageRecorder msgs;
    auto* w = new frmVentasModificarRentabilidad;
    // The document's id and type are set before show(), since the quote is expected to be loaded
    // as soon as it returns.
    w->vDocId = p;
    w->vTipoDoc = 12;
    w->show();
    // An assertion rather than an expectation, because the pointer is dereferenced just below.
    ASSERT_NE(w->presupuesto(), nullptr);
    EXPECT_EQ(w->findChild<QTableView*>(QStringLiteral("DataGrid1"))->windowTitle(), QStringLiteral("PENDIENTE"));
    // This is the window's own recordset, not a copy: writing a cell here stands in for typing in
    // the grid, and recalcularRenglon then works on that value. The reference is good only while
    // the window exists.
    Recordset& t = *w->presupuesto()->rsProductos;
    ASSERT_EQ(t.RecordCount(), 1);
    auto celda = [&](const char* c) { return t.at(0, t.fieldIndex(QString::fromUtf8(c))); };
    // The line's cost over its units: 300 / 4 = 75.
    EXPECT_EQ(Currency::fromVariant(celda("Costo U")), Currency(75));
    // Profit is measured against the selling price: (400 - 300) / 400 = 25 percent. The wanted
    // profit of 30 is applied to the cost instead, so the two percentages are not comparable.
    EXPECT_EQ(Currency::fromVariant(celda("Rent.")), Currency(25));

    // A typed unit cost (the grid's comma) makes the line's cost; letters bring the loaded one back.
    t.setAt(0, t.fieldIndex(QStringLiteral("Costo U")), QStringLiteral("abc"));
    w->recalcularRenglon(0);
    EXPECT_EQ(Currency::fromVariant(celda("Costo")), Currency(300));
    t.setAt(0, t.fieldIndex(QStringLiteral("Costo U")), QStringLiteral("12,5"));
    // The total follows from the unit cost: 12,5 x 4 = 50, which leaves (400 - 50) / 400 = 87,50
    // percent.
    w->recalcularRenglon(0);
    EXPECT_EQ(Currency::fromVariant(celda("Costo")), Currency(50));
    EXPECT_EQ(celda("Rent.").toString(), QStringLiteral("87,50"));
    // The limit less the subtotal, 390 - 400 = -10, worked out with the loaded cost of 300. With
    // the new cost of 50 it would be 65 - 400 = -335.
    EXPECT_EQ(Currency::fromVariant(celda("Diferencia")), Currency(-10)); // kept as loaded

    w->cmdGuardar_Click();
    EXPECT_TRUE(w->vBoolActualizar);
    EXPECT_EQ(costo(l), Currency(50)); // the line's total cost, not the unit cost
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Costos Actualizados"));

    // Decided meanwhile at another workstation: the window says so and nothing changes.
    adm().query(QStringLiteral("UPDATE vel_presupuesto SET prsEstadoId = 2 WHERE prsPresupuestoId = ?"), {p});
    t.setAt(0, t.fieldIndex(QStringLiteral("Costo U")), QStringLiteral("20"));
    w->recalcularRenglon(0);
    w->cmdGuardar_Click();
    EXPECT_EQ(costo(l), Currency(50));
    EXPECT_TRUE(msgs.shown.back().text.contains(QStringLiteral("ya no está pendiente de autorización")));
    w->close();
    delete w;
}

} // namespace
