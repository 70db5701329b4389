// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The page's part of the start-up (see page_start.h), in the browser.
#include "web/page_start.h"

#include "web/form_mirror.h"
#include "web/let_go_on_leave.h"
#include "web/paste_as_key.h"
#include "web/quiet_console.h"
#include "web/start_marks.h"
#include "window/main_window.h"

namespace pageStart {

void beforeApplication()
{
    quietConsole();
}

void applicationMade()
{
    markStep(StartStep::applicationMade);
}

void formMade(TForm1 &)
{
    markStep(StartStep::formMade);
    pasteAsOnDesktop();
    letGoWhenPageIsLeft();
}

void formShown(TForm1 &form, const QString &language)
{
    // With the window, not after its first frame: a screen reader that
    // comes with the page is to find the focused box at once.
    mirrorFormIntoPage(form, language);
    markStep(StartStep::mirrorMade);
}

void firstFrame()
{
    markStep(StartStep::firstFrame);
}

}  // namespace pageStart
