#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/Cp1252.h"
#include "core/Error.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

[[noreturn]] void typeMismatch() { throw Error(13, QStringLiteral("No coinciden los tipos")); }
[[noreturn]] void invalidNull() { throw Error(94, QStringLiteral("Uso no válido de Null")); }

// The numeric text in the plain form C functions read: no thousands points, '.' as the
// decimal separator. Assumes IsNumeric(text).
QByteArray plainNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    return t.toLatin1();
}

bool isIntegerType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// Inserts thousands points into a run of whole digits.
QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Sign, whole digits and decimal digits of a value already rounded to `decimals` places.
struct Digits {
    bool negative = false;
    QString whole;
    QString frac;
};

Digits digitsOf(double rounded, int decimals)
{
    Digits d;
    QString t = QString::number(std::fabs(rounded), 'f', decimals);
    const int dot = int(t.indexOf(QLatin1Char('.')));
    d.whole = dot < 0 ? t : t.left(dot);
    d.frac = dot < 0 ? QString() : t.mid(dot + 1);
    d.negative = rounded < 0;
    return d;
}

Digits digitsOf(Currency rounded, int decimals)
{
    Digits d;
    const int64_t u = rounded.units();
    d.negative = u < 0;
    const uint64_t a = d.negative ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    d.whole = QString::number(a / Currency::Scale);
    const QString f4 = QStringLiteral("%1").arg(qulonglong(a % Currency::Scale), 4, 10, QLatin1Char('0'));
    d.frac = decimals <= 4 ? f4.left(decimals) : f4 + QString(decimals - 4, QLatin1Char('0'));
    return d;
}

struct Pattern {
    QString prefix, suffix;
    int minWhole = 1;
    bool thousands = false;
    int fixedDecimals = 0;
    int optionalDecimals = 0;
    bool percent = false;
};

Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    static const QRegularExpression core(QStringLiteral("[#0,.]+"));
    const QRegularExpressionMatch m = core.match(pattern);
    if (!m.hasMatch()) { p.prefix = pattern; return p; }
    p.prefix = pattern.left(m.capturedStart());
    p.suffix = pattern.mid(m.capturedEnd());
    p.percent = p.suffix.contains(QLatin1Char('%')) || p.prefix.contains(QLatin1Char('%'));
    const QString c = m.captured();
    const int dot = int(c.indexOf(QLatin1Char('.')));
    const QString whole = dot < 0 ? c : c.left(dot);
    const QString frac = dot < 0 ? QString() : c.mid(dot + 1);
    p.minWhole = int(whole.count(QLatin1Char('0')));
    p.thousands = whole.contains(QLatin1Char(','));
    for (const QChar ch : frac) {
        if (ch == QLatin1Char('0')) { p.fixedDecimals += 1 + p.optionalDecimals; p.optionalDecimals = 0; }
        else if (ch == QLatin1Char('#')) ++p.optionalDecimals;
    }
    return p;
}

QString assemble(const Digits& d, const Pattern& p)
{
    QString whole = d.whole;
    if (whole == QLatin1String("0") && p.minWhole == 0) whole.clear();
    while (whole.size() < p.minWhole) whole.prepend(QLatin1Char('0'));
    QString frac = d.frac;
    while (frac.size() > p.fixedDecimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    bool zero = true;
    for (const QChar ch : whole + frac)
        if (ch != QLatin1Char('0')) { zero = false; break; }
    QString out = (d.negative && !zero) ? QStringLiteral("-") : QString();
    out += p.prefix;
    out += p.thousands ? groupDigits(whole) : whole;
    if (!frac.isEmpty()) out += QLatin1Char(',') + frac;
    out += p.suffix;
    return out;
}

} // namespace

// --- Numeric text -----------------------------------------------------------------------------

bool IsNumeric(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(?:[0-9][0-9.]*(?:,[0-9]*)?|,[0-9]+)$"));
    const QString t = text.trimmed();
    return !t.isEmpty() && re.match(t).hasMatch();
}

