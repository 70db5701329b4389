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
// one, the same format in software (x87_extended.h) where it has not.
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

using Drawing = std::conditional_t<kRealIsExtended, HardwareExtended, SoftwareExtended>;

struct DrawingTrig {
    Drawing::Number cosA, sinA, cosB, sinB, cosC, sinC;
};

bool inTable(int32_t degrees)
{
    return degrees >= x87::kFirstDirection && degrees <= x87::kLastDirection;
}

// A direction's cosine and sine as the x87 gives them under Linux: from
// its own table of the directions the form's angles reach, on every
// platform (Windows' C library computes the last bits otherwise); past
// them, on an x87, computed.
template <typename Number>
void cosSinOf(int32_t degrees, Number &cos, Number &sin)
{
    if constexpr (std::is_same_v<Number, Real>) {
        if (inTable(degrees)) {
            const auto exact = [](Extended e) {
                const Real magnitude = std::ldexp(static_cast<Real>(e.significand()), e.exponent());
                return e.negative() ? -magnitude : magnitude;
            };
            const x87::CosSin &entry = x87::kCosSin[degrees - x87::kFirstDirection];
            cos = exact(entry.cos);
            sin = exact(entry.sin);
            return;
        }
        const Real radians = static_cast<Real>(degrees) * kRadiansPerDegree;
        cos = std::cos(radians);
        sin = std::sin(radians);
    } else {
        const x87::CosSin &entry = x87::kCosSin[degrees - x87::kFirstDirection];
        cos = entry.cos;
        sin = entry.sin;
    }
}

DrawingTrig drawingTrigOf(LinkDirections d)
{
    DrawingTrig t;
    cosSinOf(d.a, t.cosA, t.sinA);
    cosSinOf(d.b, t.cosB, t.sinB);
    cosSinOf(d.c, t.cosC, t.sinC);
    return t;
}

// Past the table (angles the form cannot set), the machine's own double
// arithmetic, which may draw a pixel off the x87's.
ArmPicture doublePicture(LinkDirections d)
{
    using namespace picture;
    const auto ceilOf = [](double v) { return static_cast<int>(std::ceil(v)); };
    const auto point = [&](double x, double z) {
        return PixelPoint{ceilOf(static_cast<double>(kOrigin.x) + x), ceilOf(static_cast<double>(kOrigin.y) - z)};
    };
    const double a = static_cast<double>(d.a) * 0.017453292519943295769;
    const double b = static_cast<double>(d.b) * 0.017453292519943295769;
    const double c = static_cast<double>(d.c) * 0.017453292519943295769;
    const double jointAz = 0.0 + static_cast<double>(kPedestalHeight);
    const double jointBx = static_cast<double>(kLink1Length) * std::cos(a) + 0.0;
    const double jointBz = static_cast<double>(kLink1Length) * std::sin(a) + jointAz;
    const double jointCx = static_cast<double>(kLink2Length) * std::cos(b) + jointBx;
    const double jointCz = static_cast<double>(kLink2Length) * std::sin(b) + jointBz;
    const double tipX = static_cast<double>(kLink3Length) * std::cos(c) + jointCx;
    const double tipZ = static_cast<double>(kLink3Length) * std::sin(c) + jointCz;
    return {point(0.0, 0.0), point(0.0, jointAz), point(jointBx, jointBz), point(jointCx, jointCz), point(tipX, tipZ)};
}

}  // namespace

// Defined before its use below, so that the picture has it inlined.
PixelPoint toPixel(double x, double z)
{
    // The sum and the difference in the drawing's precision, then rounded up.
    return {Drawing::ceil(Drawing::of(picture::kOrigin.x) + Drawing::of(x)),
            Drawing::ceil(Drawing::of(picture::kOrigin.y) - Drawing::of(z))};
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
    const LinkDirections directions = computeLinkDirections(angles);
    if constexpr (!kRealIsExtended) {
        if (!inTable(directions.a) || !inTable(directions.b) || !inTable(directions.c))
            return doublePicture(directions);
    }
    const DrawingTrig t = drawingTrigOf(directions);
    // Each point is stored as double, then the next link is added to it in
    // the drawing's precision.
    const auto link = [](Real length, Drawing::Number cosOrSin, double from) {
        return Drawing::toDouble(Drawing::of(static_cast<double>(length)) * cosOrSin + Drawing::of(from));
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
    static const PixelPoint foot = toPixel(0.0, 0.0);
    static const PixelPoint jointA = toPixel(jointAx, jointAz);
    return {foot, jointA, toPixel(jointBx, jointBz), toPixel(jointCx, jointCz), toPixel(tipX, tipZ)};
}

}  // namespace arm
