// What the X and Z readouts must show for a pose.
#pragma once

#include "arm/arm_geometry.h"

#include <QString>

struct ExpectedReadouts {
    QString x;
    QString z;
};

/// The readout texts of the pose, in the user's notation.
ExpectedReadouts expectedReadouts(arm::JointAngles angles);
