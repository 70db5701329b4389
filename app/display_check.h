// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Whether a window can be opened at all: a missing or silent display, or a
// window system that is not there, ends the program with one line that
// names it instead of the toolkit's diagnostics and an abort. What can be
// told without touching the display is told before the toolkit starts;
// the rest only when it has failed, so that a start that works pays for
// none of it. (Which window systems Qt tries: window_system_order.h;
// whether one reaches its display: display_reachable.h; the messages held
// meanwhile: held_messages.h.)
#pragma once

#include "app/command_line.h"
#include "app/display_problem.h"

#include <optional>

/// Where none of the window systems that would be tried (the choice, else
/// QT_QPA_PLATFORM, else Qt's order: Wayland where the environment names it,
/// then X11) can be reached, as far as the environment tells without a
/// connection: no display named, no folder for a Wayland display.
std::optional<DisplayProblem> displayProblemBeforeStart(const WindowSystemChoice &choice);

/// From here until the window's first frame (windowShown()), a window
/// system that fails all the same ends the program with one line that says
/// why and its status: at its start (Qt's fatal message), or in its first
/// round trips (Qt 6.4 to 6.8's Wayland plugin ends a connection that is
/// none with a warning and _exit). Its messages are held back meanwhile.
void guardDisplayOpening(const WindowSystemChoice &choice);

/// The window system is up. Where it has nothing to show the window on (no
/// screen; one for Vulkan surfaces only), which Qt would end with an abort
/// or a window never seen, the program ends here, with one line and
/// status 1, and without taking down what Qt made (linuxfb and
/// vkkhrdisplay, Qt 6.4 and 6.8, taken down before their first window,
/// leave their libinput and xkbcommon contexts behind).
void displayOpened();

/// The first frame is on the screen: the held messages are passed on, and
/// from here on the window system's failures are Qt's to tell.
void windowShown();
