// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Any finite value in the model's precision: the readout text equals an
// exact integer reference wherever that reference reaches (below 2^64, every
// fraction and tie included); beyond it, where no value has a fraction, the
// text is the whole number's digits and ".00".
#include "window/text/readout_text.h"

#include "tests/support/readout_reference.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    arm::Real value = 0;
    constexpr size_t kBytes = arm::kRealIsExtended ? 10 : sizeof(arm::Real);  // the x87 format's significant bytes
    if (size < kBytes)
        return 0;
    std::memcpy(&value, data, kBytes);
    if (!std::isfinite(value))
        return 0;

    const std::string text = formatReadout(value, QStringLiteral(".")).toStdString();
    if (const std::optional<std::string> expected = readout_reference::text(value)) {
        if (text != *expected)
            std::abort();
        return 0;
    }
    // A whole number: its exact digits, as the library prints them without
    // any rounding, then ".00".
    char buffer[8192];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0Lf", static_cast<long double>(value));
    if (n <= 0 || size_t(n) >= sizeof buffer || text != std::string(buffer, size_t(n)) + ".00")
        std::abort();
    return 0;
}
