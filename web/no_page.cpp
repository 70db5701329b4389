// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Where the program runs in no web page: its start-up has no page's part.
#include "web/page_start.h"

namespace pageStart {

void beforeApplication() {}
void applicationMade() {}
void formMade(TForm1 &) {}
void formShown(TForm1 &, const QString &) {}
void firstFrame() {}

}  // namespace pageStart
