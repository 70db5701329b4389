// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/aria.h"

#include <string>

using emscripten::val;

// Writes the ARIA state of an element that may hold the keys through the RestoringWriter, which
// notes what was there before.
void showAsFormGroup(dom::RestoringWriter &writer, const val &element)
{
    if (!element.call<bool>("hasAttribute", std::string("role")))
        writer.setAttribute(element, "role", std::string("group"));
    writer.setAttribute(element, "aria-hidden", val::null());
}

void setActiveDescendant(dom::RestoringWriter &writer, const val &element, const val &part)
{
    // An unset reference reads as null, so undefined means that the browser lacks the property.
    if (!element["ariaActiveDescendantElement"].isUndefined())
        writer.setProperty(element, "ariaActiveDescendantElement", part);
    else
        writer.setAttribute(element, "aria-activedescendant", part.isNull() ? val::null() : part["id"]);
}
