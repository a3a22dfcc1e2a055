// The shared helper object against the server: list fillers, single values, system parameters
// and their secrets, per-user defaults, document-type lookups, the generic save and the audit
// log.
#include "TestDb.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// One password for the four logins created below, so a test can switch user through connectAs by
// login name alone.
const QString Password = QStringLiteral("clave");

// Runs on the administrator's connection, apart from the clerk's connection that the tests
// exercise. It takes no parameters, so the statements with a bound value call query directly.
void exec(const QString& sql) { TestDb::admin().executeStatement(sql); }

// The database is prepared once for the suite and its rows are shared by the tests, so a test that
// changes a shared row must put it back. Only the login is renewed before each test.
class MainFunctionsDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // (id, text) rows as the fillers' procedures give them: a Null and an empty text among them.
        exec(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_lista() "
                            "SELECT 10 AS id, '  Efectivo  ' AS nombre, 1 AS marca UNION ALL SELECT 11, NULL, 1 "
                            "UNION ALL SELECT 12, '', 0 UNION ALL SELECT 13, 'Cheque', 0 UNION ALL SELECT 14, 'Tarjeta', NULL "
                            "UNION ALL SELECT 15, 'Transferencia', 2"));
        // Echoes its argument in both columns, so a filler that lost the argument would show: 7
        // gives the row (7, 'Fila 7').
        exec(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_lista_param(IN p INT) SELECT p AS id, CONCAT('Fila ', p) AS nombre"));
        // Two different texts under one id, for the duplicate key case of the list view.
        exec(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_repetidos() SELECT 1 AS id, 'a' AS t UNION ALL SELECT 1, 'b'"));
        // One branch is text, so the server gives the whole column as text and the tests convert
        // the numbers back. The second column is there to show that only the first one is read.
        exec(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_valor(IN p INT) "
                            "SELECT CASE WHEN p < 0 THEN -3 WHEN p = 0 THEN 'texto' ELSE p END AS v, 'otra' AS w"));
        // Gives a row only for 12345. The tests pass 1 and so get a recordset with columns but no
        // rows.
        exec(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_sin_filas(IN p INT) SELECT 1 AS v FROM DUAL WHERE p = 12345"));
        // Lookup rows of our own, away from the seed rows.
        exec(QStringLiteral("INSERT INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota) VALUES (901, 'IVA prueba', 10.5)"));
        // The two flags are set opposite ways, 1 and 0, so a lookup that read the other's column
        // would fail its test.
        exec(QStringLiteral("INSERT INTO vel_tipofactura (tpfTipoFacturaId, tptDescripcion, tptLetra, tptIvaRenglon, tptImprimeNro) "
                            "VALUES (901, 'Prueba', 'Q9', 1, 0)"));
        exec(QStringLiteral("INSERT INTO vel_centrocosto (cenCentroCostoId, cenNombre) VALUES (901, 'Centro prueba')"));
        exec(QStringLiteral("INSERT INTO vel_centrocostotipofactura (tpfTipoFacturaId, cenCentroCostoId) VALUES (901, 901)"));
        // The two rates differ on purpose: a lookup that took monCotiza instead of
        // monCotizaOficial would answer 1000. The official one uses four decimals to show that
        // none is lost.
        exec(QStringLiteral("INSERT INTO vel_monedas (monMonedasId, monDescrip, monCotiza, monCotizaOficial) "
                            "VALUES (901, 'Moneda prueba', 1000, 987.6543)"));
        exec(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre, cloRecargo) VALUES (901, 'Lista prueba', 12.5)"));

        TestDb::createLogin(QStringLiteral("qvt_admin"), Password, {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_fe"), Password, {QStringLiteral("Facturación Electrónica")});
        // The ids returned here are kept for PerUserDefaults, which reads the defaults of one user
        // without any and of one with some set.
        sinDefaults = TestDb::createLogin(QStringLiteral("qvt_vendedor"), Password, {QStringLiteral("Ventas")});
        conDefaults = TestDb::createLogin(QStringLiteral("qvt_deposito"), Password, {});
        // Known values in two secret parameters let ParametersAndTheirSecrets tell a value that
        // was read from the 0 given when the row is withheld.
        TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = 'TICKET-123' WHERE parNombre = 'TOKEN'"));
        TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = 'ftp-secreto' WHERE parNombre = 'STR_PASS_FTP'"));
        // The spaces around the skin name are deliberate: the getter is expected to trim them.
        TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuDeposito = 1, usuSkin = '  azul.qss  ' WHERE usuUsuarioId = ?"),
                              {conDefaults});
        TestDb::connectAs(QStringLiteral("qvt_vendedor"), Password);
    }
    // Some tests finish under another login or with another user id in the session. Connecting
    // again gives the next test the plain sales login, whose name AuditLog expects to find in its
    // row.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_vendedor"), Password); }
    // Changes only the id the program holds in its session. The database connection stays logged
    // in as before, so the per-user getters can be tried for an id that has no login.
    static void asUser(int id) { CurrentSession().usuUsuarioId = id; }

    static inline int sinDefaults = 0;
    static inline int conDefaults = 0;
};

} // namespace

