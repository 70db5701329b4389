// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Any bytes, read as UTF-8 and as Latin-1: the angle reader agrees with a
// second, plainer reading of its rule, and never crashes.
#include "window/text/angle_text.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool isDigitOf(char16_t c, int base)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// Blanks, a sign, a prefix, then digits and nothing else; a number beyond the
// 32-bit range does not read. Overflow is judged here by the count of
// significant digits, not by the running value.
std::optional<int32_t> plainReading(const QString &text)
{
    std::u16string s = text.toStdU16String();
    size_t i = s.find_first_not_of(u" \t");
    if (i == std::u16string::npos)
        return std::nullopt;
    s.erase(0, i);
    bool negative = false;
    if (!s.empty() && (s[0] == u'+' || s[0] == u'-')) {
        negative = s[0] == u'-';
        s.erase(0, 1);
    }
    int base = 10;
    if (s.starts_with(u"$") || s.starts_with(u"x") || s.starts_with(u"X")) {
        base = 16;
        s.erase(0, 1);
    } else if (s.starts_with(u"0x") || s.starts_with(u"0X")) {
        base = 16;
        s.erase(0, 2);
    }
    if (s.empty())
        return std::nullopt;
    for (char16_t c : s)
        if (!isDigitOf(c, base))
            return std::nullopt;
    const size_t first = s.find_first_not_of(u'0');
    const std::u16string significant = first == std::u16string::npos ? std::u16string() : s.substr(first);
    if (significant.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    const std::string ascii(significant.begin(), significant.end());
    const long long magnitude = ascii.empty() ? 0 : std::strtoll(ascii.c_str(), nullptr, base);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

void check(const QString &text)
{
    const std::optional<int32_t> parsed = parseAngleText(text);
    if (parsed != plainReading(text))
        std::abort();
    if (readAngleText(text) != parsed.value_or(0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *chars = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    check(QString::fromUtf8(chars, length));
    check(QString::fromLatin1(chars, length));
    return 0;
}
