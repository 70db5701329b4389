// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// A paste in the page taken as the desktop takes it (the browser build only).
#pragma once

/// From now on, text pasted into one of Qt's text fields reaches the
/// focused widget as the Paste key with that text on Qt's clipboard, as a
/// paste does on the desktop, instead of as typed text.
void pasteAsOnDesktop();
