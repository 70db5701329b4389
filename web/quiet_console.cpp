// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/quiet_console.h"

#include <QLoggingCategory>

// Switches off three severities of the default logging category only, so critical messages still
// print.
void quietConsole()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\ndefault.warning=false"));
}
