#include "readout_text.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 8;

// printf in the model's precision; the buffer grows for the rare huge value
// (an extended value can have over 4900 integer digits).
std::string printFixed(const char *format, arm::Real value)
{
    char small[64];
    const int n = std::snprintf(small, sizeof small, format, value);
    if (n >= 0 && n < static_cast<int>(sizeof small))
        return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

constexpr const char *kTwoDecimals = arm::kRealIsExtended ? "%.2Lf" : "%.2f";
constexpr const char *kNoDecimals = arm::kRealIsExtended ? "%.0Lf" : "%.0f";

// printf rounds correctly except on exact ties, which it sends to even. A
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
    if (tieDigits)
        return (value < 0 ? "-" : "") + printFixed(kNoDecimals, whole) + "." + tieDigits;

    std::string text = printFixed(kTwoDecimals, value);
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

QString systemDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}
