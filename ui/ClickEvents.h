#pragma once
// What makes a control that is no button behave as one: a left click released over it, or
// Space or Enter while it has the focus; and a dotted frame that shows the focus.
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace norvane::ui {

bool isClickRelease(const QMouseEvent& event, const QWidget& control);
bool isClickKey(const QKeyEvent& event);
// Paints the focus frame inside the control's edges while it has the focus.
void paintFocusFrame(QWidget& control);
// Tab reaches the control and the pointer shows it can be clicked.
void takeFocusLikeAButton(QWidget& control);
// A thin single-line border around a label.
void setFixedSingleBorder(QWidget& label);

} // namespace norvane::ui
