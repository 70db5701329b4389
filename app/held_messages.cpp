// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/held_messages.h"

#include <QByteArray>
#include <QMessageLogContext>

#include <mutex>
#include <vector>

namespace {

// Filled by onMessage and replayed by release(). The category is copied because the context's
// pointers are good only during the call; file, line and function are dropped.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt calls the handler on whichever thread logs (the Wayland plugin's
// event threads among them): all of this under one lock.
std::mutex lock;
std::vector<HeldMessage> held;
bool released = false;
QtMessageHandler before = nullptr;
bool (*lastWords)(const QString &) = nullptr;
void (*failed)() = nullptr;

void passOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (before)
        before(type, context, text);
    else
        qt_message_output(type, context, text);
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (released) {
            passOn(type, context, text);
            return;
        }
        if (type != QtFatalMsg && !lastWords(text)) {
            held.push_back({type, context.category, text});
            return;
        }
    }
    // Called with the lock given up: messages that fail() itself causes come back into onMessage,
    // which would block on a mutex this thread still held.
    failed();
}

}  // namespace

namespace heldMessages {

void hold(bool (*isLastWords)(const QString &), void (*fail)())
{
    const std::lock_guard<std::mutex> guard(lock);
    lastWords = isLastWords;
    failed = fail;
    released = false;
    // Installed under the lock, so a thread that logs at once waits in onMessage until before is
    // set.
    before = qInstallMessageHandler(onMessage);
}

void release()
{
    const std::lock_guard<std::mutex> guard(lock);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
        passOn(message.type, context, message.text);
    }
    held.clear();
    // For a call already waiting for the lock in onMessage: it then passes its message on, after
    // the held ones, instead of storing it where nothing would replay it.
    released = true;
    qInstallMessageHandler(before);
}

}  // namespace heldMessages
