// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// An exact decimal reference for the readout text, by integer arithmetic
// alone: a value is m * 2^e with an integer m, so |value| * 100 rounded half
// away from zero is a shift and a compare. Shared by the tests and the fuzzer
// so that neither checks the formatting against a copy of its own rounding.
#pragma once

#include "arm/arm_geometry.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace readout_reference {

__extension__ typedef unsigned __int128 Wide;  // a 64-bit mantissa times 100 fits

/// The readout text of the value ("." as the separator), or nothing for a
/// magnitude of 2^64 or more, beyond this reference's integers; there no
/// value of either precision has a fraction left.
inline std::optional<std::string> text(arm::Real value)
{
    const arm::Real magnitude = std::fabs(value);
    if (!(magnitude < std::ldexp(arm::Real{1}, 64)))
        return std::nullopt;
    // The whole significand as an integer: 64 bits hold double's and the
    // x87's, 113 binary128's (times 100 it still fits in 128).
    constexpr int kBits = std::numeric_limits<arm::Real>::digits > 64 ? std::numeric_limits<arm::Real>::digits : 64;
    int exponent = 0;
    const arm::Real fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, kBits));  // |value| = mantissa * 2^(exponent - kBits)
    const int shift = kBits - exponent;  // at least 0
    Wide hundredths = 0;
    if (shift == 0) {
        hundredths = mantissa * 100;
    } else if (shift < kBits + 8) {  // beyond, |value| < 2^-8: no hundredth to round to
        const Wide scaled = mantissa * 100;
        hundredths = scaled >> shift;
        const Wide remainder = scaled - (hundredths << shift);
        if (remainder >= (static_cast<Wide>(1) << (shift - 1)))
            ++hundredths;
    }
    // Written from the right, then read backwards: no insertions at the
    // front (which GCC 12 at -O3 misreads as overlapping copies).
    std::string reversed;
    const int cents = static_cast<int>(hundredths % 100);
    reversed += static_cast<char>('0' + cents % 10);
    reversed += static_cast<char>('0' + cents / 10);
    reversed += '.';
    Wide whole = hundredths / 100;
    do {
        reversed += static_cast<char>('0' + static_cast<int>(whole % 10));
        whole /= 10;
    } while (whole > 0);
    if (value < 0 && hundredths != 0)
        reversed += '-';
    while (reversed.size() < 8)
        reversed += ' ';
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace readout_reference
