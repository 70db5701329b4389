// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/text/angle_text.h"

namespace {

// Turns typed text into a signed 32-bit number in one pass: blanks, sign, base prefix, then digits
// up to the end. parseAngleText keeps failure apart from zero; readAngleText folds the two
// together.
int digitValue(QChar ch, int base)
{
    const char16_t c = ch.unicode();
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
    // Letters count only in base 16: "a" gives 10, which base 10 turns into -1.
    return d < base ? d : -1;
}

}  // namespace

std::optional<int32_t> parseAngleText(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A lone sign or prefix, such as "-" or "0x", ends here.
    if (i == n)
        return std::nullopt;

    // The magnitude is checked after every digit, so a megabyte of leading
    // zeros reads fine and no digit run can overflow.
    const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        // The magnitude is at most 2^31 before this step, so times 16 it still fits 64 bits.
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negated while still 64 bits wide, so 2147483648 becomes INT32_MIN without overflow.
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t readAngleText(QStringView text)
{
    return parseAngleText(text).value_or(0);
}
