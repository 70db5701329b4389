// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What a screen reader asks of the form through its parts in the page,
// each done in the form as the form does it (the browser build only).
#pragma once

#include "web/mirror_parts.h"

#include <emscripten/val.h>

#include <string>

/// The reader moved its focus to part: the form's focus goes there too.
void focusInForm(MirrorPart &part);

/// A key the reader sent to part as its own step (Chromium's way): an
/// arrow or page key, pressed in the form; true where it was one.
bool stepInForm(MirrorPart &part, const emscripten::val &keyEvent);

/// A value the reader set on part (Firefox's way of a step), set in the
/// form, which clamps it as it clamps any; true where the part is to be
/// written again as the form has it.
bool setValueInForm(MirrorPart &part, const std::string &asked);
