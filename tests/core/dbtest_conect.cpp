#include "TestDb.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mysql.h>

using namespace qv;
using qvtest::TestDb;

namespace {

class Conect : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        Connection& a = TestDb::admin();
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_echo(IN pTexto TEXT, IN pNumero INT, IN pMonto DECIMAL(19,4), IN pOtro TEXT) "
            "SELECT pTexto AS texto, pNumero AS numero, pMonto AS monto, pOtro AS otro, "
            "pOtro IS NULL AS otroNulo, CHAR_LENGTH(pTexto) AS largo"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_filas(IN pN INT) "
            "SELECT seq AS id, CONCAT('fila ', seq) AS nombre, CAST(seq / 4 AS DECIMAL(19,4)) AS monto, "
            "DATE('2026-01-01') + INTERVAL seq DAY AS fecha, NULL AS nada FROM seq_1_to_100000 WHERE seq <= pN"));
        a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_sinargs() SELECT 42 AS respuesta"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_dos() BEGIN SELECT 1 AS primero; SELECT 2 AS segundo; END"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_salida(IN pA INT, IN pB VARCHAR(100), OUT pR INT) "
            "SET pR = pA + CHAR_LENGTH(pB)"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_falla() SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla adrede'"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE FUNCTION qvt_fn_falla() RETURNS INT BEGIN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla en una fila'; RETURN 0; END"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_quizas(IN pFalla INT) BEGIN "
            "SELECT 'antes' AS etapa; IF pFalla = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla a mitad'; END IF; "
            "IF pFalla = 2 THEN SELECT * FROM qvt_tabla_que_no_existe; END IF; "
            "IF pFalla = 3 THEN SELECT seq, IF(seq = 500, qvt_fn_falla(), seq) AS v FROM seq_1_to_1000; END IF; "
            "SELECT 'despues' AS etapa; END"));
        // What a cluster node out of its group answers to every statement.
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_nodo_fuera() SIGNAL SQLSTATE '08S01' SET MYSQL_ERRNO = 1047, "
            "MESSAGE_TEXT = 'WSREP has not yet prepared node for application use'"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_salida_filas(IN pA INT, OUT pR INT, OUT pNada VARCHAR(10)) "
            "BEGIN SELECT pA * 2 AS doble; SET pR = pA + 1; END"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_decimales() SELECT CAST(-0.5 AS DECIMAL(19,4)) AS a, "
            "CAST(12345678901.2345 AS DECIMAL(19,4)) AS b, CAST(92233720368547.7580 AS DECIMAL(19,4)) AS c, "
            "CAST(1.5 AS DECIMAL(10,2)) AS d, CAST(-2.125 AS DECIMAL(20,6)) AS e, CAST(7 AS DECIMAL(10,0)) AS f, "
            "CAST(0.0001 AS DECIMAL(19,4)) AS g"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE PROCEDURE qvt_textos() SELECT seq AS id, "
            "REPEAT(_utf8mb4'ñ', CASE seq WHEN 2 THEN 5000 WHEN 3 THEN 10 ELSE 600 END) AS t, "
            "CAST(REPEAT('b', seq * 300) AS BINARY) AS bin, 'fin' AS f FROM seq_1_to_4"));
        // Rows with two and three long values of several sizes, between short and NULL ones (a
        // schema of their own: the database's reset knows only its own tables).
        a.executeStatement(QStringLiteral("CREATE DATABASE IF NOT EXISTS qvt_datos"));
        a.executeStatement(QStringLiteral(
            "CREATE OR REPLACE TABLE qvt_datos.largos (id INT PRIMARY KEY, a MEDIUMTEXT NULL, corto VARCHAR(10) NULL, "
            "b MEDIUMTEXT NULL, nada INT NULL, c MEDIUMTEXT NULL, bin MEDIUMBLOB NULL)"));
        a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_largos_leer() SELECT * FROM qvt_datos.largos ORDER BY id"));
        for (int i = 1; i <= 8; ++i)
            a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_n%1(IN pX INT) SELECT %1 * 100 + pX AS n").arg(i));
        TestDb::createLogin(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
        TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    }
};

