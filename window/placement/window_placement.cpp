// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/placement/window_placement.h"

#include "window/placement/frame_geometry.h"
#include "window/placement/x11_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

bool isOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// In a browser the screen is the page's canvas, which the page makes the
// form's size: the window fills it, with no frame.
bool isInBrowser()
{
    return QGuiApplication::platformName() == QLatin1String("wasm");
}

DeviceScreen deviceScreen(const QScreen &screen)
{
    const qreal scale = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();
    const QRect logical = screen.availableGeometry();
    // Qt rounds the screen's logical size, so it may overstate the device
    // area by a pixel; the X server's own figure settles it.
    QRect available(origin + (logical.topLeft() - origin) * scale, logical.size() * scale);
    if (const std::optional<QRect> work = x11::workArea())
        available &= *work;
    return {available, origin, scale};
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget *window, QRect outer)
    : QObject(window)
    , window_(window)
    , outer_(outer)
{
    // Before the window exists, a top-level widget's position is its frame's.
    window_->move(outer_.topLeft());
    if (isInBrowser()) {
        window_->setWindowState(Qt::WindowFullScreen);
        watching_ = false;
        return;
    }
    if (isOnWayland()) {
        watching_ = false;
        return;
    }
    window_->installEventFilter(this);
    if (x11::isPlatform())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowPlacement::~WindowPlacement()
{
    finish();
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            // Before the window is mapped, so that it first appears where it
            // belongs (as if unframed); the frame is fitted when it comes.
            fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ActivationChange:
        case QEvent::WindowStateChange:
            scheduleFit();
            break;
        default:
            break;
        }
    }
    return false;
}

bool WindowPlacement::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (window_->testAttribute(Qt::WA_WState_Created) && x11::concernsFrame(eventType, message, window_->winId()))
        scheduleFit();
    return false;
}

// After the event has been handled, so that Qt's view of the window is
// current; any number of events before then make one fit.
void WindowPlacement::scheduleFit()
{
    if (!watching_ || scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, [this] { scheduled_ = false; fit(); }, Qt::QueuedConnection);
}

void WindowPlacement::fit()
{
    if (!watching_)
        return;
    // A window the user (or the desktop) has maximised or minimised keeps that.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        finish();
        return;
    }
    QWindow *handle = window_->windowHandle();
    const QScreen *screen = QGuiApplication::screenAt(outer_.topLeft());
    if (!screen)
        screen = window_->screen();
    if (!handle || !screen)
        return;

    // The frame as it is now: on X11 what the window manager has set, else
    // Qt's measure, which on other platforms is known from the start. An X
    // window that is shown but not framed yet is placed as if it had no
    // frame, and fitted again when the frame comes.
    const qreal scale = screen->devicePixelRatio();
    const auto qtMeasure = [&] {
        const QMargins logical = handle->frameMargins();
        return QMargins(qRound(logical.left() * scale), qRound(logical.top() * scale), qRound(logical.right() * scale),
                        qRound(logical.bottom() * scale));
    };
    bool frameSettled = true;
    QMargins extents;
    if (!x11::isPlatform()) {
        extents = qtMeasure();
    } else if (const std::optional<QMargins> set = x11::frameExtents(window_->winId())) {
        extents = *set;
    } else {
        // Not framed yet, or never: with no window manager the window has no
        // frame, and one that does not announce its frames is measured by Qt
        // once the window is on screen.
        switch (x11::windowManager()) {
        case x11::WindowManager::None:
            frameSettled = handle->isExposed();
            break;
        case x11::WindowManager::Silent:
            extents = handle->isExposed() ? qtMeasure() : QMargins();
            frameSettled = handle->isExposed() && !extents.isNull();
            break;
        case x11::WindowManager::Announcing:
            frameSettled = false;
            break;
        }
    }
    // Placed unframed once only: a move the user makes before the frame
    // comes is not undone on every event.
    if (!frameSettled && placedUnframed_)
        return;
    const std::optional<QRect> client = clientGeometryFor(outer_, extents, deviceScreen(*screen));
    if (!client)
        return;  // nonsense from the window manager: wait for its next word
    placedUnframed_ = true;
    // Through the widget, which hands its geometry to the window when shown.
    if (window_->geometry() != *client)
        window_->setGeometry(*client);
    if (frameSettled)
        finish();
}

void WindowPlacement::finish()
{
    if (!watching_)
        return;
    watching_ = false;
    window_->removeEventFilter(this);
    if (x11::isPlatform())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}
