// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/key_holder.h"

#include "web/page_contract.h"

using emscripten::val;

// Keeps the ARIA state of whichever element the page names as holding the keys. follow() clears
// the pointer of the element held before, then takes and dresses the new one, but does not point
// it at a part: after a true result that is left to a call of pointAt().
void dressAsForm(dom::Ledger &ledger, const val &element)
{
    if (!element.call<bool>("hasAttribute", std::string("role")))
        ledger.setAttribute(element, "role", std::string("group"));
    ledger.setAttribute(element, "aria-hidden", val::null());
}

void pointAt(dom::Ledger &ledger, const val &element, const val &part)
{
    if (!element["ariaActiveDescendantElement"].isUndefined())
        ledger.setProperty(element, "ariaActiveDescendantElement", part);
    else
        ledger.setAttribute(element, "aria-activedescendant", part.isNull() ? val::null() : part["id"]);
}

KeyHolder::KeyHolder(dom::Ledger &ledger, val screen)
    : ledger_(ledger)
    , screen_(std::move(screen))
{
}

bool KeyHolder::follow()
{
    const val named = screen_.isNull() ? val::null() : screen_[pageContract::properties::keysElement];
    // Before the page has named an element the property is undefined, and the element held so far
    // stays.
    if (named.isNull() || named.isUndefined() || named.strictlyEquals(element_))
        return false;
    // The element that held them before points at nothing (a stand-in among
    // them is pointed again with the others).
    if (!element_.isNull())
        ::pointAt(ledger_, element_, val::null());
    element_ = named;
    dressAsForm(ledger_, element_);
    return true;
}

void KeyHolder::pointAt(const val &part)
{
    // With no element yet the part is dropped, not kept for later. The :: is needed, as the member
    // hides the free function.
    if (!element_.isNull())
        ::pointAt(ledger_, element_, part);
}
