// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the X and Z readouts must show for a pose.
#pragma once

#include "arm/arm_geometry.h"
#include "window/text/readout_text.h"

using ExpectedReadouts = TipTexts;

/// The readout texts of the pose, in the user's notation.
inline ExpectedReadouts expectedReadouts(arm::JointAngles angles)
{
    return formatTip(arm::computeTipReadout(angles));
}
