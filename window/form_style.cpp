// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/form_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class FormStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Holding an arrow down steps again after 400 ms, then every 100 ms;
    // the spin box reads these from its style.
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

    // A text box's panel (its rounded, antialiased frame and base) is the
    // same picture every time for the same size, state and palette, and
    // drawing it was the larger part of repainting a readout: it is drawn
    // once into a pixmap and copied after that.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !painter->device()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QString key = QStringLiteral("telmaro-panel-%1x%2-%3-%4-%5-%6-%7")
                                .arg(option->rect.width()).arg(option->rect.height())
                                .arg(int(option->state)).arg(option->palette.cacheKey())
                                .arg(frame->lineWidth).arg(frame->midLineWidth).arg(ratio);
        QPixmap panel;
        if (!QPixmapCache::find(key, &panel)) {
            panel = QPixmap(option->rect.size() * ratio);
            panel.setDevicePixelRatio(ratio);
            panel.fill(Qt::transparent);
            QStyleOptionFrame at = *frame;
            at.rect.moveTopLeft(QPoint());
            QPainter onPanel(&panel);
            QProxyStyle::drawPrimitive(element, &at, &onPanel, widget);
            onPanel.end();
            QPixmapCache::insert(key, panel);
        }
        painter->drawPixmap(option->rect.topLeft(), panel);
    }
};

}  // namespace

QStyle *formStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new FormStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}
