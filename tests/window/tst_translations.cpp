// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The user's language in what Qt and the program say, the form's fixed
// captions and title aside: ctest runs this in German, in French and with
// LANG=C, and names the language to expect in EXPECTED_LANGUAGE.
#include "app/translations.h"
#include "window/angle_spin_box.h"
#include "window/main_window.h"

#include "tests/support/window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

struct Words {
    QStringList lineEditMenu;  // Undo, Cut, Copy, Paste, Select All, as Qt spells them
    QStringList spinBoxSteps;  // Step up, Step down
    QString description;       // of the start-up pose
    QString pictureName;
};

Words expectedWords(const QString &language)
{
    if (language == QLatin1String("de"))
        return {{QStringLiteral("&Rückgängig"), QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                 QStringLiteral("Einf&ügen"), QStringLiteral("Alles auswählen")},
                {QStringLiteral("&Inkrementieren"), QStringLiteral("&Dekrementieren")},
                QStringLiteral("Winkel A 144, Winkel B 136, Winkel C 130; die Spitze bei X 78,22, Z 56,45"),
                QStringLiteral("Arm")};
    if (language == QLatin1String("fr"))
        return {{QStringLiteral("&Annuler"), QStringLiteral("Co&uper"), QStringLiteral("Cop&ier"), QStringLiteral("Co&ller"),
                 QStringLiteral("Tout sélectionner")},
                {QStringLiteral("&Augmenter"), QStringLiteral("&Diminuer")},
                QStringLiteral("Angle A 144, angle B 136, angle C 130\u00a0; l'extrémité en X 78,22, Z 56,45"),
                QStringLiteral("Bras")};
    return {{QStringLiteral("&Undo"), QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
             QStringLiteral("Select All")},
            {QStringLiteral("&Step up"), QStringLiteral("Step &down")},
            QStringLiteral("Angle A 144, angle B 136, angle C 130; the tip at X 78.22, Z 56.45"),
            QStringLiteral("Arm")};
}

QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);  // without the shortcut
    return texts;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = std::make_unique<TForm1>(); }
    void cleanup() { form_.reset(); }
    void theReadoutsMenuIsInTheUsersLanguage();
    void theAngleBoxesMenuIsInTheUsersLanguage();
    void thePictureIsDescribedInTheUsersLanguage();
    void theCaptionsAndTitleStayAsTheyAre();

private:
    const Words words_ = expectedWords(qEnvironmentVariable("EXPECTED_LANGUAGE"));
    std::unique_ptr<TForm1> form_;
};

void TranslationsTest::theReadoutsMenuIsInTheUsersLanguage()
{
    const std::unique_ptr<QMenu> menu(readoutBox(form_.get(), 'X')->createStandardContextMenu());
    const QStringList texts = actionTexts(*menu);
    for (const QString &expected : words_.lineEditMenu)
        QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + texts.join(u'|')));
}

void TranslationsTest::theAngleBoxesMenuIsInTheUsersLanguage()
{
    AngleSpinBox *box = angleBox(form_.get(), 1);
    // Shown and active, not waited for until exposed: Qt 6.8 exposes a
    // window in the browser only in an animation frame, which a test that
    // waits without returning to the page never reaches.
    QVERIFY(showActive(form_.get()));
    // The box's menu is up once the event returns: read, then closed.
    QStringList texts;
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        texts = actionTexts(*menu);
        menu->close();
    }
    for (const QString &expected : words_.spinBoxSteps + words_.lineEditMenu.mid(0, 4))
        QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + texts.join(u'|')));
}

void TranslationsTest::thePictureIsDescribedInTheUsersLanguage()
{
    QVERIFY(showActive(form_.get()));  // the start-up pose comes with the first showing
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(form_->findChild<QWidget *>(QStringLiteral("ArmPicture")));
    QCOMPARE(picture->text(QAccessible::Name), words_.pictureName);
    QCOMPARE(picture->text(QAccessible::Description), words_.description);
}

void TranslationsTest::theCaptionsAndTitleStayAsTheyAre()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("TELMARO"));
    QStringList captions;
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        captions << form_->findChild<QLabel *>(QLatin1String(name))->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("Angle A"), QStringLiteral("Angle B"), QStringLiteral("Angle C"),
                                    QStringLiteral("X"), QStringLiteral("Z")}));
}

// As the program starts: the language picked before the application, both
// translations installed once it exists.
int main(int argc, char *argv[])
{
    loadProgramTranslation();
    QApplication application(argc, argv);
    installTranslations(application);
    TranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
