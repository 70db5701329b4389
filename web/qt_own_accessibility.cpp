// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/qt_own_accessibility.h"

#include "web/dom.h"
#include "web/qt_page.h"

#include <QtGlobal>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Qt's private interfaces change from version to version without notice:
// a Qt after the one this was checked against is to be checked again.
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
#error "keepQtAccessibilityListening() uses QPlatformAccessibility as Qt 6.8 has it: check it against this Qt"
#endif

void keepQtAccessibilityListening()
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void hideQtScreenReaderSwitch(dom::RestoringWriter &writer, const QtPageElements &qt)
{
    for (const emscripten::val &button : qt.screenReaderSwitches)
        writer.setProperty(button, "hidden", emscripten::val(true));
}
