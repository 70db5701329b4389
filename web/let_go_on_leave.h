// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What is held let go when the page loses the keys (the browser build only).
#pragma once

/// From now on, when the page loses the keys or is hidden, the mouse
/// buttons and the step key that are held are released, as they are
/// when the desktop's window loses the focus.
void letGoWhenPageIsLeft();
