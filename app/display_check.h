// Whether a window can be opened at all, told before the toolkit tries: a
// missing or silent display, or a window system that is not there, ends the
// program with one line that names it instead of the toolkit's diagnostics
// and an abort.
#pragma once

#include <QString>

#include <optional>

/// What the command line asked of the window system: -platform's,
/// -display's and -platformpluginpath's values, empty where not given.
struct WindowSystemChoice {
    QString platform;
    QString x11Display;
    QString pluginPath;
};

struct DisplayProblem {
    int status;  ///< 1: no display could be opened; 2: no such window system
    QString message;
};

/// The window systems that would be tried (the choice, else QT_QPA_PLATFORM,
/// else the X11 and Wayland displays the environment names) and, where none
/// of them can be reached, why not. Only where Qt picks among X11 and
/// Wayland (Linux); elsewhere nothing is checked.
std::optional<DisplayProblem> displayProblem(const WindowSystemChoice &choice);

/// From here until displayOpened(), a window system that fails to start all
/// the same ends the program with one line and status 1, its messages held
/// back meanwhile and passed on only if it comes up.
void guardDisplayOpening();
void displayOpened();
