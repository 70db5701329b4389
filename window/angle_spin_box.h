// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The integer spin box of the angle inputs.
#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

/// A one-line integer box with up and down arrows whose text is the user's:
/// any typed number is kept as typed (500 stays 500 until the focus leaves),
/// pasted text is not filtered (a paste with no text changes nothing), and
/// every change of the text is reported at once through changed(). Setting a
/// value, by code, arrow, key or wheel, clamps it into [minValue, maxValue]
/// and writes it as decimal text.
class AngleSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit AngleSpinBox(QWidget *parent = nullptr);

    int minValue() const { return minValue_; }
    int maxValue() const { return maxValue_; }
    void setMinValue(int value) { minValue_ = value; }
    void setMaxValue(int value) { maxValue_ = value; }
    int singleStep() const { return 1; }

    /// The text read as a number; 0 when it does not read as one. Not clamped.
    int32_t value() const;
    /// Clamps and writes the value; writing the text already shown changes nothing.
    void setValue(int64_t value);

    void stepBy(int steps) override;

signals:
    /// The text changed, by the user or by code.
    void changed();

protected:
    bool event(QEvent *event) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString clampedText(int64_t value) const;

    int minValue_ = 0;
    int maxValue_ = 100;
};
