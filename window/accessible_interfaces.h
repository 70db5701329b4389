// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What assistive technology is told of the window's own widgets.
#pragma once

/// Makes the window a frame, as a main window is, the picture's area an
/// image, and each angle box an editable spin button. Idempotent; it must
/// run before the window is built, because Qt keeps the first interface it
/// makes for a widget, and Qt 6.8's setWindowTitle already asks for the
/// window's. When accessibility comes on after the window became active,
/// as on Linux it may, the window and its focus are told again.
void installAccessibleInterfaces();
