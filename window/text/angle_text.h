// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Reading an angle box's text as a number.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

/// The text as a signed 32-bit integer, or nothing when it does not read as
/// one. Leading blanks (spaces, tabs) are skipped; an optional sign follows,
/// then decimal digits, or hexadecimal digits after "$", "x" or "0x".
/// Anything after the digits, no digits at all, or a number beyond the 32-bit
/// range does not read.
std::optional<int32_t> parseAngleText(QStringView text);

/// The value an angle box stands for: its text as parsed, 0 when it does not read.
int32_t readAngleText(QStringView text);