TEST_F(Conect, TextArgumentsReachTheProcedureUnchanged)
{
    const QString tricky = QStringLiteral("O'Brien \"x\"; DROP TABLE vel_usuarios; -- (a, b) ñ € \\");
    Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_echo"),
                                          {tricky, 7, QVariant::fromValue(Currency::fromString(QStringLiteral("12,3456"))), QVariant()});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs[QStringLiteral("texto")].toString(), tricky);
    EXPECT_EQ(rs[QStringLiteral("numero")].toInt(), 7);
    EXPECT_EQ(rs[QStringLiteral("monto")].value<Currency>(), Currency::fromUnits(123456));
    // Empty or null arguments arrive as empty texts.
    EXPECT_EQ(rs[QStringLiteral("otro")].toString(), QString());
    EXPECT_FALSE(rs[QStringLiteral("otro")].isNull());
    EXPECT_EQ(rs[QStringLiteral("otroNulo")].toInt(), 0);
    EXPECT_EQ(rs[QStringLiteral("largo")].toInt(), tricky.size());
}

TEST_F(Conect, RecordsetIsClientSideWithKnownCountAndRewinds)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("qvt_filas"), QVariantList{3});
    ASSERT_EQ(rs.RecordCount(), 3);
    int seen = 0;
    for (; !rs.eof(); rs.MoveNext()) ++seen;
    EXPECT_EQ(seen, 3);
    rs.MoveFirst();
    EXPECT_EQ(rs[QStringLiteral("id")].toInt(), 1);
    EXPECT_EQ(rs[QStringLiteral("nombre")].toString().toStdString(), "fila 1");
    EXPECT_EQ(rs[QStringLiteral("monto")].value<Currency>().toString().toStdString(), "0.2500");
    EXPECT_EQ(rs[QStringLiteral("fecha")].toDate(), QDate(2026, 1, 2));
    EXPECT_TRUE(rs[QStringLiteral("nada")].isNull());
    EXPECT_THROW(rs[QStringLiteral("noexiste")], Error);
}

// A value peeked reads as the value kept, before and after it is kept, and a value set is peeked
// as set.
TEST_F(Conect, PeekReadsWhatAtReads)
{
    const Recordset kept = CallProcedureRecordset(QStringLiteral("qvt_filas"), QVariantList{3});
    Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_filas"), QVariantList{3});
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant first = rs.peek(r, c);
            EXPECT_EQ(first.metaType(), kept.at(r, c).metaType()) << r << "," << c;
            EXPECT_EQ(first, kept.at(r, c)) << r << "," << c;
            EXPECT_EQ(rs.at(r, c), first);
            EXPECT_EQ(rs.peek(r, c), first);
        }
    rs.setAt(1, 1, QStringLiteral("otra"));
    EXPECT_EQ(rs.peek(1, 1).toString(), QStringLiteral("otra"));
    EXPECT_EQ(rs.peek(2, 1).toString(), QStringLiteral("fila 3"));
    EXPECT_THROW(rs.peek(3, 0), std::out_of_range);
}

