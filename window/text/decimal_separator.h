// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The decimal separator of the user's regional settings, for the readouts
// and for the keys an angle box accepts.
#pragma once

#include <QString>

/// The separator of the user's locale, "." when none can be read.
QString systemDecimalSeparator();
