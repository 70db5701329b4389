// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "app/messages.h"

#include <algorithm>
#include <iterator>

#include <QByteArray>
#include <QCommandLineParser>
#include <QStringList>


namespace {

const char *const kHelp = QT_TRANSLATE_NOOP("CommandLine",
    "Usage: telmaro [OPTION]...\n"
    "Interactive model of a planar arm with three links: set the three joint\n"
    "angles and the window shows where the tip lands and draws the arm.\n"
    "\n"
    "Options:\n"
    "  -h, --help            show this help and exit\n"
    "  -v, --version         show the version and exit\n"
    "\n"
    "Options of the Qt toolkit that matter here:\n"
    "  -platform NAME        the window system to use: xcb (X11) or wayland\n"
    "  -display DISPLAY      the X11 display to open, instead of $DISPLAY\n"
    "  -style NAME           the look of the controls, such as Fusion\n"
    "\n"
    "Environment:\n"
    "  QT_QPA_PLATFORM       the window system, as -platform\n"
    "  QT_SCALE_FACTOR       scales the whole window, such as 2 on a dense screen\n"
    "  DISPLAY, WAYLAND_DISPLAY  the X11 or Wayland display to open\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 when no display could be\n"
    "opened, 2 for a mistake on the command line or a window system that is\n"
    "not there.\n");

// The options that Qt's application object takes for itself (QGuiApplication,
// QApplication and the xcb platform, checked against Qt 6.4.2), so that they
// are known here before it exists: those that take a value, and flags.
const char *const kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle", "title",
    "qwindowicon", "icon", "display", "name", "visual", "style", "stylesheet", "session", "qmljsdebugger",
};
const char *const kQtFlags[] = {"reverse", "nograb", "dograb", "testability", "qdebug", "qdevel", "widgetcount"};
// Those of them that Qt also reads written with an equals sign; every other
// one Qt takes from the next argument only (checked against Qt 6.4.2's
// QCoreApplication, QGuiApplication, QApplication and xcb plugin), and
// would pass over "-display=:1" that the parser here takes.
const char *const kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

int refuse(const QString &what)
{
    complain(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "%1; 'telmaro --help' lists the options")).arg(what));
    return 2;
}

// The argument as it was typed whose option name is `name`.
QString spelled(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (bare == name && argument.startsWith(u'-'))
            return argument;
    }
    return name;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char **argv, WindowSystemChoice &choice)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's own options are spelled with one dash: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    QStringList flags = help.names() + version.names();
    for (const char *name : kQtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
        flags << QString::fromLatin1(name);
    }

    if (!parser.parse(arguments)) {
        // A flag given a value ("--version=1"): the parser's one word for
        // it is an unexpected value, which it does not tell apart.
        for (const QString &argument : arguments.mid(1)) {
            QString name = argument.section(u'=', 0, 0);
            while (name.startsWith(u'-'))
                name.remove(0, 1);
            if (argument.startsWith(u'-') && argument.contains(u'=') && flags.contains(name))
                return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "option '%1' takes no value")).arg(argument.section(u'=', 0, 0)));
        }
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1'")).arg(spelled(arguments.mid(1), unknown.first())));
        // The one other mistake the parser knows: the last argument is an
        // option that takes a value.
        return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value")).arg(arguments.last()));
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1'")).arg(parser.positionalArguments().first()));
    // An empty name is no window system at all, as a missing one.
    if (const QString platform = QStringLiteral("platform"); parser.isSet(platform) && parser.value(platform).isEmpty())
        return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value")).arg(spelled(arguments.mid(1), platform).section(u'=', 0, 0)));
    for (const QString &argument : arguments.mid(1)) {
        QString name = argument.section(u'=', 0, 0);
        while (name.startsWith(u'-'))
            name.remove(0, 1);
        const auto named = [&](const char *option) { return name == QLatin1String(option); };
        if (!argument.startsWith(u'-') || !argument.contains(u'=') ||
            std::none_of(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue), named) ||
            std::any_of(std::begin(kQtOptionsWithEquals), std::end(kQtOptionsWithEquals), named))
            continue;
        const QString option = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        if (value.isEmpty())
            return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value")).arg(option));
        return refuse(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "option '%1' takes its value as the next argument ('%2 %3')"))
                          .arg(option, option, value));
    }
    choice.platform = parser.value(QStringLiteral("platform"));
    choice.x11Display = parser.value(QStringLiteral("display"));
    choice.pluginPath = parser.value(QStringLiteral("platformpluginpath"));
    if (parser.isSet(help)) {
        writeText(stdout, inUserLanguage(kHelp));
        return 0;
    }
    if (parser.isSet(version)) {
        writeText(stdout, QStringLiteral("telmaro %1\n").arg(QLatin1String(TELMARO_VERSION)));
        return 0;
    }
    return std::nullopt;
}
