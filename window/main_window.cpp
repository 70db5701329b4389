// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/main_window.h"

#include "ui_main_window.h"
#include "window/accessible_interfaces.h"
#include "window/angle_spin_box.h"
#include "window/arm_picture_area.h"
#include "window/caption_font.h"
#include "window/drawing/arm_drawing.h"
#include "window/drawing/painter_surface.h"
#include "window/form_style.h"
#include "window/placement/window_placement.h"
#include "window/text/readout_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr QColor kCaptionColor{128, 0, 128};

// Where the window system draws the outer frame, the window's one place; its
// size is the form's (main_window.ui).
constexpr QPoint kOuterFramePlace{251, 276};

constexpr arm::JointAngles kStartPose{144, 136, 130};

int32_t readAngleBox(const AngleSpinBox &box)
{
    return box.value();
}

}  // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    // The generated form builds the controls and binds their signals by
    // name. Its class is kept out of the header, so that only this file
    // depends on the generated code; the window keeps the controls, and
    // Qt's parent tree owns them. The window's font comes first, so that
    // the controls are made in it, and it is the application's while they
    // are: Qt lays a line edit's text out in the application's font as it
    // makes it, before it takes the widget's, and so loaded the platform's
    // default face, which the window never shows (a tenth of the time the
    // form takes to make, and that face's pages). Menus and other windows
    // keep their own.
    installAccessibleInterfaces();
    setFont(windowFont());
    Ui::TForm1 form;
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(font());
    form.setupUi(this);
    QGuiApplication::setFont(applicationFont);
    SpinEdit1 = form.SpinEdit1;
    SpinEdit2 = form.SpinEdit2;
    SpinEdit3 = form.SpinEdit3;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    EditX = form.EditX;
    EditZ = form.EditZ;
    Label4 = form.Label4;
    Label5 = form.Label5;
    // The readouts share the angle boxes' style, which draws their panels
    // from a cache.
    EditX->setStyle(formStyle());
    EditZ->setStyle(formStyle());
    pictureArea_ = new ArmPictureArea(this);
    // The button face behind everything; the picture paints the drawing area.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    applyFonts();
    new WindowPlacement(this, QRect(kOuterFramePlace, size()));
}

void TForm1::applyFonts()
{
    const QFont captionFont = fittedCaptionFont(font(), {Label1, Label2, Label3, Label4, Label5});
    // Labels on the button-face background draw their text in ButtonText;
    // the boxes draw theirs in Text and keep the style's arrows.
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5}) {
        label->setFont(captionFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kCaptionColor);
        palette.setColor(QPalette::ButtonText, kCaptionColor);
        label->setPalette(palette);
    }
    for (AngleSpinBox *box : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        box->setFont(captionFont);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, kCaptionColor);
        box->setPalette(palette);
    }
}

void TForm1::calculate()
{
    const arm::JointAngles angles{readAngleBox(*SpinEdit1), readAngleBox(*SpinEdit2), readAngleBox(*SpinEdit3)};
    const TipTexts texts = formatTip(arm::computeTipReadout(angles));
    EditX->setText(texts.x);
    EditZ->setText(texts.z);
    pictureArea_->setAccessibleDescription(tr("Angle A %1, angle B %2, angle C %3; the tip at X %4, Z %5")
                                               .arg(angles.A).arg(angles.B).arg(angles.C)
                                               .arg(texts.x.trimmed(), texts.z.trimmed()));

    // The picture is kept rather than left as pixels, so that every repaint
    // draws it again. The first fills the whole drawing area; after that,
    // repainting what the old and the new pose reach drops every trace of
    // the old one, line ends outside the drawing area included.
    const arm::ArmPicture picture = arm::computeArmPicture(angles);
    update(picture_ ? armPictureBounds(*picture_) | armPictureBounds(picture) : armPictureBounds());
    picture_ = picture;
}

void TForm1::SpinEdit1Change()
{
    calculate();
}

void TForm1::SpinEdit2Change()
{
    calculate();
}

void TForm1::SpinEdit3Change()
{
    calculate();
}

void TForm1::FormActivate()
{
    SpinEdit1->setValue(kStartPose.A);
    SpinEdit2->setValue(kStartPose.B);
    SpinEdit3->setValue(kStartPose.C);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The start-up pose comes with the first showing, not with the first
    // activation: a Wayland compositor may never activate a new window, and
    // coming back from another program must not reset what the user set.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

bool TForm1::focusNextPrevChild(bool next)
{
    if (tabLeavesAtEnds_ && focusWidget() == (next ? SpinEdit3 : SpinEdit1)) {
        emit tabPastEnd(next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm1::tabInto(bool forward)
{
    AngleSpinBox *box = forward ? SpinEdit1 : SpinEdit3;
    // A box that has the focus already hears no focus event, which is
    // where Tab's selection is made.
    box->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    box->selectAll();
}

void TForm1::paintEvent(QPaintEvent *)
{
    if (picture_) {
        PainterSurface surface(*this);
        drawArmPicture(surface, *picture_);
    }
}
