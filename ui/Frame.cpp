#include "ui/Frame.h"

#include <QMouseEvent>

namespace norvane::ui {

void Frame::mousePressEvent(QMouseEvent* event)
{
    // Labels ignore clicks, so a click on one arrives here too: only bare surface counts.
    const bool onSurface = event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr;
    QGroupBox::mousePressEvent(event);
    if (onSurface)
        emit surfaceClicked();
}

} // namespace norvane::ui
