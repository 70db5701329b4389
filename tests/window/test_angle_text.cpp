// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/text/angle_text.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace {

// Checks how the text of an angle box becomes a 32-bit integer, through a table of texts and one
// test of very long input. Each row runs through both parseAngleText, which gives no value for a
// text it cannot read, and readAngleText, which gives 0 there. A row without a value therefore
// states both results.
struct ParseCase {
    const char16_t *text;
    std::optional<int32_t> value;
};

class ParseAngleTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseAngleTextTest, ReadsAsASigned32BitInteger)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(parseAngleText(text), GetParam().value) << text.toStdString();
    EXPECT_EQ(readAngleText(text), GetParam().value.value_or(0)) << text.toStdString();
}

// The sign counts towards the range: -$80000000 is the lowest 32-bit value, while $80000000 alone
// is one too large and must not wrap to a negative number. That lowest value is written as
// -2147483647 - 1 because 2147483648 does not fit an int. Spaces are accepted before the number
// but not after it.
INSTANTIATE_TEST_SUITE_P(Texts, ParseAngleTextTest, testing::Values(
    ParseCase{u"136", 136},
    ParseCase{u"0", 0},
    ParseCase{u"500", 500},
    ParseCase{u"007", 7},
    ParseCase{u"+12", 12},
    ParseCase{u"-12", -12},
    ParseCase{u"   45", 45},
    ParseCase{u"\t 45", 45},
    // Hexadecimal, as pasted.
    ParseCase{u"$1F", 31},
    ParseCase{u"$1f", 31},
    ParseCase{u"x10", 16},
    ParseCase{u"X10", 16},
    ParseCase{u"0x10", 16},
    ParseCase{u"0XfF", 255},
    ParseCase{u"-$10", -16},
    ParseCase{u" +0x7FFFFFFF", 2147483647},
    ParseCase{u"-$80000000", -2147483647 - 1},
    // The 32-bit limits, and one beyond.
    ParseCase{u"2147483647", 2147483647},
    ParseCase{u"-2147483648", -2147483647 - 1},
    ParseCase{u"2147483648", std::nullopt},
    ParseCase{u"-2147483649", std::nullopt},
    ParseCase{u"$80000000", std::nullopt},
    ParseCase{u"99999999999999999999", std::nullopt},
    // Not a number.
    ParseCase{u"", std::nullopt},
    ParseCase{u"   ", std::nullopt},
    ParseCase{u"-", std::nullopt},
    ParseCase{u"+", std::nullopt},
    ParseCase{u"$", std::nullopt},
    ParseCase{u"0x", std::nullopt},
    ParseCase{u"12.5", std::nullopt},
    ParseCase{u"12,5", std::nullopt},
    ParseCase{u"12 ", std::nullopt},
    ParseCase{u"1 2", std::nullopt},
    ParseCase{u"--1", std::nullopt},
    ParseCase{u"$G", std::nullopt},
    ParseCase{u"1e3", std::nullopt},
    ParseCase{u"abc", std::nullopt},
    ParseCase{u"\u0661\u0662", std::nullopt},  // digits of another script
    ParseCase{u"\uFF11", std::nullopt}));      // a full-width 1

TEST(ParseAngleText, LongRunsOfZerosStillRead)
{
    // The value decides, not the length: a million zeros before 42 change nothing, while the same
    // zeros after a 1 overflow.
    const QString zeros(1'000'000, u'0');
    EXPECT_EQ(parseAngleText(zeros + QStringLiteral("42")), 42);
    EXPECT_EQ(parseAngleText(QStringLiteral("$") + zeros + QStringLiteral("ff")), 255);
    EXPECT_EQ(parseAngleText(QStringLiteral("1") + zeros), std::nullopt);
}

}  // namespace
