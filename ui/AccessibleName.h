#pragma once
// Names a control for screen readers. A text box's inner editor is what takes the focus, so it
// carries the name too.
#include <QString>

class QWidget;

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name);

} // namespace norvane::ui
