// The program's ties to the web page it runs in (the browser build only).
#pragma once

class TForm1;

/// Lets Tab go past either end of the form to the page's own links, and
/// come back: the page's screen hears tabpastend when Tab or Shift+Tab
/// leaves the angle boxes, and tells tabinto when it comes back into them
/// (page_contract.json), the box reached with its text selected, as Tab
/// selects it on the desktop.
void handTabToPage(TForm1 &form);

/// Keeps Qt's notes to developers off the visitor's console: its debug,
/// info and warning messages (Qt 6.8.2's clipboard warns "clipboard error
/// NotAllowedError" for each write that Firefox and WebKit refuse outside
/// a copy the user made, and a copy writes several). QT_LOGGING_RULES
/// brings them back.
void quietConsole();

/// The steps of start-up that the program marks on the page's timeline
/// (the page contract's marks), where the start-up benchmark reads them.
enum class StartStep { applicationMade, formMade, mirrorMade, firstFrame };
void markStep(StartStep step);
