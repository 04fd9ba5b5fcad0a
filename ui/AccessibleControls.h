#pragma once
// How the toolkit's own controls appear on the accessibility bus. Qt takes a label or a picture
// box used as a button, and a hyperlink, for plain text: no role of a control, no action. The
// interfaces here give them their role (button, link) and a Press action that does exactly what
// their click does. Every form installs them before its controls exist; installing twice is
// harmless.
namespace norvane::ui {

void installAccessibleControls();

} // namespace norvane::ui
