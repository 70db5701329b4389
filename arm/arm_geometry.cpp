// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "arm/arm_geometry.h"

#include <cmath>

namespace arm {

namespace {

// Signed overflow is undefined in C++; unsigned arithmetic wraps, and the
// conversion back to int32_t is modular since C++20.
int32_t wrappingAdd(int32_t x, int32_t y)
{
    return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y));
}

struct Trig {
    Real cosA, sinA, cosB, sinB, cosC, sinC;
};

Trig trigOf(LinkDirections d)
{
    const Real a = static_cast<Real>(d.a) * kRadiansPerDegree;
    const Real b = static_cast<Real>(d.b) * kRadiansPerDegree;
    const Real c = static_cast<Real>(d.c) * kRadiansPerDegree;
    return {std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
}

// The ceiling as an int. On the x87, std::ceil and the conversion to int each
// switch the FPU's rounding mode, which stalls it about as long as a sine
// takes. Below 2^50 the same ceiling comes exactly from rounding to nearest
// (adding and taking away 1.5 * 2^63, from where on the ulp is 1) and one
// step up. In double, std::ceil compiles to a few inline SSE instructions.
int ceilToInt(Real v)
{
    if constexpr (kRealIsExtended) {
        constexpr Real kRoundingMagic = 0x3p62L;
        if (std::fabs(v) < 0x1p50L) {
            Real nearest = (v + kRoundingMagic) - kRoundingMagic;
            if (nearest < v)
                nearest += 1;
            return static_cast<int>(static_cast<double>(nearest));  // exact, and converted off the x87
        }
    }
    return static_cast<int>(std::ceil(v));
}

}  // namespace

// Defined before its use below, so that the picture has it inlined.
PixelPoint toPixel(double x, double z)
{
    // The sum and the difference in the model's precision, then rounded up.
    return {ceilToInt(static_cast<Real>(picture::kOrigin.x) + x), ceilToInt(static_cast<Real>(picture::kOrigin.y) - z)};
}

LinkDirections computeLinkDirections(JointAngles angles)
{
    LinkDirections d;
    d.a = wrappingAdd(angles.A, -90);
    d.b = wrappingAdd(wrappingAdd(angles.B, -180), d.a);
    d.c = wrappingAdd(wrappingAdd(angles.C, -180), d.b);
    return d;
}

TipReadout computeTipReadout(JointAngles angles)
{
    using namespace readout;
    const Trig t = trigOf(computeLinkDirections(angles));
    // Summed in this order; another order changes the last bits.
    TipReadout tip;
    tip.X = (kLink1Length * t.cosA + kLink2Length * t.cosB) + kLink3Length * t.cosC;
    tip.Z = ((kLink1Length * t.sinA + kPedestalHeight) + kLink2Length * t.sinB) + kLink3Length * t.sinC;
    return tip;
}

ArmPicture computeArmPicture(JointAngles angles)
{
    using namespace picture;
    const Trig t = trigOf(computeLinkDirections(angles));
    // Each point is stored as double, then the next link is added to it in
    // the model's precision.
    const double jointAx = 0.0;
    const double jointAz = 0.0 + static_cast<double>(kPedestalHeight);
    const double jointBx = static_cast<double>(kLink1Length * t.cosA + jointAx);
    const double jointBz = static_cast<double>(kLink1Length * t.sinA + jointAz);
    const double jointCx = static_cast<double>(kLink2Length * t.cosB + jointBx);
    const double jointCz = static_cast<double>(kLink2Length * t.sinB + jointBz);
    const double tipX = static_cast<double>(kLink3Length * t.cosC + jointCx);
    const double tipZ = static_cast<double>(kLink3Length * t.sinC + jointCz);
    return {toPixel(0.0, 0.0), toPixel(jointAx, jointAz), toPixel(jointBx, jointBz),
            toPixel(jointCx, jointCz), toPixel(tipX, tipZ)};
}

}  // namespace arm