TEST_F(MainFunctionsDb, FillersSkipEmptyTextsAndKeepTheIds)
{
    clsMainFunctions& f = MainFunctions();
    QListWidget lst;
    // A leftover item: the count of 4 below holds only if the filler empties the list first.
    lst.addItem(QStringLiteral("viejo"));
    f.llenaLst(&lst, QStringLiteral("qvt_lista"));
    ASSERT_EQ(lst.count(), 4);
    EXPECT_EQ(lst.item(0)->text(), QStringLiteral("  Efectivo  ")); // unchanged in a list
    // The procedure gives six rows. 11 (Null) and 12 (empty) are dropped, and the ids of the
    // others must stay with their own texts instead of shifting.
    const int listIds[] = {10, 13, 14, 15};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lst.item(i)->data(Qt::UserRole).toInt(), listIds[i]);
    EXPECT_EQ(lst.currentRow(), -1);

    QComboBox cbo;
    cbo.addItem(QStringLiteral("viejo"), 99);
    cbo.setCurrentIndex(0);
    // Attached after the old item was selected, so it counts only what the filler causes. The
    // index goes from 0 to -1 during the fill, and a form listening to the combo must not take
    // that for a choice by the clerk.
    QSignalSpy changed(&cbo, &QComboBox::currentIndexChanged);
    f.llenacbo(&cbo, QStringLiteral("qvt_lista"));
    ASSERT_EQ(cbo.count(), 4);
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("Efectivo")); // trimmed in a combo
    EXPECT_EQ(cbo.itemData(1).toInt(), 13);
    EXPECT_EQ(cbo.currentIndex(), -1);
    // With nothing selected the value reads as 0, so 0 cannot be told from a row whose id is 0.
    EXPECT_EQ(f.GetCboValor(&cbo), 0);
    EXPECT_EQ(changed.count(), 0);
    // Selects by id, not by position: 14 is the third entry. It comes after the signal count
    // because a real selection may emit the signal.
    f.setComboBox(&cbo, 14);
    EXPECT_EQ(cbo.currentText(), QStringLiteral("Tarjeta"));

    // Arguments as for CallProcedureRecordset.
    f.llenacbo(&cbo, QStringLiteral("qvt_lista_param"), QVariantList{7});
    ASSERT_EQ(cbo.count(), 1);
    EXPECT_EQ(cbo.itemData(0).toInt(), 7);
}

