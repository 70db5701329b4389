// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The keyboard between the page and the form (the browser build only):
// which of the page's elements holds the keys, and what a Tab, a pointer
// or a screen reader's focus means, decided here alone. The page's
// script only starts the program.
#pragma once

#include "web/dom.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class TForm1;

/// Qt takes every press on the form for itself, which keeps the browser
/// from moving its focus there: after a click outside the form, a click
/// back into it would leave the keys with the page. So the keys are given
/// back to the element of Qt's that last held them (its canvas, or the
/// text field through which Qt takes typing), which points screen readers
/// at the form's focused part; and Tab is handed over between the form and
/// the page's link after it, Tab into the form selecting the box it comes
/// to, as on the desktop.
class PageKeys {
public:
    /// holderChanged runs when another of Qt's elements takes the keys.
    PageKeys(TForm1 &form, dom::RestoringWriter &writer, std::function<void()> holderChanged);
    ~PageKeys();
    PageKeys(const PageKeys &) = delete;
    PageKeys &operator=(const PageKeys &) = delete;

    /// Once the program has started, the keys go to the form.
    void giveToForm();
    /// The element holding the keys points at part, the form's focused
    /// part (none: null).
    void setFocusedPart(const emscripten::val &part);
    /// A screen reader's focus on part's element in the page: the form
    /// has focused it, and the keys go back to Qt.
    void readerFocused(const emscripten::val &part);

    /// The page's events, as the browser tells them.
    void pointer(const emscripten::val &event);
    void keyDown(const emscripten::val &event);
    void keyUp(const emscripten::val &event);
    void focusIn(const emscripten::val &event);
    void focusOut(const emscripten::val &event);
    void framePointerDown();
    void afterFormKeyDown(const emscripten::val &event);
    void tabIntoForm(bool forward);
    void fieldsAdded(const emscripten::val &changes);

    static PageKeys *instance;

private:
    void hold(const emscripten::val &element);
    void focusHolder();
    void leaveForm(bool forward);

    QPointer<TForm1> form_;
    dom::RestoringWriter &writer_;
    std::function<void()> holderChanged_;
    emscripten::val frame_;
    emscripten::val afterForm_;
    emscripten::val holder_ = emscripten::val::null();
    emscripten::val focusedPart_ = emscripten::val::null();
    emscripten::val fieldWatch_;
    bool pointerPressed_ = false;
    bool tabPressed_ = false;
    std::vector<std::unique_ptr<dom::Listener>> listeners_;
};
