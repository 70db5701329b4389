// Where the picture is, for assistive technology.
#pragma once

#include <QWidget>

/// An image named "Arm" over the drawing area, whose description tells the
/// pose in words. It draws nothing itself: the window paints the picture.
/// The first one made also tells assistive technology that the window is a
/// frame, as a main window is, and the picture an image.
class ArmPictureArea final : public QWidget {
    Q_OBJECT

public:
    explicit ArmPictureArea(QWidget *window);
};
