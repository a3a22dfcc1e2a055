// The selection formula language turned into SQL: literals always bound, fields checked.
#include "core/Error.h"
#include "reports/SelectionFormula.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qv::reports;

namespace {

// Runs selection formulas through translateSelection and compares the SQL and bound values it
// returns, or the wording of the qv::Error it throws. kTables and knownColumn take the place of a
// report's tables and the database's column list, so no connection is needed. The last test first
// joins fragments with combineSelection and then passes some of the results to translateSelection,
// the path a base formula and an added filter take together.
const QStringList kTables = {QStringLiteral("vel_clientes"), QStringLiteral("vel_movimientos")};

// Both comparisons are case-sensitive, so VEL_CLIENTES would get false here. The accepted case
// written that way passes because the translator asks with the spelling from kTables, which is
// also the one in the resulting SQL. The five columns count for both tables.
bool knownColumn(const QString& table, const QString& column)
{
    static const QStringList cols = {QStringLiteral("cliClienteId"), QStringLiteral("cliNombre"), QStringLiteral("cliActivo"),
                                     QStringLiteral("cajCajaId"), QStringLiteral("movFecha")};
    return (table == QLatin1String("vel_clientes") || table == QLatin1String("vel_movimientos")) && cols.contains(column);
}

struct Accepted {
    const char* formula;
    const char* sql;
    // One value for each ? in sql, in the same order from left to right.
    QVariantList binds;
};

TEST(SelectionFormula, TranslatesToBoundSql)
{
    // A field standing alone as a condition becomes <> 0 and adds no bind, so the cliActivo case
    // has two conditions but a single value. A doubled quote inside a text is bound as one:
    // 'O''Brien' gives O'Brien.
    const Accepted cases[] = {
        {"", "1=1", {}},
        {"1=1", "(? = ?)", {1LL, 1LL}},
        {"{vel_clientes.cliClienteId} = 3", "(`vel_clientes`.`cliClienteId` = ?)", {3LL}},
        {"1=1 and {vel_movimientos.cajCajaId} = 3", "(? = ?) AND (`vel_movimientos`.`cajCajaId` = ?)", {1LL, 1LL, 3LL}},
        {"{vel_clientes.cliNombre} = 'O''Brien'", "(`vel_clientes`.`cliNombre` = ?)", {QStringLiteral("O'Brien")}},
        {"{vel_clientes.cliNombre} <> \"x'; DROP TABLE vel_clientes; --\"", "(`vel_clientes`.`cliNombre` <> ?)",
         {QStringLiteral("x'; DROP TABLE vel_clientes; --")}},
        {"{vel_clientes.cliNombre} = 'a'' OR ''1''=''1'", "(`vel_clientes`.`cliNombre` = ?)", {QStringLiteral("a' OR '1'='1")}},
        {"not ({vel_clientes.cliClienteId} >= -2 OR {vel_clientes.cliClienteId} <= 1.5)",
         "NOT ((`vel_clientes`.`cliClienteId` >= ?) OR (`vel_clientes`.`cliClienteId` <= ?))", {-2LL, 1.5}},
        {"{vel_movimientos.movFecha} >= Date(2024, 1, 31) AND {vel_movimientos.movFecha} < #2024-02-29#",
         "(`vel_movimientos`.`movFecha` >= ?) AND (`vel_movimientos`.`movFecha` < ?)", {QDate(2024, 1, 31), QDate(2024, 2, 29)}},
        {"{vel_clientes.cliActivo} = true and {vel_clientes.cliActivo}",
         "(`vel_clientes`.`cliActivo` = ?) AND (`vel_clientes`.`cliActivo` <> 0)", {true}},
        {"{VEL_CLIENTES.cliNombre} = ''", "(`vel_clientes`.`cliNombre` = ?)", {QString()}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.formula);
        const SqlCondition r = translateSelection(QString::fromUtf8(c.formula), kTables, knownColumn);
        EXPECT_EQ(r.sql, QString::fromUtf8(c.sql));
        // The sizes must match before the loop indexes both lists; a mismatch ends the whole test,
        // leaving later cases unrun.
        ASSERT_EQ(r.binds.size(), c.binds.size());
        // QVariant compares numbers by value across numeric types, so an int 3 would also equal
        // the expected 3LL.
        for (int i = 0; i < r.binds.size(); ++i) EXPECT_EQ(r.binds[i], c.binds[i]) << i;
    }
}

TEST(SelectionFormula, RefusesAnythingElseWithAClearMessage)
{
    // Each message is only a fragment of the description, enough to tell which rule refused the
    // formula.
    const std::pair<const char*, const char*> cases[] = {
        {"{vel_clientes.cliClienteId} = 1; DROP TABLE vel_clientes", "el carácter «;»"},
        {"{vel_clientes.cliClienteId} = 1 OR SLEEP(5)", "«SLEEP»"},
        {"{vel_clientes.cliClienteId} = 1 UNION SELECT usuPassword", "«UNION»"},
        {"{vel_usuarios.usuPassword} = 'x'", "la tabla vel_usuarios no es de este reporte"},
        {"{vel_clientes.cliPassword} = 'x'", "la tabla vel_clientes no tiene la columna cliPassword"},
        {"{vel_clientes.cli`Nombre} = 1", "campo mal escrito"},
        {"{vel_clientes.cliNombre} = 'sin cerrar", "falta cerrar el texto"},
        {"{vel_clientes.cliClienteId} = 1 --", "el carácter «-»"},
        {"{vel_clientes.cliClienteId} = 1 /* x */", "el carácter «/»"},
        {"({vel_clientes.cliClienteId} = 1", "falta cerrar el paréntesis"},
        {"'texto'", "falta la comparación"},
        {" and {vel_clientes.cliClienteId} = 3", "«and»"},
        {"{vel_movimientos.movFecha} = Date(2024, 2, 30)", "fecha inválida"},
        {"{vel_clientes.cliClienteId} = 0x41", "número mal escrito"},
    };
    for (const auto& [formula, message] : cases) {
        SCOPED_TRACE(formula);
        try {
            translateSelection(QString::fromUtf8(formula), kTables, knownColumn);
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the next formula.
            ADD_FAILURE() << "accepted";
        } catch (const qv::Error& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Fórmula de selección no admitida"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(message))) << e.description().toStdString();
        }
    }
}

TEST(SelectionFormula, FragmentsAreAppendedAsTheyCome)
{
    EXPECT_EQ(combineSelection(QStringLiteral("{vel_clientes.cliActivo} = 1"), QString()), QStringLiteral("{vel_clientes.cliActivo} = 1"));
    EXPECT_EQ(combineSelection(QStringLiteral("{vel_clientes.cliActivo} = 1"), QStringLiteral(" and {vel_movimientos.cajCajaId} = 3")),
              QStringLiteral("{vel_clientes.cliActivo} = 1 and {vel_movimientos.cajCajaId} = 3"));
    // Nothing is put between them: a fragment without its leading blank is glued on as written.
    EXPECT_EQ(combineSelection(QStringLiteral("1=1"), QStringLiteral("and 2=2")), QStringLiteral("1=1and 2=2"));
    // An empty base becomes 1=1 so that the leading "and" has a left operand; translateSelection
    // refuses a formula that begins with "and".
    EXPECT_EQ(combineSelection(QString(), QStringLiteral(" and {vel_movimientos.cajCajaId} = 3")),
              QStringLiteral("1=1 and {vel_movimientos.cajCajaId} = 3"));
    // A fragment whose value carries SQL words still comes out bound or refused.
    const SqlCondition c = translateSelection(combineSelection(QStringLiteral("1=1"), QStringLiteral(" and {vel_clientes.cliNombre} = 'x OR 1=1'")),
                                              kTables, knownColumn);
    // The two numbers of 1=1 are bound first, so the text is the last of three values, its OR
    // still part of the text.
    EXPECT_EQ(c.binds.last(), QVariant(QStringLiteral("x OR 1=1")));
    // The closing parenthesis has no opening one, so the joined formula is refused as a whole.
    EXPECT_THROW(translateSelection(combineSelection(QStringLiteral("1=1"), QStringLiteral(" and 1=1 or 1=1)")), kTables, knownColumn),
                 qv::Error);
}

} // namespace
