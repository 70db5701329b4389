// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "arm/arm_geometry.h"

#include "arm/x87_extended.h"
#include "arm/x87_trig_table.h"

#include <cmath>
#include <type_traits>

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

// The drawing's arithmetic, in the x87's extended precision everywhere, so
// that every platform draws the same pixels: the x87's own where it has
// one, the same format in software (x87_extended.h) where it has not; and
// past the x87's table on those (angles the form cannot set), the
// machine's own double, which may draw a pixel off the x87's.
struct HardwareExtended {
    using Number = Real;
    static Number of(double v) { return static_cast<Number>(v); }
    static double toDouble(Number v) { return static_cast<double>(v); }
    static int ceil(Number v) { return ceilToInt(v); }
};

struct SoftwareExtended {
    using Number = Extended;
    static Number of(double v) { return Extended::fromDouble(v); }
    static double toDouble(Number v) { return v.toDouble(); }
    static int ceil(Number v) { return v.ceilToInt(); }
};

struct MachineDouble {
    using Number = double;
    static Number of(double v) { return v; }
    static double toDouble(Number v) { return v; }
    static int ceil(Number v) { return static_cast<int>(std::ceil(v)); }
};

using Drawing = std::conditional_t<kRealIsExtended, HardwareExtended, SoftwareExtended>;

template <typename Numbers>
struct TrigIn {
    typename Numbers::Number cosA, sinA, cosB, sinB, cosC, sinC;
};

bool inTable(int32_t degrees)
{
    return degrees >= x87::kFirstDirection && degrees <= x87::kLastDirection;
}

// A direction's cosine and sine as the x87 gives them under Linux: from
// its own table of the directions the form's angles reach, on every
// platform (Windows' C library computes the last bits otherwise); past
// them, in the numbers' own precision (the software format is asked only
// within the table).
template <typename Numbers>
void cosSinOf(int32_t degrees, typename Numbers::Number &cos, typename Numbers::Number &sin)
{
    using Number = typename Numbers::Number;
    if (!std::is_same_v<Numbers, MachineDouble> && inTable(degrees)) {
        const x87::CosSin &entry = x87::kCosSin[degrees - x87::kFirstDirection];
        if constexpr (std::is_same_v<Number, Extended>) {
            cos = entry.cos;
            sin = entry.sin;
        } else {
            const auto exact = [](Extended e) {
                const Number magnitude = std::ldexp(static_cast<Number>(e.significand()), e.exponent());
                return e.negative() ? -magnitude : magnitude;
            };
            cos = exact(entry.cos);
            sin = exact(entry.sin);
        }
        return;
    }
    if constexpr (!std::is_same_v<Number, Extended>) {
        const Number radians = static_cast<Number>(degrees) * static_cast<Number>(kRadiansPerDegree);
        cos = std::cos(radians);
        sin = std::sin(radians);
    }
}

template <typename Numbers>
PixelPoint pointWith(double x, double z)
{
    // The sum and the difference in the drawing's precision, then rounded up.
    return {Numbers::ceil(Numbers::of(picture::kOrigin.x) + Numbers::of(x)),
            Numbers::ceil(Numbers::of(picture::kOrigin.y) - Numbers::of(z))};
}

template <typename Numbers>
ArmPicture pictureWith(LinkDirections d)
{
    using namespace picture;
    TrigIn<Numbers> t;
    cosSinOf<Numbers>(d.a, t.cosA, t.sinA);
    cosSinOf<Numbers>(d.b, t.cosB, t.sinB);
    cosSinOf<Numbers>(d.c, t.cosC, t.sinC);
    // Each point is stored as double, then the next link is added to it in
    // the drawing's precision.
    const auto link = [](Real length, typename Numbers::Number cosOrSin, double from) {
        return Numbers::toDouble(Numbers::of(static_cast<double>(length)) * cosOrSin + Numbers::of(from));
    };
    const double jointAx = 0.0;
    const double jointAz = 0.0 + static_cast<double>(kPedestalHeight);
    const double jointBx = link(kLink1Length, t.cosA, jointAx);
    const double jointBz = link(kLink1Length, t.sinA, jointAz);
    const double jointCx = link(kLink2Length, t.cosB, jointBx);
    const double jointCz = link(kLink2Length, t.sinB, jointBz);
    const double tipX = link(kLink3Length, t.cosC, jointCx);
    const double tipZ = link(kLink3Length, t.sinC, jointCz);
    // The pedestal stands still: its two points once.
    static const PixelPoint foot = pointWith<Numbers>(0.0, 0.0);
    static const PixelPoint jointA = pointWith<Numbers>(jointAx, jointAz);
    return {foot, jointA, pointWith<Numbers>(jointBx, jointBz), pointWith<Numbers>(jointCx, jointCz),
            pointWith<Numbers>(tipX, tipZ)};
}

}  // namespace

PixelPoint toPixel(double x, double z)
{
    return pointWith<Drawing>(x, z);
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
    const LinkDirections d = computeLinkDirections(angles);
    if constexpr (!kRealIsExtended) {
        if (!inTable(d.a) || !inTable(d.b) || !inTable(d.c))
            return pictureWith<MachineDouble>(d);
    }
    return pictureWith<Drawing>(d);
}

}  // namespace arm
