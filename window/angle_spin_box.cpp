#include "window/angle_spin_box.h"

#include "window/text/angle_text.h"
#include "window/text/decimal_separator.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>

namespace {

// Holding an arrow down steps again after 400 ms, then every 100 ms. The
// spin box reads these from its style, so the boxes share one proxy of the
// application's style, owned by the application.
class RepeatTimingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_SpinBox_ClickAutoRepeatThreshold:
            return 400;
        case SH_SpinBox_ClickAutoRepeatRate:
            return 100;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

QStyle *repeatTimingStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new RepeatTimingStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

bool isAcceptedCharacter(QChar c, const QString &decimalSeparator)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalSeparator.contains(c);
}

}  // namespace

AngleSpinBox::AngleSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setStyle(repeatTimingStyle());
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
    // Typed characters are filtered; control keys and shortcuts (paste among
    // them) pass.
    const QString typed = event->text();
    const bool isShortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && typed.front().isPrint() && !isShortcut) {
        const QString separator = systemDecimalSeparator();
        if (!std::all_of(typed.begin(), typed.end(), [&](QChar c) { return isAcceptedCharacter(c, separator); })) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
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