// The rows of several fetches put one after another read as one fetch of them all (texts, decimals,
// dates, NULLs), whether or not some values were read before; a copy taken before keeps its rows,
// and rows of other columns are refused.
TEST_F(Conect, AppendedRowsReadAsOneFetch)
{
    const QString sql = QStringLiteral(
        "SELECT seq AS id, CONCAT('fila ', seq) AS nombre, CAST(seq / 4 AS DECIMAL(19,4)) AS monto, "
        "DATE('2026-01-01') + INTERVAL seq DAY AS fecha, IF(seq % 2, NULL, CONCAT('par ', seq)) AS nada "
        "FROM seq_1_to_100 WHERE seq BETWEEN ? AND ?");
    Connection& a = TestDb::admin();
    const Recordset whole = a.query(sql, {1, 9});
    Recordset rs = a.query(sql, {1, 2});
    EXPECT_EQ(rs.at(1, 1).toString(), QStringLiteral("fila 2"));
    const Recordset copy = rs;
    rs.appendRows(a.query(sql, {3, 3}));
    rs.appendRows(a.query(sql, {5, 4})); // no rows
    rs.appendRows(a.query(sql, {4, 9}));
    ASSERT_EQ(rs.RecordCount(), 9);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < whole.fieldCount(); ++c) {
            EXPECT_EQ(rs.peek(r, c), whole.at(r, c)) << r << "," << c;
            EXPECT_EQ(rs.at(r, c), whole.at(r, c)) << r << "," << c;
        }
    EXPECT_EQ(copy.RecordCount(), 2);
    EXPECT_EQ(copy.at(1, 1).toString(), QStringLiteral("fila 2"));

    Recordset none;
    none.appendRows(whole);
    EXPECT_EQ(none.RecordCount(), 9);
    EXPECT_EQ(none.at(8, 2).value<Currency>().toString(), QStringLiteral("2.2500"));

    Recordset held;
    held.open(whole.fieldNames(), {whole.fieldType(0), whole.fieldType(1), whole.fieldType(2), whole.fieldType(3), whole.fieldType(4)});
    held.appendRow(QVariantList{0, QStringLiteral("fila 0"), QVariant(), QVariant(), QVariant()});
    held.appendRows(whole);
    ASSERT_EQ(held.RecordCount(), 10);
    EXPECT_EQ(held.at(0, 1).toString(), QStringLiteral("fila 0"));
    EXPECT_EQ(held.at(4, 4).toString(), QStringLiteral("par 4"));
    EXPECT_TRUE(held.at(3, 4).isNull());

    // A value set in the rows appended is appended as set.
    Recordset cambiada = a.query(sql, {1, 1});
    cambiada.setAt(0, 1, QStringLiteral("otra"));
    Recordset primera = a.query(sql, {2, 2});
    primera.appendRows(cambiada);
    ASSERT_EQ(primera.RecordCount(), 2);
    EXPECT_EQ(primera.at(1, 1).toString(), QStringLiteral("otra"));
    EXPECT_EQ(primera.at(1, 2), whole.at(0, 2));

    EXPECT_THROW(rs.appendRows(a.query(QStringLiteral("SELECT 1 AS otra"))), Error);
}

TEST_F(Conect, NoRowsLeavesAnOpenRecordsetAtEnd)
{
    Recordset rs;
    CallProcedureRecordset(rs, QStringLiteral("qvt_filas"), QVariantList{0});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 5);
}

TEST_F(Conect, NoArgumentsFromNoListOrEmptyList)
{
    Recordset a, b;
    CallProcedureRecordset(a, QStringLiteral("qvt_sinargs"));
    CallProcedureRecordset(b, QStringLiteral("qvt_sinargs"), QVariantList{});
    EXPECT_EQ(a.value(0).toInt(), 42);
    EXPECT_EQ(b.value(0).toInt(), 42);
    Recordset c;
    CallProcedureRecordset(c, QStringLiteral("qvt_sinargs"), QVariant(5)); // not a list
    EXPECT_EQ(c.value(0).toInt(), 42);
    EXPECT_NO_THROW(CallProcedureExecute(QStringLiteral("qvt_sinargs"), {}));
}

TEST_F(Conect, OnlyTheFirstResultSetAndTheConnectionStaysUsable)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_dos"));
    EXPECT_EQ(rs.fieldName(0).toStdString(), "primero");
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_sinargs")).value(0).toInt(), 42);
}

