#pragma once
// Fits a one-line text into a label's box as the box stands (the box never grows over its
// neighbours): the font is made smaller, down to `smallestPoints`, and a text that still does
// not fit is cut short with an ellipsis. The whole text is then the label's tooltip, and it is
// always the label's accessible name, so nothing of it is lost to anyone.
#include <QString>

class QLabel;

namespace norvane::ui {

void fitTextInBox(QLabel& label, const QString& text, double smallestPoints);

} // namespace norvane::ui
