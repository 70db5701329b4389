// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/display_check.h"

#include "app/display_reachable.h"
#include "app/held_messages.h"
#include "app/messages.h"
#include "app/window_system_order.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Read once, before Qt starts, for both the checks and the guard; not
// changed after (the message handler reads it from any thread).
std::optional<WindowSystemSetting> startSetting;

const WindowSystemSetting &settingAtStart(const WindowSystemChoice &choice)
{
    if (!startSetting)
        startSetting.emplace(WindowSystemSetting::read(choice));
    return *startSetting;
}

// The first problem among the window systems tried, where each has one.
template <typename Check>
std::optional<DisplayProblem> firstProblem(const QStringList &tried, Check check)
{
    std::optional<DisplayProblem> first;
    for (const QString &platform : tried) {
        std::optional<DisplayProblem> problem = check(platform);
        if (!problem)
            return std::nullopt;
        if (!first)
            first = std::move(problem);
    }
    return first;
}

DisplayProblem whyNoStart()
{
    const QStringList tried = windowSystemsTried(*startSetting);
    const QStringList installed = installedWindowSystems(*startSetting);
    if (std::optional<DisplayProblem> problem = firstProblem(tried, [&](const QString &platform) {
            return whyItFailed(platform, *startSetting, installed);
        }))
        return *problem;
    QStringList names;
    for (const QString &platform : tried)
        names << windowSystemName(platform);
    if (names.isEmpty())
        return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system's plugin could not be started")));
    return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' could not be started"))
                         .arg(names.join(QLatin1String(", "))));
}

[[noreturn]] void endWith(const DisplayProblem &problem)
{
    complain(problem.message);
    std::fflush(stdout);
    std::_Exit(endOfOutput(problem.status));
}

[[noreturn]] void endWithWhyNoStart()
{
    endWith(whyNoStart());
}

// Qt's Wayland plugin (6.4 to 6.8) does not fail through qFatal when its
// connection breaks: it warns in these words and calls _exit(1) at once.
bool waylandLastWords(const QString &message)
{
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

}  // namespace

std::optional<DisplayProblem> displayProblemBeforeStart(const WindowSystemChoice &choice)
{
    const WindowSystemSetting &setting = settingAtStart(choice);
    return firstProblem(windowSystemsTried(setting), [&](const QString &platform) {
        return unreachableBeforeConnecting(windowSystemName(platform), setting);
    });
}

void guardDisplayOpening(const WindowSystemChoice &choice)
{
    settingAtStart(choice);
    heldMessages::hold(waylandLastWords, endWithWhyNoStart);
}

void displayOpened()
{
    const QString platform = QGuiApplication::platformName();
    // linuxfb with no framebuffer comes up with no screen, and Qt aborts
    // when the first window is made.
    if (QGuiApplication::screens().isEmpty())
        endWith(noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' has no screen")).arg(platform)));
    // vkkhrdisplay presents Vulkan surfaces only: a window painted as this
    // one is would never be seen.
    if (platform == QLatin1String("vkkhrdisplay"))
        endWith(noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' shows Vulkan surfaces only")).arg(platform)));
}

void windowShown()
{
    heldMessages::release();
}
