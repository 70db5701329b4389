// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/start_marks.h"

#include "web/page_contract.h"

#include <emscripten/val.h>

#include <string>

// Records a start-up step as a browser performance mark under its page contract name. A new
// StartStep needs its own case here, since std::string cannot be built from the null that mark
// starts with.
void markStep(StartStep step)
{
    const char *mark = nullptr;
    switch (step) {
    case StartStep::applicationMade: mark = pageContract::marks::applicationMade; break;
    case StartStep::formMade: mark = pageContract::marks::formMade; break;
    case StartStep::mirrorMade: mark = pageContract::marks::mirrorMade; break;
    case StartStep::firstFrame: mark = pageContract::marks::firstFrame; break;
    }
    emscripten::val::global("performance").call<emscripten::val>("mark", std::string(mark));
}
