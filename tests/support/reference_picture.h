// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The arm as the program's own drawing code paints it, to compare a screen with.
#pragma once

#include "arm/arm_geometry.h"

#include <QImage>

/// An image of the size, filled with the background, with the pose drawn on it.
QImage referencePicture(arm::JointAngles angles, QSize size, QRgb background);

/// Where the two images first differ inside the area, as a sentence; empty
/// when they agree there pixel for pixel.
QString firstDifference(const QImage &shown, const QImage &expected, const QRect &area);
