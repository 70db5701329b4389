// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Why no window can be opened, as the one line the program ends with.
#pragma once

#include "app/messages.h"

#include <QString>

struct DisplayProblem {
    int status;  ///< 1: no display could be opened; 2: no such window system
    QString message;
};

/// "no display could be opened: why", in the user's language.
inline DisplayProblem noDisplay(const QString &why)
{
    return {1, inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "no display could be opened: %1")).arg(why)};
}
