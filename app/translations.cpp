// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's own translations are built in, under this prefix.
const char *const kBuiltIn = ":/i18n";

QString language;  // as the file names spell it ("de", "pt_BR"); empty for English
QTranslator *programTranslator = nullptr;

// The most specific file name of `language` for which a translation is
// built in: "de_DE" finds "de" too.
QString builtInLanguage(QString name)
{
    name.replace(u'-', u'_');
    for (;;) {
        if (QFile::exists(QStringLiteral("%1/telmaro_%2.qm").arg(QLatin1String(kBuiltIn), name)))
            return name;
        const qsizetype cut = name.lastIndexOf(u'_');
        if (cut < 0)
            return {};
        name.truncate(cut);
    }
}

}  // namespace

void loadProgramTranslation()
{
    for (const QString &wanted : QLocale::system().uiLanguages()) {
        if (wanted == QLatin1String("C") || wanted.startsWith(QLatin1String("en")))
            return;  // the program's own language
        language = builtInLanguage(wanted);
        if (!language.isEmpty())
            break;
    }
    if (language.isEmpty())
        return;
    programTranslator = new QTranslator;
    if (!programTranslator->load(QStringLiteral("telmaro_") + language, QLatin1String(kBuiltIn))) {
        delete programTranslator;
        programTranslator = nullptr;
        language.clear();
    }
}

QString translated(const char *context, const char *source)
{
    if (programTranslator) {
        const QString text = programTranslator->translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

QString programLanguage()
{
    return language.isEmpty() ? QStringLiteral("en") : QString(language).replace(u'_', u'-');
}

void installTranslations(QCoreApplication &application)
{
    if (!programTranslator)
        return;
    // Qt's own: built in where the platform has no place for them (the
    // browser), beside the program where it brings its own Qt (Windows),
    // else where this Qt keeps them.
    auto *qtTranslator = new QTranslator(&application);
    const QString name = QStringLiteral("qtbase_") + language;
    const bool loaded = qtTranslator->load(name, QLatin1String(kBuiltIn))
                     || qtTranslator->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))
                     || qtTranslator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(qtTranslator);
    programTranslator->setParent(&application);
    QCoreApplication::installTranslator(programTranslator);
}
