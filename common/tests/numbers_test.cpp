#include <gtest/gtest.h>

#include "common/numbers.h"

using namespace kx;

struct ValCase {
    const char* text;
    double value;
};

TEST(Val, ReadsTheNumberATextBeginsWith) {
    const ValCase cases[] = {
        {"2000", 2000},   {" 1.45", 1.45}, {"12abc", 12},   {"abc", 0},      {"", 0},
        {"1 2", 12},      {"-3.5", -3.5},  {".5", 0.5},     {"1,5", 1},      {"1e", 1},
        {"04711", 4711},  {"3.20 ", 3.2},  {"+7", 7},       {"1.2.3", 1.2},  {"- 4", -4},
        {"\t2\n5", 25},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, AnExponentAndACarriageReturnEndTheNumber) {
    const ValCase cases[] = {
        {"2e1", 2},   {"1e3", 1},     {"1.5E2", 1.5}, {"3d2", 3},     {"1e-400", 1},
        {"12\r5", 12}, {"\r7", 0},     {"4 \r\n1", 4}, {"-2e+1", -2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, ReportsOverflowApart) {
    EXPECT_FALSE(ValChecked(QString(400, u'9')).has_value());
    EXPECT_EQ(ValChecked(QStringLiteral("0.") + QString(400, u'0') + u'1').value(), 0.0);
    EXPECT_EQ(ValChecked(QStringLiteral("-0.") + QString(400, u'0') + u'1').value(), 0.0);
}

TEST(IsNumber, WholeTextMustBeOneNumber) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"2000", true}, {" 12.5 ", true}, {"-0", true},  {"+.5", true},  {"7.", true},
        {"", false},    {"12abc", false}, {"1,5", false}, {".", false},  {"1e", false},
        {"1e3", false}, {"1e5", false},   {"2E-1", false}, {"12\r", false}, {"1.2.3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(SignForm, BlankBeforeNonNegative) {
    EXPECT_EQ(SignForm(5), QStringLiteral(" 5"));
    EXPECT_EQ(SignForm(0), QStringLiteral(" 0"));
    EXPECT_EQ(SignForm(-3), QStringLiteral("-3"));
}

TEST(Shortest, FewestSignificantDigitsThatReadBack) {
    const struct {
        float value;
        const char* expected;
    } singles[] = {
        {2000.0f, "2000"},           {1.1f, "1.1"},
        {3.2f, "3.2"},               {0.0f, "0"},
        {-0.0f, "0"},                {1e7f, "10000000"},
        {16777216.0f, "16777216"},   {16777218.0f, "16777218"},
        {123456792.0f, "123456790"}, {1e20f, "100000000000000000000"},
        {-2.5e9f, "-2500000000"},    {0.001f, "0.001"},
        {1.5e-7f, "0.00000015"},     {4.64f, "4.64"},
    };
    for (const auto& c : singles) {
        EXPECT_EQ(Shortest(c.value), QString::fromLatin1(c.expected)) << c.expected;
        EXPECT_EQ(float(Val(Shortest(c.value))), c.value) << c.expected;
    }
    EXPECT_EQ(Shortest(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(Shortest(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(Shortest(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(Shortest(123456792.0), QStringLiteral("123456792"));
}

struct FormatCase {
    double value;
    const char* mask;
    const char* expected;
};

TEST(Format, MasksRoundHalfAwayFromZeroOnTheShortestText) {
    SetGroupSeparator(u' ');
    const FormatCase cases[] = {
        {1.45, "0.00", "1.45"},          {0, "0.00", "0.00"},           {2, "0.00", "2.00"},
        {0.125, "0.00", "0.13"},         {2.675, "0.00", "2.68"},       {-2.675, "0.00", "-2.68"},
        {-0.001, "0.00", "0.00"},        {9.995, "0.00", "10.00"},      {7, "000", "007"},
        {1234, "000", "1234"},           {0.5, "##.00", ".50"},         {12.345, "##.00", "12.35"},
        {123456.785, "######.00", "123456.79"}, {0.42, "######.00", ".42"}, {3.14159, "###0.00", "3.14"},
        {0.004, "###0.00", "0.00"},      {1.2345, "#0.000", "1.235"},   {200000, "####,000", "200 000"},
        {2000, "####,000", "2 000"},     {5, "####,000", "005"},        {1234567, "####,000", "1 234 567"},
        {42.5, "##0", "43"},             {43.5, "##0", "44"},           {0.4, "##0", "0"},
        {12, "####", "12"},              {0, "####", ""},               {12.5, "0.0#", "12.5"},
        {12.25, "0.0#", "12.25"},        {12, "0.0#", "12.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " " << c.mask;
}

TEST(Format, SingleUsesItsFloatForm) {
    // 2.675f is 2.67499995...; its shortest text 2.675 rounds up
    EXPECT_EQ(Format(2.675f, u"0.00"), QStringLiteral("2.68"));
    EXPECT_EQ(Format(1.005f, u"0.00"), QStringLiteral("1.01"));
    EXPECT_EQ(Format(1.45f * 3.2f, u"######.00"), QStringLiteral("4.64"));
    // a row odds above 16 777 216 shows the digits that tell the single apart
    EXPECT_EQ(Format(123456792.0f, u"######.00"), QStringLiteral("123456790.00"));
}

TEST(Rounding, BankersOnlyWhereAsked) {
    EXPECT_EQ(RoundBankers(2.5), 2);
    EXPECT_EQ(RoundBankers(3.5), 4);
    EXPECT_EQ(RoundBankers(-2.5), -2);
    EXPECT_DOUBLE_EQ(RoundHalfAway(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(RoundHalfAway(1.005, 2), 1.01);
}
