// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Any three 32-bit angles: no undefined behaviour, the pedestal stands where
// it always stands, and every point lies within the arm's reach.
#include "arm/arm_geometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void within(arm::PixelPoint p, arm::PixelPoint centre, double reach)
{
    // Rounding each coordinate up moves a point by less than one pixel each way.
    if (std::hypot(p.x - centre.x, p.y - centre.y) > reach + std::sqrt(2.0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 12)
        return 0;
    arm::JointAngles angles;
    std::memcpy(&angles.A, data, 4);
    std::memcpy(&angles.B, data + 4, 4);
    std::memcpy(&angles.C, data + 8, 4);

    const arm::ArmPicture p = arm::computeArmPicture(angles);
    if (!(p.foot == arm::PixelPoint{300, 350}) || !(p.jointA == arm::PixelPoint{300, 290}))
        std::abort();
    within(p.jointB, p.jointA, 60);
    within(p.jointC, p.jointA, 120);
    within(p.tip, p.jointA, 160);
    within(p.jointC, p.jointB, 60);
    within(p.tip, p.jointC, 40);

    const arm::TipReadout tip = arm::computeTipReadout(angles);
    if (!(std::hypot(static_cast<double>(tip.X), static_cast<double>(tip.Z) - 30) <= 100 + 1e-9))
        std::abort();
    return 0;
}
