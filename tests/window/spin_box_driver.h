// Driving the window and its angle boxes as a user does: showing and
// activating, arrows, keys, pastes.
#pragma once

#include "angle_spin_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

/// Shows the window and makes it the active one, as start-up does.
[[nodiscard]] inline bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

inline QPoint arrowCentre(AngleSpinBox *box, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box).center();
}

inline void clickArrow(AngleSpinBox *box, QStyle::SubControl arrow)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, arrowCentre(box, arrow));
}

inline void replaceText(AngleSpinBox *box, const QString &typed)
{
    box->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, typed);
}

/// Types each character as a key press carrying it, whatever the key.
inline void typeCharacters(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

inline void paste(QWidget *target, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

/// The box's editor, to set a text the way typing or pasting would leave it.
inline QLineEdit *editorOf(AngleSpinBox *box)
{
    return box->findChild<QLineEdit *>();
}
