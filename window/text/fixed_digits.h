// Fixed-point digits of a binary value, exactly: the readouts' raw digits.
#pragma once

#include "arm/arm_geometry.h"

#include <string>

/// The exact value rounded to `decimals` places, ties to even, "." as the
/// point, a "-" on any negative value (even one that rounds to zero), never
/// in the C library's locale: what std::to_chars gives with
/// chars_format::fixed. Taken from the standard library where it has that,
/// else from exactFixedDigits.
std::string fixedDigits(arm::Real value, int decimals);

/// The same digits by the program's own integer arithmetic, for standard
/// libraries without a fixed-point to_chars (the browser's, for one).
std::string exactFixedDigits(arm::Real value, int decimals);
