// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the start-up floors share: their window placed, sized and shown as
// the program shows its own, and, in the browser, their first frame marked
// on the page's timeline as the program marks its own, for
// web_startup_bench.py.
#pragma once

#include <QWidget>

#ifdef Q_OS_WASM
#include "web/page_contract.h"

#include <QEvent>

#include <emscripten/val.h>

#include <string>

class MarkFirstFrame final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the frame reaches the page once the paint is done.
            QMetaObject::invokeMethod(this, [] {
                emscripten::val::global("performance").call<emscripten::val>("mark", std::string(pageContract::marks::firstFrame));
            }, Qt::QueuedConnection);
        }
        return false;
    }
};
#endif

inline void showLikeTheProgram(QWidget &window)
{
    window.move(251, 276);
    window.resize(625, 443);
#ifdef Q_OS_WASM
    window.installEventFilter(new MarkFirstFrame(&window));
#endif
    window.show();
    window.activateWindow();
}
