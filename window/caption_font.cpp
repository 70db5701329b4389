// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/caption_font.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// The form is laid out in pixels, which the layout file cannot say of fonts.
constexpr int kWindowFontPixels = 11;
constexpr int kCaptionFontPixels = 16;
constexpr int kSmallestCaptionPixels = 9;
const char *const kFontFamily = "MS Sans Serif";
// Where the form's font is missing: faces of close metrics first, so that
// the captions fit their labels.
const char *const kFontSubstitutes[] = {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial", "Helvetica"};

// How far the widest caption's ink reaches past its label, 0 when all fit.
int overflow(const QFont &font, const QList<const QLabel *> &labels)
{
    const QFontMetrics metrics(font);
    int most = 0;
    for (const QLabel *label : labels) {
        const int inked = std::max(metrics.horizontalAdvance(label->text()), metrics.boundingRect(label->text()).right() + 1);
        most = std::max(most, inked - label->width());
    }
    return most;
}

// Where the platform has no fonts to offer (the browser), the build puts
// the form's own faces into the program; they are added before the first
// font is asked for.
void addBuiltInFaces()
{
#ifdef TELMARO_BUILT_IN_FACES
    static const bool added = [] {
        const QDir faces(QStringLiteral(":/faces"));
        for (const QString &face : faces.entryList(QDir::Files))
            QFontDatabase::addApplicationFont(faces.filePath(face));
        return true;
    }();
    Q_UNUSED(added);
#endif
}

}  // namespace

QFont windowFont()
{
    addBuiltInFaces();
    QStringList substitutes;
    for (const char *family : kFontSubstitutes)
        substitutes << QString::fromLatin1(family);
#ifdef TELMARO_BUILT_IN_FAMILY
    // The built-in faces' own name: a cut of one of those above.
    substitutes << QStringLiteral(TELMARO_BUILT_IN_FAMILY);
#endif
    QFont::insertSubstitutions(QString::fromLatin1(kFontFamily), substitutes);

    // The first of the family and its substitutes that is there, named
    // outright: asked for a family it lacks, Qt has the platform's fallbacks
    // for it computed first (a fontconfig sort, a tenth of start-up), only to
    // take the substitute it would have found in the list above. Looked up
    // in the list of families as they are installed: hasFamily() would have
    // fontconfig resolve each name as an alias first, which costs as much
    // again. Only where none is there by its own name are aliases asked.
    QString family = QString::fromLatin1(kFontFamily);
    const QStringList candidates = QStringList{family} + substitutes;
    const QStringList installed = QFontDatabase::families();
    const auto there = std::find_if(candidates.begin(), candidates.end(), [&](const QString &candidate) {
        return installed.contains(candidate, Qt::CaseInsensitive);
    });
    if (there != candidates.end()) {
        family = *there;
    } else {
        for (const QString &candidate : candidates) {
            if (QFontDatabase::hasFamily(candidate)) {
                family = candidate;
                break;
            }
        }
    }
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kWindowFontPixels);
    return font;
}

QFont fittedCaptionFont(const QFont &windowFont, const QList<const QLabel *> &labels)
{
    QFont font = windowFont;
    font.setPixelSize(kCaptionFontPixels);
    font.setBold(true);
    // Where the platform has no fonts at all (an offscreen one without a
    // font database measures every letter as a box) there is nothing to fit.
    if (QFontDatabase::families().isEmpty())
        return font;
    while (font.pixelSize() > kSmallestCaptionPixels && overflow(font, labels) > 0)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}
