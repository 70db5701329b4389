// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the program makes of its command line.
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

/// Reads the whole command line before any window system is touched:
/// answers --help and --version, and refuses an unknown option, a stray
/// argument, a toolkit option without its value or a flag with one, each
/// with one line. The exit status once answered or refused; nothing when the
/// program is to run, with what was asked of the window system in choice.
std::optional<int> answerCommandLine(int argc, char **argv, WindowSystemChoice &choice);
