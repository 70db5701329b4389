// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The X server as the tests read it from outside the program: windows,
// their geometry and frames, their properties, and the window manager's
// close message. Plain xcb, no Qt, on the display in DISPLAY.
#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct X11Rect {
    int x, y, width, height;
    bool operator==(const X11Rect &) const = default;
};

std::string text(const X11Rect &r);

class X11Probe {
public:
    X11Probe();  // exits the test program when the display cannot be opened
    ~X11Probe();
    X11Probe(const X11Probe &) = delete;
    X11Probe &operator=(const X11Probe &) = delete;

    X11Rect screen();
    bool hasWindowManager();
    /// The window of a process, once the window manager lists it.
    std::optional<xcb_window_t> managedWindowOf(pid_t pid);
    /// The mapped top-level window with this title, where no window manager lists them.
    std::optional<xcb_window_t> viewableWindowNamed(const std::string &title);
    /// The client area on the root window.
    std::optional<X11Rect> client(xcb_window_t window);
    /// Left, right, top, bottom, as the window manager set them.
    std::optional<std::vector<uint32_t>> frameExtents(xcb_window_t window);
    /// The client area with its frame around it.
    std::optional<X11Rect> outerFrame(xcb_window_t window);
    /// A property of 32-bit values (cardinals, windows).
    std::vector<uint32_t> cardinals(xcb_window_t window, const char *name, xcb_atom_t type);
    /// A property of 8-bit text, such as WM_CLASS (its parts joined by NUL).
    std::string string(xcb_window_t window, const char *name);
    /// What a window manager's close button sends.
    void askToClose(xcb_window_t window);

private:
    xcb_atom_t atom(const char *name);

    xcb_connection_t *c_;
    xcb_window_t root_;
};
