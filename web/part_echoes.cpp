// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/part_echoes.h"

#include "web/aria.h"
#include "web/qt_page.h"

using emscripten::val;

namespace {

// What a part's element says, as attributes.
constexpr const char *kPartAttributes[] = {"role", "aria-label", "aria-valuemin", "aria-valuemax",
                                           "aria-valuenow", "aria-valuetext", "aria-readonly"};

}  // namespace

PartEchoes::PartEchoes(dom::RestoringWriter &writer, const QtPageElements &qt)
    : writer_(writer)
{
    const bool touchScreen = val::global("matchMedia")(std::string("(pointer: coarse)"))["matches"].as<bool>();
    // With elements_ left empty, the loops of the other methods have nothing to run over.
    if (qt.textFields.empty() || touchScreen)
        return;
    elements_ = qt.textFields;
    // Qt's canvas holds the keys until Qt moves them to its field at the first key.
    if (!qt.canvas.isNull())
        elements_.push_back(qt.canvas);
    for (const val &element : elements_)
        showAsFormGroup(writer_, element);
}

void PartEchoes::echo(const val &part)
{
    if (part.isNull())
        return;
    // A handle to the part's element, not a copy of its attributes: valueSetOnEcho reads the value
    // the part has by then.
    echoed_ = part;
    for (const val &echo : elements_)
        for (const char *name : kPartAttributes)
            writer_.setAttribute(echo, name, part.call<val>("getAttribute", std::string(name)));
}

void PartEchoes::setActiveDescendant(const val &part)
{
    // The leading :: reaches the free function; the bare name would find this method, which takes
    // one argument.
    for (const val &echo : elements_)
        ::setActiveDescendant(writer_, echo, part);
}

// Tells a reader's step by difference: with the part at "5" and an echo at "6" it returns "6". The
// first echo that differs wins, text fields before the canvas. A part changed but not yet echoed
// differs too, so the echoes must be level with it before this is asked.
std::optional<std::string> PartEchoes::valueSetOnEcho() const
{
    if (echoed_.isNull())
        return std::nullopt;
    const std::string valueNow("aria-valuenow");
    const val partValue = echoed_.call<val>("getAttribute", valueNow);
    for (const val &echo : elements_) {
        const val asked = echo.call<val>("getAttribute", valueNow);
        if (!asked.isNull() && !asked.strictlyEquals(partValue))
            return asked.as<std::string>();
    }
    return std::nullopt;
}
