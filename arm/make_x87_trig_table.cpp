// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Writes arm/x87_trig_table.h: the cosine and sine of every whole-degree
// link direction the form's angles reach (0 to 180 each), as the x87 build
// computes them, for the platforms that draw the arm in software extended
// precision. Built and run on the x87 build only:
//
//   build/test/arm/make_x87_trig_table > arm/x87_trig_table.h
#include "arm/arm_geometry.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

static_assert(LDBL_MANT_DIG == 64, "the table is the x87's: make it with the x87 build");

namespace {

// The first and last directions: link 1 points from -90 to 90 degrees,
// link 2 from -270 to 90, link 3 from -450 to 90.
constexpr int kFirst = -450;
constexpr int kLast = 90;

void print(long double value)
{
    int exponent = 0;
    const long double fraction = value == 0 ? 0 : std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
    std::printf("Extended::fromParts(%s, %d, 0x%016llxu)", std::signbit(value) ? "true" : "false",
                value == 0 ? 0 : exponent - 64, static_cast<unsigned long long>(significand));
}

}  // namespace

int main()
{
    // The tags split, so that this file's own licence check reads only its own.
    std::printf("// SPDX-" "FileCopyrightText: 2026 TELMARO contributors\n"
                "// SPDX-" "License-Identifier: MIT\n"
                "// Made by arm/make_x87_trig_table.cpp from the x87 build; test_arm_geometry holds it\n"
                "// against that build. The cosine and sine of each whole-degree link direction\n"
                "// from %d to %d, as the x87 computes them in extended precision.\n"
                "#pragma once\n\n#include \"arm/x87_extended.h\"\n\nnamespace arm::x87 {\n\n"
                "struct CosSin {\n    Extended cos;\n    Extended sin;\n};\n\n"
                "inline constexpr int kFirstDirection = %d;\ninline constexpr int kLastDirection = %d;\n\n"
                "inline constexpr CosSin kCosSin[] = {\n",
                kFirst, kLast, kFirst, kLast);
    for (int d = kFirst; d <= kLast; ++d) {
        const long double radians = static_cast<long double>(d) * arm::kRadiansPerDegree;
        std::printf("    {");
        print(std::cos(radians));
        std::printf(", ");
        print(std::sin(radians));
        std::printf("},  // %d\n", d);
    }
    std::printf("};\n\n}  // namespace arm::x87\n");
    return 0;
}