QString groupedNumberText(const QString& text)
{
    static const QRegularExpression ungrouped(QStringLiteral("^(-?)(\\d+),(\\d+)$"));
    const QRegularExpressionMatch m = ungrouped.match(text);
    if (!m.hasMatch()) return text;
    QString whole = m.captured(2);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
    QString decimals = m.captured(3);
    if (decimals.size() < 2) decimals += QLatin1Char('0');
    return m.captured(1) + whole + QLatin1Char(',') + decimals;
}

bool parseNumber(const QString& text, double* out)
{
    if (!IsNumeric(text)) return false;
    const QByteArray b = plainNumber(text);
    *out = std::strtod(b.constData(), nullptr);
    return std::isfinite(*out);
}

bool parseAmount(const QString& text, Currency* out)
{
    if (!IsNumeric(text)) return false;
    return Currency::tryParse(QString::fromLatin1(plainNumber(text)), out);
}

bool parseSheetAmount(const QString& text, Currency* out)
{
    static const QRegularExpression decimalPoint(QStringLiteral("^[+-]?[0-9]+\\.(?:[0-9]{1,2}|[0-9]{4,})$"));
    const QString t = text.trimmed();
    if (decimalPoint.match(t).hasMatch()) return Currency::tryParse(t, out);
    return parseAmount(text, out);
}

double CDbl(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) invalidNull();
    if (isCurrency(v)) return v.value<Currency>().toDouble();
    if (isIntegerType(v) || isFloatType(v) || v.metaType().id() == QMetaType::Bool) return v.toDouble();
    double d = 0;
    if (!parseNumber(v.toString(), &d)) typeMismatch();
    return d;
}

Currency CCur(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) invalidNull();
    if (isCurrency(v)) return v.value<Currency>();
    if (isIntegerType(v) || v.metaType().id() == QMetaType::Bool) return Currency(qlonglong(v.toLongLong()));
    if (isFloatType(v)) return Currency::fromDouble(v.toDouble());
    Currency c;
    if (!parseAmount(v.toString(), &c)) typeMismatch();
    return c;
}

bool isNumberValue(const QVariant& v)
{
    return isCurrency(v) || isIntegerType(v) || isFloatType(v) || v.metaType().id() == QMetaType::Bool;
}

bool isFractionValue(const QVariant& v) { return isCurrency(v) || isFloatType(v); }

QString amountText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (isCurrency(v)) return formatNumber(v.value<Currency>(), 2);
    if (isFloatType(v)) return formatNumber(v.toDouble(), 2);
    return CStr(v);
}

int CLng(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) invalidNull();
    if (isIntegerType(v) || v.metaType().id() == QMetaType::Bool) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX) throw Error(6, QStringLiteral("Desbordamiento"));
        return int(n);
    }
    const double d = std::nearbyint(CDbl(v));
    if (!(d >= double(INT32_MIN) && d <= double(INT32_MAX))) throw Error(6, QStringLiteral("Desbordamiento"));
    return int(d);
}

// --- Rounding ---------------------------------------------------------------------------------

double roundAmount(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0) return value;
    // The value's 15 significant digits: d.dddddddddddddd e X.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    char digits[16];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[n++] = *p;
    const int exponent = std::atoi(p + 1);
    // Digits kept: those down to the place 10^-decimals.
    const int keep = exponent + 1 + decimals;
    if (keep >= n) return std::strtod(buf, nullptr);
    if (keep < 0) return negative ? -0.0 : 0.0;
    // Keep `keep` digits, adding one to the last kept digit when the first dropped one is 5 or more.
    char kept[20];
    int len = keep;
    for (int i = 0; i < keep; ++i) kept[i] = digits[i];
    int scaleExp = exponent + 1 - keep; // value = 0.kept... as an integer times 10^scaleExp
    if (digits[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            for (int j = len; j > 0; --j) kept[j] = kept[j - 1];
            kept[0] = '1';
            ++len;
        }
    }
    if (len == 0) return negative ? -0.0 : 0.0;
    char text[48];
    std::snprintf(text, sizeof text, "%s%.*se%d", negative ? "-" : "", len, kept, scaleExp);
    return std::strtod(text, nullptr);
}

Currency roundAmount(Currency value, int decimals)
{
    return value.rounded(decimals);
}

