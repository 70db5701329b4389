// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt's own elements in the page, as the page's script finds them (its
// qtPage look-ups, web/page/qt_page.js): the one place that knows how Qt
// lays out its page is there, not here.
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
};
