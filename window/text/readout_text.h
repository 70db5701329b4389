// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The text of the X and Z readouts.
#pragma once

#include "arm/arm_geometry.h"

#include <QString>

/// The value as "%8.2f" would show it, with exact ties rounded away from zero
/// (0.125 gives "    0.13"), no minus on a value that rounds to zero, at
/// least 8 characters wide and never cut, and decimalSeparator in place of ".".
QString formatReadout(arm::Real value, const QString &decimalSeparator);

/// The two readouts' texts for the tip, in the user's notation.
struct TipTexts {
    QString x;
    QString z;
};
TipTexts formatTip(const arm::TipReadout &tip);
