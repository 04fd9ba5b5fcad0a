/*
 * Names controls for screen readers and ties captions to them; a text box also names its inner
 * editor.
 */
#include "ui/AccessibleName.h"

#include "ui/TextBox.h"

#include <QLabel>

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name)
{
    control.setAccessibleName(name);
    if (auto* box = qobject_cast<TextBox*>(&control))
        if (QWidget* editor = box->editor())
            editor->setAccessibleName(name);
}

void labelBy(QLabel& caption, QWidget& control)
{
    caption.setBuddy(&control);
    // Only a text box takes the caption text, with its mnemonic '&' removed.
    if (qobject_cast<TextBox*>(&control))
        setAccessibleName(control, caption.text().remove(QLatin1Char('&')));
}

} // namespace norvane::ui
