// The inner writers (the routines only other routines call) run as the invoker: a login, which
// holds only EXECUTE, that calls one directly is refused by the server and nothing changes.
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"

#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

// One password serves the logins made below, so createLogin and connectAs must both take it from
// here.
const QString kPass = QStringLiteral("clave");

// A fingerprint of every table the inner writers touch.
QString huella()
{
    // CHECKSUM TABLE answers one row per table, the name first and the checksum second, hence
    // column 1 below. A name that matches no table gives NULL instead of an error, an empty piece
    // in both fingerprints, so a table renamed in the schema has to be renamed here too.
    const qv::Recordset rs = TestDb::admin().query(QStringLiteral(
        "CHECKSUM TABLE vel_clientecontactos, vel_clientecargosfijos, vel_clienteformacobro, vel_ordenventa, "
        "vel_renglonordventa, vel_stock, vel_stockmovimientos, vel_numeracion, vel_renglonfacventa, "
        "vel_renglonfacventaimpuesto, vel_facturaventaimpuesto, vel_facturaventacargofijo, vel_cuotasventa, "
        "vel_renglonremventa, vel_renglondescripremito, vel_notadebitoimpuesto, vel_chequesrechazados, "
        "vel_productopalabra, vel_motivosremitosusuarios, vel_chequeras"));
    QString h;
    for (int i = 0; i < rs.RecordCount(); ++i) h += rs.at(i, 1).toString() + QLatin1Char(',');
    return h;
}

// Calls the routines one after another as a login without roles and expects an access error from
// each, then compares the fingerprints taken before and after.
TEST(RutinasInternas, UnLoginSinMenusNoLasPuedeLlamar)
{
    TestDb::reset();
    qv::Connection& a = TestDb::admin();
    // Rows with the ids the calls below use (client 1, product 1 in depot 1, series FV of point of
    // sale 1), so that a routine that did run would find something to change.
    a.executeStatement(QStringLiteral("INSERT INTO vel_clientecontactos (cliClienteId, conNombre) VALUES (1, 'Contacto')"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 5) "
                                      "ON DUPLICATE KEY UPDATE stoCantidad = 5"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_numeracion (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, numUltimo) "
                                      "VALUES ('FV', 1, 1, 5)"));
    const QString xml = QStringLiteral("<ROOT></ROOT>");
    const QString linea = QStringLiteral("<ROOT><File ProductoID=\"1\" Cantidad=\"1000\"/></ROOT>");
    // Taken once the rows above are in, or they would count as a difference at the end.
    const QString antes = huella();

    TestDb::createLogin(QStringLiteral("qvt_sinmenu"), kPass, {});
    TestDb::connectAs(QStringLiteral("qvt_sinmenu"), kPass);
    qv::Connection& c = qv::MainConnection();
    struct Llamada {
        const char* sql;
        QVariantList args;
    };
    // The arguments are bound by position: a call needs as many values in its list as it has
    // question marks.
    const Llamada llamadas[] = {
        {"CALL setClienteSubregistros(1, ?, ?, ?, ?, ?, ?, ?)", {xml, xml, xml, xml, xml, xml, xml}},
        {"CALL setNotaPedidoDevolverPendientes(1)", {}},
        {"CALL setNotaPedidoRenglones(1, @r)", {}},
        {"CALL setNotaPedidoRenglonesPorCodigo(1, 1, @r, @p)", {}},
        {"CALL setVentaFacturaMoverStock(1, 1, 'x')", {}},
        {"CALL setVentaFacturaDevolverStock(1, 'x')", {}},
        {"CALL setVentaFacturaDeshacer(1, 'x')", {}},
        {"CALL setVentaFacturaGrabar(1, 0, 1, ?)", {xml}},
        {"CALL setVentasRemitoBultos(1, ?)", {xml}},
        {"CALL setVentaNotaCreditoStock(1, 1, 'x')", {}},
        {"CALL setNotaDebitoImpuestos(1, ?, 100, 21, @a, @b)", {xml}},
        {"CALL setNotaDebitoLiberarCheques(1)", {}},
        {"CALL setProductoPalabras(1, 'clavo de acero')", {}},
        {"CALL setMotivoRemitoUsuarios(1, ?)", {xml}},
        {"CALL setNumeracionSiguiente('FV', 1, 1, @n)", {}},
        {"CALL setNumeracionUsado('FV', 1, 1, 99999999)", {}},
        {"CALL setChequeraNumeroSiguiente(1, @c)", {}},
        {"CALL setVentasOtrosRemitosDetalle(1, 1, 1, ?, ?, 'x')", {linea, xml}},
        {"CALL setVentasRemitoDevolverStock(1, 'x')", {}},
    };
    for (const Llamada& l : llamadas) {
        QString error;
        // Stays 0 when the call goes through, and 0 is none of the numbers accepted below, so a
        // call that is not refused fails the test.
        int numero = 0;
        c.executeStatement(QStringLiteral("START TRANSACTION"));
        try {
            c.query(QString::fromLatin1(l.sql), l.args);
        } catch (const qv::DbError& e) {
            error = e.description();
            numero = e.number();
        }
        // Commit, not rollback: whatever a routine managed to write before its refusal would stay
        // and show in the final fingerprint, while a rollback would hide it.
        c.executeStatement(QStringLiteral("COMMIT"));
        // Refused for want of a right (the server's text comes in Spanish): a database, table,
        // column or routine access denied.
        EXPECT_TRUE(numero == 1044 || numero == 1142 || numero == 1143 || numero == 1370) << l.sql << ": " << numero << " " << error.toStdString();
    }
    // Compared once after the loop, so a difference says that something was written but not by
    // which call.
    EXPECT_EQ(huella(), antes);
}

// The generic add writes through a statement it builds: a login without the stock tables' right
// is refused with the message and no row is added; one holding it adds.
TEST(AltaGenerica, SoloConElPermisoDeLasTablasDeStock)
{
    TestDb::reset();
    // Counted over the administrator's connection, so the count does not depend on what the login
    // under test may read.
    const auto bultos = [] {
        return TestDb::admin().query(QStringLiteral("SELECT COUNT(*) FROM vel_bultos")).at(0, 0).toInt();
    };
    const int antes = bultos();
    const QString xml = QStringLiteral("<ROOT><File Nombre=\"bulDescrip\" Valor=\"Caja 12\"/></ROOT>");
    TestDb::createLogin(QStringLiteral("qvt_altasin"), kPass, {});
    TestDb::createLogin(QStringLiteral("qvt_altacon"), kPass, {QStringLiteral("Administrador")});
    struct Caso {
        const char* login;
        bool agrega;
    };
    // Both logins make the same call, so the role is the only difference between the two passes.
    for (const Caso& k : {Caso{"qvt_altasin", false}, Caso{"qvt_altacon", true}}) {
        TestDb::connectAs(QString::fromLatin1(k.login), kPass);
        QString error;
        try {
            qv::MainConnection().query(QStringLiteral("CALL addObject(?, 'vel_bultos', @id)"), {xml});
        } catch (const qv::DbError& e) {
            error = e.description();
        }
        // An empty error stands for an accepted add.
        EXPECT_EQ(error.isEmpty(), k.agrega) << k.login << ": " << error.toStdString();
        if (!k.agrega) {
            EXPECT_TRUE(error.contains(QStringLiteral("No tiene permiso"))) << error.toStdString();
        }
    }
    // One row for the two attempts: had the refused one added as well, the count would be up by 2.
    EXPECT_EQ(bultos(), antes + 1);
}

} // namespace
