// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/paste_as_key.h"

#include "web/dom.h"
#include "web/qt_page.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

using emscripten::val;

namespace {

// Qt 6.8's platform code for the browser hands a paste in its text field
// to the focused widget as typed text (an input method's commit), which
// the angle box filters as it filters typing: "0x2A" was refused whole.
// Here it goes in as on the desktop instead: the text on Qt's clipboard,
// then the Paste key, which every widget of the form takes as a paste.
void onPaste(val event)
{
    if (!QtPageElements::isTextField(event["target"]))
        return;
    const val data = event["clipboardData"];
    const std::string text = data.isNull() || data.isUndefined()
                                 ? std::string()
                                 : data.call<std::string>("getData", std::string("text/plain"));
    event.call<void>("preventDefault");
    event.call<void>("stopImmediatePropagation");
    QObject *target = QGuiApplication::focusObject();
    if (!target)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->text() != QString::fromStdString(text))
        clipboard->setText(QString::fromStdString(text));
    const QKeyCombination paste = QKeySequence(QKeySequence::Paste)[0];
    QKeyEvent press(QEvent::KeyPress, paste.key(), paste.keyboardModifiers());
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, paste.key(), paste.keyboardModifiers());
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_paste)
{
    emscripten::function("telmaroPaste", &onPaste);
}

void pasteAsOnDesktop()
{
    // Heard first, before Qt's own listener on its field, for the whole run.
    static const dom::Listener listener(dom::document(), "paste", "telmaroPaste", dom::Listener::Phase::capture);
}
