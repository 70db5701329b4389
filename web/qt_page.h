// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt's own elements in the page: the one place that knows how Qt lays out
// its page. Qt makes its canvas in a shadow root in the screen element;
// its text fields, through which it takes typing, are children of the
// page's body (the page has no text field of its own).
#pragma once

#include <emscripten/val.h>

#include <vector>

struct QtPageElements {
    /// The page's element that Qt draws the form in (null without one).
    emscripten::val screen = emscripten::val::null();
    /// Qt's canvas (null before Qt has made it).
    emscripten::val canvas = emscripten::val::null();
    /// Qt's text fields, through which it takes typing where it has them
    /// (Qt 6.5 on; Qt 6.4 on touch screens).
    std::vector<emscripten::val> textFields;
    /// The switch with which Qt 6.8 turns on its own screen-reader support.
    std::vector<emscripten::val> screenReaderSwitches;

    /// Found as they are now: Qt makes them when its window is shown.
    static QtPageElements find();
    /// Whether element is one of Qt's text fields.
    static bool isTextField(const emscripten::val &element);
    /// Whether element is Qt's: in the screen, in a shadow root there, or a
    /// text field.
    static bool isQtElement(const emscripten::val &element);
};
