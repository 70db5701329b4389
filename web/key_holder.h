// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The element of Qt's that holds the keys, as screen readers see it.
#pragma once

#include "web/dom.h"

/// Dresses one of Qt's elements that may hold the keys (its canvas, or a
/// text field of Qt's) as the form: a group, seen by screen readers (Qt
/// 6.8 hides its canvas from them; a text field would be an unnamed entry).
void dressAsForm(dom::Ledger &ledger, const emscripten::val &element);

/// Points element at the part (none when null) for screen readers, as its
/// active descendant: by reference, which reaches out of the shadow root
/// that Qt 6.8 keeps its canvas in, and by id where a browser has no
/// references.
void pointAt(dom::Ledger &ledger, const emscripten::val &element, const emscripten::val &part);

/// The keys stay with Qt; the page tells which of Qt's elements holds them
/// (the screen's keysElement), and that element points at the form's
/// focused part while it holds them.
class KeyHolder {
public:
    KeyHolder(dom::Ledger &ledger, emscripten::val screen);

    /// Takes the element the page names now; false where it is the same.
    bool follow();
    /// Points the element that holds the keys at the part (none: null).
    void pointAt(const emscripten::val &part);

    /// The element that holds the keys (null before the page has named one).
    const emscripten::val &element() const { return element_; }

private:
    dom::Ledger &ledger_;
    emscripten::val screen_;
    emscripten::val element_ = emscripten::val::null();
};
