/*
 * Carries Tab between the form and the page as custom events on the page's screen element, each
 * with a detail that tells the direction. handTabToPage turns the form's tabPastEnd into one event
 * and listens there for the other, which onTabInto passes to the form kept in tabbedForm. The
 * start-up marks and the log filter share no state with this.
 */
#include "web/page_ties.h"

#include "web/dom.h"
#include "web/page_contract.h"
#include "window/main_window.h"

#include <QLoggingCategory>
#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// Goes null by itself when the form is destroyed, so an event that comes later finds no form to
// call.
QPointer<TForm1> tabbedForm;

void onTabInto(val event)
{
    // Any detail but "forward" counts as backward.
    if (tabbedForm)
        tabbedForm->tabInto(event["detail"].as<std::string>() == "forward");
}

}  // namespace

void handTabToPage(TForm1 &form)
{
    form.setTabLeavesAtEnds(true);
    QObject::connect(&form, &TForm1::tabPastEnd, [](bool forward) {
        const val screen = dom::byId(pageContract::ids::screen);
        if (screen.isNull())
            return;
        val detail = val::object();
        detail.set("detail", std::string(forward ? "forward" : "backward"));
        screen.call<bool>("dispatchEvent", val::global("CustomEvent").new_(std::string(pageContract::events::tabPastEnd), detail));
    });
    tabbedForm = &form;
    const val screen = dom::byId(pageContract::ids::screen);
    if (!screen.isNull())
        screen.call<void>("addEventListener", std::string(pageContract::events::tabInto), val::module_property("telmaroTabInto"));
}

void markStep(StartStep step)
{
    const char *mark = nullptr;
    switch (step) {
    case StartStep::applicationMade: mark = pageContract::marks::applicationMade; break;
    case StartStep::formMade: mark = pageContract::marks::formMade; break;
    case StartStep::mirrorMade: mark = pageContract::marks::mirrorMade; break;
    case StartStep::firstFrame: mark = pageContract::marks::firstFrame; break;
    }
    val::global("performance").call<val>("mark", std::string(mark));
}

void quietConsole()
{
    // These rules name the default category alone, and leave its critical messages and the named
    // categories as they were.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\ndefault.warning=false"));
}

EMSCRIPTEN_BINDINGS(telmaro_page)
{
    emscripten::function("telmaroTabInto", &onTabInto);
}
