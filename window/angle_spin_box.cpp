// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/angle_spin_box.h"

#include "window/text/angle_text.h"
#include "window/text/decimal_separator.h"
#include "window/form_style.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <algorithm>
#include <limits>

namespace {

// Whether the line edit would insert the key's text, by its own rule: a
// printable (or formatting, private-use, surrogate-pair) first character,
// unless Ctrl or Ctrl+Shift alone is held; the editing shortcuts never.
bool insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (const QKeySequence::StandardKey editing : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
                                                    QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Deselect})
        if (event.matches(editing))
            return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Digits, signs and the locale's decimal separator: what a number may hold.
bool isNumberText(const QString &text)
{
    const QString separator = systemDecimalSeparator();
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || separator.contains(c);
    });
}

// A word of Qt's own menus, in Qt's translation (and so not one of the
// program's own, which lupdate would take it for if it were written here).
QString qtWord(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

}  // namespace

AngleSpinBox::AngleSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setStyle(formStyle());
    // Pasted text is taken whole: the reader handles megabytes.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &AngleSpinBox::changed);
    // Which arrows are live follows the text, so they are drawn again with it.
    connect(lineEdit(), &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
}

int32_t AngleSpinBox::value() const
{
    return readAngleText(text());
}

void AngleSpinBox::setValue(int64_t value)
{
    const QString newText = clampedText(value);
    if (newText != text())
        lineEdit()->setText(newText);
}

QString AngleSpinBox::clampedText(int64_t value) const
{
    return QString::number(std::clamp<int64_t>(value, minValue_, maxValue_));
}

void AngleSpinBox::stepBy(int steps)
{
    setValue(int64_t{value()} + steps);
    selectAll();
}

QAbstractSpinBox::StepEnabled AngleSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // An arrow is live when its step would change the text: greyed at the
    // limits, live on a typed 500 (which it clamps to 180).
    const int64_t current = value();
    StepEnabled enabled = StepNone;
    if (clampedText(current + 1) != text())
        enabled |= StepUpEnabled;
    if (clampedText(current - 1) != text())
        enabled |= StepDownEnabled;
    return enabled;
}

void AngleSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Qt 6.4 in a phone's browser sends the keys that edit and move
    // (Backspace, Delete, End, the arrows) with their names as their text,
    // which would be refused as letters, or typed by the line edit for a
    // key it does not act on. Such a key goes on without the text.
    if (event->key() >= Qt::Key_Escape && event->text().size() > 1) {
        QKeyEvent unnamed(event->type(), event->key(), event->modifiers(), QString(), event->isAutoRepeat(), event->count());
        QAbstractSpinBox::keyPressEvent(&unnamed);
        event->setAccepted(unnamed.isAccepted());
        return;
    }
    // Judged by what the key would put into the box, whatever the modifiers:
    // Alt, Super and AltGr combinations insert their characters like plain
    // keys do, while the editing shortcuts (paste among them) insert nothing.
    if (insertsText(*event) && !isNumberText(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    // A paste with no text (an image, an empty clipboard, or a browser's
    // paste that held nothing readable) leaves the box as it was; the line
    // edit would put nothing in place of the selection, emptying the box.
    if (event->matches(QKeySequence::Paste) && QApplication::clipboard()->text().isEmpty()) {
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool AngleSpinBox::event(QEvent *event)
{
    // Text composed by an input method (dead keys, compose sequences) is
    // typed text too; what it would commit is filtered like a key.
    if (event->type() == QEvent::InputMethod) {
        auto *composed = static_cast<QInputMethodEvent *>(event);
        if (!composed->commitString().isEmpty() && !isNumberText(composed->commitString())) {
            QApplication::beep();
            QInputMethodEvent withoutCommit(composed->preeditString(), composed->attributes());
            QAbstractSpinBox::event(&withoutCommit);
            return true;
        }
    }
    return QAbstractSpinBox::event(event);
}

void AngleSpinBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // The window going inactive or a popup opening does not take the focus
    // from the box, so the user's text is left alone then.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (const std::optional<int32_t> typed = parseAngleText(text()); typed && (*typed < minValue_ || *typed > maxValue_))
        setValue(*typed);
}

// The menu of QAbstractSpinBox, in its words (and so its translations), but
// opened without a loop of its own: a nested event loop cannot run in the
// browser, where Qt's own menu froze the page.
void AngleSpinBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The box's Select All in place of the line edit's, as QAbstractSpinBox has it.
    QAction *selectAllAction = new QAction(qtWord("QAbstractSpinBox", "&Select All"), menu);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction, &QAction::triggered, this, &QAbstractSpinBox::selectAll);
    const QString lineEditSelectAll = qtWord("QLineEdit", "Select All");
    const QList<QAction *> actions = menu->actions();
    const auto replaced = std::find_if(actions.begin(), actions.end(), [&](const QAction *action) {
        return action->text().section(u'\t', 0, 0) == lineEditSelectAll;  // its text, without the shortcut
    });
    menu->insertAction(replaced == actions.end() ? nullptr : *replaced, selectAllAction);
    if (replaced != actions.end())
        menu->removeAction(*replaced);
    menu->addSeparator();
    const StepEnabled enabled = stepEnabled();
    QAction *up = menu->addAction(qtWord("QAbstractSpinBox", "&Step up"));
    up->setEnabled(enabled & StepUpEnabled);
    connect(up, &QAction::triggered, this, [this] { stepBy(1); });
    QAction *down = menu->addAction(qtWord("QAbstractSpinBox", "Step &down"));
    down->setEnabled(enabled & StepDownEnabled);
    connect(down, &QAction::triggered, this, [this] { stepBy(-1); });
    menu->addSeparator();
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    menu->popup(at);
    event->accept();
}
