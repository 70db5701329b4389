// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/reader_requests.h"

#include <QCoreApplication>
#include <QKeyEvent>

// Turns a screen reader's focus, key and value requests into focus changes, key events and value
// writes on the widget behind a part. A part with no widget, or one whose policy is NoFocus, is
// passed over here.
void focusInForm(MirrorPart &part)
{
    if (part.widget && part.widget->focusPolicy() != Qt::NoFocus)
        part.widget->setFocus(Qt::OtherFocusReason);
}

bool stepInForm(MirrorPart &part, const emscripten::val &keyEvent)
{
    if (!part.widget || !part.accessible->valueInterface())
        return false;
    const std::string name = keyEvent["key"].as<std::string>();
    const Qt::Key key = name == "ArrowUp" ? Qt::Key_Up : name == "ArrowDown" ? Qt::Key_Down
                      : name == "PageUp" ? Qt::Key_PageUp : name == "PageDown" ? Qt::Key_PageDown : Qt::Key_unknown;
    if (key == Qt::Key_unknown)
        return false;
    part.widget->setFocus(Qt::OtherFocusReason);
    // sendEvent delivers before it returns and takes no ownership, so both events can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(part.widget, &press);
    QCoreApplication::sendEvent(part.widget, &release);
    return true;
}

bool setValueInForm(MirrorPart &part, const std::string &asked)
{
    QAccessibleValueInterface *value = part.accessible->valueInterface();
    // Compared as text: "45" asked of a box at 45 stops here, so an echo of the form's own value
    // sets nothing.
    if (!value || !part.widget || QString::fromStdString(asked) == value->currentValue().toString())
        return false;
    bool number = false;
    const qlonglong wanted = QString::fromStdString(asked).toLongLong(&number);
    // Text that is no whole number, such as "abc", leaves the form's value alone, yet the part is
    // still written again.
    if (number)
        value->setCurrentValue(wanted);
    part.shown.clear();  // written again, as the form has it
    return true;
}
