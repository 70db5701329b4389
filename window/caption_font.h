// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The fonts the form is drawn in, where the machine may lack the form's own.
#pragma once

#include <QFont>
#include <QList>

class QLabel;

/// The form's window font: "MS Sans Serif", 11 pixels, or a face of close
/// metrics where that is missing.
QFont windowFont();

/// The caption font (`windowFont` at 16 pixels, bold), made smaller, as far
/// as 9 pixels, until every label's text fits its label: a face wider than
/// the form's own (DejaVu Sans, where no metric substitute is installed)
/// would cut the captions' last letters off.
QFont fittedCaptionFont(const QFont &windowFont, const QList<const QLabel *> &labels);
