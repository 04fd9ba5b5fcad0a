#pragma once
// Names controls for screen readers. Only a control that shows no text of its own (a check
// box or option button without caption, a picture, a text box) gets a name; a label keeps its
// text as its name, so a label that shows a value exposes that value. A text box's inner editor
// is what takes the focus, so it carries the name too.
#include <QString>

class QLabel;
class QWidget;

namespace norvane::ui {

void setAccessibleName(QWidget& control, const QString& name);

// `caption` labels `control` on the bus (the control is labelled by the caption): a value
// label next to its caption ("Question No." and the number), or a text box below its caption,
// which also takes the caption's text as its name.
void labelBy(QLabel& caption, QWidget& control);

} // namespace norvane::ui
