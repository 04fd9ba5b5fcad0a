/*
 * Turns a ControlName into the objectName that Qt lookups use, "name" or "name(index)", and gives
 * array elements their array name and index as properties.
 */
#include "ui/ControlName.h"

#include <QObject>
#include <QVariant>

namespace norvane::ui {

QString indexedName(const std::string& arrayName, int index)
{
    return QString::fromStdString(arrayName) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString ControlName::objectName() const
{
    return index ? indexedName(name, *index) : QString::fromStdString(name);
}

void applyName(QObject& object, const ControlName& name)
{
    object.setObjectName(name.objectName());
    // Only array elements get the two properties; a plain name sets neither.
    if (name.index) {
        object.setProperty(kArrayNameProperty, QString::fromStdString(name.name));
        object.setProperty(kArrayIndexProperty, *name.index);
    }
}

} // namespace norvane::ui
