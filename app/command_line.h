// What the program makes of its command line.
#pragma once

#include "app/display_check.h"

#include <QString>

#include <optional>

/// Reads the whole command line before any window system is touched:
/// answers --help and --version, and refuses an unknown option, a stray
/// argument, a toolkit option without its value or a flag with one, each
/// with one line. The exit status once answered or refused; nothing when the
/// program is to run, with what was asked of the window system in choice.
std::optional<int> answerCommandLine(int argc, char **argv, WindowSystemChoice &choice);

/// One of the command line's texts (marked for lupdate where it stands) in
/// the user's language, where the program has it.
QString inUserLanguage(const char *source);

/// One line on the standard error, under the program's name.
void complain(const QString &what);
