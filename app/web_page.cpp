/*
 * Passes the form's tabPastEnd signal on to the page as a DOM event, and mutes Qt's default
 * logging category below critical.
 */
#include "app/web_page.h"

#include "window/main_window.h"

#include <QLoggingCategory>

#include <emscripten/val.h>

#include <string>

void handTabToPage(TForm1 &form)
{
    form.setTabLeavesAtEnds(true);
    QObject::connect(&form, &TForm1::tabPastEnd, [](bool forward) {
        const emscripten::val screen =
            emscripten::val::global("document").call<emscripten::val>("getElementById", std::string("screen"));
        if (screen.isNull())
            return;
        // CustomEvent takes its payload from the "detail" key of this options object, so a
        // listener reads event.detail as "forward" or "backward".
        emscripten::val detail = emscripten::val::object();
        detail.set("detail", std::string(forward ? "forward" : "backward"));
        screen.call<bool>("dispatchEvent", emscripten::val::global("CustomEvent").new_(std::string("tabpastend"), detail));
    });
}

void quietConsole()
{
    // Critical messages still get through, as do other categories.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\ndefault.warning=false"));
}
