/*
 * Ties the form to the page through DOM events and timeline marks. Tab leaving the form goes out
 * as a custom event on the screen element, and the page's answer comes back through a listener
 * that reaches the form by a file-wide pointer. Density changes arrive as resize events or through
 * a media query that is set up again after each change. The listeners are functions bound on the
 * module and looked up there by name.
 */
#include "web/page_ties.h"

#include "web/dom.h"
#include "web/page_contract.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// QPointer turns null when the form is destroyed, so an event that comes later does nothing.
QPointer<TForm1> tabbedForm;

void onTabInto(val event)
{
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
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\ndefault.warning=false"));
}

namespace {

void repaintAll(val)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
}

void watchDensity();

// The density alone changed (the window moved to another screen): Qt 6.4
// sizes its canvas anew only on a resize, so the page hears one.
void densityChanged(val)
{
    // The resize listener of repaintWhenDensityChanges() hears this too, so the form is repainted
    // as well.
    val::global("window").call<bool>("dispatchEvent", val::global("Event").new_(std::string("resize")));
    watchDensity();
}

void watchDensity()
{
    const val window = val::global("window");
    // The query holds only for the present density: at 1.5 it reads "(resolution: 1.500000dppx)",
    // and a move to 2 stops it matching, which fires the change event.
    const std::string query = "(resolution: " + std::to_string(window["devicePixelRatio"].as<double>()) + "dppx)";
    val once = val::object();
    // densityChanged() sets up a query for the new density, so the old listener must go, or a
    // return to the old density would start a second chain.
    once.set("once", true);
    window.call<val>("matchMedia", query)
        .call<void>("addEventListener", std::string("change"), val::module_property("telmaroDensityChanged"), once);
}

}  // namespace

// These names are the ones module_property() looks up, so a name changed here must change there
// too.
EMSCRIPTEN_BINDINGS(telmaro_page)
{
    emscripten::function("telmaroRepaintAll", &repaintAll);
    emscripten::function("telmaroDensityChanged", &densityChanged);
    emscripten::function("telmaroTabInto", &onTabInto);
}

void repaintWhenDensityChanges()
{
    // A zoom resizes the window in CSS pixels; a pinch resizes the visual
    // viewport. Repainting on every resize is cheap: the form is small.
    const val repaint = val::module_property("telmaroRepaintAll");
    val::global("window").call<void>("addEventListener", std::string("resize"), repaint);
    const val viewport = val::global("window")["visualViewport"];
    if (!viewport.isUndefined())
        viewport.call<void>("addEventListener", std::string("resize"), repaint);
    watchDensity();
}
