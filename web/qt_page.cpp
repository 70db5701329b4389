// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/qt_page.h"

#include "web/dom.h"
#include "web/page_contract.h"

#include <string>

using emscripten::val;

namespace {

val qtShadowRoot(const val &screen)
{
    const val host = screen.isNull() ? val::null() : screen.call<val>("querySelector", std::string("#qt-shadow-container"));
    return host.isNull() ? val::null() : host["shadowRoot"];
}

val screenElement()
{
    return dom::byId(pageContract::ids::screen);
}

}  // namespace

QtPageElements QtPageElements::find()
{
    QtPageElements found;
    found.screen = screenElement();
    // Without a shadow root the canvas stays null and the switches empty; the text fields, outside
    // it, are still looked for.
    const val root = qtShadowRoot(found.screen);
    if (!root.isNull() && !root.isUndefined()) {
        found.canvas = root.call<val>("querySelector", std::string("canvas"));
        found.screenReaderSwitches =
            dom::elements(root.call<val>("querySelectorAll", std::string(".qt-window-a11y-container > button")));
    }
    found.textFields = dom::elements(dom::document().call<val>("querySelectorAll", std::string("body > input")));
    return found;
}

// Goes by the tag alone, not by the parent as find does, so an input anywhere in the page passes.
// The string test keeps out event targets that have no tagName, such as the document.
bool QtPageElements::isTextField(const val &element)
{
    return !element.isNull() && !element.isUndefined() && element["tagName"].isString() &&
           element["tagName"].as<std::string>() == "INPUT";
}

bool QtPageElements::isQtElement(const val &element)
{
    // What an event names may be no node at all: the window, for one, has no getRootNode to call.
    if (element.isNull() || element.isUndefined() || element["getRootNode"].typeOf().as<std::string>() != "function")
        return false;
    const val screen = screenElement();
    // contains does not see into shadow trees, so Qt's canvas is known by its root node, which is
    // the shadow root and not the document.
    return (!screen.isNull() && screen.call<bool>("contains", element)) ||
           !element.call<val>("getRootNode").strictlyEquals(dom::document()) || isTextField(element);
}