TEST_F(MainFunctionsDb, ListViewKeysAndTicks)
{
    clsMainFunctions& f = MainFunctions();
    QTreeWidget lv;
    f.llenaLstView(&lv, QStringLiteral("qvt_lista"), {}, QStringLiteral("marca"));
    ASSERT_EQ(lv.topLevelItemCount(), 4);
    // With a check column the key is OP, the id and the position among the rows kept. Id 13 is the
    // fourth row of the procedure but the second one kept, hence OP-13-2.
    EXPECT_EQ(ListViewItemKey(lv.topLevelItem(0)), QStringLiteral("OP-10-1"));
    EXPECT_EQ(ListViewItemKey(lv.topLevelItem(1)), QStringLiteral("OP-13-2"));
    EXPECT_EQ(ListViewItemKey(lv.topLevelItem(2)), QStringLiteral("OP-14-3"));
    EXPECT_EQ(ListViewItemId(lv.topLevelItem(3)), 15);
    // Any number other than zero ticks the row, so 2 counts as ticked, while Null leaves it clear.
    const Qt::CheckState ticks[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked}; // 1, 0, Null, 2
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lv.topLevelItem(i)->checkState(0), ticks[i]) << i;
    EXPECT_EQ(lv.topLevelItem(0)->text(0), QStringLiteral("  Efectivo  "));

    f.llenaLstView(&lv, QStringLiteral("qvt_lista"), {}, QString());
    EXPECT_EQ(lv.columnCount(), 2); // one blank header per call
    EXPECT_EQ(lv.headerItem()->text(1), QStringLiteral(" "));
    // Without a check column the last part of the key no longer follows the position: the fourth
    // item ends in 1, not 4. Only the id then tells the keys apart.
    EXPECT_EQ(ListViewItemKey(lv.topLevelItem(3)), QStringLiteral("OP-15-1"));
    EXPECT_EQ(lv.topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Without a check column two rows of the same id would share a key.
    try {
        // Both rows have id 1 and so would get the key OP-1-1. The first is added and the second
        // throws. The four items of the previous call are gone by then, which is why one remains.
        f.llenaLstView(&lv, QStringLiteral("qvt_repetidos"), {}, QString());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 35602);
    }
    EXPECT_EQ(lv.topLevelItemCount(), 1); // the item added before the failure stays
}

TEST_F(MainFunctionsDb, SingleValues)
{
    clsMainFunctions& f = MainFunctions();
    // One value for each branch of qvt_valor: a negative code, a text and a plain number. All must
    // reach the caller as they are, with no negative answer turned into an error.
    for (int p : {-1, 0, 42}) {
        Command cmd(MainConnection(), QStringLiteral("qvt_valor"));
        cmd.addParameter(QStringLiteral("p"), adInteger, adParamInput, 0, p);
        const QVariant v = f.GetStoreProcedureRta(cmd);
        if (p < 0) EXPECT_EQ(v.toInt(), -3);
        else if (p == 0) EXPECT_EQ(v.toString(), QStringLiteral("texto"));
        else EXPECT_EQ(v.toInt(), 42);
    }
    Command none(MainConnection(), QStringLiteral("qvt_sin_filas"));
    none.addParameter(QStringLiteral("p"), adInteger, adParamInput, 0, 1);
    // The two readers differ when there is no row: GetStoreProcedureRta throws, while
    // getFirstValor below answers 0.
    EXPECT_THROW(f.GetStoreProcedureRta(none), Error);

    EXPECT_EQ(f.getFirstValor(QStringLiteral("qvt_valor"), 5).toInt(), 5);
    const QVariant missing = f.getFirstValor(QStringLiteral("qvt_sin_filas"), 1);
    // Checked apart from the number because an invalid QVariant also converts to 0.
    EXPECT_TRUE(missing.isValid());
    EXPECT_EQ(missing.toInt(), 0);
}

