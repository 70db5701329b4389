// Any finite value in the model's precision: the readout text is at least 8
// wide, has exactly two decimals, never shows "-0.00", and reads back within
// half a hundredth, exact ties going away from zero.
#include "readout_text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    arm::Real value = 0;
    constexpr size_t kBytes = arm::kRealIsExtended ? 10 : sizeof(double);  // the x87 format's significant bytes
    if (size < kBytes)
        return 0;
    std::memcpy(&value, data, kBytes);
    if (!std::isfinite(value))
        return 0;

    const std::string text = formatReadout(value, QStringLiteral(".")).toStdString();
    if (text.size() < 8)
        std::abort();
    const size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point != 3 || text.find('.', point + 1) != std::string::npos)
        std::abort();
    const size_t start = text.find_first_not_of(' ');
    const std::string number = text.substr(start);
    if (number == "-0.00")
        std::abort();
    for (size_t i = start; i < text.size(); ++i)
        if (i != point && !(text[i] >= '0' && text[i] <= '9') && !(i == start && text[i] == '-'))
            std::abort();
    if (start > 0 && text.size() != 8)  // padding only up to the width
        std::abort();

    // Reads back within half a hundredth (plus the rounding of reading it).
    const long double shown = std::strtold(number.c_str(), nullptr);
    const long double error = std::fabs(shown - static_cast<long double>(value));
    const long double slack = std::fabs(shown) * 4 * LDBL_EPSILON;
    if (error > 0.005L + slack)
        std::abort();
    // An exact tie lies 0.005 from both neighbours: it must go away from zero.
    const arm::Real fraction = std::fabs(value) - std::floor(std::fabs(value));
    // (Judged on the digits: a huge value's text need not read back exactly.)
    const char *awayDigits = fraction == 0.125L ? "13" : fraction == 0.375L ? "38" : fraction == 0.625L ? "63" : fraction == 0.875L ? "88" : nullptr;
    if (awayDigits && text.compare(text.size() - 2, 2, awayDigits) != 0)
        std::abort();
    return 0;
}
