// The inner writers (the routines only other routines call) run as the invoker: a login, which
// holds only EXECUTE, that calls one directly is refused by the server and nothing changes.
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"

#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

const QString kPass = QStringLiteral("clave");

// A fingerprint of every table the inner writers touch.
QString huella()
{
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

TEST(RutinasInternas, UnLoginSinMenusNoLasPuedeLlamar)
{
    TestDb::reset();
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_clientecontactos (cliClienteId, conNombre) VALUES (1, 'Contacto')"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 5) "
                                      "ON DUPLICATE KEY UPDATE stoCantidad = 5"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_numeracion (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, numUltimo) "
                                      "VALUES ('FV', 1, 1, 5)"));
    const QString xml = QStringLiteral("<ROOT></ROOT>");
    const QString linea = QStringLiteral("<ROOT><File ProductoID=\"1\" Cantidad=\"1000\"/></ROOT>");
    const QString antes = huella();

    TestDb::createLogin(QStringLiteral("qvt_sinmenu"), kPass, {});
    TestDb::connectAs(QStringLiteral("qvt_sinmenu"), kPass);
    qv::Connection& c = qv::MainConnection();
    struct Llamada {
        const char* sql;
        QVariantList args;
    };
    const Llamada llamadas[] = {
        {"CALL setClienteSubregistros(1, ?, ?, ?, ?, ?, ?, ?)", {xml, xml, xml, xml, xml, xml, xml}},
        {"CALL setNotaPedidoDevolverPendientes(1)", {}},
        {"CALL setNotaPedidoRenglones(1, @r)", {}},
        {"CALL setNotaPedidoRenglonesPorCodigo(1, 1, @r, @p)", {}},
        {"CALL setVentaFacturaStock(1, 1, 1000, NULL, 'x')", {}},
        {"CALL setVentaFacturaMoverStock(1, 1, 'x')", {}},
        {"CALL setVentaFacturaDevolverStock(1, 'x')", {}},
        {"CALL setVentaFacturaDeshacer(1, 'x')", {}},
        {"CALL setVentaFacturaRenglones(1, 0, 1, ?, 0, 1)", {linea}},
        {"CALL setVentaFacturaDetalle(1, 0, 1, 0, ?, ?, ?, ?, ?, ?)", {xml, xml, xml, xml, xml, xml}},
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
        c.executeStatement(QStringLiteral("START TRANSACTION"));
        try {
            c.query(QString::fromLatin1(l.sql), l.args);
        } catch (const qv::DbError& e) {
            error = e.description();
        }
        c.executeStatement(QStringLiteral("COMMIT"));
        EXPECT_TRUE(error.contains(QStringLiteral("denied"))) << l.sql << ": " << error.toStdString();
    }
    EXPECT_EQ(huella(), antes);
}

} // namespace