TEST_F(Conect, CommandWithOutputParameter)
{
    // Three names, two values: the output takes no value; a null size is 0.
    const QVariant r = CallProcedureCommand(QStringLiteral("qvt_salida"),
                                            {QStringLiteral("pA"), QStringLiteral("pB"), QStringLiteral("pR")},
                                            {10, QStringLiteral("abc")}, {adInteger, adVarChar, adInteger},
                                            {adParamInput, adParamInput, adParamOutput}, {QVariant(), 100, QVariant()},
                                            QStringLiteral("pR"));
    EXPECT_EQ(r.toInt(), 13);

    // A command whose procedure also returns rows: the rows are its result, the outputs are
    // read by name, an output left unset is Null; the same command again gives the same.
    Command cmd(MainConnection(), QStringLiteral("qvt_salida_filas"));
    cmd.addParameter(QStringLiteral("pA"), adInteger, adParamInput, 0, 20);
    cmd.addParameter(QStringLiteral("pR"), adInteger, adParamOutput, 0);
    cmd.addParameter(QStringLiteral("pNada"), adVarChar, adParamOutput, 10);
    for (int i = 0; i < 2; ++i) {
        Recordset rs = cmd.execute();
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.fieldName(0).toStdString(), "doble");
        EXPECT_EQ(rs.value(0).toInt(), 40);
        EXPECT_EQ(cmd.outputValue(QStringLiteral("PR")).toInt(), 21);
        EXPECT_TRUE(cmd.outputValue(QStringLiteral("pNada")).isNull());
        EXPECT_THROW(cmd.outputValue(QStringLiteral("pOtro")), Error);
    }
}

TEST_F(Conect, FailuresReachTheCallerWithNumberAndText)
{
    try {
        CallProcedureExecute(QStringLiteral("qvt_falla"), {});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 1644);
        EXPECT_EQ(e.description().toStdString(), "falla adrede");
    }
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("noExisteEsteProcedimiento"), {}), DbError);
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("qvt_sinargs"), {1}), DbError); // wrong count
    // A name that is not a plain identifier never reaches the server.
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("qvt_sinargs`; DROP TABLE x; --"), {}), DbError);
    // The account may only execute procedures.
    EXPECT_THROW(MainConnection().executeStatement(QStringLiteral("DELETE FROM vel_usuarios")), DbError);
}

TEST_F(Conect, DecimalsReadExactly)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_decimales"));
    const struct { const char* col; int64_t units; } amounts[] = {
        {"a", -5000}, {"b", 123456789012345LL}, {"c", 922337203685477580LL}, {"d", 15000}, {"f", 70000}, {"g", 1},
    };
    for (const auto& t : amounts) {
        const int c = rs.fieldIndex(QString::fromLatin1(t.col));
        EXPECT_EQ(rs.fieldType(c), QMetaType::fromType<Currency>()) << t.col;
        EXPECT_EQ(rs.at(0, c).value<Currency>().units(), t.units) << t.col;
    }
    // More than four decimals: a floating value.
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("e"))).metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("e"))).toDouble(), -2.125);
}

TEST_F(Conect, LongTextsReadWhole)
{
    // Values longer than the first buffer, shorter ones after them, bytes as bytes.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_textos"));
    ASSERT_EQ(rs.RecordCount(), 4);
    const int lengths[] = {600, 5000, 10, 600};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rs.at(r, 1).toString(), QString(lengths[r], QChar(0xF1))) << r;
        EXPECT_EQ(rs.at(r, 2).toByteArray(), QByteArray((r + 1) * 300, 'b')) << r;
        EXPECT_EQ(rs.at(r, 3).toString().toStdString(), "fin") << r;
    }
}

// The value of column `col` in row `row` of qvt_largos: a text of `n` characters that names its
// column and row throughout, so a value read from another column or row is caught.
QString largo(char col, int row, int n)
{
    if (n < 0) return {};
    const QString unit = QStringLiteral("%1%2-ñ|").arg(QLatin1Char(col)).arg(row);
    QString s;
    while (s.size() < n) s += unit;
    return s.left(n);
}

