/*
 * Checks what loading a session takes from the database: status bar texts, settings converted from
 * parameter rows, the warehouse list and the migration check. Each test first writes or deletes
 * rows over the administrator connection, then calls loadSession on a new frmMain and reads the
 * shared SessionSettings() and DepositList(). The rows must be in place before that call, because
 * the tests see a change only through a new load.
 */
#include "SignIn.h"
#include "TestDb.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "login/clsUsuario.h"
#include "shell/frmMain.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::signInAsAdministrator(QStringLiteral("qvt_main"));
    }
    // REPLACE overwrites a row with the same key, so a parameter can be set again without deleting
    // it first.
    static void param(const char* name, const QVariant& value)
    {
        TestDb::admin().query(QStringLiteral("REPLACE INTO vel_parametros (parNombre, parValor) VALUES (?, ?)"),
                              {QString::fromLatin1(name), value});
    }
    static QString panel(frmMain& w, const char* name)
    {
        return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(Startup, StatusBarAndSettings)
{
    param("CANT_DECIMALES", 2);
    // The blanks around the address are there to be trimmed; the expected value below has none.
    param("WSFEv1_URL", QStringLiteral("  https://servicio/ws  "));
    // Stored as text with a decimal point. Currency holds ten-thousandths, so 50.25 becomes 502500
    // units.
    param("MONTO_MIN_PERCEP", QStringLiteral("50.25"));
    param("BOOL_USA_CUOTAS", 1);
    frmMain w;
    w.loadSession();
    EXPECT_EQ(panel(w, "lblPanelUsuario").toStdString(), "Usuario: qvt_main");
    EXPECT_EQ(panel(w, "lblPanelRol").toStdString(), "Rol: Administrador");
    EXPECT_FALSE(panel(w, "lblPanelFecha").isEmpty());
    EXPECT_EQ(w.windowTitle().toStdString(), "Quelvorant - Sistema de Gestión Comercial");
    const SessionSettingsType& s = SessionSettings();
    EXPECT_EQ(s.NumberFormat.toStdString(), "###,###,##0.00");
    EXPECT_EQ(s.WSFEv1_URL.toStdString(), "https://servicio/ws");
    EXPECT_EQ(s.MONTO_MIN_PERCEP, Currency::fromUnits(502500));
    EXPECT_TRUE(s.BOOL_USA_CUOTAS);
    EXPECT_FALSE(s.BOOL_AUTORIZACION);
    EXPECT_EQ(s.MaxInvoiceLines, 20);
    EXPECT_EQ(s.ReportFolder.toStdString(), "reportes1/");
    // A missing text parameter reads as the text "0".
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_parametros WHERE parNombre = 'STR_LINEA1_REPORTE'"));
    // Loads again in the same window, which shows that the settings are read anew from the table
    // and not kept from the first load.
    w.loadSession();
    EXPECT_EQ(SessionSettings().STR_LINEA1_REPORTE.toStdString(), "0");
    ASSERT_GE(DepositList().size(), 1u);
    EXPECT_GT(DepositList()[0].id, 0);
}

TEST_F(Startup, ZeroDecimalsAndBranchFolder)
{
    param("CANT_DECIMALES", 0);
    TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (3, 'Sucursal 3')"));
    // Only the row changes here, so the user is loaded again below; the object filled at sign-in
    // would still hold the earlier branch.
    TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuSucursal = 3 WHERE usuUserName = 'qvt_main'"));
    CurrentUser() = clsUsuario();
    CurrentUser().loadByUserPass(QStringLiteral("qvt_main"), ConnectionSettings().password);
    frmMain w;
    w.loadSession();
    // With 0 decimals the pattern ends in the bare point, where 2 decimals give "##0.00".
    EXPECT_EQ(SessionSettings().NumberFormat.toStdString(), "###,###,##0.");
    EXPECT_EQ(SessionSettings().ReportFolder.toStdString(), "reportes3/");
}

// The amount decimals as the server reads them (fnImporteDecimales): a missing, blank or other
// value is 2, on both sides (a workstation priced 50 at 10,5 % as 55,00 where the server has 55,25).
TEST_F(Startup, AmountDecimalsAreTheServersOnes)
{
    // Only "3" is taken as it stands. An empty text, a letter and 5 each give 2, and the null
    // pointer stands for a row that does not exist.
    const struct { const char* valor; int decimales; } casos[] = {{"3", 3}, {"", 2}, {"x", 2}, {"5", 2}, {nullptr, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(sin parámetro)");
        if (c.valor) param("CANT_DECIMALES", QString::fromLatin1(c.valor));
        else TestDb::admin().query(QStringLiteral("DELETE FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES'"));
        frmMain w;
        w.loadSession();
        EXPECT_EQ(SessionSettings().CANT_DECIMALES, c.decimales);
        // The server function is asked under the same row, so client and server must agree case by
        // case, not only with the table above.
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT fnImporteDecimales()")).toInt(), c.decimales);
    }
    param("CANT_DECIMALES", 2);
}

TEST_F(Startup, NoWarehousesLeavesOneEmptyEntry)
{
    // Foreign keys are switched off for this connection so that warehouses which other rows refer
    // to can be deleted, and switched on again right after.
    TestDb::admin().executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_depositos"));
    TestDb::admin().executeStatement(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
    frmMain w;
    w.loadSession();
    // The list is never left empty: code that reads entry 0 finds id 0 and an empty name.
    ASSERT_EQ(DepositList().size(), 1u);
    EXPECT_EQ(DepositList()[0].id, 0);
    EXPECT_TRUE(DepositList()[0].name.isEmpty());
}

TEST_F(Startup, RefusesADatabaseWhoseMigrationsAreBehind)
{
    // Removing one recorded migration is enough for loadSession to throw. The row is inserted
    // again afterwards under its full name.
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_migraciones WHERE migNombre LIKE '0001%'"));
    frmMain w;
    EXPECT_THROW(w.loadSession(), Error);
    TestDb::admin().executeStatement(QStringLiteral("INSERT INTO vel_migraciones (migNombre) VALUES ('0001_usuarios_parametros.sql')"));
}

} // namespace
