// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The form as assistive technology sees it, in the web page (the browser
// build only).
#pragma once

class QString;
class TForm1;

/// Mirrors the window's accessible tree into page elements that a screen
/// reader reads: each angle box a spin button with its value and range,
/// each readout a read-only text, the picture an image with its
/// description, each placed over its part of the form, unseen. Qt's
/// accessibility interfaces and events are the source: the mirror is
/// rewritten from them after every change (as ChangeThrottle paces it).
/// The keys stay where they are: the element of Qt's that holds them points
/// at the focused part (PageKeys), and a part focused, or stepped, by the
/// screen reader is focused, or stepped, in the form. It ends with the
/// form, taking with it all it put into the page. The window must be shown;
/// language is that of the program's words ("de", "pt-BR"), which the
/// picture's description is in.
void mirrorFormIntoPage(TForm1 &form, const QString &language);
