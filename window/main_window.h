// The program's one window: three angle boxes, the X and Z readouts, and the
// picture of the arm to their right.
#pragma once

#include "ui_main_window.h"

#include <QPicture>
#include <QWidget>

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    /// Reads the three angle boxes, shows the tip in the readouts and redraws
    /// the arm. Runs on every change of an angle box.
    void calculate();

    /// The picture as the last recalculation drew it, recorded so that every
    /// repaint draws it again, at the screen's resolution; null before the
    /// first recalculation.
    const QPicture &pictureLayer() const { return picture_; }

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

    QPicture picture_;
    bool activated_ = false;
};
