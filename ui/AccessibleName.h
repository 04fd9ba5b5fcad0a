#pragma once
// The name a screen reader announces for a control without a caption of its own (a check box
// without caption, a picture, a text box, a grid). A text box's name goes to its inner editor
// too, since that is what takes the focus.
#include <QString>

class QWidget;

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name);

} // namespace norvane::ui