TEST_F(MainFunctionsDb, EveryListedParameterHasASeedRow)
{
    const char* names[] = {
        "CODIGO_MANUAL", "CANT_DECIMALES", "BOOL_REDONDEAR_PRECIOS_VENTA", "BOOL_USA_CUOTAS", "TOKEN", "SIGN", "CUIT",
        "WSFEv1_URL", "WSFEv1_SOAPAction", "LoginCms_URL", "LoginCms_SOAPAction", "UltimoAutorizado_URL",
        "UltimoAutorizado_SOAPAction", "Consultar_URL", "Consultar_SOAPAcc", "CUR_VALOR_DOLAR", "BOOL_CTACTE_FE",
        "BOOL_AUTORIZACION", "STR_LINEA1_REPORTE", "STR_LINEA2_REPORTE", "MONTO_MIN_PERCEP", "CANT_RENG_FACTURA",
        "BOOL_CARGAR_COBRO_ENFC", "BOOL_ACTUALIZAR_PRECIO_DESDE_FC", "INT_CANT_DTOS_COMPRA", "MONTO_RETENCION",
        "STR_URL_WEB", "PATH_EXPORT_XML_MOBILE", "PATH_EXPORT_XML_WEB", "PATH_IMPORT_XML_MOBILE",
        "PATH_COTIZACIONES_WEB_PROCESAR", "PATH_COTIZACIONES_WEB_PROCEDAS", "PATH_COTIZACIONES_WEB_PROCESAR_WEB",
        "PATH_COTIZACIONES_WEB_PROCESADAS_WEB", "STR_USER_FTP", "STR_PASS_FTP", "STR_SERVER_FTP",
        "STR_CIUDAD_EMPRESA_PRESUPUESTO", "STR_DIR_EMPRESA_PRESUPUESTO", "STR_NOMBRE_BASE", "PATH_BACKUP_DATABASE",
        "STR_PATH_DIR_BACKUP", "STR_SERVER", "STR_PATH_WEB", "STR_USR_SSH", "STR_PASS_SSH", "STR_PORT_SSH",
        "STR_PATH_SRV_EXE", "STR_PATH_SERVER_IMG"};
    // Guards the list itself: a name dropped or added by mistake fails here, before the loop.
    ASSERT_EQ(std::size(names), 49u);
    for (const char* n : names)
        EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_parametros WHERE parNombre = ?"),
                                 {QString::fromLatin1(n)}).toInt(), 1) << n;
    // Compares the whole set in name order, so a parameter that gains or loses its secret mark
    // fails either way. STR_PASS_MANTENIMIENTO is secret too, though it is not in the list above.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(parNombre ORDER BY parNombre) FROM vel_parametros WHERE parSecreto = 1")).toString(),
              QStringLiteral("SIGN,STR_PASS_FTP,STR_PASS_MANTENIMIENTO,STR_PASS_SSH,TOKEN"));
}

TEST_F(MainFunctionsDb, ParametersAndTheirSecrets)
{
    clsMainFunctions& f = MainFunctions();
    EXPECT_EQ(f.getValorParametro(QStringLiteral("CANT_DECIMALES")).toString(), QStringLiteral("2"));
    const QVariant unknown = f.getValorParametro(QStringLiteral("NO_EXISTE"));
    EXPECT_EQ(unknown.toInt(), 0);
    // The default is a real 0 whose text is "0", not an empty text. Callers that read a parameter
    // as text must expect it.
    EXPECT_EQ(unknown.toString(), QStringLiteral("0"));
    // A name with letters outside ASCII must go through the query without an error and simply not
    // be found.
    EXPECT_EQ(f.getValorParametro(QStringLiteral("ñandú")).toInt(), 0);

    struct Case { const char* login; const char* token; const char* ftp; };
    const Case cases[] = {
        {"qvt_vendedor", "0", "0"},               // no right: no row, read as 0
        {"qvt_fe", "TICKET-123", "0"},            // the electronic invoicing role: the ticket only
        {"qvt_admin", "TICKET-123", "ftp-secreto"},
    };
    for (const Case& c : cases) {
        // What a login may read depends on its role, so each case needs a connection of its own.
        TestDb::connectAs(QString::fromLatin1(c.login), Password);
        EXPECT_EQ(f.getValorParametro(QStringLiteral("TOKEN")).toString(), QString::fromLatin1(c.token)) << c.login;
        EXPECT_EQ(f.getValorParametro(QStringLiteral("STR_PASS_FTP")).toString(), QString::fromLatin1(c.ftp)) << c.login;
        // Not among the secret parameters, so the answer is the same for the three logins and is
        // not the "0" of a withheld row.
        EXPECT_EQ(f.getValorParametro(QStringLiteral("STR_USER_FTP")).toString(), QString()) << c.login;
    }
}

