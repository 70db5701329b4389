// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/messages.h"

#include "app/translations.h"

#include <cerrno>
#include <cstring>

namespace {

// The first write that failed, and why.
std::FILE *failedStream = nullptr;
int failedErrno = 0;

void noteFailure(std::FILE *stream)
{
    if (!failedStream) {
        failedStream = stream;
        failedErrno = errno ? errno : EIO;
    }
}

}  // namespace

QString inUserLanguage(const char *source)
{
    return translated("CommandLine", source);
}

// UTF-8 on every platform. On Windows a program of the window subsystem has
// no console: its output is a pipe or a file (or a terminal on Linux, under
// Wine), which the ANSI code page would garble in every language but the
// one the system was set up with.
void writeText(std::FILE *stream, const QString &text)
{
    // Flushed at once: a full disk or a closed stream shows at the write
    // that met it, with its errno.
    errno = 0;
    if (std::fputs(text.toUtf8().constData(), stream) < 0 || std::fflush(stream) != 0)
        noteFailure(stream);
}

void complain(const QString &what)
{
    writeText(stderr, QStringLiteral("telmaro: %1\n").arg(what));
}

int endOfOutput(int status)
{
    if (!failedStream)
        return status;
    std::FILE *other = failedStream == stdout ? stderr : stdout;
    const QString why = QString::fromLocal8Bit(std::strerror(failedErrno));
    const QString line = QStringLiteral("telmaro: %1\n")
                             .arg(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "write error: %1")).arg(why));
    std::fputs(line.toUtf8().constData(), other);
    std::fflush(other);
    return 1;
}
