// Every procedure the program calls by a literal name exists on the server and takes as many
// arguments as the call site passes (where the call site's arguments are a literal list).
#include "SourceScan.h"
#include "TestDb.h"
#include "core/Recordset.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace qvtest;

namespace {

struct CallSite {
    QString procedure;
    int args = -1; // -1: not a literal list, not checked
    QString where; // "src/...cpp:123"
};

// The call routines of the data layer and the list helpers, and where their procedure name and
// argument list stand.
std::vector<CallSite> callSites()
{
    static const QRegularExpression call(QStringLiteral(
        R"(\b(CallProcedureRecordset|CallProcedureExecute|callRecordset|callExecute|llenacbo|llenaLstView|llenaLst|getFirstValor|firstValue|CallProcedureCommand)\s*\()"));
    static const QRegularExpression command(QStringLiteral(R"(\bCommand\s+(\w+)\s*[({])"));
    std::vector<CallSite> sites;
    for (const SourceFile& f : programSources()) {
        const QString& s = f.code;
        for (auto it = call.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = matchingBracket(s, open);
            if (close < 0) continue;
            const QStringList a = topLevelItems(s, open, close);
            int at = -1;
            for (int i = 0; i < a.size() && i < 2 && at < 0; ++i)
                if (!literalText(a[i]).isEmpty()) at = i;
            if (at < 0) continue; // a name held in a variable
            CallSite c{literalText(a[at]), -1, QStringLiteral("%1:%2").arg(f.path).arg(f.lineOf(m.capturedStart()))};
            const QString fn = m.captured(1);
            const QString next = at + 1 < a.size() ? a[at + 1] : QString();
            if (fn == QLatin1String("getFirstValor")) c.args = 1;
            else if (at + 1 >= a.size()) c.args = fn == QLatin1String("CallProcedureCommand") ? -1 : 0;
            else if (next.startsWith(QLatin1Char('{')) || next.startsWith(QLatin1String("QVariantList{"))
                     || next.startsWith(QLatin1String("QStringList{"))) {
                const qsizetype o = s.indexOf(QLatin1Char('{'), m.capturedEnd() + s.mid(m.capturedEnd()).indexOf(next));
                c.args = int(topLevelItems(s, o, matchingBracket(s, o)).size());
            }
            sites.push_back(c);
        }
        // Command cmd(conn, "name"): its parameters are the cmd.addParameter calls that follow,
        // up to the end of the function (a closing brace at the start of a line).
        for (auto it = command.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = matchingBracket(s, open);
            if (close < 0) continue;
            const QStringList a = topLevelItems(s, open, close);
            if (a.size() != 2 || literalText(a[1]).isEmpty()) continue;
            qsizetype end = s.indexOf(QStringLiteral("\n}"), close);
            if (end < 0) end = s.size();
            const QString body = s.mid(close, end - close);
            const QString var = m.captured(1);
            const QRegularExpression add(QStringLiteral(R"(\b%1\s*\.\s*addParameter\s*\()").arg(var));
            // Counted only where every parameter is added in plain sight: no loop, no lambda,
            // and the command handed to nothing but the data layer's reader.
            const QRegularExpression use(QStringLiteral(R"(\b%1\b)").arg(var));
            const QRegularExpression known(QStringLiteral(
                R"(\b%1\s*\.\s*(addParameter|execute|outputValue|setValue)\s*\(|GetStoreProcedureRta\s*\(\s*%1\s*\))").arg(var));
            const bool plain = !body.contains(QRegularExpression(QStringLiteral(R"(\bfor\s*\(|\bwhile\s*\(|\[[&=]|\[\w+\]\s*\()")))
                               && body.count(use) == body.count(known);
            sites.push_back({literalText(a[1]), plain ? int(body.count(add)) : -1,
                             QStringLiteral("%1:%2").arg(f.path).arg(f.lineOf(m.capturedStart()))});
        }
    }
    return sites;
}

TEST(Procedures, EveryProcedureTheProgramCallsExistsWithItsNumberOfArguments)
{
    TestDb::reset();
    std::map<QString, int> onServer; // lower-case name -> parameters
    // The server's own catalogue of routines (information_schema is far slower here).
    qv::Recordset rs = TestDb::admin().query(QStringLiteral(
        "SELECT LOWER(name), CONVERT(param_list USING utf8mb4) FROM mysql.proc WHERE db = DATABASE() AND type = 'PROCEDURE'"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString list = QLatin1Char('(') + rs.at(i, 1).toString() + QLatin1Char(')');
        onServer[rs.at(i, 0).toString()] = int(topLevelItems(list, 0, list.size() - 1).size());
    }
    ASSERT_GT(onServer.size(), 100u);

    const std::vector<CallSite> sites = callSites();
    ASSERT_GT(sites.size(), 500u) << "the call sites were not found: has a call routine been renamed?";
    for (const CallSite& c : sites) {
        auto it = onServer.find(c.procedure.toLower());
        if (it == onServer.end()) {
            ADD_FAILURE() << c.where.toStdString() << " calls " << c.procedure.toStdString()
                          << ", which the server does not define";
            continue;
        }
        if (c.args >= 0 && c.args != it->second)
            ADD_FAILURE() << c.where.toStdString() << " calls " << c.procedure.toStdString() << " with " << c.args
                          << " arguments; it declares " << it->second;
    }
}

// The scanner itself: comments are no calls, nested lists count as one argument, and a Command
// counts its own addParameter calls only.
TEST(Procedures, TheScannerReadsCallSitesAsTheCompilerWould)
{
    const QString code = withoutComments(QStringLiteral(
        "// CallProcedureExecute(QStringLiteral(\"enComentario\"), {1});\n"
        "x = CallProcedureRecordset(QStringLiteral(\"uno\"), {a, f(b, c), QString(\"d,e\")});\n"));
    EXPECT_FALSE(code.contains(QStringLiteral("enComentario")));
    const qsizetype open = code.indexOf(QLatin1Char('{'));
    EXPECT_EQ(topLevelItems(code, open, matchingBracket(code, open)).size(), 3);
    EXPECT_EQ(literalText(QStringLiteral("QStringLiteral(\"uno\")")), QStringLiteral("uno"));
    EXPECT_TRUE(literalText(QStringLiteral("procedure")).isEmpty());
}

} // namespace
