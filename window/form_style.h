// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The style the form's controls share: the application's own, with the
// angle boxes' repeat timing, and the text boxes' panels drawn once.
#pragma once

class QStyle;

/// One proxy of the application's style, owned by the application.
QStyle *formStyle();
