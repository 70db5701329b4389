// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Puts a top-level window where it belongs, outer frame and all.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>

class QWidget;

/// Places `window` so that its outer frame covers `outer`, moved just enough
/// to show it whole on a small screen. The window goes there when first
/// shown, and its client area is fitted once the window manager has framed
/// it, however late that comes: on X11 the frame is watched in the X
/// server's own events, since Qt tells of no change to it. Done once; what
/// the user does with the window afterwards is left alone. On Wayland the
/// compositor places and frames windows, and nothing is done. In a browser
/// the window fills the page's canvas, which is the screen there.
class WindowPlacement final : public QObject, public QAbstractNativeEventFilter {
public:
    WindowPlacement(QWidget *window, QRect outer);
    ~WindowPlacement() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void scheduleFit();
    void fit();
    void finish();

    QWidget *window_;
    QRect outer_;
    bool watching_ = true;
    bool scheduled_ = false;
    bool placedUnframed_ = false;
};
