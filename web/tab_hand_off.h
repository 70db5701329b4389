// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Tab between the form and the page's own links (the browser build only).
#pragma once

class TForm1;

/// Lets Tab go past either end of the form to the page's own links, and
/// come back: the page's screen hears tabpastend when Tab or Shift+Tab
/// leaves the angle boxes, and tells tabinto when it comes back into them
/// (page_contract.json), the box reached with its text selected, as Tab
/// selects it on the desktop.
void handTabToPage(TForm1 &form);