TEST_F(Conect, RowsWithSeveralLongValuesReadEachWhole)
{
    // Lengths of a, b, c and bin per row (-1 NULL): the first read buffer is outgrown by one,
    // two or three values of a row, by none, by values shorter than in earlier rows and longer.
    const int sizes[][4] = {
        {1500, 1700, 3, 1300},    // a certificate and its key: two long texts
        {3000, -1, 5000, 10},     // long, NULL, longer
        {10, 70000, 2000, -1},    // short first, then the longest, then a long one
        {-1, 1200, -1, 5000},     // NULLs around a long one
        {20000, 20001, 19999, 20002}, // four long ones
        {1025, 1024, 1023, 1},    // around the first buffer's size
        {5, 6, 7, 8},             // none long after long ones
        {1700, 1500, 1600, -1},
    };
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("DELETE FROM qvt_datos.largos"));
    const int n = int(std::size(sizes));
    for (int r = 0; r < n; ++r) {
        const int* z = sizes[r];
        a.query(QStringLiteral("INSERT INTO qvt_datos.largos VALUES (?, NULLIF(?, ''), ?, NULLIF(?, ''), NULL, NULLIF(?, ''), NULLIF(?, ''))"),
                {r, z[0] < 0 ? QVariant() : QVariant(largo('a', r, z[0])), QStringLiteral("c%1").arg(r),
                 z[1] < 0 ? QVariant() : QVariant(largo('b', r, z[1])),
                 z[2] < 0 ? QVariant() : QVariant(largo('c', r, z[2])),
                 z[3] < 0 ? QVariant() : QVariant(largo('x', r, z[3]).toUtf8())});
    }
    const auto check = [&](const Recordset& rs, const char* how) {
        ASSERT_EQ(rs.RecordCount(), n) << how;
        for (int r = 0; r < n; ++r) {
            const int* z = sizes[r];
            const auto text = [&](int col, char name, int len) {
                const QVariant v = rs.at(r, col);
                if (len < 0) EXPECT_TRUE(v.isNull()) << how << " row " << r << " col " << name;
                else EXPECT_EQ(v.toString(), largo(name, r, len)) << how << " row " << r << " col " << name;
            };
            EXPECT_EQ(rs.at(r, 0).toInt(), r) << how;
            text(1, 'a', z[0]);
            EXPECT_EQ(rs.at(r, 2).toString(), QStringLiteral("c%1").arg(r)) << how << " row " << r;
            text(3, 'b', z[1]);
            EXPECT_TRUE(rs.at(r, 4).isNull()) << how << " row " << r;
            text(5, 'c', z[2]);
            const QVariant bin = rs.at(r, 6);
            if (z[3] < 0) EXPECT_TRUE(bin.isNull()) << how << " row " << r;
            else EXPECT_EQ(bin.toByteArray(), largo('x', r, z[3]).toUtf8()) << how << " row " << r;
        }
    };
    check(a.query(QStringLiteral("SELECT * FROM qvt_datos.largos ORDER BY id")), "query");
    check(CallProcedureRecordset(QStringLiteral("qvt_largos_leer")), "procedure");
    // Two long columns alone, as a certificate and its key are read.
    const Recordset dos = a.query(QStringLiteral("SELECT a, b FROM qvt_datos.largos WHERE id = 0"));
    ASSERT_EQ(dos.RecordCount(), 1);
    EXPECT_EQ(dos.at(0, 0).toString(), largo('a', 0, 1500));
    EXPECT_EQ(dos.at(0, 1).toString(), largo('b', 0, 1700));
}

// Prepared statements executed so far by this session (the statement that reads it included).
int sessionPrepares()
{
    return MainConnection().query(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")).value(1).toInt();
}

TEST_F(Conect, RepeatedCallsArePreparedOnce)
{
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    const int before = sessionPrepares();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n1"), {i}).value(0).toInt(), 100 + i);
        CallProcedureExecute(QStringLiteral("qvt_n1"), {i});
    }
    // One for the first call, one for the status query itself.
    EXPECT_EQ(sessionPrepares() - before, 2);
    EXPECT_EQ(MainConnection().cachedStatementCount(), 1);
}

