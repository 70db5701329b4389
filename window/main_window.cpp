#include "window/main_window.h"

#include "ui_main_window.h"
#include "window/angle_spin_box.h"
#include "window/drawing/arm_drawing.h"
#include "window/drawing/painter_surface.h"
#include "window/placement/window_placement.h"
#include "window/text/decimal_separator.h"
#include "window/text/readout_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The form is laid out in pixels, which the layout file cannot say of fonts.
constexpr int kWindowFontPixels = 11;
constexpr int kCaptionFontPixels = 16;
constexpr int kSmallestCaptionPixels = 9;
constexpr QColor kCaptionColor{128, 0, 128};
const char *const kFontFamily = "MS Sans Serif";
// Where the form's font is missing: faces of close metrics first, so that
// the captions fit their labels.
const char *const kFontSubstitutes[] = {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial", "Helvetica"};

// Outer frame as the window system draws it.
constexpr QRect kOuterFrame{251, 276, 625, 443};

constexpr arm::JointAngles kStartPose{144, 136, 130};

// Where the picture is, for assistive technology: an image named "Arm"
// whose description tells the pose in words. It draws nothing itself.
class ArmPictureArea final : public QWidget {
    Q_OBJECT

public:
    explicit ArmPictureArea(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ArmPicture"));
        setGeometry(kDrawingArea);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Arm"));
    }
};

// The window is a frame to assistive technology, as a main window is, and
// the picture an image.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("ArmPictureArea"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

int32_t readAngleBox(const AngleSpinBox &box)
{
    return box.value();
}

}  // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    // The generated form only builds the controls and binds their signals;
    // the window keeps the controls and Qt's parent tree owns them.
    Ui::TForm1 form;
    form.setupUi(this);
    SpinEdit1 = form.SpinEdit1;
    SpinEdit2 = form.SpinEdit2;
    SpinEdit3 = form.SpinEdit3;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    EditX = form.EditX;
    EditZ = form.EditZ;
    Label4 = form.Label4;
    Label5 = form.Label5;
    static const bool accessibleFactoryInstalled = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessibleFactoryInstalled);
    pictureArea_ = new ArmPictureArea(this);
    setBackgroundRole(QPalette::Button);
    // paintEvent fills the background itself, around the drawing area that
    // the picture fills, so that no pixel is filled twice.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyFonts();
    new WindowPlacement(this, kOuterFrame);
}

void TForm1::applyFonts()
{
    QStringList substitutes;
    for (const char *family : kFontSubstitutes)
        substitutes << QString::fromLatin1(family);
    QFont::insertSubstitutions(QString::fromLatin1(kFontFamily), substitutes);

    QFont windowFont(QString::fromLatin1(kFontFamily));
    windowFont.setStyleHint(QFont::SansSerif);
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);

    QFont captionFont = windowFont;
    captionFont.setPixelSize(kCaptionFontPixels);
    captionFont.setBold(true);
    // A face wider than the form's (DejaVu Sans, say, where no metric
    // substitute is installed) would cut the captions' last letters off: it
    // is made smaller until every caption fits its label. overflow() is how
    // far the widest caption's ink reaches past its label, 0 when all fit.
    const auto overflow = [this](const QFont &font) {
        const QFontMetrics metrics(font);
        int most = 0;
        for (const QLabel *label : {Label1, Label2, Label3, Label4, Label5}) {
            const int inked = std::max(metrics.horizontalAdvance(label->text()), metrics.boundingRect(label->text()).right() + 1);
            most = std::max(most, inked - label->width());
        }
        return most;
    };
    // Where the platform has no fonts at all (an offscreen one without a
    // font database measures every letter as a box) there is nothing to fit.
    if (!QFontDatabase::families().isEmpty()) {
        while (captionFont.pixelSize() > kSmallestCaptionPixels && overflow(captionFont) > 0)
            captionFont.setPixelSize(captionFont.pixelSize() - 1);
    }
    // Labels on the button-face background draw their text in ButtonText;
    // the boxes draw theirs in Text and keep the style's arrows.
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5}) {
        label->setFont(captionFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kCaptionColor);
        palette.setColor(QPalette::ButtonText, kCaptionColor);
        label->setPalette(palette);
    }
    for (AngleSpinBox *box : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        box->setFont(captionFont);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, kCaptionColor);
        box->setPalette(palette);
    }
}

void TForm1::calculate()
{
    const arm::JointAngles angles{readAngleBox(*SpinEdit1), readAngleBox(*SpinEdit2), readAngleBox(*SpinEdit3)};
    const arm::TipReadout tip = arm::computeTipReadout(angles);
    const QString separator = systemDecimalSeparator();
    EditX->setText(formatReadout(tip.X, separator));
    EditZ->setText(formatReadout(tip.Z, separator));
    pictureArea_->setAccessibleDescription(QStringLiteral("Angle A %1, angle B %2, angle C %3; the tip at X %4, Z %5")
                                               .arg(angles.A).arg(angles.B).arg(angles.C)
                                               .arg(EditX->text().trimmed(), EditZ->text().trimmed()));

    // The picture is kept rather than left as pixels, so that every repaint
    // draws it again; repainting all it can reach drops every trace of the
    // previous pose, line ends outside the drawing area included.
    picture_ = arm::computeArmPicture(angles);
    update(armPictureBounds());
}

void TForm1::SpinEdit1Change()
{
    calculate();
}

void TForm1::SpinEdit2Change()
{
    calculate();
}

void TForm1::SpinEdit3Change()
{
    calculate();
}

void TForm1::FormActivate()
{
    SpinEdit1->setValue(kStartPose.A);
    SpinEdit2->setValue(kStartPose.B);
    SpinEdit3->setValue(kStartPose.C);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The start-up pose comes with the first showing, not with the first
    // activation: a Wayland compositor may never activate a new window, and
    // coming back from another program must not reset what the user set.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QRegion background = event->region();
    if (picture_)
        background -= kDrawingArea;
    {
        QPainter painter(this);
        for (const QRect &rect : background)
            painter.fillRect(rect, palette().brush(backgroundRole()));
    }
    if (picture_) {
        PainterSurface surface(*this);
        drawArmPicture(surface, *picture_);
    }
}

#include "main_window.moc"
