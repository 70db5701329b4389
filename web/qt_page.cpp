// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/qt_page.h"

#include "web/dom.h"
#include "web/page_contract.h"

using emscripten::val;

namespace {

// The page's look-ups on the screen element (null without them).
val lookUpsOn(const val &screen)
{
    const val lookUps = screen.isNull() ? val::null() : screen[pageContract::properties::qtPage];
    return lookUps.isUndefined() ? val::null() : lookUps;
}

}  // namespace

QtPageElements QtPageElements::find()
{
    QtPageElements found;
    found.screen = dom::byId(pageContract::ids::screen);
    const val lookUps = lookUpsOn(found.screen);
    if (lookUps.isNull())
        return found;
    found.canvas = lookUps.call<val>("canvas");
    found.textFields = dom::elements(lookUps.call<val>("textFields"));
    found.screenReaderSwitches = dom::elements(lookUps.call<val>("screenReaderSwitches"));
    return found;
}

bool QtPageElements::isTextField(const val &element)
{
    const val lookUps = lookUpsOn(dom::byId(pageContract::ids::screen));
    return !lookUps.isNull() && lookUps.call<bool>("isTextField", element);
}
