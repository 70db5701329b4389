// The roles assistive technology is told for the window's own widgets.
#pragma once

/// Tells assistive technology that the window is a frame, as a main window
/// is, and the picture's area an image. Idempotent; it must run before the
/// window is built, because Qt keeps the first interface it makes for a
/// widget, and Qt 6.8's setWindowTitle already asks for the window's.
void installAccessibleRoles();
