// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Drawing the arm picture: the drawing area, the colours, the pen, the order.
#pragma once

#include "arm/arm_geometry.h"
#include "window/drawing/drawing_surface.h"

#include <QColor>
#include <QRect>

/// The part of the client area that each repaint clears to white: left 85, top 10,
/// right 600 and bottom 400, the right and bottom edges excluded.
inline constexpr QRect kDrawingArea{QPoint(85, 10), QPoint(599, 399)};

inline constexpr int kArmPenWidth = 3;
inline constexpr QColor kPedestalColor{0, 0, 0};
inline constexpr QColor kLink1Color{255, 0, 0};
inline constexpr QColor kLink2Color{0, 0, 255};
inline constexpr QColor kLink3Color{0, 128, 0};

/// Everything drawArmPicture can touch: the drawing area and, since lines are
/// not clipped to it, every point the arm reaches from the top of the
/// pedestal, widened by the pen.
QRect armPictureBounds();

/// Everything drawArmPicture draws of this picture's lines: their ends'
/// bounds, widened by the pen. Between two poses only what either reaches
/// changes, the rest of the drawing area staying white.
QRect armPictureBounds(const arm::ArmPicture &picture);

/// Clears the drawing area, then draws the pedestal and the three links.
void drawArmPicture(DrawingSurface &surface, const arm::ArmPicture &picture);
