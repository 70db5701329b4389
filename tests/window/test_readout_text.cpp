#include "window/text/readout_text.h"

#include "window/text/fixed_digits.h"

#include "tests/support/readout_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if TELMARO_HAVE_FIXED_TO_CHARS
#include <charconv>
#endif

namespace {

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
    const std::string text = formatReadout(std::ldexp(arm::Real{1}, 1000), QStringLiteral(".")).toStdString();
    EXPECT_EQ(text.size(), 302u + 3u);  // 2^1000 has 302 digits
    EXPECT_EQ(text.substr(0, 6), "107150");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(FormatReadout, MatchesAnExactDecimalReferenceOnAMillionValues)
{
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
        case 2: value = static_cast<arm::Real>(eighths(random)) / 8; break;  // ties and whole hundredths
        case 3: {  // just beside a tie or a rounding boundary
            const arm::Real tie = static_cast<arm::Real>(eighths(random)) / 8;
            value = std::nextafter(tie, (i & 8) ? arm::Real{1e9} : arm::Real{-1e9});
            break;
        }
        default: value = std::ldexp(readout(random), exponents(random)); break;  // near zero
        }
        const std::string expected = readout_reference::text(value).value();
        const std::string actual = formatReadout(value, QStringLiteral(".")).toStdString();
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << static_cast<double>(value) << ": got \"" << actual << "\", expected \"" << expected << '"';
    }
    EXPECT_EQ(mismatches, 0);
}

// The program's own digits, for libraries without fixed-point to_chars. Each
// value is a double literal, so the same number in either precision.
struct DigitsCase {
    arm::Real value;
    int decimals;
    const char *text;
};

class ExactFixedDigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(ExactFixedDigitsTest, WritesTheExactValueRoundedTiesToEven)
{
    EXPECT_EQ(exactFixedDigits(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ExactFixedDigitsTest, testing::Values(
    DigitsCase{0, 2, "0.00"},
    DigitsCase{-0.0, 2, "-0.00"},
    DigitsCase{-0.004, 2, "-0.00"},
    DigitsCase{78.2246, 2, "78.22"},
    DigitsCase{-26.5685, 2, "-26.57"},
    DigitsCase{99.995, 2, "100.00"},  // just above its tie in binary
    // Exact ties go to even.
    DigitsCase{0.125, 2, "0.12"},
    DigitsCase{0.375, 2, "0.38"},
    DigitsCase{2.5, 0, "2"},
    DigitsCase{3.5, 0, "4"},
    DigitsCase{-9.5, 0, "-10"},
    // 2^-10 = 0.0009765625: above half, below half, a tie, exact.
    DigitsCase{0.0009765625, 7, "0.0009766"},
    DigitsCase{0.0009765625, 8, "0.00097656"},
    DigitsCase{0.0009765625, 9, "0.000976562"},
    DigitsCase{0.0009765625, 12, "0.000976562500"},
    // The binary value, not the literal: 0.1 is 0.1000000000000000055511...
    DigitsCase{0.1, 20, "0.10000000000000000555"},
    DigitsCase{1180591620717411303424.0, 0, "1180591620717411303424"},  // 2^70
    DigitsCase{1e-300, 2, "0.00"}));

TEST(ExactFixedDigits, SpellsWhatIsNotANumber)
{
    EXPECT_EQ(exactFixedDigits(INFINITY, 2), "inf");
    EXPECT_EQ(exactFixedDigits(-INFINITY, 2), "-inf");
    EXPECT_EQ(exactFixedDigits(NAN, 2), "nan");
}

#if TELMARO_HAVE_FIXED_TO_CHARS
// Where the library has fixed-point to_chars, the two agree everywhere:
// across the whole range, with every bit of the mantissa set at random, at
// every precision a readout could ask for and at enough places to show
// every digit of a small value (up to 1200).
TEST(ExactFixedDigits, AgreesWithTheStandardLibrary)
{
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> exponents(std::numeric_limits<arm::Real>::min_exponent - std::numeric_limits<arm::Real>::digits,
                                                 std::numeric_limits<arm::Real>::max_exponent - 1);
    std::uniform_int_distribution<int> precisions(0, 30);
    std::vector<arm::Real> values = {std::numeric_limits<arm::Real>::max(), std::numeric_limits<arm::Real>::denorm_min(),
                                     std::numeric_limits<arm::Real>::min(), -std::numeric_limits<arm::Real>::max()};
    std::vector<int> exponentsUsed = {std::numeric_limits<arm::Real>::max_exponent, std::numeric_limits<arm::Real>::min_exponent, 0, 0};
    for (int i = 0; i < 20'000; ++i) {
        const int exponent = i % 20 == 0 ? exponents(random) : exponents(random) % 80;  // most near the readouts'
        // A 64-bit integer, rounded to the type's mantissa, scaled to below one.
        const arm::Real mantissa = std::ldexp(static_cast<arm::Real>(random()), -64);
        values.push_back(std::ldexp(i % 2 == 0 ? mantissa : -mantissa, exponent));
        exponentsUsed.push_back(exponent);
    }
    std::string library(8000, '\0');
    int mismatches = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const int allDigits = std::clamp(std::numeric_limits<arm::Real>::digits - exponentsUsed[i], 0, 1200);
        const int decimals = i % 3 == 0 ? 2 : i % 3 == 1 ? precisions(random) : allDigits;
        const auto result = std::to_chars(library.data(), library.data() + library.size(), values[i], std::chars_format::fixed, decimals);
        ASSERT_EQ(result.ec, std::errc());
        const std::string expected(library.data(), result.ptr);
        const std::string actual = exactFixedDigits(values[i], decimals);
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << static_cast<double>(values[i]) << " to " << decimals << " places: got " << actual
                          << ", the library writes " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
