// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Where the picture is, for assistive technology.
#pragma once

#include <QWidget>

/// An image named "Arm" over the drawing area, whose description tells the
/// pose in words. It draws nothing itself: the window paints the picture.
/// Its role, an image, comes from installAccessibleInterfaces().
class ArmPictureArea final : public QWidget {
    Q_OBJECT

public:
    explicit ArmPictureArea(QWidget *window);
};
