#pragma once
// What makes a label or a picture box a button: a left click released over it, or Space or
// Enter while it has the focus, calls clickedByCandidate(); a dotted frame shows the focus.
#include "ui/ClickEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace norvane::ui {

template <class Base> class Clickable : public Base {
public:
    using Base::Base;

protected:
    virtual void clickedByCandidate() = 0;

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Base::mouseReleaseEvent(event);
        if (isClickRelease(*event, *this))
            clickedByCandidate();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!isClickKey(*event)) {
            Base::keyPressEvent(event);
            return;
        }
        event->accept();
        clickedByCandidate();
    }
    void paintEvent(QPaintEvent* event) override
    {
        Base::paintEvent(event);
        paintFocusFrame(*this);
    }
};

} // namespace norvane::ui
