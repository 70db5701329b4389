// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/tab_hand_off.h"

#include "web/dom.h"
#include "web/page_contract.h"
#include "window/main_window.h"

#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// Carries Tab between form and page as events on the screen element: the form's signal goes out as
// tabPastEnd, and tabInto comes back through an exported function. This pointer turns null when
// the form is destroyed, so a late event does nothing.
QPointer<TForm1> tabbedForm;

void onTabInto(val event)
{
    // Any detail other than the forward value counts as backward.
    if (tabbedForm)
        tabbedForm->tabInto(event["detail"].as<std::string>() == pageContract::values::forward);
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
        detail.set("detail", std::string(forward ? pageContract::values::forward : pageContract::values::backward));
        screen.call<bool>("dispatchEvent", val::global("CustomEvent").new_(std::string(pageContract::events::tabPastEnd), detail));
    });
    // Set before the listener is added, so the first tabInto already finds the form.
    tabbedForm = &form;
    const val screen = dom::byId(pageContract::ids::screen);
    if (!screen.isNull())
        screen.call<void>("addEventListener", std::string(pageContract::events::tabInto), val::module_property("telmaroTabInto"));
}

EMSCRIPTEN_BINDINGS(telmaro_page)
{
    // The listener is looked up by this exported name, so both strings must match.
    emscripten::function("telmaroTabInto", &onTabInto);
}
