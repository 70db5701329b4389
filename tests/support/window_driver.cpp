// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "tests/support/window_driver.h"

#include "window/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyleOptionSpinBox>
#include <QTest>

// Finds a form's controls by object name, works out where they lie, and sends them synthetic
// mouse, key and clipboard input. The point functions measure a shared hidden form, while the
// input functions act on the widget they are given. Both take arrow positions from the same style
// query.
AngleSpinBox *angleBox(const QWidget *form, int n)
{
    return form->findChild<AngleSpinBox *>(QStringLiteral("SpinEdit%1").arg(n));
}

QLineEdit *readoutBox(const QWidget *form, char axis)
{
    return form->findChild<QLineEdit *>(QStringLiteral("Edit") + QLatin1Char(axis));
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QImage shownImage(QWidget *window)
{
    // Handles pending events, paints among them, before the screen is read.
    QCoreApplication::processEvents();
    const QImage shown = window->screen()->grabWindow(window->winId(), 0, 0, window->width(), window->height()).toImage();
    // The browser's platform hands back no window's pixels: there only a
    // fresh rendering can be had, and the native runs see what was painted.
    return shown.isNull() && QGuiApplication::platformName() == QLatin1String("wasm") ? window->grab().toImage() : shown;
}

// Asks the box's style for the arrow's rectangle, using an option filled in by hand. The centre is
// in the box's own coordinates: clickArrow uses it as it is, angleBoxUpArrowPoint maps it to the
// parent.
QPoint arrowCentre(AngleSpinBox *box, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box).center();
}

namespace {

// A form made once and never shown: its controls' places are what matter.
const TForm1 &layoutForm()
{
    // Built on the first call, so a QApplication must already exist; never deleted, so no widget
    // is destroyed after the application at exit.
    static const TForm1 *const form = new TForm1;
    return *form;
}

}  // namespace

QPoint angleBoxTextPoint(int n)
{
    AngleSpinBox *box = angleBox(&layoutForm(), n);
    return box->mapToParent(editorOf(box)->geometry().center());
}

QPoint angleBoxUpArrowPoint(int n)
{
    AngleSpinBox *box = angleBox(&layoutForm(), n);
    return box->mapToParent(arrowCentre(box, QStyle::SC_SpinBoxUp));
}

QRect readoutXRect()
{
    return readoutBox(&layoutForm(), 'X')->geometry();
}

QPoint readoutPoint(int n)
{
    return readoutBox(&layoutForm(), n == 1 ? 'X' : 'Z')->geometry().center();
}

void clickArrow(AngleSpinBox *box, QStyle::SubControl arrow)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, arrowCentre(box, arrow));
}

void replaceText(AngleSpinBox *box, const QString &typed)
{
    // With everything selected, the first typed character replaces the old text; empty input has
    // no character to do that, so Backspace deletes the selection.
    box->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, typed);
}

void typeCharacters(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        // The text alone carries the character, so ones without a key code can be sent too.
        // sendEvent delivers before returning, which lets the events live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void paste(QWidget *target, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

QLineEdit *editorOf(AngleSpinBox *box)
{
    return box->findChild<QLineEdit *>();
}