TEST_F(Conect, ProcedureRecreatedBetweenCallsGivesItsNewColumns)
{
    Connection& a = TestDb::admin();
    auto recreate = [&](const char* body) {
        a.executeStatement(QStringLiteral("CREATE OR REPLACE PROCEDURE qvt_cambia(IN pX INT) ") + QString::fromLatin1(body));
    };
    recreate("SELECT pX AS uno, 'a' AS dos");
    Recordset rs = CallProcedureRecordset(QStringLiteral("qvt_cambia"), {1});
    ASSERT_EQ(rs.fieldCount(), 2);
    // Same name and argument count, other columns, then no result set at all, then rows again.
    recreate("SELECT CONCAT('x', pX) AS otra, pX * 2 AS doble, NOW() AS cuando");
    rs = CallProcedureRecordset(QStringLiteral("qvt_cambia"), {4});
    EXPECT_EQ(rs.fieldNames(), (QStringList{QStringLiteral("otra"), QStringLiteral("doble"), QStringLiteral("cuando")}));
    EXPECT_EQ(rs.value(0).toString().toStdString(), "x4");
    EXPECT_EQ(rs.value(1).toInt(), 8);
    recreate("BEGIN END");
    rs = CallProcedureRecordset(QStringLiteral("qvt_cambia"), {4});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_EQ(rs.RecordCount(), 0);
    recreate("SELECT pX AS solo");
    rs = CallProcedureRecordset(QStringLiteral("qvt_cambia"), {9});
    EXPECT_EQ(rs.fieldNames(), QStringList{QStringLiteral("solo")});
    EXPECT_EQ(rs.value(0).toInt(), 9);
    // Dropped: the caller hears of it; created again: it works again.
    a.executeStatement(QStringLiteral("DROP PROCEDURE qvt_cambia"));
    EXPECT_THROW(CallProcedureRecordset(QStringLiteral("qvt_cambia"), {1}), DbError);
    recreate("SELECT pX + 1 AS siguiente");
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_cambia"), {1}).value(0).toInt(), 2);
}

TEST_F(Conect, ErrorInsideACachedCallLeavesTheNextCallWorking)
{
    const QString p = QStringLiteral("qvt_quizas");
    EXPECT_EQ(CallProcedureRecordset(p, {0}).value(0).toString().toStdString(), "antes");
    // Failing after a first result set, through an error of the server itself, and while the
    // server produces the rows of a later result set (which a plain execute reads too).
    for (int how : {1, 2, 3, 1}) {
        EXPECT_THROW(CallProcedureRecordset(p, {how}), DbError) << how;
        EXPECT_THROW(CallProcedureExecute(p, {how}), DbError) << how;
        EXPECT_EQ(CallProcedureRecordset(p, {0}).value(0).toString().toStdString(), "antes") << how;
        EXPECT_NO_THROW(CallProcedureExecute(p, {0})) << how;
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_sinargs")).value(0).toInt(), 42) << how;
    }
    try {
        CallProcedureExecute(p, {1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description().toStdString(), "falla a mitad");
    }
    EXPECT_NO_THROW(CallProcedureExecute(p, {0}));
}

TEST_F(Conect, MoreProceduresThanTheCacheHolds)
{
    Connection& c = MainConnection();
    c.setStatementCacheLimit(3);
    for (int round = 0; round < 3; ++round)
        for (int i = 1; i <= 8; ++i) {
            // Forwards, then backwards: every call of a round finds its statement evicted.
            const int n = round == 1 ? 9 - i : i;
            EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n%1").arg(n), {round}).value(0).toInt(), n * 100 + round);
            EXPECT_LE(c.cachedStatementCount(), 3);
        }
    c.setStatementCacheLimit(1);
    EXPECT_EQ(c.cachedStatementCount(), 1);
    c.setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n2"), {5}).value(0).toInt(), 205);
}

TEST_F(Conect, LostConnectionIsReportedAndReopened)
{
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    Connection& c = MainConnection();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {1}).value(0).toInt(), 301);
    TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(c.handle())));
    // The caller hears of the lost session; its statements are gone with it.
    EXPECT_THROW(CallProcedureRecordset(QStringLiteral("qvt_n3"), {2}), DbError);
    EXPECT_EQ(c.cachedStatementCount(), 0);
    // Re-opened (the same object here): the calls are prepared afresh on the new session.
    c.open(ConnectionSettings());
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {3}).value(0).toInt(), 303);
    EXPECT_EQ(c.cachedStatementCount(), 1);
    c.open(ConnectionSettings());
    EXPECT_EQ(c.cachedStatementCount(), 0);
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {4}).value(0).toInt(), 304);
    c.close();
    EXPECT_EQ(c.cachedStatementCount(), 0);
    EXPECT_THROW(CallProcedureExecute(QStringLiteral("qvt_n3"), {5}), DbError);
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
}

