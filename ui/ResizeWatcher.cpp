/*
 * Watches one widget's events through an event filter and runs the callback on each resize; as the
 * widget's child, it is deleted with it.
 */
#include "ui/ResizeWatcher.h"

#include <QEvent>
#include <QWidget>

namespace norvane::ui {

ResizeWatcher::ResizeWatcher(QWidget& widget, std::function<void()> onResize)
    : QObject(&widget), onResize_(std::move(onResize))
{
    widget.installEventFilter(this);
}

bool ResizeWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && onResize_)
        onResize_();
    return QObject::eventFilter(watched, event);
}

} // namespace norvane::ui
