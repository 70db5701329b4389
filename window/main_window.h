// The program's one window: three angle boxes, the X and Z readouts, and the
// picture of the arm to their right.
#pragma once

#include "picture_recording.h"
#include "ui_main_window.h"

#include <QWidget>

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    /// Reads the three angle boxes, shows the tip in the readouts and redraws
    /// the arm. Runs on every change of an angle box.
    void calculate();

    /// The picture as the last recalculation drew it, which every repaint
    /// draws again; empty before the first recalculation.
    const PictureRecording &pictureLayer() const { return picture_; }

public slots:
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    /// Sets the start-up pose; runs when the window first becomes active.
    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFonts();
    void fitFrameToOuterSize();

    PictureRecording picture_;
    bool activated_ = false;
};
