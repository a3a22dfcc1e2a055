// The decisions on held invoices, orders and quotes answer -20 to a caller who is neither a sales
// supervisor nor the administrator, and change nothing; a supervisor decides each kind.
#include "TestDb.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Documents are created and their states read as administrator, so the login under test affects
// only the decision itself.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

// The suite needs one login for each side of the rule, a seller who must be refused and a
// supervisor who must be accepted, plus one client to own all the documents.
class Decisiones : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_dec_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        TestDb::createLogin(QStringLiteral("qvt_dec_super"), QStringLiteral("clave"), {QStringLiteral("Supervisor de Ventas")});
        adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId) VALUES ('Retenidos SRL', 1, 2)"));
    }
};

TEST_F(Decisiones, EveryDecisionNeedsTheSupervisorRole)
{
    const int cli = scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'Retenidos SRL'")).toInt();
    // Each of the three creators inserts a document in state 1, the held one, and returns its id.
    // They capture the client's id by reference, so they must not be used outside this test.
    auto factura = [&] {
        adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                                   "fvsFacturaVentaEstadoId) VALUES (?, CURDATE(), 1, 1, 100, 1)"),
                    {cli});
        return scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    };
    // The highest id is the row just inserted, provided nothing else writes to the table in
    // between.
    auto orden = [&] {
        adm().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvEstadoId, odvSucCrea) VALUES (?, CURDATE(), 1, 1)"),
                    {cli});
        return scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    };
    auto presupuesto = [&] {
        adm().query(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, prsEstadoId, sucSucursalId) VALUES (?, CURDATE(), 1, 1)"),
                    {cli});
        return scalar(QStringLiteral("SELECT MAX(prsPresupuestoId) FROM vel_presupuesto")).toInt();
    };
    using Decidir = int (clsAppClientesClientes::*)(int, const QString&);
    // One row per decision. The six methods share a signature, so a member pointer lets a single
    // loop run them all; the query takes the document's id and reads its state, and the last field
    // is the state expected after the supervisor decides. Orders end in 3 or 4, while invoices and
    // quotes end in 2 or 3, so the number cannot be shared between kinds.
    struct Caso {
        const char* nombre;
        std::function<int()> crear;
        Decidir decidir;
        const char* estado;
        int decidido;
    } casos[] = {
        {"autorizar factura", factura, &clsAppClientesClientes::autorizarFacturaVenta,
         "SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?", 2},
        {"rechazar factura", factura, &clsAppClientesClientes::rechazarFacturaVenta,
         "SELECT fvsFacturaVentaEstadoId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?", 3},
        {"autorizar pedido", orden, &clsAppClientesClientes::autorizarNotaVenta,
         "SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?", 3},
        {"rechazar pedido", orden, &clsAppClientesClientes::rechazarNotaVenta,
         "SELECT odvEstadoId FROM vel_ordenventa WHERE odvOrdenVentaId = ?", 4},
        {"autorizar presupuesto", presupuesto, &clsAppClientesClientes::autorizarPresupuestoVenta,
         "SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?", 2},
        {"rechazar presupuesto", presupuesto, &clsAppClientesClientes::rechazarPresupuestoVenta,
         "SELECT prsEstadoId FROM vel_presupuesto WHERE prsPresupuestoId = ?", 3},
    };
    // The same object serves both logins; the right is judged by who is connected when the method
    // is called.
    clsAppClientesClientes c;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A new document for each row, because a decision moves it out of state 1 and the next row
        // needs one still held.
        const int id = k.crear();
        // The seller must go first, on the same document the supervisor decides afterwards. That
        // way the state check between the two calls shows that the refusal left it at 1, and the
        // supervisor's success shows that it could still be decided.
        TestDb::connectAs(QStringLiteral("qvt_dec_vend"), QStringLiteral("clave"));
        EXPECT_EQ((c.*k.decidir)(id, QStringLiteral("sin permiso")), -20);
        EXPECT_EQ(scalar(QString::fromLatin1(k.estado), {id}).toInt(), 1);
        TestDb::connectAs(QStringLiteral("qvt_dec_super"), QStringLiteral("clave"));
        // The answer 1 is not enough on its own, so the state is read from the table as well.
        EXPECT_EQ((c.*k.decidir)(id, QStringLiteral("con permiso")), 1);
        EXPECT_EQ(scalar(QString::fromLatin1(k.estado), {id}).toInt(), k.decidido);
    }
    // The inner procedure, called directly, checks the same right.
    const int fv = factura();
    // The loop ends connected as supervisor, so the seller's login has to be set again or the call
    // below would not test the refusal.
    TestDb::connectAs(QStringLiteral("qvt_dec_vend"), QStringLiteral("clave"));
    // Bypasses clsAppClientesClientes, so the -20 can only come from the database and not from a
    // check in the class.
    Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasFacturaDecision"), {fv, QStringLiteral("x"), 1});
    // The refusal arrives as a row holding the code, so there must be one before its first column
    // is read.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), -20);
}

} // namespace
