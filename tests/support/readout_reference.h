// An exact decimal reference for the readout text, by integer arithmetic
// alone: a value is m * 2^e with an integer m, so |value| * 100 rounded half
// away from zero is a shift and a compare. Shared by the tests and the fuzzer
// so that neither checks the formatting against a copy of its own rounding.
#pragma once

#include "arm/arm_geometry.h"

#include <cmath>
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
    int exponent = 0;
    const arm::Real fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 64));  // |value| = mantissa * 2^(exponent - 64)
    const int shift = 64 - exponent;  // at least 0
    Wide hundredths = 0;
    if (shift == 0) {
        hundredths = mantissa * 100;
    } else if (shift < 100) {
        const Wide scaled = mantissa * 100;
        hundredths = scaled >> shift;
        const Wide remainder = scaled - (hundredths << shift);
        if (remainder >= (static_cast<Wide>(1) << (shift - 1)))
            ++hundredths;
    }
    std::string digits;
    for (Wide whole = hundredths / 100; whole > 0 || digits.empty(); whole /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    const int cents = static_cast<int>(hundredths % 100);
    digits += '.';
    digits += static_cast<char>('0' + cents / 10);
    digits += static_cast<char>('0' + cents % 10);
    if (value < 0 && hundredths != 0)
        digits.insert(0, "-");
    if (digits.size() < 8)
        digits.insert(0, 8 - digits.size(), ' ');
    return digits;
}

}  // namespace readout_reference