TEST_F(MainFunctionsDb, PerUserDefaults)
{
    clsMainFunctions& f = MainFunctions();
    asUser(sinDefaults); // Null cash box, warehouse and skin
    EXPECT_EQ(f.getGetCajaByUser(), 0);
    EXPECT_EQ(f.getGetDepositoByUser(), 0);
    EXPECT_EQ(f.getGetSkinByUser(), QString());
    asUser(999999); // no row at all
    EXPECT_EQ(f.getGetCajaByUser(), 0);
    EXPECT_EQ(f.getGetDepositoByUser(), 0);
    EXPECT_EQ(f.getGetSkinByUser(), QString());
    asUser(conDefaults);
    EXPECT_EQ(f.getGetDepositoByUser(), 1);
    EXPECT_EQ(f.getGetSkinByUser(), QStringLiteral("azul.qss"));
    // This getter is tried with the seller's id, a session field separate from the user id set
    // above. An id with no match must give zero and not fail.
    CurrentSession().usuVendedor = 999999;
    EXPECT_TRUE(f.getRentaMinimaByUser().isZero());
}

TEST_F(MainFunctionsDb, LineLimitsAndLookups)
{
    clsMainFunctions& f = MainFunctions();
    EXPECT_EQ(f.getCantRengFactura(), 20);
    EXPECT_EQ(f.getCantRengPedido(), 100);

    // units() counts ten-thousandths: 10.5 × 10000 = 105000. The surcharge of 12.5 gives 125000 in
    // the same way.
    EXPECT_EQ(f.getAlicIvaByIvaID(901).units(), 105000);
    EXPECT_TRUE(f.getAlicIvaByIvaID(999).isZero());
    EXPECT_EQ(f.getRentLista(901).units(), 125000);
    EXPECT_TRUE(f.getRentLista(999).isZero());
    EXPECT_TRUE(f.getIvaEnFactura(901));
    EXPECT_FALSE(f.getImprimeNroEnFactura(901));
    EXPECT_FALSE(f.getIvaEnFactura(999));
    EXPECT_FALSE(f.getImprimeNroEnFactura(999));
    EXPECT_EQ(f.getCentroCostoByTipoDocId(901), 901);
    EXPECT_EQ(f.getCentroCostoByTipoDocId(999), 0);
    // 987.6543 × 10000 = 9876543 exactly. The other rate of the row would give 10000000.
    EXPECT_EQ(f.getCotizOficial(901).units(), 9876543);
    EXPECT_EQ(f.getCotizOficial(999).units(), 10000); // an unknown currency is worth 1

    // Without its setting the invoice's line count is a failure for the caller.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_parametros WHERE parNombre IN ('CANT_RENG_FACTURA', 'CANT_RENG_PEDIDO')"));
    EXPECT_THROW(f.getCantRengFactura(), Error);
    // The order's line count treats the missing setting differently from the invoice's: it answers
    // 0, and the caller has to handle that.
    EXPECT_EQ(f.getCantRengPedido(), 0);
    // The rows are shared with the other tests, so both settings go back with the values checked
    // at the start. The checks in between are EXPECT, which carry on after a failure, so this line
    // is still reached.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_parametros (parNombre, parValor) VALUES ('CANT_RENG_FACTURA', '20'), "
                                         "('CANT_RENG_PEDIDO', '100')"));
}

TEST_F(MainFunctionsDb, AuditLog)
{
    // More than 5000 characters, with separators inside, compared whole below: a detail cut short
    // on its way to the table would fail.
    const QString detail = QStringLiteral("intClienteId: 5| curImporte: 10.5| ") + QString(5000, QLatin1Char('x'));
    const int id = MainFunctions().addLog(QStringLiteral("error en la postcarga del cobro"), detail);
    EXPECT_GT(id, 0);
    // Read back through the administrator's connection, so the row must be visible outside the
    // session that wrote it.
    qv::Recordset rs = TestDb::admin().query(
        QStringLiteral("SELECT audDescripcion, audDetalle, audUser FROM vel_auditoria WHERE audAuditoriaId = ?"), {id});
    // ASSERT, because the reads below need the row to exist.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("error en la postcarga del cobro"));
    EXPECT_EQ(rs.at(0, 1).toString(), detail);
    EXPECT_EQ(rs.at(0, 2).toString(), QStringLiteral("qvt_vendedor"));
}
