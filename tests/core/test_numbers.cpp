// Numbers and dates in the Argentine form, rounding, and the currency type's rounding.
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Percent.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qv;

TEST(Numbers, NumericTextFollowsTheArgentineForm)
{
    struct Case { const char* text; bool numeric; };
    const Case cases[] = {
        {"12", true}, {"-12", true}, {"+3", true}, {"  12,5  ", true}, {"1.234,56", true}, {"1.234.567", true},
        {"012.", true},  // a full stop typed after the digits, before it becomes the comma
        {"012,", true}, {",5", true}, {"0", true},
        {"", false}, {"   ", false}, {"-", false}, {",", false}, {"12,5,", false}, {"12,5.", false},
        {"1e5", false}, {"12a", false}, {"$12", false}, {"1 2", false}, {".5", false}, {"0x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
}

TEST(Numbers, ParsingIgnoresTheMachineLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    double d = 0;
    ASSERT_TRUE(parseNumber(QStringLiteral("1.234,5"), &d));
    EXPECT_DOUBLE_EQ(d, 1234.5);
    Currency c;
    ASSERT_TRUE(parseAmount(QStringLiteral("-0,25"), &c));
    EXPECT_EQ(c.units(), -2500);
    EXPECT_FALSE(parseAmount(QStringLiteral("1.5.x"), &c));
    EXPECT_EQ(formatNumber(1234567.5, 2), QStringLiteral("1.234.567,50"));
    QLocale::setDefault(QLocale::c());
}

TEST(Numbers, ConversionsOfValues)
{
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("10,5")), 10.5);
    EXPECT_DOUBLE_EQ(CDbl(QVariant::fromValue(Currency::fromUnits(15))), 0.0015);
    EXPECT_EQ(CCur(QStringLiteral("1.234,5678")).units(), 12345678);
    EXPECT_EQ(CLng(QStringLiteral("2,5")), 2); // halves to the even integer
    EXPECT_EQ(CLng(3.5), 4);
    try {
        CDbl(QStringLiteral("abc"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
    try {
        CLng(QVariant());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
    EXPECT_THROW(CLng(qlonglong(3000000000LL)), Error);
}

// Cases that naive binary rounding gets wrong: the value is rounded on its 15 significant digits.
TEST(Numbers, RoundingHalfAwayFromZero)
{
    struct Case { double value; int decimals; double expected; };
    const Case cases[] = {
        {2.01 * 0.5, 2, 1.01},    // 2,01 with 50 % off
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {2.675, 2, 2.68},
        {1.015, 2, 1.02},
        {0.285, 2, 0.29},
        {1.0049, 2, 1.0},
        {0.005, 2, 0.01},
        {0.0049, 2, 0.0},
        {999.995, 2, 1000.0},
        {123.456, 0, 123.0},
        {-2.5, 0, -3.0},
        {1234.5678, 3, 1234.568},
        {0.1 + 0.2, 2, 0.3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundAmount(c.value, c.decimals), c.expected) << c.value;

    EXPECT_EQ(roundAmount(Currency::fromUnits(10050)).units(), 10100);   // 1,0050 -> 1,01
    EXPECT_EQ(roundAmount(Currency::fromUnits(-10050)).units(), -10100);
    EXPECT_EQ(Currency::fromUnits(10049).rounded(2).units(), 10000);
    EXPECT_EQ(Currency::fromUnits(12345).rounded(0).units(), 10000);
    EXPECT_EQ((Currency::fromUnits(20100) * Currency::fromUnits(5000)).rounded(2).units(), 10100);
}

// A tax to the cent is rounded once, from the exact product: rounding it to four decimals first
// moves a half cent (105,12495 -> 105,1250 -> 105,13).
TEST(Numbers, PercentOfRoundsOnceToTheCent)
{
    struct Case { const char* base; const char* rate; int decimals; const char* expected; };
    const Case cases[] = {
        {"1001.19", "10.5", 2, "105.1200"},    // 105,12495
        {"1001.21", "10.5", 2, "105.1300"},    // 105,12705
        {"3.19", "10.5", 2, "0.3300"},         // 0,33495: 119 cents modulo 200 again
        {"1234.56", "21", 2, "259.2600"},      // 259,2576
        {"0.10", "25", 2, "0.0300"},           // 0,025: the half goes up
        {"-1001.19", "10.5", 2, "-105.1200"},
        {"-0.10", "25", 2, "-0.0300"},         // halves away from zero
        {"1001.19", "10.5", 4, "105.1250"},    // to four places: 105,12495 -> 105,1250
        {"1001.19", "10.5", 0, "105.0000"},
        {"999999999.9999", "27", 2, "270000000.0000"}, // no overflow on large amounts
        {"0", "21", 2, "0.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentOf(Currency::fromString(QString::fromLatin1(c.base)), Currency::fromString(QString::fromLatin1(c.rate)),
                            c.decimals).toString(), QString::fromLatin1(c.expected)) << c.base << " at " << c.rate;
}

TEST(Numbers, FormatsAndPatterns)
{
    EXPECT_EQ(formatNumber(0.0, 2), QStringLiteral("0,00"));
    EXPECT_EQ(formatNumber(-0.001, 2), QStringLiteral("0,00"));
    EXPECT_EQ(formatNumber(-1234.5, 2), QStringLiteral("-1.234,50"));
    EXPECT_EQ(formatNumber(1234.5, 0, false), QStringLiteral("1235"));
    EXPECT_EQ(formatNumber(Currency::fromUnits(123456789), 2), QStringLiteral("12.345,68"));

    struct Case { QVariant value; const char* pattern; const char* expected; };
    const Case cases[] = {
        {12, "0000", "0012"},
        {12345, "0000", "12345"},
        {QStringLiteral("12"), "0000", "0012"},
        {QStringLiteral("x1"), "0000", "x1"},
        {1234.5, "###,###,##0.00", "1.234,50"},
        {0.5, "#,##0.00", "0,50"},
        {0.5, "#.00", ",50"},
        {1.5, "0.##", "1,5"},
        {2.0, "0.##", "2"},
        {QVariant::fromValue(Currency::fromUnits(10050)), "0.00", "1,01"},
        {0.215, "0.00%", "21,50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected)) << c.pattern;
}

TEST(Numbers, PlainTextOfValues)
{
    EXPECT_EQ(CStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(CStr(QVariant::fromValue(Currency::fromUnits(12345000))), QStringLiteral("1234,5"));
    EXPECT_EQ(CStr(QVariant::fromValue(Currency::fromUnits(-5))), QStringLiteral("-0,0005"));
    EXPECT_EQ(CStr(QVariant::fromValue(Currency(7))), QStringLiteral("7"));
    EXPECT_EQ(CStr(42), QStringLiteral("42"));
    EXPECT_EQ(CStr(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(CStr(QDate(2024, 3, 9)), QStringLiteral("09/03/2024"));
    EXPECT_EQ(CStr(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 0))), QStringLiteral("09/03/2024 14:05:00"));
    EXPECT_EQ(CStr(true), QStringLiteral("1"));
    EXPECT_EQ(CStr(QVariant()), QString());
}

TEST(Numbers, Dates)
{
    EXPECT_EQ(toYmd(QDate(2024, 2, 29)), QStringLiteral("20240229"));
    EXPECT_EQ(fromYmd(QStringLiteral("20240229")), QDate(2024, 2, 29));
    EXPECT_FALSE(fromYmd(QStringLiteral("20230229")).isValid());
    EXPECT_FALSE(fromYmd(QStringLiteral("2024-02-29")).isValid());
    EXPECT_EQ(formatDate(QDate(2024, 1, 5)), QStringLiteral("05/01/2024"));
    EXPECT_EQ(formatDate(QDate(1999, 12, 31)), QStringLiteral("31/12/1999"));
    EXPECT_EQ(formatDate(QDate(1, 2, 3)), QStringLiteral("03/02/0001"));
    EXPECT_EQ(formatDate(QDate()), QString());

    QDate d;
    ASSERT_TRUE(parseDate(QStringLiteral("5/1/2024"), &d));
    EXPECT_EQ(d, QDate(2024, 1, 5));
    ASSERT_TRUE(parseDate(QStringLiteral("31-12-99"), &d));
    EXPECT_EQ(d, QDate(1999, 12, 31));
    EXPECT_FALSE(parseDate(QStringLiteral("31/02/2024"), &d));
    EXPECT_FALSE(parseDate(QStringLiteral("2024/01/05"), &d));

    EXPECT_EQ(dayZero(), QDate(1899, 12, 30));
    EXPECT_DOUBLE_EQ(toSerialDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_DOUBLE_EQ(toSerialDate(QDate(2024, 1, 1)), 45292.0);
    EXPECT_DOUBLE_EQ(toSerialDate(QDateTime(QDate(2024, 1, 1), QTime(18, 0))), 45292.75);
    EXPECT_EQ(fromSerialDate(45292.75), QDateTime(QDate(2024, 1, 1), QTime(18, 0)));
    // Before day zero the fraction is still the time of day.
    EXPECT_EQ(fromSerialDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(toSerialDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(NumberTexts, UngroupedNumbersWithDecimalsShowGrouped)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"10400,00", "10.400,00"}, {"150,5", "150,50"},       {"-1234567,891", "-1.234.567,891"},
        {"0,5", "0,50"},           {"999,00", "999,00"},       {"10.400,00", "10.400,00"},
        {"2420", "2420"},          {"0001-00001234", "0001-00001234"}, {"abc", "abc"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(groupedNumberText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}
