// The salesman performance query against the server: the credential check counts only the
// session's own login, and the figures are always the session salesman's.
#include "TestDb.h"
#include "core/Currency.h"
#include "core/MD5.h"
#include "core/modConect.h"
#include "login/clsSistema.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The fixture rows are written and their ids looked up through the admin connection, so preparing
// the data does not depend on what a salesman's login may do.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// loginUserId is handed the hex digest of the password, while createLogin and connectAs take the
// clear text.
QString md5(const QString& s) { return MD5().DigestStrToHexStr(s); }

TEST(Performance, CredentialsOfAnotherUserAreRefusedAndFiguresAreTheSessionSalesmans)
{
    TestDb::reset();
    const int ana = TestDb::createLogin(QStringLiteral("qvt_perf_ana"), QStringLiteral("clave1"), {QStringLiteral("Vendedores")});
    const int beto = TestDb::createLogin(QStringLiteral("qvt_perf_beto"), QStringLiteral("clave2"), {QStringLiteral("Vendedores")});
    adm().query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES ('Ana'), ('Beto')"));
    const int venAna = scalar(QStringLiteral("SELECT venVendedorId FROM vel_vendedores WHERE venNombre = 'Ana'")).toInt();
    const int venBeto = scalar(QStringLiteral("SELECT venVendedorId FROM vel_vendedores WHERE venNombre = 'Beto'")).toInt();
    // The link from login to salesman has to exist before the procedures run: they are called with
    // a salesman id, and the session is known by its login.
    adm().query(QStringLiteral("UPDATE vel_usuarios SET venVendedorId = ? WHERE usuUsuarioId = ?"), {venAna, ana});
    adm().query(QStringLiteral("UPDATE vel_usuarios SET venVendedorId = ? WHERE usuUsuarioId = ?"), {venBeto, beto});
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId) VALUES ('Perf SA', 1, 2)"));
    const int cli = scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'Perf SA'")).toInt();
    // Both invoices fall inside the March range asked for below and differ in subtotal, so Beto's
    // 999 or the sum 2233.5 could not pass for Ana's 1234.5.
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, venVendedorId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                               "fvtSubTotal, fvtTotal) VALUES (?, ?, '2024-03-10', 1, 1, 1234.5, 1493.75), "
                               "(?, ?, '2024-03-11', 1, 1, 999, 1208.79)"),
                {cli, venAna, cli, venBeto});

    TestDb::connectAs(QStringLiteral("qvt_perf_ana"), QStringLiteral("clave1"));
    clsSistema s;
    EXPECT_TRUE(s.loginUserId(QStringLiteral("qvt_perf_ana"), md5(QStringLiteral("clave1")), ana));
    // Beto's right password, from Ana's session: refused (no probing of another user's password).
    EXPECT_FALSE(s.loginUserId(QStringLiteral("qvt_perf_beto"), md5(QStringLiteral("clave2")), beto));
    EXPECT_FALSE(s.loginUserId(QStringLiteral("qvt_perf_ana"), md5(QStringLiteral("otra")), ana));

    // The set call prepares the figures and the get call reads them, so the order matters.
    CallProcedureExecute(QStringLiteral("setVentasPerformanceVendedor"), {venAna, QStringLiteral("20240301"), QStringLiteral("20240331"), 14});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPerformanceVendedor"), {venAna});
    // Fatal on purpose: the next line reads row 0, which has to exist. The figure compared there
    // is the net subtotal, not the 1493.75 total.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Currency::fromVariant(rs.at(0, 0)), Currency::fromString(QStringLiteral("1234.5")));
    // Another salesman's figures are not prepared for Ana's session.
    CallProcedureExecute(QStringLiteral("setVentasPerformanceVendedor"), {venBeto, QStringLiteral("20240301"), QStringLiteral("20240331"), 14});
    // The refusal shows as an empty result and not as an error, although Beto does have an invoice
    // in the range.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasPerformanceVendedor"), {venBeto}).RecordCount(), 0);
}

} // namespace