// A cluster node that left its group (1047) is a lost server: the clerk reads the Spanish message
// of a lost session, never the node's English text, and the next call opens a new session.
TEST_F(Conect, NodeOutOfItsGroupIsALostServer)
{
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    Connection& c = MainConnection();
    const auto sesion = [&c] { return c.query(QStringLiteral("SELECT CONNECTION_ID()")).at(0, 0).toLongLong(); };
    const long long antes = sesion();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {1}).value(0).toInt(), 301);
    try {
        CallProcedureExecute(QStringLiteral("qvt_nodo_fuera"), {});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(isConnectionLost(e.number())) << e.number();
        EXPECT_EQ(e.description(), connectionLostMessage());
    }
    EXPECT_EQ(c.cachedStatementCount(), 0);
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {2}).value(0).toInt(), 302);
    EXPECT_NE(sesion(), antes);
}

// No English text of the server or of its client library reaches the user: the log-in's refusals
// and an unreachable server are said in Spanish (numbers kept), and the server's own errors come
// in Spanish; a procedure's refusal keeps its own text.
TEST_F(Conect, ServerFailuresAreToldInSpanish)
{
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        int numero; // 0: any
        QString texto; // the description, or a part of it
    };
    const auto abrir = [](const QString& user, const QString& clave, const QString& server, const QString& port,
                          const QString& base) {
        return [=] {
            TestDb::setConnectionSettings(user, clave);
            if (!server.isNull()) ConnectionSettings().server = server;
            if (!port.isNull()) ConnectionSettings().port = port;
            if (!base.isNull()) ConnectionSettings().database = base;
            OpenConnections();
        };
    };
    const std::vector<Caso> casos{
        {"contraseña", abrir(QStringLiteral("qvt_conect"), QStringLiteral("otra"), {}, {}, {}), 1045,
         QStringLiteral("Usuario o contraseña incorrectos.")},
        {"base", abrir(QStringLiteral("qvt_conect"), QStringLiteral("clave"), {}, {}, QStringLiteral("qvt_no_existe")), 0,
         QStringLiteral("base de datos")},
        {"puerto", abrir(QStringLiteral("qvt_conect"), QStringLiteral("clave"), QStringLiteral("127.0.0.1"), QStringLiteral("1"), {}),
         0, QStringLiteral("No se pudo conectar con el servidor de base de datos")},
        {"socket", abrir(QStringLiteral("qvt_conect"), QStringLiteral("clave"), QStringLiteral("/nonexistent/mysqld.sock"), {}, {}),
         0, QStringLiteral("No se pudo conectar con el servidor de base de datos")},
        {"procedimiento", [] { CallProcedureExecute(QStringLiteral("noExisteEsteProcedimiento"), {}); }, 0, QString()},
        {"argumentos", [] { CallProcedureExecute(QStringLiteral("qvt_sinargs"), {1}); }, 1318, QStringLiteral("Número incorrecto")},
        {"permiso", [] { MainConnection().executeStatement(QStringLiteral("DELETE FROM vel_usuarios")); }, 1142,
         QStringLiteral("denegado")},
        {"procedimiento propio", [] { CallProcedureExecute(QStringLiteral("qvt_falla"), {}); }, 1644, QStringLiteral("falla adrede")},
    };
    for (const Caso& c : casos) {
        TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
        try {
            c.accion();
            ADD_FAILURE() << c.nombre << ": no error";
        } catch (const DbError& e) {
            if (c.numero) EXPECT_EQ(e.number(), c.numero) << c.nombre;
            EXPECT_TRUE(e.description().contains(c.texto)) << c.nombre << ": " << e.description().toStdString();
            for (const char* ingles : {"denied", "does not exist", "doesn't exist", "Can't", "Unknown", "Incorrect"})
                EXPECT_FALSE(e.description().contains(QLatin1String(ingles))) << c.nombre << ": " << e.description().toStdString();
        }
    }
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
}

