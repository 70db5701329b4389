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

#include <string>

using emscripten::val;

namespace {

// A spin box's arrow, held, repeats until its release: a visitor who
// switches tabs while holding it lets go in the other tab, and the page,
// never told, would step on to the end of the range. The release is told
// to Qt as the platform would tell it, so that Qt's own idea of the held
// buttons ends too.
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
    // A spin box stepping on a held key stops at a key's release.
    if (auto *box = qobject_cast<QAbstractSpinBox *>(QApplication::focusWidget())) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &release);
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_let_go)
{
    emscripten::function("telmaroPageLeft", &onPageLeft);
}

void letGoWhenPageIsLeft()
{
    static const dom::Listener blur(val::global("window"), "blur", "telmaroPageLeft");
    static const dom::Listener hidden(dom::document(), "visibilitychange", "telmaroPageLeft");
}
