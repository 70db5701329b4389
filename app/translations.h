// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The user's language for everything but the form's own fixed captions and
// title: the program's words (built in) and Qt's (its menus, from where the
// platform keeps them).
#pragma once

#include <QString>

class QCoreApplication;

/// Picks the first of the user's languages (QLocale::uiLanguages(), in
/// order) that the program is translated into, and loads the program's
/// words in it; none when an English one comes first, or none is known, and
/// then nothing at all is loaded. Works before the application object
/// exists, for the command line.
void loadProgramTranslation();

/// `source` of `context` in the user's language, as loaded above (the
/// source itself in English): for texts needed before the application.
QString translated(const char *context, const char *source);

/// The language of the program's words as a page names it ("de", "pt-BR";
/// "en" when none is loaded).
QString programLanguage();

/// Loads Qt's own translation for the same language, and installs both in
/// the application, so that tr() and Qt's menus follow it.
void installTranslations(QCoreApplication &application);
