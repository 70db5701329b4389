/*
 * Gathers Qt's elements through the look-ups the page keeps on its screen element; without a
 * screen or look-ups it stops early, and what was not reached stays null or empty.
 */
#include "web/qt_page.h"

#include "web/dom.h"
#include "web/page_contract.h"

using emscripten::val;

QtPageElements QtPageElements::find()
{
    QtPageElements found;
    found.screen = dom::byId(pageContract::ids::screen);
    if (found.screen.isNull())
        return found;
    const val lookUps = found.screen[pageContract::properties::qtPage];
    if (lookUps.isUndefined() || lookUps.isNull())
        return found;
    found.canvas = lookUps.call<val>("canvas");
    found.textFields = dom::elements(lookUps.call<val>("textFields"));
    found.screenReaderSwitches = dom::elements(lookUps.call<val>("screenReaderSwitches"));
    return found;
}
