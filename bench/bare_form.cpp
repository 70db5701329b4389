// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The toolkit's floor for the program's own form: the same five captions,
// three spin boxes and two line edits, in the same faces and places, on the
// button face, and the drawing area painted white with one green stroke
// where the start-up pose's last link is. No model, no style of its own, no
// screen reader's interfaces, no window placement: what Qt alone costs to
// show this form, between the bare one-label window and the program.
#include "bench/floor_window.h"
#include "window/drawing/arm_drawing.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

namespace {

class DrawingArea final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(kLink3Color, kArmPenWidth));
        painter.drawLine(300, 209, 350, 259);  // through the program's probe
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WASM
    // The browser has no fonts: the program's own faces, built in as its are.
    const QDir faces(QStringLiteral(":/faces"));
    for (const QString &face : faces.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(face));
#endif
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare form"));
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(11);
    QFont caption = face;
    caption.setPixelSize(16);
    caption.setBold(true);
    window.setFont(face);
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);

    const char *const captions[] = {"Angle A", "Angle B", "Angle C"};
    const int angles[] = {144, 136, 130};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), &window);
        label->setFont(caption);
        label->setGeometry(8, 16 + 72 * i, 64, 20);
        auto *box = new QSpinBox(&window);
        box->setFont(caption);
        box->setRange(0, 180);
        box->setValue(angles[i]);
        box->setGeometry(8, 40 + 72 * i, 65, 30);
        label->setBuddy(box);
    }
    const char *const readouts[][2] = {{"X", "78.22"}, {"Z", "56.45"}};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromLatin1(readouts[i][0]), &window);
        label->setFont(caption);
        label->setGeometry(8, 232 + 56 * i, 13, 20);
        auto *edit = new QLineEdit(QString::fromLatin1(readouts[i][1]), &window);
        edit->setGeometry(8, 256 + 56 * i, 65, 21);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFocusPolicy(Qt::ClickFocus);
        label->setBuddy(edit);
    }
    auto *area = new DrawingArea(&window);
    area->setGeometry(kDrawingArea);

    showLikeTheProgram(window);
    return application.exec();
}
