// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the page's mirror needs Qt's own accessibility in the browser to do
// and not to do: the one place that reaches into Qt's platform code for
// it, checked against Qt 6.8.
#pragma once

namespace dom {
class RestoringWriter;
}
struct QtPageElements;

/// Qt tells of changes only while a screen reader is said to listen; in the
/// browser none ever says so, and the mirror always listens. Only Qt's
/// platform code can say it (its private QPlatformAccessibility, as Qt 6.8
/// has it).
void keepQtAccessibilityListening();

/// Qt 6.8 mirrors its widgets itself once a visitor presses an unseen
/// switch it puts in the page; the page's mirror stands for the form in
/// every Qt, so the switch is hidden (it would double every part). The
/// writer puts it back when the mirror ends.
void hideQtScreenReaderSwitch(dom::RestoringWriter &writer, const QtPageElements &qt);