TEST_F(Conect, SecondOpenReplacesBothConnections)
{
    Connection* before = &MainConnection();
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    EXPECT_NE(&MainConnection(), before);
    EXPECT_TRUE(LookupConnection().isOpen());
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_sinargs")).value(0).toInt(), 42);
}

TEST_F(Conect, RefusedAndUnreachableServers)
{
    TestDb::setConnectionSettings(QStringLiteral("qvt_conect"), QStringLiteral("otra"));
    try {
        OpenConnections();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 1045); // access denied
    }
    ConnectionSettings().server = QStringLiteral("127.0.0.1");
    ConnectionSettings().port = QStringLiteral("1"); // nothing listens there
    EXPECT_THROW(OpenConnections(), DbError);
    ConnectionSettings().server.clear();
    EXPECT_THROW(OpenConnections(), DbError);
    // The earlier connections are still there.
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
}

// SERVER may list several servers (a cluster's nodes): the first that answers takes the session,
// the next takes over when it does not answer; each entry may name its own port.
TEST_F(Conect, ServerListTakesTheFirstThatAnswers)
{
    const QList<ServerAddress> l =
        parseServerList(QStringLiteral(" a , b:3307, /run/x.sock ,, [::1], c:no, [::1]:3308"), QStringLiteral("3306"));
    ASSERT_EQ(l.size(), 6);
    const std::vector<std::pair<QString, unsigned>> want{
        {QStringLiteral("a"), 3306},    {QStringLiteral("b"), 3307},    {QStringLiteral("/run/x.sock"), 3306},
        {QStringLiteral("[::1]"), 3306}, {QStringLiteral("c:no"), 3306}, {QStringLiteral("::1"), 3308}};
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].host, want[size_t(i)].first);
        EXPECT_EQ(l[i].port, want[size_t(i)].second);
    }
    EXPECT_TRUE(parseServerList(QStringLiteral(" , "), QString()).isEmpty());

    TestDb::setConnectionSettings(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
    const QString socket = ConnectionSettings().server;
    ConnectionSettings().server = QStringLiteral("/nonexistent/mysqld.sock, 127.0.0.1:1, ") + socket;
    OpenConnections();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("qvt_n3"), {7}).value(0).toInt(), 307);
    ConnectionSettings().server = QStringLiteral("/nonexistent/mysqld.sock, 127.0.0.1:1");
    EXPECT_THROW(OpenConnections(), DbError);
    TestDb::connectAs(QStringLiteral("qvt_conect"), QStringLiteral("clave"));
}

// The order in which a cluster's workstations choose the node they write through: every
// workstation reads the same members in the same order, whatever order a node lists them in.
TEST(ClusterWriterOrder, AddressesLowestFirstThenNames)
{
    const struct {
        QString members;
        QStringList order;
    } cases[] = {
        // IPv4 by value, not as text (.9 before .10), then port
        {QStringLiteral("10.0.0.10:3306,10.0.0.9:3307,10.0.0.9:3306"),
         {QStringLiteral("10.0.0.9:3306"), QStringLiteral("10.0.0.9:3307"), QStringLiteral("10.0.0.10:3306")}},
        // names after addresses; IPv6 in brackets; duplicates once
        {QStringLiteral("nodo-b:3306, [::1]:3306,nodo-a:3306,127.0.0.1:3306,nodo-a:3306"),
         {QStringLiteral("127.0.0.1:3306"), QStringLiteral("[::1]:3306"), QStringLiteral("nodo-a:3306"),
          QStringLiteral("nodo-b:3306")}},
        // no usable client address: left out
        {QStringLiteral("AUTO,,0.0.0.0:3306,10.0.0.2,10.0.0.3:0,10.0.0.4:99999,/run/mysqld.sock,10.0.0.5:3306"),
         {QStringLiteral("10.0.0.5:3306")}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clusterWriterOrder(c.members.split(QLatin1Char(','))), c.order) << c.members.toStdString();
        QStringList reversed = c.members.split(QLatin1Char(','));
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(clusterWriterOrder(reversed), c.order) << c.members.toStdString();
    }
}

} // namespace
