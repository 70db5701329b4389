// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The page's part of the program's start-up, at the steps main reaches:
// in the browser the start-up marks, the screen reader's mirror and the
// keyboard between page and form; on the desktop nothing. The build links page_start.cpp
// for the browser and no_page.cpp everywhere else, so main has no
// platform switch of its own.
#pragma once

#include <QString>

class TForm1;

namespace pageStart {

/// Before the application object: Qt's notes kept off the console.
void beforeApplication();
/// The application object made.
void applicationMade();
/// The form made, not yet shown.
void formMade(TForm1 &form);
/// The form shown; language, the program's words' as a page names it.
void formShown(TForm1 &form, const QString &language);
/// The form's first frame on the screen.
void firstFrame();

}  // namespace pageStart
