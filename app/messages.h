// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the program says on its own standard output and error before its
// window is up: its answers, and the one line that says why it stops.
#pragma once

#include <QString>

#include <cstdio>

/// One of the command line's texts (marked for lupdate where it stands) in
/// the user's language, where the program has it.
QString inUserLanguage(const char *source);

/// Writes text on stream, in UTF-8; a failure is kept for endOfOutput().
void writeText(std::FILE *stream, const QString &text);

/// One line on the standard error, under the program's name.
void complain(const QString &what);

/// The status to end with once everything is written: status itself, or 1
/// when anything written was lost (a full disk, a closed stream), which is
/// then told in one line on whichever of the two streams still takes it,
/// as the GNU tools do.
int endOfOutput(int status);
