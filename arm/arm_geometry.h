// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The arm model: three joint angles to the tip readout and to the pixel
// points of the arm's line drawing. Pure functions, no state, no toolkit.
#pragma once

#include <cfloat>
#include <cstdint>

namespace arm {

// The precision of the readout's arithmetic. Straight poses land on exact
// pixels only when radians, sines, cosines, products and sums all share one
// precision; mixing extended sines into double sums (or the reverse) moves
// them a pixel. The drawing is the x87's extended precision everywhere: the
// machine's where it is an x87, the same format in software elsewhere
// (x87_extended.h, with the x87's own sines and cosines, x87_trig_table.h).
#if !defined(ARM_FORCE_DOUBLE) && LDBL_MANT_DIG == 64
using Real = long double;  // x87 80-bit extended
inline constexpr bool kRealIsExtended = true;
inline constexpr Real kRadiansPerDegree = 0.017453292519943295769L;
#else
using Real = double;
inline constexpr bool kRealIsExtended = false;
inline constexpr Real kRadiansPerDegree = 0.017453292519943295769;
#endif

/// Joint angles in whole degrees as the user set them; any value is used unchanged.
struct JointAngles {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
};

/// Absolute directions of links 1, 2, 3 in degrees, counter-clockwise from +X.
struct LinkDirections {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

/// Tip position in readout units (pedestal 30, links 40, 40, 20).
struct TipReadout {
    Real X = 0;
    Real Z = 0;
};

/// A point on the window's client area: origin top-left, y growing downward.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint &, const PixelPoint &) = default;
};

/// The five points of the drawing, from the pedestal's foot to the tip.
struct ArmPicture {
    PixelPoint foot;    // lower end of the pedestal
    PixelPoint jointA;  // top of the pedestal
    PixelPoint jointB;  // end of link 1
    PixelPoint jointC;  // end of link 2
    PixelPoint tip;     // end of link 3
    friend bool operator==(const ArmPicture &, const ArmPicture &) = default;
};

/// Proportions of the model that gives the numbers.
namespace readout {
inline constexpr Real kPedestalHeight = 30;
inline constexpr Real kLink1Length = 40;
inline constexpr Real kLink2Length = 40;
inline constexpr Real kLink3Length = 20;
}  // namespace readout

/// Proportions of the model that gives the drawing, in pixels. It is not a
/// scaled copy of the readout model.
namespace picture {
inline constexpr Real kPedestalHeight = 60;
inline constexpr Real kLink1Length = 60;
inline constexpr Real kLink2Length = 60;
inline constexpr Real kLink3Length = 40;
inline constexpr Real kReach = kLink1Length + kLink2Length + kLink3Length;
/// Where the pedestal's foot stands on the client area.
inline constexpr PixelPoint kOrigin{300, 350};
}  // namespace picture

/// Directions of the three links; the sums wrap in 32-bit two's complement.
LinkDirections computeLinkDirections(JointAngles angles);

/// The tip in readout units.
TipReadout computeTipReadout(JointAngles angles);

/// The pedestal and the three links in window pixels.
ArmPicture computeArmPicture(JointAngles angles);

/// Maps a picture-model point (x right, z up, foot at 0, 0) to a pixel,
/// rounding each coordinate up.
PixelPoint toPixel(double x, double z);

}  // namespace arm
