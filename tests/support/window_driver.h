// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Driving the window and its angle boxes as a user does: finding the
// controls, showing and activating, arrows, keys, pastes.
#pragma once

#include "window/angle_spin_box.h"

#include <QLineEdit>
#include <QStyle>

/// Angle box n (1 to 3) of the form, SpinEdit1 to SpinEdit3.
AngleSpinBox *angleBox(const QWidget *form, int n);
/// The readout box EditX or EditZ of the form, by its axis 'X' or 'Z'.
QLineEdit *readoutBox(const QWidget *form, char axis);

/// Shows the window and makes it the active one, as start-up does.
[[nodiscard]] bool showActive(QWidget *window);

/// What the window shows: its pending repaints done, then the pixels its
/// platform holds for it. Not a fresh rendering, as QWidget::grab() would
/// be: that paints everything anew and hides a repaint that left a part
/// out. (In the browser, where Qt hands back no window's pixels, that
/// fresh rendering is all there is.)
QImage shownImage(QWidget *window);

QPoint arrowCentre(AngleSpinBox *box, QStyle::SubControl arrow);

/// Where a user points on the form, in its client area, as the form lays
/// itself out: the middle of angle box n's text, of its up arrow, of the X
/// readout. For the tests that drive the real program from outside.
QPoint angleBoxTextPoint(int n);
QPoint angleBoxUpArrowPoint(int n);
QRect readoutXRect();
/// The middle of readout box n (1 for X, 2 for Z).
QPoint readoutPoint(int n);
void clickArrow(AngleSpinBox *box, QStyle::SubControl arrow);

/// Selects the box's text and types in its place; an empty text empties it.
void replaceText(AngleSpinBox *box, const QString &typed);

/// Types each character as a key press carrying it, whatever the key.
void typeCharacters(QWidget *target, const QString &text);

void paste(QWidget *target, const QString &text);

/// The box's editor, to set a text the way typing or pasting would leave it.
QLineEdit *editorOf(AngleSpinBox *box);