Currency percentOf(Currency base, Currency rate, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    int64_t step = 1; // units of the result's last place
    for (int i = decimals; i < 4; ++i) step *= 10;
    // base × rate / 100 in units is base.units × rate.units / (100 × Scale): held exactly in 128 bits.
    const __int128 num = __int128(base.units()) * rate.units();
    const __int128 den = __int128(100) * Currency::Scale * step;
    const __int128 mag = (num < 0 ? -num : num) + den / 2;
    const __int128 q = mag / den;
    return Currency::fromUnits(int64_t(num < 0 ? -q : q) * step);
}

// --- Number texts -----------------------------------------------------------------------------

QString formatNumber(double value, int decimals, bool thousands)
{
    Pattern p;
    p.thousands = thousands;
    p.fixedDecimals = decimals;
    return assemble(digitsOf(roundAmount(value, decimals), decimals), p);
}

QString formatNumber(Currency value, int decimals, bool thousands)
{
    Pattern p;
    p.thousands = thousands;
    p.fixedDecimals = decimals;
    return assemble(digitsOf(roundAmount(value, decimals), decimals), p);
}

QString Format(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull()) return QString();
    // Lists format thousands of amounts with one pattern: the last pattern read is kept.
    thread_local bool leido = false;
    thread_local QString ultimo;
    thread_local Pattern p;
    if (!leido || pattern != ultimo) {
        p = parsePattern(pattern);
        ultimo = pattern;
        leido = true;
    }
    const int decimals = p.fixedDecimals + p.optionalDecimals;
    if (isCurrency(value) && !p.percent)
        return assemble(digitsOf(roundAmount(value.value<Currency>(), decimals), decimals), p);
    double d = 0;
    if (isIntegerType(value) || isFloatType(value) || isCurrency(value) || value.metaType().id() == QMetaType::Bool) {
        d = CDbl(value);
    } else if (!parseNumber(value.toString(), &d)) {
        return value.toString();
    }
    if (p.percent) d *= 100;
    return assemble(digitsOf(roundAmount(d, decimals), decimals), p);
}

// "HH:mm:ss" written digit by digit, as formatDate writes the dates: lists format thousands of
// creation and print times at a time.
static QString textoHora(const QTime& t)
{
    if (!t.isValid()) return QString();
    const int h = t.hour(), m = t.minute(), s = t.second();
    const char16_t text[8] = {char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), u':', char16_t(u'0' + m / 10),
                              char16_t(u'0' + m % 10), u':', char16_t(u'0' + s / 10), char16_t(u'0' + s % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString CStr(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (isCurrency(v)) {
        QString t = v.value<Currency>().toString(); // "-1234.5000"
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        if (t == QLatin1String("-0")) t = QStringLiteral("0");
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (isIntegerType(v)) return v.toString();
    if (isFloatType(v)) {
        const double d = v.toDouble();
        if (d == 0) return QStringLiteral("0");
        QString t = QString::number(d, 'g', 15);
        t.replace(QLatin1Char('e'), QLatin1Char('E'));
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return formatDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return formatDate(dt.date());
        return formatDate(dt.date()) + QLatin1Char(' ') + textoHora(dt.time());
    }
    case QMetaType::QTime:
        return textoHora(v.toTime());
    case QMetaType::QByteArray:
        return fromCp1252(v.toByteArray());
    default:
        return v.toString();
    }
}

// --- Dates ------------------------------------------------------------------------------------

QString toYmd(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QDate fromYmd(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return {};
    return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
}

QString formatDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Lists format thousands of dates at a time: the common years are written digit by digit
    // (the locale's date formatter costs about a microsecond each).
    if (y < 1000 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t text[10] = {
        char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
        char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'/',
        char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

bool parseDate(const QString& text, QDate* out)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{2}|[0-9]{4})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return false;
    *out = d;
    return true;
}

double toSerialDate(const QDate& d)
{
    return double(dayZero().daysTo(d));
}

double toSerialDate(const QDateTime& dt)
{
    const double days = toSerialDate(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // The fraction is the time of day whatever the sign of the day count.
    return days < 0 ? days - frac : days + frac;
}

QDateTime fromSerialDate(double serial)
{
    const double whole = std::trunc(serial);
    const double frac = std::fabs(serial - whole);
    qint64 days = qint64(whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    if (ms >= 86400000) { ms = 0; ++days; }
    return QDateTime(dayZero().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace qv
