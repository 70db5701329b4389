// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What screen readers are told of Qt's elements that may hold the keys.
#pragma once

#include "web/dom.h"

/// One of Qt's elements that may hold the keys (its canvas, or a text field
/// of Qt's) shown as the form: a group, seen by screen readers (Qt 6.8
/// hides its canvas from them; a text field would be an unnamed entry).
void showAsFormGroup(dom::RestoringWriter &writer, const emscripten::val &element);

/// Makes part (none when null) element's active descendant: by reference,
/// which reaches out of the shadow root that Qt 6.8 keeps its canvas in,
/// and by id where a browser has no references.
void setActiveDescendant(dom::RestoringWriter &writer, const emscripten::val &element, const emscripten::val &part);
