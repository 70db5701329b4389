// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// An adapter for one Qt and one screen reader: Qt's own elements echoing
// the form's focused part.
//
// Needed with Qt 6.5 on (6.8.2 here) and Orca 48 (Debian 13):
// - Qt takes the keys in a text field of its own, and at every key release
//   focuses it, writes the focused box's text into it and sets its caret
//   (QLineEdit::keyReleaseEvent asks for the input panel, and Qt's input
//   context for the browser answers each time); Qt 6.8's canvas, editable,
//   shows a caret while it holds the keys.
// - Orca 48's web script takes any editable element whose caret moves for
//   the focus arriving there, and from then on tells that element's changes
//   only, so the boxes' new values went unsaid.
// So those elements say what the focused part says (role, name, range,
// value), and each change is told on all of them; a reader tells the one
// it is on. Switched by what the page shows: only where Qt has a text field
// (Qt 6.4 has none on a desktop), and not on a touch screen, whose readers
// follow the touch rather than a caret, and where a field that changes
// under a held finger stops the hold (the phone's browser brings the field
// into view). A Qt that stops rewriting its field, or an Orca that stops
// following any caret, can drop this.
#pragma once

#include "web/dom.h"

#include <optional>
#include <string>
#include <vector>

struct QtPageElements;

class PartEchoes {
public:
    /// Those of Qt's elements that echo the focused part on this page
    /// (perhaps none).
    PartEchoes(dom::RestoringWriter &writer, const QtPageElements &qt);

    const std::vector<emscripten::val> &elements() const { return elements_; }

    /// From now on they echo part (a part's element), only what differs
    /// written. A null part leaves them echoing the last: one that changed
    /// its role would be a new object to a reader, which would lose one it
    /// was on.
    void echo(const emscripten::val &part);
    /// The part they echo (null before the first).
    const emscripten::val &echoed() const { return echoed_; }
    /// Their active descendant is the focused part too, as the element
    /// holding the keys has it.
    void setActiveDescendant(const emscripten::val &part);
    /// A value set on one of them (a reader's own step) that is not the
    /// value of the part it echoes.
    std::optional<std::string> valueSetOnEcho() const;

private:
    dom::RestoringWriter &writer_;
    std::vector<emscripten::val> elements_;
    emscripten::val echoed_ = emscripten::val::null();
};
