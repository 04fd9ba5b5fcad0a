/*
 * Lets a label or picture box act as a button: click tests for mouse and keys, a focus frame, and
 * button-like focus.
 */
#include "ui/ClickEvents.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace norvane::ui {

bool isClickRelease(const QMouseEvent& event, const QWidget& control)
{
    // Counts only a left release inside the control, so dragging off before releasing does not
    // click.
    return event.button() == Qt::LeftButton && control.rect().contains(event.position().toPoint());
}

bool isClickKey(const QKeyEvent& event)
{
    const int key = event.key();
    // Auto-repeat is dropped so a held key clicks once; keypad Enter still counts.
    return !event.isAutoRepeat() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void paintFocusFrame(QWidget& control)
{
    if (!control.hasFocus())
        return;
    QPainter painter(&control);
    QStyleOptionFocusRect option;
    option.initFrom(&control);
    // Inset by 3 pixels so the frame sits inside the border.
    option.rect = control.rect().adjusted(3, 3, -3, -3);
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
}

void takeFocusLikeAButton(QWidget& control)
{
    control.setFocusPolicy(Qt::StrongFocus);
    control.setCursor(Qt::PointingHandCursor);
}

void setFixedSingleBorder(QWidget& label)
{
    if (auto* frame = qobject_cast<QFrame*>(&label)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

} // namespace norvane::ui
