// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Qt's notes to developers kept off the visitor's console (the browser
// build only).
#pragma once

/// Keeps Qt's debug, info and warning messages off the console: Qt 6.8.2's
/// clipboard warns "clipboard error NotAllowedError" for each write that
/// Firefox and WebKit refuse outside a copy the user made, and a copy
/// writes several. QT_LOGGING_RULES brings them back.
void quietConsole();
