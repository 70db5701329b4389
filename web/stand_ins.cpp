// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/stand_ins.h"

#include "web/key_holder.h"
#include "web/qt_page.h"

using emscripten::val;

namespace {

// What a part's element says, as attributes.
constexpr const char *kPartAttributes[] = {"role", "aria-label", "aria-valuemin", "aria-valuemax",
                                           "aria-valuenow", "aria-valuetext", "aria-readonly"};

}  // namespace

StandIns::StandIns(dom::Ledger &ledger, const QtPageElements &qt)
    : ledger_(ledger)
{
    const bool touchScreen = val::global("matchMedia")(std::string("(pointer: coarse)"))["matches"].as<bool>();
    // With elements_ left empty, the loops in the other methods have nothing to visit and
    // valueAsked() finds no request.
    if (qt.textFields.empty() || touchScreen)
        return;
    elements_ = qt.textFields;
    // Qt's canvas holds the keys until Qt moves them to its field at the first key.
    if (!qt.canvas.isNull())
        elements_.push_back(qt.canvas);
    for (const val &element : elements_)
        dressAsForm(ledger_, element);
}

void StandIns::say(const val &part)
{
    if (part.isNull())
        return;
    // Kept for valueAsked() to compare against; a null part leaves the previous one in place.
    said_ = part;
    for (const val &standIn : elements_)
        for (const char *name : kPartAttributes)
            ledger_.setAttribute(standIn, name, part.call<val>("getAttribute", std::string(name)));
}

void StandIns::pointAt(const val &part)
{
    for (const val &standIn : elements_)
        ::pointAt(ledger_, standIn, part);
}

std::optional<std::string> StandIns::valueAsked() const
{
    if (said_.isNull())
        return std::nullopt;
    const std::string valueNow("aria-valuenow");
    const val partValue = said_.call<val>("getAttribute", valueNow);
    for (const val &standIn : elements_) {
        const val asked = standIn.call<val>("getAttribute", valueNow);
        if (!asked.isNull() && !asked.strictlyEquals(partValue))
            return asked.as<std::string>();
    }
    return std::nullopt;
}
