#include "ui/FirstPaintWatcher.h"

#include <QEvent>
#include <QWidget>

namespace norvane::ui {

FirstPaintWatcher::FirstPaintWatcher(QWidget& widget, std::function<void()> onFirstPaint)
    : QObject(&widget), onFirstPaint_(std::move(onFirstPaint))
{
    widget.installEventFilter(this);
}

bool FirstPaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && onFirstPaint_) {
        watched->removeEventFilter(this);
        // Taken out first: the call may start what deletes the widget, and this watcher with it
        // once the event loop comes round.
        const std::function<void()> call = std::move(onFirstPaint_);
        onFirstPaint_ = nullptr;
        deleteLater();
        call();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace norvane::ui
