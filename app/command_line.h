// What the program makes of its command line, and of a display it cannot open.
#pragma once

#include <optional>

/// Reads the whole command line before any window system is touched:
/// answers --help and --version, and refuses an unknown option, a stray
/// argument or a toolkit option without its value, each with one line. The
/// exit status once answered or refused; nothing when the program is to run.
std::optional<int> answerCommandLine(int argc, char **argv);

/// From here until displayOpened(), a platform that cannot be started ends
/// the program with one line that says why, and status 1, instead of the
/// toolkit's own diagnostics and an abort. What is written to the standard
/// error meanwhile (the Wayland library writes there itself) is held, and
/// passed on only if the platform comes up.
void guardDisplayOpening();
void displayOpened();
