// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/text/readout_text.h"

#include "window/text/decimal_separator.h"
#include <QString>

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

constexpr int kWidth = 8;

// The value to two decimals, exact halves away from zero, no minus on a
// zero. Templated on the model's precision so that only the branch for it is
// built: the browser's C++ library writes no floating value in fixed
// notation.
template <typename Value>
std::string twoDecimals(Value value)
{
    if constexpr (std::is_same_v<Value, double>) {
        // Qt's formatting is exact and takes exact halves away from zero.
        std::string text = QString::number(value, 'f', 2).toStdString();
        if (text == "-0.00")
            text.erase(0, 1);
        return text;
    } else {
        // The standard library's is exact but takes ties to even. A binary
        // fraction lies exactly halfway between two hundredths only when it
        // ends in .125, .375, .625 or .875; those are spelled out here.
        const Value magnitude = std::fabs(value);
        const Value whole = std::floor(magnitude);
        const Value fraction = magnitude - whole;  // exact
        const char *tieDigits = fraction == 0.125L ? "13"
                              : fraction == 0.375L ? "38"
                              : fraction == 0.625L ? "63"
                              : fraction == 0.875L ? "88"
                                                   : nullptr;
        const Value rounded = tieDigits ? whole : value;
        // The buffer grows for the rare huge value: an extended one can have
        // over 4900 integer digits.
        std::string text(64, '\0');
        for (;;) {
            const auto [end, error] =
                std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, tieDigits ? 0 : 2);
            if (error == std::errc()) {
                text.resize(static_cast<size_t>(end - text.data()));
                break;
            }
            text.resize(text.size() * 4);
        }
        if (tieDigits) {
            if (value < 0)
                text.insert(0, 1, '-');
            text.push_back('.');
            text.append(tieDigits);
        } else if (text == "-0.00") {
            text.erase(0, 1);
        }
        return text;
    }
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
