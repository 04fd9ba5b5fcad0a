#include "ui/AccessibleName.h"

#include "ui/TextBox.h"

#include <QWidget>

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name)
{
    control.setAccessibleName(name);
    if (auto* box = qobject_cast<TextBox*>(&control))
        box->editor()->setAccessibleName(name);
}

} // namespace norvane::ui
