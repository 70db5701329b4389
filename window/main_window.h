// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The program's one window: three angle boxes, the X and Z readouts, and the
// picture of the arm to their right.
#pragma once

#include "arm/arm_geometry.h"

#include <QWidget>

#include <optional>

class AngleSpinBox;
class QLabel;
class QLineEdit;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    /// Reads the three angle boxes, shows the tip in the readouts and redraws
    /// the arm. Runs on every change of an angle box.
    void calculate();

    /// The arm as the last recalculation computed it, which every repaint
    /// draws; none before the first recalculation.
    const std::optional<arm::ArmPicture> &picture() const { return picture_; }

    /// Whether Tab from the last angle box and Shift+Tab from the first are
    /// told through tabPastEnd(), for whatever holds the form (a web page)
    /// to move its focus on, instead of going round to the other end. Off:
    /// Tab moves through the angle boxes only.
    void setTabLeavesAtEnds(bool leaves) { tabLeavesAtEnds_ = leaves; }

    /// The focus comes back into the angle boxes from whatever holds the
    /// form, by Tab (forward: into the first) or Shift+Tab (the last), the
    /// box's text selected as Tab selects it, so that a number typed then
    /// replaces it.
    void tabInto(bool forward);

signals:
    /// Tab (forward) or Shift+Tab went past the end of the angle boxes;
    /// the focus stays where it was.
    void tabPastEnd(bool forward);

public slots:
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    /// Sets the start-up pose; runs once, when the window is first shown.
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyFonts();

    // The controls, created from the form file and owned by the window.
    AngleSpinBox *SpinEdit1;
    AngleSpinBox *SpinEdit2;
    AngleSpinBox *SpinEdit3;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *EditX;
    QLineEdit *EditZ;
    QLabel *Label4;
    QLabel *Label5;
    QWidget *pictureArea_;

    std::optional<arm::ArmPicture> picture_;
    bool shown_ = false;
    bool tabLeavesAtEnds_ = false;
};
