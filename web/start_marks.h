// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The steps of start-up on the page's timeline (the browser build only).
#pragma once

/// The steps of start-up that the program marks on the page's timeline
/// (the page contract's marks): they show in the browser's own performance
/// tools, where a visitor or a host sees where the start goes, and the
/// start-up benchmark reads them there.
enum class StartStep { applicationMade, formMade, mirrorMade, firstFrame };
void markStep(StartStep step);
