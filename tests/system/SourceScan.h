#pragma once
// Reads the program's own sources (QV_SOURCE_DIR/src) as the checks of the whole system need
// them: comments blanked out (so that a name in a comment is no call), string literals kept.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace qvtest {

struct SourceFile {
    QString path; // relative to the source tree: "src/sales/..."
    QString code; // comments replaced by spaces, line breaks kept
    int lineOf(qsizetype pos) const { return int(code.left(pos).count(QLatin1Char('\n'))) + 1; }
};

// Blanks // and /* */ comments outside string and character literals.
inline QString withoutComments(const QString& s)
{
    QString out = s;
    enum { Code, Str, Chr, Line, Block } st = Code;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (st) {
        case Code:
            if (c == QLatin1Char('"')) st = Str;
            else if (c == QLatin1Char('\'')) st = Chr;
            else if (c == QLatin1Char('/') && n == QLatin1Char('/')) { st = Line; out[i] = QLatin1Char(' '); }
            else if (c == QLatin1Char('/') && n == QLatin1Char('*')) { st = Block; out[i] = QLatin1Char(' '); }
            break;
        case Str:
        case Chr:
            if (c == QLatin1Char('\\')) ++i;
            else if (c == (st == Str ? QLatin1Char('"') : QLatin1Char('\''))) st = Code;
            break;
        case Line:
            if (c == QLatin1Char('\n')) st = Code;
            else out[i] = QLatin1Char(' ');
            break;
        case Block:
            if (c == QLatin1Char('*') && n == QLatin1Char('/')) { out[i] = out[i + 1] = QLatin1Char(' '); ++i; st = Code; }
            else if (c != QLatin1Char('\n')) out[i] = QLatin1Char(' ');
            break;
        }
    }
    return out;
}

// Every .cpp and .h of the program.
inline std::vector<SourceFile> programSources()
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    std::vector<SourceFile> files;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) continue;
        files.push_back({p.mid(root.size() + 1), withoutComments(QString::fromUtf8(f.readAll()))});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// From an opening bracket at `open`, the position of its matching closing one (or -1), strings
// and nested brackets skipped.
inline qsizetype matchingBracket(const QString& s, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const QChar q = c;
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == QLatin1Char('\\')) ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0) return i;
        }
    }
    return -1;
}

// The top-level items of a bracketed list s[open..close], trimmed ("{a, f(b, c)}" gives
// "a" and "f(b, c)"); none for an empty list.
inline QStringList topLevelItems(const QString& s, qsizetype open, qsizetype close)
{
    QStringList items;
    qsizetype from = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < close && s[i] != c; ++i)
                if (s[i] == QLatin1Char('\\')) ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            const qsizetype e = matchingBracket(s, i);
            if (e < 0) break;
            i = e;
            continue;
        }
        if (c == QLatin1Char(',')) {
            items << s.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    const QString last = s.mid(from, close - from).trimmed();
    if (!last.isEmpty() || !items.isEmpty()) items << last;
    return items;
}

// The text of a literal argument: "x", QStringLiteral("x") or QLatin1String("x"); else empty.
inline QString literalText(const QString& arg)
{
    static const QRegularExpression re(
        QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String|QString|QString::fromLatin1)?\s*\(?\s*"([^"\\]*)"\s*\)?$)re"));
    const QRegularExpressionMatch m = re.match(arg);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace qvtest
