#pragma once
// A loaded window as a picture: its form as drawn, inside a plain frame with a title bar that
// shows the caption and the frame's buttons (the offscreen platform draws no frames itself).
#include <QImage>

class QMenu;

namespace norvane::ui {
class FormWidget;
}

namespace norvane::tools {

QImage pictureOfWindow(ui::FormWidget& form);
// The window's picture with one of its menus dropped down under the menu bar.
QImage pictureWithMenu(ui::FormWidget& form, QMenu& menu);

} // namespace norvane::tools
