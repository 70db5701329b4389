// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/let_go_on_leave.h"

#include "web/dom.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

using emscripten::val;

namespace {

// The step key held down in the page, if one is: its release is the one to
// tell. (A release told for a key that is not held would reach the box's
// line edit, which asks for the on-screen keyboard and so takes the focus
// back from wherever the visitor has gone.)
std::optional<Qt::Key> heldStepKey;

std::optional<Qt::Key> stepKeyOf(const val &event)
{
    const std::string key = event["key"].as<std::string>();
    if (key == "ArrowUp")
        return Qt::Key_Up;
    if (key == "ArrowDown")
        return Qt::Key_Down;
    if (key == "PageUp")
        return Qt::Key_PageUp;
    if (key == "PageDown")
        return Qt::Key_PageDown;
    return std::nullopt;
}

void onKeyDown(val event)
{
    if (const std::optional<Qt::Key> key = stepKeyOf(event); key && !event["repeat"].as<bool>())
        heldStepKey = key;
}

void onKeyUp(val event)
{
    if (stepKeyOf(event) == heldStepKey)
        heldStepKey.reset();
}

// A spin box's arrow, held, repeats until its release, and so does its step
// key: a visitor who switches tabs while holding one lets go in the other
// tab, and the page, never told, would step on to the end of the range.
// The mouse's release is told to Qt as the platform would tell it, so that
// Qt's own idea of the held buttons ends too.
void onPageLeft(val event)
{
    if (event["type"].as<std::string>() == "visibilitychange" &&
        dom::document()["visibilityState"].as<std::string>() != "hidden")
        return;
    Qt::MouseButtons held = QGuiApplication::mouseButtons();
    const QPoint global = QCursor::pos();
    if (QWindow *window = held == Qt::NoButton ? nullptr : QGuiApplication::focusWindow()) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & button) {
                held &= ~button;
                QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                    window, QPointF(window->mapFromGlobal(global)), QPointF(global), held, button,
                    QEvent::MouseButtonRelease);
            }
    }
    if (heldStepKey) {
        if (auto *box = qobject_cast<QAbstractSpinBox *>(QApplication::focusWidget())) {
            QKeyEvent release(QEvent::KeyRelease, *heldStepKey, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &release);
        }
        heldStepKey.reset();
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_let_go)
{
    emscripten::function("telmaroStepKeyDown", &onKeyDown);
    emscripten::function("telmaroStepKeyUp", &onKeyUp);
    emscripten::function("telmaroPageLeft", &onPageLeft);
}

void letGoWhenPageIsLeft()
{
    using dom::Listener;
    static const Listener down(dom::document(), "keydown", "telmaroStepKeyDown", Listener::Phase::capture);
    static const Listener up(dom::document(), "keyup", "telmaroStepKeyUp", Listener::Phase::capture);
    static const Listener blur(val::global("window"), "blur", "telmaroPageLeft");
    static const Listener hidden(dom::document(), "visibilitychange", "telmaroPageLeft");
}
