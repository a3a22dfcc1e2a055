#include "reports/SelectionFormula.h"
#include "core/Error.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

namespace qv::reports {

namespace {

enum class Tok { Field, Number, String, Date, True, False, And, Or, Not, Op, LParen, RParen, End };

struct Token {
    Tok kind;
    QString text; // operator, field "table.column", the literal's text
    QVariant value;
    int pos;
};

[[noreturn]] void refuse(const QString& what, int pos)
{
    throw Error(-1, QStringLiteral("Fórmula de selección no admitida: %1 (posición %2)").arg(what).arg(pos + 1));
}

QDate makeDate(int y, int m, int d, int pos)
{
    const QDate date(y, m, d);
    if (!date.isValid()) refuse(QStringLiteral("fecha inválida"), pos);
    return date;
}

std::vector<Token> lex(const QString& s)
{
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        const int start = i;
        if (c == QLatin1Char('{')) {
            const int end = s.indexOf(QLatin1Char('}'), i);
            if (end < 0) refuse(QStringLiteral("falta cerrar la llave"), i);
            const QString inner = s.mid(i + 1, end - i - 1).trimmed();
            const QStringList parts = inner.split(QLatin1Char('.'));
            if (parts.size() != 2 || !ident.match(parts[0]).hasMatch() || !ident.match(parts[1]).hasMatch())
                refuse(QStringLiteral("campo mal escrito {%1}").arg(inner), i);
            out.push_back({Tok::Field, inner, {}, start});
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString v;
            ++i;
            for (;;) {
                if (i >= n) refuse(QStringLiteral("falta cerrar el texto"), start);
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) { v += c; i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out.push_back({Tok::String, v, v, start});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())
                   || (c == QLatin1Char('-') && i + 1 < n && s[i + 1].isDigit()
                       && (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen
                           || out.back().kind == Tok::And || out.back().kind == Tok::Or || out.back().kind == Tok::Not))) {
            if (c == QLatin1Char('-')) ++i;
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
            const QString t = s.mid(start, i - start);
            if (i < n && (s[i].isLetter() || s[i] == QLatin1Char('_'))) refuse(QStringLiteral("número mal escrito"), start);
            bool ok = false;
            QVariant v;
            if (t.contains(QLatin1Char('.'))) {
                const double d = t.toDouble(&ok);
                v = d;
            } else {
                const qlonglong l = t.toLongLong(&ok);
                v = l;
            }
            if (!ok) refuse(QStringLiteral("número mal escrito «%1»").arg(t), start);
            out.push_back({Tok::Number, t, v, start});
        } else if (c == QLatin1Char('#')) {
            const int end = s.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) refuse(QStringLiteral("falta cerrar la fecha"), i);
            const QString t = s.mid(i + 1, end - i - 1).trimmed();
            static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
            static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
            QDate d;
            if (auto m = iso.match(t); m.hasMatch()) d = makeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), i);
            else if (auto m2 = dmy.match(t); m2.hasMatch()) d = makeDate(m2.captured(3).toInt(), m2.captured(2).toInt(), m2.captured(1).toInt(), i);
            else refuse(QStringLiteral("fecha mal escrita #%1#").arg(t), i);
            out.push_back({Tok::Date, t, d, start});
            i = end + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_'))) ++i;
            const QString w = s.mid(start, i - start);
            const QString l = w.toLower();
            if (l == QLatin1String("and")) out.push_back({Tok::And, w, {}, start});
            else if (l == QLatin1String("or")) out.push_back({Tok::Or, w, {}, start});
            else if (l == QLatin1String("not")) out.push_back({Tok::Not, w, {}, start});
            else if (l == QLatin1String("true")) out.push_back({Tok::True, w, true, start});
            else if (l == QLatin1String("false")) out.push_back({Tok::False, w, false, start});
            else if (l == QLatin1String("date")) {
                // Date(yyyy, m, d): three whole numbers.
                static const QRegularExpression call(QStringLiteral("^\\s*\\(\\s*(\\d{1,4})\\s*,\\s*(\\d{1,2})\\s*,\\s*(\\d{1,2})\\s*\\)"));
                const auto m = call.match(s.mid(i));
                if (!m.hasMatch()) refuse(QStringLiteral("Date(año, mes, día) mal escrito"), start);
                const QDate d = makeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), start);
                i += m.capturedLength(0);
                out.push_back({Tok::Date, w, d, start});
            } else {
                refuse(QStringLiteral("«%1»").arg(w), start);
            }
        } else if (c == QLatin1Char('(')) {
            out.push_back({Tok::LParen, QStringLiteral("("), {}, start});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Tok::RParen, QStringLiteral(")"), {}, start});
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            ++i;
            if (i < n && ((c == QLatin1Char('<') && (s[i] == QLatin1Char('>') || s[i] == QLatin1Char('=')))
                          || (c == QLatin1Char('>') && s[i] == QLatin1Char('=')))) {
                op += s[i];
                ++i;
            }
            out.push_back({Tok::Op, op, {}, start});
        } else {
            refuse(QStringLiteral("el carácter «%1»").arg(c), start);
        }
    }
    out.push_back({Tok::End, QString(), {}, n});
    return out;
}

