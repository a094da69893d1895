// The odds text of a single-precision product is decided from the single's
// own bits; these cases hold it to the rule it replaces: the single's shortest
// text, read back and formatted with the odds mask.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/row_odds_text.h"

using namespace kx;

namespace {

double throughShortestText(float single) {
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, single);
    double value = 0;
    std::from_chars(buf, written.ptr, value);
    return value;
}

// The text must be the one the digits give; the value either the single itself
// or exactly what reading its shortest text gives.
void expectAsThroughText(float single) {
    const double reference = throughShortestText(single);
    const double value = oddsFromSingle(single);
    ASSERT_EQ(rowOddsText(value).toStdString(), rowOddsText(reference).toStdString()) << single;
    ASSERT_TRUE(value == double(single) || value == reference) << single;
}

}  // namespace

TEST(SingleOdds, TextsOfTrickySinglesAreThoseOfTheirDigits) {
    struct Case {
        float single;
        const char* text;  // nullptr: as the digits give it
    };
    const Case cases[] = {
        {2.675f, "      2.68"},           // stored just under the half cent, written as it
        {1.005f, "      1.01"},          {0.005f, "       .01"},         {0.015f, "       .02"},
        {0.5f, "       .50"},            {20000.125f, "  20000.13"},     // a half cent held exactly
        {65536.125f, "  65536.13"},      {131072.015625f, " 131072.02"},  // wider gaps than a cent
        {99999.995f, "  99999.99"},      {1234567.125f, "1234567.10"},   // the digits stop before the half
        {9999999.5f, "10000000.00"},     {1e7f, "10000000.00"},          // too wide for the field
        {12345678.5f, "12345678.00"},    {16777217.0f, "16777216.00"},
        {4.7e9f, "4700000000.00"},       {0x1p17f, nullptr},             // the narrow gap below a power of two
        {0x1p24f, nullptr},              {0x1p39f, nullptr},             {0x1p40f, nullptr},  // beyond: read as text
        {1.45f * 3.2f * 5.1f, nullptr},  {1.5f * 2.1f, nullptr},          {3.0e-7f, nullptr},
        {0.0f, "       .00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.single);
        expectAsThroughText(c.single);
        if (c.text) {
            EXPECT_EQ(rowOddsText(oddsFromSingle(c.single)).toStdString(), c.text);
        }
    }
}

TEST(SingleOdds, NeighboursOfHalfCentsRoundAsTheirDigits) {
    // the singles on both sides of half cents from 1 to beyond ten million,
    // where a gap holds less than, about, and more than a cent
    for (double magnitude = 1; magnitude < 1e10; magnitude *= 10) {
        for (double offset : {0.005, 0.015, 0.125, 0.495, 0.505, 0.995}) {
            float single = float(magnitude + offset);
            for (int step = 0; step < 40; ++step) single = std::nextafter(single, 0.0f);
            for (int step = 0; step < 80; ++step) {
                expectAsThroughText(single);
                single = std::nextafter(single, 1e30f);
            }
        }
    }
}

TEST(SingleOdds, ProductsOfOddsReadAsTheirDigits) {
    // products of up to fourteen odds as the engines multiply them, in single precision
    std::mt19937 random(20);
    std::uniform_int_distribution<int> cents(101, 5000);
    for (int i = 0; i < 40000; ++i) {
        float product = 1;
        for (int k = 0, picks = 1 + i % 14; k < picks; ++k) product *= float(cents(random)) / 100.0f;
        expectAsThroughText(product);
    }
}

// The cents a single's odds text shows, figured from the single's bits, are
// those of its text read back and rounded: on every kind of single (gaps
// narrower and wider than a cent, whole singles, ties between tenths,
// half cents within a gap) and on singles spread over the whole range.
TEST(SingleOdds, RoundedSinglesAreTheCentsOfTheirTexts) {
    const auto expectAsText = [](float single) {
        const double rounded = roundedSingleOdds(single), reference = roundedRowOdds(oddsFromSingle(single));
        ASSERT_TRUE(rounded == reference || (std::isnan(rounded) && std::isnan(reference)))
            << single << ": " << rounded << " against " << reference;
    };
    const float cases[] = {0.0f,          -1.5f,         1e-9f,         3.0e-7f,       0.005f,        0.015f,
                           1.005f,        2.675f,        4.125f,        99.995f,       20000.125f,    65536.125f,
                           99999.995f,    0x1p17f,       131072.015625f, 131073.0f,    1e6f,          1048576.25f,
                           1234567.125f,  2097152.75f,   9999999.5f,    0x1p23f,       16777215.0f,   0x1p24f,
                           16777218.0f,   123456789.0f,  1e9f,          4.7e9f,        0x1p35f,       0x1p40f,
                           3e38f,         INFINITY,      NAN};
    for (const float single : cases) expectAsText(single);
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (std::uint32_t b = bits(1e-7f); b < bits(1e11f); b += 4099) expectAsText(std::bit_cast<float>(b));
    EXPECT_EQ(roundedSingleOdds(2.675f), 2.68);
    EXPECT_EQ(roundedSingleOdds(131072.015625f), 131072.02);
    EXPECT_EQ(roundedSingleOdds(1234567.125f), 1234567.1);
    EXPECT_EQ(roundedSingleOdds(16777218.0f), 16777218.0);
}
