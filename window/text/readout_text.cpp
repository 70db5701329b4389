#include "window/text/readout_text.h"

#include "window/text/decimal_separator.h"
#include "window/text/fixed_digits.h"

#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 8;

// Rounding is correct except on exact ties, which go to even. A
// binary fraction lies exactly halfway between two hundredths only when it
// ends in .125, .375, .625 or .875; those are spelled out here.
std::string twoDecimals(arm::Real value)
{
    const arm::Real magnitude = std::fabs(value);
    const arm::Real whole = std::floor(magnitude);
    const arm::Real fraction = magnitude - whole;  // exact
    const char *tieDigits = fraction == 0.125L ? "13"
                          : fraction == 0.375L ? "38"
                          : fraction == 0.625L ? "63"
                          : fraction == 0.875L ? "88"
                                               : nullptr;
    if (tieDigits) {
        // Appended piece by piece: GCC 12 at -O3 takes the chain of
        // operator+ for overlapping copies (a false -Wrestrict).
        std::string text = value < 0 ? std::string("-") : std::string();
        text.append(fixedDigits(whole, 0));
        text.push_back('.');
        text.append(tieDigits);
        return text;
    }

    std::string text = fixedDigits(value, 2);
    if (text == "-0.00")
        text.erase(0, 1);
    return text;
}

}  // namespace

QString formatReadout(arm::Real value, const QString &decimalSeparator)
{
    const std::string digits = twoDecimals(value);
    QString text;
    text.reserve(static_cast<qsizetype>(digits.size()) + kWidth);
    if (digits.size() < kWidth)
        text.fill(u' ', static_cast<qsizetype>(kWidth - digits.size()));
    for (const char c : digits) {
        if (c == '.')
            text += decimalSeparator;
        else
            text += QLatin1Char(c);
    }
    return text;
}

TipTexts formatTip(const arm::TipReadout &tip)
{
    const QString separator = systemDecimalSeparator();
    return {formatReadout(tip.X, separator), formatReadout(tip.Z, separator)};
}
