#pragma once
// How the toolkit's own controls appear on the accessibility bus. Qt takes a label or a picture
// box used as a button, and a hyperlink, for plain text: no role of a control, no action. The
// interfaces here give them their role (button, link) and a Press action that does exactly what
// their click does. Every form installs them before its controls exist; installing twice is
// harmless.
class QWidget;

namespace norvane::ui {

void installAccessibleControls();
// A widget (a chart, say) that the bus shows as one picture of the chart role, read by its name
// and description alone. Call before anything asks for its accessible interface.
void showAsOnePicture(QWidget& widget);
// A label that tells of something that just happened (a warning before the exam's end): the bus
// shows it with the notification role, read by its text, and a screen reader speaks it when it
// comes on screen. Call before anything asks for its accessible interface.
void showAsNotice(QWidget& label);

} // namespace norvane::ui