class Parser {
public:
    Parser(std::vector<Token> toks, const QStringList& tables, const ColumnCheck& check)
        : m_t(std::move(toks)), m_tables(tables), m_check(check) {}

    SqlCondition run()
    {
        QString sql = orExpr();
        if (peek().kind != Tok::End) refuse(QStringLiteral("sobra «%1»").arg(peek().text), peek().pos);
        return {sql, m_binds};
    }

private:
    const Token& peek() const { return m_t[m_i]; }
    const Token& next() { return m_t[m_i++]; }

    QString orExpr()
    {
        QString s = andExpr();
        while (peek().kind == Tok::Or) {
            next();
            s = s + QStringLiteral(" OR ") + andExpr();
        }
        return s;
    }
    QString andExpr()
    {
        QString s = notExpr();
        while (peek().kind == Tok::And) {
            next();
            s = s + QStringLiteral(" AND ") + notExpr();
        }
        return s;
    }
    QString notExpr()
    {
        if (peek().kind == Tok::Not) {
            next();
            return QStringLiteral("NOT ") + notExpr();
        }
        return comparison();
    }
    QString comparison()
    {
        const Tok first = peek().kind;
        QString left = operand();
        if (peek().kind == Tok::Op) {
            const QString op = next().text;
            const QString right = operand();
            return QStringLiteral("(%1 %2 %3)").arg(left, op, right);
        }
        // A condition on its own: a parenthesised condition, a yes/no field or a boolean.
        if (first == Tok::Number || first == Tok::String || first == Tok::Date)
            refuse(QStringLiteral("falta la comparación"), peek().pos);
        if (first == Tok::Field) return QStringLiteral("(%1 <> 0)").arg(left);
        return left;
    }
    QString operand()
    {
        const Token& t = next();
        switch (t.kind) {
        case Tok::LParen: {
            QString inner = orExpr();
            if (next().kind != Tok::RParen) refuse(QStringLiteral("falta cerrar el paréntesis"), t.pos);
            return QStringLiteral("(") + inner + QStringLiteral(")");
        }
        case Tok::Field: return field(t);
        case Tok::Number:
        case Tok::String:
        case Tok::Date:
        case Tok::True:
        case Tok::False:
            m_binds << t.value;
            return QStringLiteral("?");
        default:
            break;
        }
        refuse(t.kind == Tok::End ? QStringLiteral("la fórmula termina antes de tiempo") : QStringLiteral("«%1»").arg(t.text), t.pos);
    }
    QString field(const Token& t)
    {
        const QString table = t.text.section(QLatin1Char('.'), 0, 0);
        const QString column = t.text.section(QLatin1Char('.'), 1, 1);
        QString declared;
        for (const QString& name : m_tables)
            if (name.compare(table, Qt::CaseInsensitive) == 0) declared = name;
        if (declared.isEmpty()) refuse(QStringLiteral("la tabla %1 no es de este reporte").arg(table), t.pos);
        if (m_check && !m_check(declared, column))
            refuse(QStringLiteral("la tabla %1 no tiene la columna %2").arg(declared, column), t.pos);
        return QStringLiteral("`%1`.`%2`").arg(declared, column);
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    const QStringList& m_tables;
    const ColumnCheck& m_check;
    QVariantList m_binds;
};

} // namespace

SqlCondition translateSelection(const QString& formula, const QStringList& tables, const ColumnCheck& columnExists)
{
    if (formula.trimmed().isEmpty()) return {QStringLiteral("1=1"), {}};
    Parser p(lex(formula), tables, columnExists);
    return p.run();
}

QString combineSelection(const QString& stored, const QString& fragment)
{
    if (fragment.isEmpty()) return stored;
    return (stored.trimmed().isEmpty() ? QStringLiteral("1=1") : stored) + fragment;
}

} // namespace qv::reports
