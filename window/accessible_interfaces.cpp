// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/accessible_interfaces.h"

#include "window/angle_spin_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// An angle box: its value and range as the box reads them, its text that of
// the line edit inside it, and the state "editable", which Qt's interface
// for spin boxes leaves out (in 6.4 and 6.8): Orca 48 keeps the text of an
// object that is not editable for two seconds, and would answer an arrow
// pressed soon after the box was announced with the old value.
class AngleBoxAccessible final : public QAccessibleWidget,
                                 public QAccessibleValueInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AngleBoxAccessible(AngleSpinBox *box)
        : QAccessibleWidget(box, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    // Value
    QVariant currentValue() const override { return box()->value(); }
    void setCurrentValue(const QVariant &value) override { box()->setValue(value.toLongLong()); }
    QVariant maximumValue() const override { return box()->maxValue(); }
    QVariant minimumValue() const override { return box()->minValue(); }
    QVariant minimumStepSize() const override { return box()->singleStep(); }

    // Text and editable text: the line edit's, which Qt keeps out of the
    // tree (a spin box's line edit has no interface of its own).
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return start > end ? QString() : edit()->text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, start, end);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    // Where the line edit draws the character, its text scrolled as it is
    // (a box too narrow for its text in the platform's face scrolls it, as
    // Windows' "MS Sans Serif" does "144"): the text's left edge is where
    // the caret stands less the text before it. The caret's rectangle
    // (ImCursorRectangle) starts 5 pixels left of the caret in Qt 6.4 to 6.8.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int textLeft = caret.left() + kCaretRectangleLead - metrics.horizontalAdvance(edit()->text().left(edit()->cursorPosition()));
        const QRect contents = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const QRect rect(textLeft + metrics.horizontalAdvance(edit()->text().left(offset)),
                         contents.top() + (contents.height() - metrics.height()) / 2, metrics.horizontalAdvance(character),
                         metrics.height());
        return rect.translated(edit()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint &point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;  // plain text
        return {};
    }
    void deleteText(int start, int end) override { edit()->setText(edit()->text().remove(start, end - start)); }
    void insertText(int offset, const QString &text) override { edit()->setText(edit()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString &text) override
    {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    // How far left of the caret QLineEdit's caret rectangle starts.
    static constexpr int kCaretRectangleLead = 5;

    AngleSpinBox *box() const { return static_cast<AngleSpinBox *>(widget()); }
    QLineEdit *edit() const { return box()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly); }
    // -2 asks for the text at the cursor.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("ArmPictureArea"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("AngleSpinBox"))
        return new AngleBoxAccessible(static_cast<AngleSpinBox *>(widget));
    return nullptr;
}

// On Linux, accessibility comes on a moment after start, once the session
// bus has answered where the accessibility bus is; until then Qt tells no
// one of anything. A window that became active, and the box that took the
// focus, in that moment were never told, and a screen reader already
// running waits for just those to speak: the user heard nothing (Qt 6.4
// with Orca 43; Qt 6.8 with Orca 48 finds the window without them, and
// hears nothing twice). So when accessibility comes on, the active window
// and its focus are told again.
class TellWhatIsActive final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        // Called as accessibility is switched on, before the bridge that
        // carries the events is made: they go out once the loop runs again.
        if (active && qApp)
            QTimer::singleShot(0, qApp, &TellWhatIsActive::tell);
    }

private:
    static void tell()
    {
        QWidget *window = QApplication::activeWindow();
        if (!window || !QAccessible::isActive())
            return;
        QAccessible::State changed;
        changed.active = true;
        QAccessibleStateChangeEvent activated(window, changed);
        QAccessible::updateAccessibility(&activated);
        if (QWidget *focus = QApplication::focusWidget()) {
            QAccessibleEvent focused(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        }
    }
};

}  // namespace

void installAccessibleInterfaces()
{
    static TellWhatIsActive tellWhatIsActive;
    static const bool installed =
        (QAccessible::installFactory(accessibleFor), QAccessible::installActivationObserver(&tellWhatIsActive), true);
    Q_UNUSED(installed);
}
