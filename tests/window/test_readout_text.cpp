// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/text/readout_text.h"

#include "tests/support/readout_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the readout's number format: two decimals, padded on the left to eight characters. A
// table fixes the chosen edge cases, two tests cover other separators and huge values, and the
// last compares a million generated values with readout_reference.
struct FormatCase {
    arm::Real value;
    const char *text;
};

class FormatReadoutTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatReadoutTest, ShowsTwoDecimalsInEightCharacters)
{
    EXPECT_EQ(formatReadout(GetParam().value, QStringLiteral(".")).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatReadoutTest, testing::Values(
    FormatCase{78.2246, "   78.22"},
    FormatCase{56.4508, "   56.45"},
    FormatCase{100, "  100.00"},
    FormatCase{-26.5685, "  -26.57"},
    FormatCase{-10, "  -10.00"},
    FormatCase{0, "    0.00"},
    // Rounds to zero: no minus sign.
    FormatCase{-0.004, "    0.00"},
    FormatCase{-3.7e-15, "    0.00"},
    FormatCase{-0.0, "    0.00"},
    FormatCase{-0.005000001, "   -0.01"},
    // Exact binary ties go away from zero; 2.675 lies below its tie in binary.
    FormatCase{0.125, "    0.13"},
    FormatCase{-0.125, "   -0.13"},
    FormatCase{0.375, "    0.38"},
    FormatCase{2.625, "    2.63"},
    FormatCase{-7.875, "   -7.88"},
    FormatCase{2.675, "    2.67"},
    FormatCase{99.995, "  100.00"},  // just above its tie in binary
    FormatCase{99999.994, "99999.99"},
    // Wider than eight: never cut.
    FormatCase{-99999.996, "-100000.00"},
    FormatCase{1e12, "1000000000000.00"},
    FormatCase{-1234567.125, "-1234567.13"}));

TEST(FormatReadout, PutsTheGivenSeparatorInPlaceOfThePoint)
{
    EXPECT_EQ(formatReadout(78.2246, QStringLiteral(",")), QStringLiteral("   78,22"));
    EXPECT_EQ(formatReadout(-0.125, QStringLiteral(",")), QStringLiteral("   -0,13"));
    // A separator outside Latin-1 still counts as one character of the width.
    EXPECT_EQ(formatReadout(5, QString(QChar(0x066B))), QStringLiteral("    5") + QChar(0x066B) + QStringLiteral("00"));
}

TEST(FormatReadout, HugeValuesKeepAllTheirDigits)
{
    // A power of two is exact in binary, so each digit is determined. The value is far beyond a
    // 64-bit integer, which rules out formatting by way of one.
    const std::string text = formatReadout(std::ldexp(arm::Real{1}, 1000), QStringLiteral(".")).toStdString();
    EXPECT_EQ(text.size(), 302u + 3u);  // 2^1000 has 302 digits
    EXPECT_EQ(text.substr(0, 6), "107150");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(FormatReadout, MatchesAnExactDecimalReferenceOnAMillionValues)
{
    // The fixed seed repeats the same values on each run, so a mismatch can be reproduced.
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> wide(-1e9, 1e9);
    std::uniform_real_distribution<double> readout(-200, 200);
    std::uniform_int_distribution<int64_t> eighths(-8'000'000, 8'000'000);
    std::uniform_int_distribution<int> exponents(-80, 3);
    int mismatches = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        arm::Real value = 0;
        switch (i % 5) {
        case 0: value = readout(random); break;
        case 1: value = wide(random); break;
        // An odd number of eighths is a tie at two decimals (1/8 is 0.125), an even one is not
        // (2/8 is 0.25). Both are exact in binary.
        case 2: value = static_cast<arm::Real>(eighths(random)) / 8; break;  // ties and whole hundredths
        case 3: {  // just beside a tie or a rounding boundary
            const arm::Real tie = static_cast<arm::Real>(eighths(random)) / 8;
            // Moves to the very next representable value, up or down by bit 3 of i: down for i =
            // 3, up for i = 8. The ties stay within a million, so the targets of 1e9 lie beyond
            // them on either side.
            value = std::nextafter(tie, (i & 8) ? arm::Real{1e9} : arm::Real{-1e9});
            break;
        }
        // Scales by 2^-80 up to 2^3, so many values round to zero, negative ones among them, which
        // must then lose their minus sign.
        default: value = std::ldexp(readout(random), exponents(random)); break;  // near zero
        }
        const std::string expected = readout_reference::text(value).value();
        const std::string actual = formatReadout(value, QStringLiteral(".")).toStdString();
        // The comparison comes first, so the count rises only on a mismatch. It goes on past ten,
        // where the messages stop, and the check after the loop reports the total.
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << static_cast<double>(value) << ": got \"" << actual << "\", expected \"" << expected << '"';
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
