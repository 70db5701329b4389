// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt's messages held back while the window system starts, from whichever
// thread logs them: passed on once the window is up, or given up for the
// one line that says why it never came up.
#pragma once

#include <QString>

namespace heldMessages {

/// From here on Qt's messages are held. A fatal one, or one that
/// isLastWords() takes for a plugin's last words before it ends the
/// program itself, calls fail(), which does not return.
void hold(bool (*isLastWords)(const QString &message), void (*fail)());

/// The held messages passed on, in order, to the handler there was before;
/// from here on every message goes there at once.
void release();

}  // namespace heldMessages
