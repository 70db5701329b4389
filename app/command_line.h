// What the program makes of its command line, and of a display it cannot open.
#pragma once

#include <optional>

/// Answers --help and --version before any window exists, so that they work
/// with no display: the exit status once answered, nothing to go on.
std::optional<int> answerCommandLine(int argc, char **argv);

/// From here until displayOpened(), a platform that cannot be started ends
/// the program with one line that says why, and status 1, instead of the
/// toolkit's own diagnostics and an abort.
void guardDisplayOpening();
void displayOpened();

/// Arguments that are neither ours nor the toolkit's, once it has taken its
/// own: reported with a hint, and the exit status; nothing when all is well.
std::optional<int> rejectLeftoverArguments();
