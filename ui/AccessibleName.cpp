#include "ui/AccessibleName.h"

#include "ui/TextBox.h"

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name)
{
    control.setAccessibleName(name);
    if (auto* box = qobject_cast<TextBox*>(&control))
        if (QWidget* editor = box->editor())
            editor->setAccessibleName(name);
}

} // namespace norvane::ui
