// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/arm_picture_area.h"

#include "window/drawing/arm_drawing.h"

// Lays a named widget over the drawing area that lets mouse events through to the window and takes
// no keyboard focus.
ArmPictureArea::ArmPictureArea(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("ArmPicture"));
    setGeometry(kDrawingArea);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Arm"));
}
