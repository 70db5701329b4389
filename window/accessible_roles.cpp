/*
 * Registers a factory that picks an accessible role by class name.
 */
#include "window/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // Only widgets can be wrapped, so the cast below needs this check.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("ArmPictureArea"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void installAccessibleRoles()
{
    // The static initialiser runs once, so repeated calls add no second factory; the comma
    // supplies its value.
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}
